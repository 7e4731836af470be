// Each setting under its own key, in effect at once and again at the next start, through the real mixer
// (OpenAL Soft's null driver) for the volumes.
#include "game/state/settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs.h"
#include "platform/render/display.h"
#include "platform/ui/text.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// The driver list is read once per process, before the first device opens.
[[maybe_unused]] const int kDriver = setenv("ALSOFT_DRIVERS", "null", 1);

using nlohmann::json;

// Describes a scene object with one audio source on the given channel. It loops so that it does
// not run out while the frames pass, and Gains divides its volume of 0.8 out again.
json Speaker(const char* name, const char* channel) {
  json source = {
      {"type", "AudioSource"}, {"clip", "countdown_beep"}, {"loop", true}, {"volume", 0.8}, {"channel", channel}};
  return {{"name", name}, {"components", json::array({source})}};
}

class SettingsTest : public testing::EngineTest {
 protected:
  // The base fixture comes first, then the device. A failed ASSERT here keeps the test body from
  // running without a mixer.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(Audio::UseDevice());
  }

 public:
  // Public like the two readers below, because the cases call them through a SettingsTest
  // reference, and the class made by TEST_F may not reach protected members of its base that way.
  void LoadRange() {
    LoadScene(
        {{"objects",
          json::array({{{"name", "Main Camera"}, {"components", json::array({{{"type", "AudioListener"}}})}},
                       Speaker("Shot", "Effects"),
                       Speaker("Sting", "Music"),
                       Speaker("Click", "Interface"),
                       {{"name", "Label"}, {"components", json::array({{{"type", "Text"}, {"fontSize", 20}}})}}})}});
    Frames(1);
  }
  // The gains the mixer plays the effects, music and interface speakers at, over their volume of 0.8.
  std::array<float, 3> Gains() {
    std::array<float, 3> g{};
    const char* names[] = {"/Shot", "/Sting", "/Click"};
    // With the master at 0.5 a speaker of volume 0.8 is mixed at 0.4, and 0.4 / 0.8 gives back
    // 0.5, so the expected gains can be written as the settings themselves.
    for (int i = 0; i < 3; ++i) g[i] = Find(names[i])->GetComponent<AudioSource>()->MixedGain() / 0.8f;
    return g;
  }
  float DrawnFontSize() { return Find("/Label")->GetComponent<Text>()->DrawnFontSize(); }
};

// One setting and the proof that it works. The effect runs twice, right after the change and after
// a simulated restart, so it must only read state and not depend on what the first run left.
struct Case {
  SettingId id;
  const char* key;
  float value;
  std::function<void(SettingsTest&)> effect;
};

// The tolerance takes up the rounding of the division by 0.8 in Gains.
void ExpectGains(std::array<float, 3> expected, std::array<float, 3> actual) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
}

TEST_F(SettingsTest, EachSettingIsStoredUnderItsKeyTakesEffectAtOnceAndAgainNextTime) {
  // An effect expects 1 for each channel its setting does not touch. FrameCap stores a choice and
  // not a rate, 0 for 30 and 1 for 60, and RenderScale stores percent, so 75 shows as 0.75. The
  // label's size of 20 is drawn at 23 for TextSize 1 and at 26 for 2.
  const Case cases[] = {
      {SettingId::MasterVolume, "MasterVolume", 0.5f,
       [](SettingsTest& t) {
         ExpectGains({0.5f, 0.5f, 0.5f}, t.Gains());
       }},
      {SettingId::EffectsVolume, "EffectsVolume", 0.25f,
       [](SettingsTest& t) {
         ExpectGains({0.25f, 1, 1}, t.Gains());
       }},
      {SettingId::MusicVolume, "MusicVolume", 0.4f,
       [](SettingsTest& t) {
         ExpectGains({1, 0.4f, 1}, t.Gains());
       }},
      {SettingId::InterfaceVolume, "InterfaceVolume", 0,
       [](SettingsTest& t) {
         ExpectGains({1, 1, 0}, t.Gains());
       }},
      {SettingId::SoundOn, "SoundOn", 0,
       [](SettingsTest& t) {
         ExpectGains({0, 0, 0}, t.Gains());
       }},
      {SettingId::Vsync, "Vsync", 0, [](SettingsTest&) { EXPECT_FALSE(Display::Choice().vsync); }},
      {SettingId::FrameCap, "FrameCap", 0, [](SettingsTest&) { EXPECT_EQ(Display::Choice().frameCap, 30); }},
      {SettingId::FrameCap, "FrameCap", 1, [](SettingsTest&) { EXPECT_EQ(Display::Choice().frameCap, 60); }},
      {SettingId::RenderScale, "RenderScale", 75,
       [](SettingsTest&) { EXPECT_FLOAT_EQ(Display::Choice().renderScale, 0.75f); }},
      {SettingId::TextSize, "TextSize", 2, [](SettingsTest& t) { EXPECT_FLOAT_EQ(t.DrawnFontSize(), 26); }},
      {SettingId::TextSize, "TextSize", 1, [](SettingsTest& t) { EXPECT_FLOAT_EQ(t.DrawnFontSize(), 23); }},
      {SettingId::ColourBlind, "ColourBlind", 1,
       [](SettingsTest&) {
         EXPECT_NE(Settings::HitColor(), Color::Red());
         EXPECT_NE(Settings::RestColor(), Color::White());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // SetUp runs once for the whole test, so each case clears the state and opens the device for
    // itself.
    ResetProcessState();
    ASSERT_TRUE(Audio::UseDevice());
    LoadRange();
    // All channels start at full gain, so what the effect sees later comes from this case's
    // setting.
    ExpectGains({1, 1, 1}, Gains());
    EXPECT_EQ(Settings::Info(c.id).key, c.key);
    EXPECT_EQ(Settings::Find(c.key), c.id);

    Settings::Set(c.id, c.value);
    // The gains and the label are read after a frame has run with the new value.
    Frames(1);
    c.effect(*this);
    // Whole settings are stored as integers and the rest as floats, so the value is read back by
    // the matching getter. The default of -1 is no case's value, so a missing key fails the check.
    const bool whole = Settings::Info(c.id).whole;
    EXPECT_FLOAT_EQ(whole ? static_cast<float>(Prefs::GetInt(c.key, -1)) : Prefs::GetFloat(c.key, -1), c.value);

    // The next run: the store is all that is left of this one.
    auto kept = Prefs::All();
    ResetProcessState();
    // The kept entries are a copy, so they outlive the reset. They go back through the backend and
    // not through Settings::Set, each with the type it was stored with, so the second effect can
    // come only from reading the store.
    for (const auto& [key, value] : kept) std::visit([&](const auto& v) { Prefs::Backend().Set(key, v); }, value);
    ASSERT_TRUE(Audio::UseDevice());
    LoadRange();
    c.effect(*this);
  }
}

TEST_F(SettingsTest, ValuesOutOfRangeOrOfTheWrongKindFallBackIntoRange) {
  // A number past a limit reads as that limit: 200 for the field of view gives 90, a frame cap of
  // 7 gives 2 and a volume of -1 gives 0. A text where a number belongs gives 60, a value within
  // the range.
  struct Bad {
    const char* key;
    PrefValue stored;
    SettingId id;
    float read;
  } cases[] = {{"MasterVolume", 3.0f, SettingId::MasterVolume, 1},
               {"EffectsVolume", -1.0f, SettingId::EffectsVolume, 0},
               {"FieldOfView", 200, SettingId::FieldOfView, 90},
               {"FieldOfView", std::string("wide"), SettingId::FieldOfView, 60},
               {"RenderScale", 10, SettingId::RenderScale, 50},
               {"FrameCap", 7, SettingId::FrameCap, 2},
               {"Senstivity", 1.0f, SettingId::Sensitivity, 0.028f}};
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.key);
    ResetProcessState();
    // Written straight to the backend, so that the bad value is in the store as it is and Load has
    // to deal with it.
    Prefs::Backend().Set(c.key, c.stored);
    Settings::Load();
    EXPECT_FLOAT_EQ(Settings::Get(c.id), c.read);
  }
  // Set rounds a whole setting to the nearest number; cutting off the fraction would store 49.
  Settings::Set(SettingId::FieldOfView, 49.6f);
  EXPECT_EQ(Prefs::GetInt("FieldOfView"), 50);
}

TEST_F(SettingsTest, AResetTakesTheKeyOutOfTheStoreAndBringsBackTheShippedValue) {
  LoadRange();
  Settings::Set(SettingId::MasterVolume, 0.2f);
  // The key is removed, not overwritten with the shipped value, so the store no longer holds a
  // choice for this setting.
  Settings::Reset(SettingId::MasterVolume);
  EXPECT_FALSE(Prefs::HasKey("MasterVolume"));
  Frames(1);
  ExpectGains({1, 1, 1}, Gains());
}

TEST_F(SettingsTest, EveryKeyIsItsOwnAndEverySettingIsInTheTableOnce) {
  // Entry i must carry id i, which rules out gaps, doubles and a wrong order in the table. If two
  // entries shared a key, Find would return one id for both and fail for one of them.
  for (int i = 0; i < kSettingCount; ++i) {
    const SettingInfo& info = Settings::All()[static_cast<size_t>(i)];
    EXPECT_EQ(static_cast<int>(info.id), i);
    EXPECT_EQ(Settings::Find(info.key), info.id);
    EXPECT_GE(info.fallback, info.min);
    EXPECT_LE(info.fallback, info.max);
  }
}

}  // namespace
}  // namespace mm
