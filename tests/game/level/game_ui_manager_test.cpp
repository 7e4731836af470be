/*
 * Plays levels of the GamePlay scene through the test engine and checks what the game screen does
 * around them: its dialogues, time scale, sounds, rewards, stars, consent and ads. A test usually
 * calls StartLevel, which loads the scene and leaves it frozen behind the objective, or Play,
 * which also clicks OK so that game time runs. It then clicks buttons, presses the back key or
 * raises events, lets frames or seconds pass, and reads the result from scene objects, Prefs, the
 * static Constants and the recorded ad calls. Result screens wait in game time, one second for a
 * win and two for a loss, so many checks come in pairs just before and just after that moment.
 * Prefs and Constants outlive a scene load, so loops that play several levels in one test set
 * again what the next turn depends on.
 */
#include "game/level/game_ui_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

#include "game/ads/ads_manager.h"
#include "game/body/fps_player.h"
#include "game/level/time_manager.h"
#include "game/state/constants.h"
#include "game/state/level_session.h"
#include "game/state/level_shots.h"
#include "game/state/level_stars.h"
#include "game/state/reward_texts.h"
#include "game/state/settings.h"
#include "platform/ads/ad_fill.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/engine/assets.h"
#include "platform/engine/time.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/platform/ads/ad_trace.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// The paths below are built from this one when the program starts. Strings at namespace scope are
// initialised from top to bottom within a file, so kScreen has to stay above them.
const std::string kScreen = "/GameCanvas";
const std::string kObjective = kScreen + "/ObjectiveDialogue";
const std::string kPause = kScreen + "/PauseDialogue";
const std::string kSettings = kScreen + "/SettingsDialogue";
const std::string kFailed = kScreen + "/FailedDialogue";
const std::string kTimeUp = kScreen + "/TimeUpDialogue";
const std::string kCompleted = kScreen + "/CompletedDialogue";
const std::string kRateUs = kScreen + "/RateUsDialogue";
const std::string kAlert = kScreen + "/AlertMessage";
// This dialog hangs under the ad manager's object and not under the game canvas, so its path does
// not start with kScreen.
const std::string kConsent = "/Adsmanager/GDPRDialoge";

// Every call that shows or fetches an interstitial for a result screen or the pause.
const std::vector<std::pair<std::string, nlohmann::json>> kInterstitialCalls = {
    {"korvo", {{"call", "show"}}},
    {"facebook", {{"call", "show"}, {"format", "interstitial"}}},
    {"facebook", {{"call", "load"}, {"format", "interstitial"}}},
    {"chartboost", {{"call", "show_interstitial"}}},
    {"chartboost", {{"call", "cache_interstitial"}}}};

class GameScreenTest : public testing::EngineTest {
 protected:
  // Also called by hand in the middle of EachMomentAsksTheAdManagerForItsAd, once a case, so
  // whatever is added here must bear running again after ResetProcessState.
  void SetUp() override {
    EngineTest::SetUp();
    // A decided consent keeps its dialog off the screen; no network fills, so no ad covers it.
    Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
    SetFill(false);
  }
  // Sets the interstitial format alone, giving the same answer at the five networks listed. A test
  // that wants ads calls it with true after SetUp, which has just set it to false.
  static void SetFill(bool fill) {
    for (AdNetwork n : {AdNetwork::Admob, AdNetwork::Korvo, AdNetwork::Chartboost, AdNetwork::AudienceNetwork,
                        AdNetwork::AppLovin})
      AdFill::Set(n, AdFormat::Interstitial, {fill, 0.1, "No fill"});
  }

  // Mode and level are written before the load because the scene reads them as it starts. The one
  // frame afterwards lets that start run. The returned screen belongs to the scene just loaded, so
  // take a new reference after the next load.
  GameUIManager& StartLevel(const std::string& mode = "timemode", int level = 1) {
    Constants::ModeSelected = mode;
    Constants::level = level;
    EXPECT_TRUE(engine().LoadSceneNow("GamePlay"));
    Frames(1);
    return *Find(kScreen)->GetComponent<GameUIManager>();
  }
  // A level started and its objective dialogue closed with OK.
  GameUIManager& Play(const std::string& mode = "timemode", int level = 1) {
    // Until this click time stands still, so a test's seconds of play count from the end of Play
    // and not from the load.
    GameUIManager& screen = StartLevel(mode, level);
    Click(kObjective + "/Panel/OK");
    Frames(1);
    return screen;
  }
  // Clicks the middle of the object as a pointer would and checks that this very object took it. A
  // button covered by another dialogue therefore fails here, which makes a click also a check of
  // what is drawn on top.
  void Click(const std::string& path) {
    Object& o = At(path);
    Object* took = PointerEvents::ClickAtCentre(o);
    EXPECT_EQ(took, &o) << path << " did not take the click, " << (took ? took->Path() : "nothing") << " did";
  }
  // The key is down for exactly one frame, so one call is one press. Two calls in a row pause and
  // then resume.
  void PressBack() {
    Input::SetKey(KeyCode::Escape, true);
    Frames(1);
    Input::SetKey(KeyCode::Escape, false);
  }
  // False for a hidden object and also for a path that does not exist, so a mistyped path passes
  // an EXPECT_FALSE. Pair such a check with one that sees the object shown.
  static bool Shown(const std::string& path) { return Find(path) != nullptr; }
  // The object at a path, shown or not; a missing one fails the test.
  Object& At(const std::string& path) {
    // Unlike Find, this search also returns hidden objects. None or several under one path throws,
    // which ends the test at once, because the returned reference could not stand for either case.
    std::vector<Object*> found = engine().FindByPath(path);
    if (found.size() != 1) throw std::runtime_error("no single object at " + path);
    return *found[0];
  }
  // Works on closed dialogues too, since At finds hidden objects. The counter test reads the
  // objective's and the completed screen's labels this way.
  std::string TextOf(const std::string& path) { return At(path).GetComponent<Text>()->text; }
  static void Complete() { EventManager::GameCompleted.Raise(); }
  // Raises the bare event with no cause attached. The LevelSession calls used further down are the
  // ones that record why a level was lost.
  static void Fail() { EventManager::GameFailed.Raise(); }
  // Adds up the recorded calls that match each entry of kInterstitialCalls since the last
  // trace.Clear(), so clear the trace right before the moment to be measured.
  int InterstitialRequests() const {
    int n = 0;
    for (const auto& [network, match] : kInterstitialCalls) n += static_cast<int>(trace.Calls(network, match).size());
    return n;
  }

  // Collects the ad calls from the start of the test, including those made while a level loads.
  testing::AdTrace trace;
};

TEST_F(GameScreenTest, TheLevelWaitsFrozenBehindTheObjectiveUntilOK) {
  StartLevel("bulletmode", 2);
  EXPECT_TRUE(Shown(kObjective));
  EXPECT_EQ(TextOf(kObjective + "/Panel/LevelName"), "LEVEL 2  \u2022  BULLET CHALLENGE");
  EXPECT_EQ(TextOf(kObjective + "/Panel/TargetsTile/Value"), "4");
  EXPECT_EQ(Time::Scale(), 0.0f);
  const TimeManager& clock = *Find("TimeManager")->GetComponent<TimeManager>();
  const float granted = Constants::time;
  Fail();  // its screen waits in game time, which stands still
  Seconds(10);
  // Exact equality is right for these floats: at time scale 0 the clock subtracts nothing, so the
  // value must be the very one it was granted.
  EXPECT_EQ(clock.timer, granted) << "not even the first frame's time is lost";
  EXPECT_FALSE(Shown(kFailed));

  // Made after the level started and with its renderer off, so OK has to look for renderers when
  // it is clicked and not keep a list from the start.
  Object& soldier = engine().CreateObject("Soldier");
  soldier.AddComponent<SkinnedMeshRenderer>()->SetEnabled(false);
  Click(kObjective + "/Panel/OK");
  EXPECT_FALSE(Shown(kObjective));
  EXPECT_EQ(Time::Scale(), 1.0f);
  EXPECT_TRUE(soldier.GetComponent<SkinnedMeshRenderer>()->enabled());
  // The failure raised before OK begins its two-second wait only now. At 1.9 s its screen is still
  // away and at 1.9 + 0.2 = 2.1 s it is up, although more than ten seconds have passed in real
  // time.
  Seconds(1.9f);
  EXPECT_FALSE(Shown(kFailed));
  Seconds(0.2f);
  EXPECT_TRUE(Shown(kFailed));
  EXPECT_LT(clock.timer, granted);
}

TEST_F(GameScreenTest, TheFirstLevelEverStartsTheRateUsCountsAndLaterOnesKeepThem) {
  StartLevel();
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt("RateUs", -1), 0);
  EXPECT_EQ(Prefs::GetInt("playTime", -1), 0);
  // Values other than 0, so a second start that wrote its zeros again would show.
  Prefs::SetInt("RateUs", 1);
  Prefs::SetInt("playTime", 2);
  StartLevel();
  EXPECT_EQ(Prefs::GetInt("RateUs"), 1);
  EXPECT_EQ(Prefs::GetInt("playTime"), 2);
}

TEST_F(GameScreenTest, TheCountersFollowTheGameStateEveryFrame) {
  Play();
  Prefs::SetInt("totalCoins", 640);
  Constants::killCounter = 3;
  Constants::totalEnemies = 10;
  Frames(1);
  EXPECT_EQ(TextOf(kScreen + "/TopBar/Counter"), "3/10");
  // The objective is closed by now, yet its label follows too: the counters are written whether or
  // not their dialogue is shown.
  EXPECT_EQ(TextOf(kObjective + "/Panel/TargetsTile/Value"), "10");
  EXPECT_EQ(TextOf(kCompleted + "/Panel/Coins"), "640");
}

TEST_F(GameScreenTest, TheBackKeyPausesAndResumesExceptOverBothResultScreens) {
  struct Case {
    const char* name;
    std::function<void()> before;
  };
  const std::vector<Case> cases = {
      {"in play", [] {}},
      {"on the failed screen", [this] { Fail(), Seconds(2.1f); }},
      {"on the completed screen", [this] { Complete(), Seconds(1.1f); }},
  };
  // Each turn loads a fresh level, brings it to the case's state and then pauses twice, leaving
  // once by the back key and once by the Resume button. Resuming sets the scale to 1 even over a
  // result screen that had frozen the level.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play();
    c.before();
    PressBack();
    EXPECT_TRUE(Shown(kPause));
    EXPECT_EQ(Time::Scale(), 0.0f);
    PressBack();
    EXPECT_FALSE(Shown(kPause));
    EXPECT_EQ(Time::Scale(), 1.0f);
    PressBack();
    Click(kPause + "/Panel/Resume");  // drawn over the result screen, so it takes the click
    EXPECT_EQ(Time::Scale(), 1.0f);
  }
  Play();
  // One flag alone does not stop the back key: the result screens in the loop above had each set
  // theirs. With both set the key does nothing.
  Constants::GameCompleted = Constants::GameFailed = true;
  PressBack();
  EXPECT_FALSE(Shown(kPause));
}

// The mouse is the look's while the level is played and the pointer's while a dialogue is up.
TEST_F(GameScreenTest, ThePlayersSticksAndTheMouseLockHoldOnlyWhileTheLevelIsPlayed) {
  StartLevel();
  // At is needed because the sticks start hidden. The same object is followed through the whole
  // test, being switched on and off and not made anew.
  Object& sticks = At("/PlayerHUD/PlayerControls");
  EXPECT_FALSE(sticks.activeSelf());
  EXPECT_FALSE(Cursor::Locked());
  Click(kObjective + "/Panel/OK");
  EXPECT_TRUE(sticks.activeSelf());
  EXPECT_TRUE(Cursor::Locked());
  Click(kScreen + "/PauseButton");
  Frames(1);
  EXPECT_FALSE(sticks.activeSelf());
  EXPECT_FALSE(Cursor::Locked());
  Click(kPause + "/Panel/Resume");
  EXPECT_TRUE(sticks.activeSelf());
  EXPECT_TRUE(Cursor::Locked());
}

TEST_F(GameScreenTest, PausedFromTheObjectiveTheLevelWaitsForOKAgain) {
  StartLevel();
  const TimeManager& clock = *Find("TimeManager")->GetComponent<TimeManager>();
  PressBack();
  EXPECT_TRUE(Shown(kPause));
  PressBack();
  EXPECT_FALSE(Shown(kPause));
  EXPECT_TRUE(Shown(kObjective));
  Seconds(2);
  // Resuming must go back to the state before the pause, which here is the frozen objective.
  // Setting the scale to 1 as in a running level would let the clock run behind the dialogue.
  EXPECT_EQ(Time::Scale(), 0.0f);
  EXPECT_FALSE(Cursor::Locked()) << "OK still needs the pointer";
  EXPECT_EQ(clock.timer, Constants::time);
}

// The pause mutes the scene's sounds but not the interface's: its own buttons must still click.
TEST_F(GameScreenTest, PauseFreezesAndMutesTheSceneAndResumeBringsBothBack) {
  Play();
  auto* listener = Find("Main Camera")->GetComponent<AudioListener>();  // the player rig's ear
  ASSERT_NE(listener, nullptr);
  // Both sources are made while the level runs, so the pause has to find them when it is pressed.
  // They differ only in channel, and that decides which one is muted.
  auto* music = engine().CreateObject("Music").AddComponent<AudioSource>();
  auto* voice = engine().CreateObject("Voice").AddComponent<AudioSource>();
  voice->channel = AudioChannel::Interface;
  Click(kScreen + "/PauseButton");
  EXPECT_TRUE(Shown(kPause));
  EXPECT_EQ(Time::Scale(), 0.0f);
  EXPECT_TRUE(listener->enabled()) << "the interface is still heard";
  EXPECT_TRUE(music->mute);
  EXPECT_FALSE(voice->mute);
  Click(kPause + "/Panel/Resume");
  EXPECT_FALSE(Shown(kPause));
  EXPECT_EQ(Time::Scale(), 1.0f);
  EXPECT_TRUE(listener->enabled());
  EXPECT_FALSE(music->mute);
}

// Every button of the game screen clicks as the menus' do, on a voice that outlives the scene, so a button
// that leaves the level is heard too; the scene's own sound sources play no click.
TEST_F(GameScreenTest, EveryButtonOfTheGameScreenClicks) {
  Prefs::SetInt("RateUs", 1);  // no rate-us dialogue over the buttons
  std::vector<std::string> clicks;
  // The sink holds a reference to the local clicks, so it has to be removed before the test
  // returns. It keeps the name of the object that played the sound, which the last checks compare.
  int sink = Trace::AddSink([&](std::string_view kind, const nlohmann::json& data) {
    if (kind == "sound" && data["clip"] == "ui_click") clicks.push_back(data["object"]);
  });
  // The order matters: each click brings up the screen that holds the next button, from the
  // objective through pause and settings back to play.
  const std::vector<std::string> buttons = {kObjective + "/Panel/OK", kScreen + "/PauseButton",
                                            kPause + "/Panel/Settings", kSettings + "/Done", kPause + "/Panel/Resume"};
  StartLevel();
  for (const std::string& button : buttons) {
    SCOPED_TRACE(button);
    const size_t before = clicks.size();
    Click(button);
    Frames(1);
    // Exactly one more, so a button wired to click twice fails as well as a silent one.
    EXPECT_EQ(clicks.size(), before + 1);
  }
  Complete();
  Seconds(1.1f);
  Click(kCompleted + "/Panel/Home");
  Frames(1);
  EXPECT_EQ(engine().ActiveScene().name(), "MainMenu");
  Trace::RemoveSink(sink);
  // Five buttons and Home make six clicks, each from the voice object and none from a source of
  // the scene.
  EXPECT_EQ(clicks, std::vector<std::string>(buttons.size() + 1, "/InterfaceVoice"));
  EXPECT_EQ(engine().FindByPath("/InterfaceVoice").size(), 1u) << "kept across the load";
}

// The settings open over the pause dialogue; closing them goes back to the pause, still frozen.
TEST_F(GameScreenTest, SettingsOpenFromThePauseAndCloseBackToIt) {
  Play();
  Click(kScreen + "/PauseButton");
  Click(kPause + "/Panel/Settings");
  EXPECT_TRUE(Shown(kSettings));
  const Slider& look = *At(kSettings + "/Pages/Aim/SensitivitySlider").GetComponent<Slider>();
  EXPECT_FLOAT_EQ(look.Value(), 0.007f);
  // The bounds are checked as inequalities, so the slider's range may grow but must still reach
  // below 0.002 and above 0.025.
  EXPECT_LT(look.minValue, 0.002f);
  EXPECT_GT(look.maxValue, 0.025f);
  Click(kSettings + "/Done");
  EXPECT_FALSE(Shown(kSettings));
  EXPECT_TRUE(Shown(kPause));
  EXPECT_EQ(Time::Scale(), 0.0f);
  Click(kPause + "/Panel/Settings");
  // One press closes one layer. If it also reached the pause dialogue, the level would resume
  // straight from the settings.
  PressBack();
  EXPECT_FALSE(Shown(kSettings)) << "back closes the settings first";
  EXPECT_TRUE(Shown(kPause));
}

TEST_F(GameScreenTest, TheSoundSwitchKeepsTheGameQuietAcrossResumeAndLevels) {
  Play();
  auto* listener = Find("Main Camera")->GetComponent<AudioListener>();  // the player rig's ear
  ASSERT_NE(listener, nullptr);
  Click(kScreen + "/PauseButton");
  Click(kPause + "/Panel/Settings");
  Click(kSettings + "/Pages/Sound/SoundSwitch");
  Click(kSettings + "/Done");
  Click(kPause + "/Panel/Resume");
  // Resume normally brings the sound back, so it has to respect the switch: with sound off the
  // listener stays disabled.
  EXPECT_FALSE(listener->enabled());
  Play();
  // The second Play loaded a new scene with its own camera, so the listener has to be looked up
  // again.
  listener = Find("Main Camera")->GetComponent<AudioListener>();
  auto* music = engine().CreateObject("Music").AddComponent<AudioSource>();
  Click(kScreen + "/PauseButton");
  Click(kPause + "/Panel/Resume");
  EXPECT_FALSE(listener->enabled());
  // The pause muted this source, and with the switch off the resume leaves it muted. Only after
  // the switch is turned on again does a resume clear the mute.
  EXPECT_TRUE(music->mute);
  Click(kScreen + "/PauseButton");
  Click(kPause + "/Panel/Settings");
  Click(kSettings + "/Pages/Sound/SoundSwitch");
  Click(kSettings + "/Done");
  Click(kPause + "/Panel/Resume");
  EXPECT_TRUE(listener->enabled());
  EXPECT_FALSE(music->mute);
}

// The privacy choice shows the consent dialog again; the answer is stored and used by the next AdMob
// request, and the level stays where it is.
TEST_F(GameScreenTest, PrivacyChoicesChangeTheConsentForTheRequestsThatFollow) {
  Play();
  Click(kScreen + "/PauseButton");
  Click(kPause + "/Panel/Settings");
  Click(kSettings + "/PrivacyChoices");
  ASSERT_TRUE(Shown(kConsent));
  // Cleared here so that the first AdMob load found below is the one requested after the refusal.
  trace.Clear();
  Click(kConsent + "/Dialog/Refuse");
  EXPECT_FALSE(Shown(kConsent));
  // SetUp stored 1, so the 0 can only come from the Refuse button.
  EXPECT_EQ(Prefs::GetInt(AdsManager::kGDPRPolicy), 0);
  EXPECT_TRUE(Shown(kSettings));
  AdsManager::instance()->RequestBanner_Admob();
  EXPECT_EQ(trace.Calls("admob", {{"call", "load"}}).at(0)["request"]["extras"], nlohmann::json({{"npa", "1"}}));
  Click(kSettings + "/Done");
  Click(kPause + "/Panel/Resume");
  // Five seconds of play give a scene change set off by the answer time to happen before the
  // scene's name is checked.
  Seconds(5);
  EXPECT_EQ(engine().ActiveScene().name(), "GamePlay");
  EXPECT_TRUE(Shown(kScreen + "/TopBar"));
}

TEST_F(GameScreenTest, TheFailedScreenShowsTheReasonTwoSecondsAfterAndFreezes) {
  struct Case {
    bool timeUp;
    std::string shows, hides;
  };
  // The same failure twice, with only the timeUp flag changed: it picks which of the two screens
  // opens, and the other must stay closed. The message is shown with three dots added.
  for (const Case& c : {Case{false, kFailed, kTimeUp}, Case{true, kTimeUp, kFailed}}) {
    SCOPED_TRACE(c.shows);
    Play();
    Constants::timeUp = c.timeUp;
    Constants::failureMessage = "Bottle hit to the ground";
    Fail();
    Seconds(1.9f);
    EXPECT_FALSE(Shown(c.shows));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(c.shows));
    EXPECT_FALSE(Shown(c.hides));
    EXPECT_EQ(TextOf(c.shows + "/Panel/Message"), "Bottle hit to the ground...");
    EXPECT_TRUE(Constants::GameFailed);
    EXPECT_EQ(Time::Scale(), 0.0f);
  }
}

// The clock's own failure, from a level that runs out of time.
TEST_F(GameScreenTest, ALevelThatRunsOutOfTimeShowsTheTimeUpScreen) {
  Play("timemode", 1);
  // The clock starts at OK and needs Constants::time seconds to run out. The usual two-second wait
  // follows, and the extra 0.1 s puts the check just past it.
  Seconds(Constants::time + 2.1f);
  EXPECT_TRUE(Shown(kTimeUp));
  EXPECT_EQ(TextOf(kTimeUp + "/Panel/Message"), "Play fastly and save your time...");
}

TEST_F(GameScreenTest, RewardsByModeAndTheNextLevelOpensOnlyFromTheHighestOpenOne) {
  struct Case {
    std::string mode;
    int level, easy, bullet, time;  // the level played and the stored highest open levels
    std::string line;
    int coins, easyAfter, bulletAfter, timeAfter;
  };
  // The reward is the number of targets times a rate for the mode: ten targets give 10 x 50, 10 x
  // 100 or 10 x 120. A level opens only when the one played equals the stored highest of its own
  // mode: bullet level 3 with 3 stored gives 4, while time level 2 with 5 stored leaves 5.
  const std::vector<Case> cases = {
      {"easymode", 1, 1, 1, 1, "10 X 50 = 500", 500, 2, 1, 1},
      {"bulletmode", 3, 2, 3, 2, "10 X 100 = 1000", 1000, 2, 4, 2},
      {"timemode", 2, 5, 5, 5, "10 X 120 = 1200", 1200, 5, 5, 5},  // won again: nothing opens
      {"timemode", 3, 1, 1, 3, "10 X 120 = 1200", 1200, 1, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode + " level " + std::to_string(c.level));
    // This wipes the consent that SetUp stored, so it is written again at once. Otherwise the
    // consent dialog could cover the buttons.
    Prefs::DeleteAll();
    Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
    Prefs::SetInt("totalCoins", 0);
    Prefs::SetInt("LastLevelUnLockEasyMode", c.easy);
    Prefs::SetInt("LastLevelUnLockBulletChallengeMode", c.bullet);
    Prefs::SetInt("LastLevelUnLockTimeMode", c.time);
    GameUIManager& screen = Play(c.mode, c.level);
    Constants::totalEnemies = 10;
    Complete();
    // A win waits one second, half the wait of a failure: closed at 0.9 s, open at 1.1 s.
    Seconds(0.9f);
    EXPECT_FALSE(Shown(kCompleted));
    Seconds(0.2f);
    ASSERT_TRUE(Shown(kCompleted));
    EXPECT_TRUE(Constants::GameCompleted);
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_EQ(TextOf(kCompleted + "/Panel/RewardTile/RewardLine"), c.line);
    EXPECT_EQ(screen.reward, c.coins);
    // The stars' bonus comes on top, on its own line.
    const int withBonus = c.coins + StarBonus(c.coins, BestStars(c.mode, c.level));
    EXPECT_EQ(Prefs::GetInt("totalCoins"), withBonus);
    // The total is already stored, but its label is filled once a frame, so it needs one more
    // frame to show the new sum.
    Frames(1);
    EXPECT_EQ(TextOf(kCompleted + "/Panel/Coins"), std::to_string(withBonus));
    EXPECT_EQ(Prefs::GetInt("LastLevelUnLockEasyMode"), c.easyAfter);
    EXPECT_EQ(Prefs::GetInt("LastLevelUnLockBulletChallengeMode"), c.bulletAfter);
    EXPECT_EQ(Prefs::GetInt("LastLevelUnLockTimeMode"), c.timeAfter);
  }
}

// Stars from the clock and the shots when the last target fell: counted up in real time on the frozen
// screen, the bonus on its own line, the level's best kept.
TEST_F(GameScreenTest, AWonLevelCountsItsStarsUpPaysTheirBonusAndKeepsItsBest) {
  struct Run {
    float timeShare;
    int fired, onTarget;
    int stars, best;
    const char* line;
  };
  // The win itself gives one star, and time left and accuracy can add one each. With 0.6 of the
  // time and 3 of 4 shots on target that makes three; 0.1 and 1 of 4 leave one; 0.1 and 4 of 4
  // make two. The order of the runs counts: the first stores a best of 3 that the weaker ones must
  // not lower.
  const Run runs[] = {
      {0.6f, 4, 3, 3, 3, "Star bonus (3 stars): +200 coins"},
      {0.1f, 4, 1, 1, 3, ""},
      {0.1f, 4, 4, 2, 3, "Star bonus (2 stars): +100 coins"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.stars);
    Prefs::SetInt("totalCoins", 0);
    Play("easymode", 1);
    TimeManager& clock = *Find("TimeManager")->GetComponent<TimeManager>();
    clock.timer = Constants::time * run.timeShare;
    LevelShots::fired = run.fired;
    LevelShots::onTarget = run.onTarget;
    Constants::totalEnemies = 10;
    Complete();
    clock.timer = 0;  // the screen's own wait must not count
    // Just past the one-second wait but before the first star is counted, so three hollow stars
    // are expected. Each step of 0.31 s in the loop then brings one more star, though game time is
    // frozen.
    Seconds(1.05f);
    ASSERT_TRUE(Shown(kCompleted));
    EXPECT_EQ(TextOf(kCompleted + "/Panel/Stars"), "\u2606\u2606\u2606");
    for (int shown = 1; shown <= run.stars; ++shown) {
      Seconds(0.31f);
      EXPECT_EQ(TextOf(kCompleted + "/Panel/Stars"), texts::Stars(shown)) << shown;
    }
    Seconds(1);
    EXPECT_EQ(TextOf(kCompleted + "/Panel/Stars"), texts::Stars(run.stars)) << "no more than earned";
    EXPECT_EQ(TextOf(kCompleted + "/Panel/StarBonus"), run.line);
    EXPECT_EQ(TextOf(kCompleted + "/Panel/RewardTile/RewardLine"), "10 X 50 = 500") << "the reward line as it was";
    // Coins were set to 0 before the run, so the total is this win alone: 500 plus 200 in the
    // first run, 500 in the second and 500 plus 100 in the third.
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 500 + StarBonus(500, run.stars));
    EXPECT_EQ(Prefs::GetInt("LevelStars_easymode_1"), run.best);
  }
}

// A bullet challenge won with one bullet a target leaves none to spare: its pace star comes from the time
// left then, and a slower win later keeps the stored best.
TEST_F(GameScreenTest, ABulletChallengeWonWithNoBulletToSpareEarnsItsPaceStarFromTheTimeLeft) {
  struct Run {
    float timeShare;
    int stars, best;
  };
  // With as many hits as bullets accuracy is perfect in both runs, so the share of time left alone
  // makes the difference: 0.6 gives three stars and 0.2 gives two.
  const Run runs[] = {{0.6f, 3, 3}, {0.2f, 2, 3}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.timeShare);
    Play("bulletmode", 2);
    TimeManager& clock = *Find("TimeManager")->GetComponent<TimeManager>();
    clock.timer = Constants::time * run.timeShare;
    LevelShots::fired = Constants::numberofBullets;
    LevelShots::onTarget = Constants::numberofBullets;
    Complete();
    clock.timer = 0;
    // One go through the wait, three star steps and a second more, 2.98 s in all, so the count has
    // ended whatever was earned.
    Seconds(1.05f + 0.31f * 3 + 1);
    ASSERT_TRUE(Shown(kCompleted));
    EXPECT_EQ(TextOf(kCompleted + "/Panel/Stars"), texts::Stars(run.stars));
    EXPECT_EQ(BestStars("bulletmode", 2), run.best);
  }
}

TEST_F(GameScreenTest, AModeOfNoKnownNameCompletesButPaysAndOpensNothingWithOneLogLine) {
  Prefs::SetInt("totalCoins", 70);
  Prefs::SetInt("LastLevelUnLockTimeMode", 5);
  // The name differs from timemode only in its capitals, and modes are matched exactly. Level 5
  // equals the stored highest, so a match would have opened level 6 and paid coins.
  Play("TimeMode", 5);
  // Capturing starts after the level has loaded, so only lines logged from the completion on are
  // counted.
  LogCapture log;
  Complete();
  Seconds(1.1f);
  EXPECT_TRUE(Shown(kCompleted));
  EXPECT_EQ(Prefs::GetInt("totalCoins"), 70);
  EXPECT_EQ(Prefs::GetInt("LastLevelUnLockTimeMode"), 5);
  EXPECT_EQ(log.Count("\"TimeMode\""), 1);
}

TEST_F(GameScreenTest, RateUsIsOfferedOnEveryThirdCompletionUntilThePlayerRates) {
  // Plays one level to its end and tells whether the offer came up with the completed screen.
  // Prefs carry the count from one call to the next, so the order of the calls below is part of
  // the test.
  auto completeALevel = [this] {
    Play();
    Complete();
    Seconds(1.1f);
    return Shown(kRateUs);
  };
  EXPECT_FALSE(completeALevel());
  EXPECT_FALSE(completeALevel());
  EXPECT_TRUE(completeALevel());
  // The offer starts the count again, so after Later the next one comes three completions on.
  EXPECT_EQ(Prefs::GetInt("playTime"), 0);
  Click(kRateUs + "/Panel/Later");
  EXPECT_FALSE(Shown(kRateUs));
  EXPECT_EQ(Prefs::GetInt("RateUs"), 0);

  EXPECT_FALSE(completeALevel());
  EXPECT_FALSE(completeALevel());
  ASSERT_TRUE(completeALevel());
  trace.Clear();
  Click(kRateUs + "/Panel/Rate");
  EXPECT_FALSE(Shown(kRateUs));
  EXPECT_EQ(Prefs::GetInt("RateUs"), 1);
  EXPECT_EQ(trace.Calls("", {{"call", "open_link"}}).size(), 1u) << "the store page";
  // Six completions are two full rounds of three, so an offer that was only put off would show up
  // here.
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(completeALevel()) << "completion " << i;
}

TEST_F(GameScreenTest, TheButtonsThatLeaveAFinishedLevel) {
  struct Case {
    const char* name;
    int level;
    std::string button;
    std::string scene;
    int levelAfter;
    float scale;  // after the load; the new level's own start freezes it again
  };
  // Level 40 is the last, so Next goes to the level selection, though the level number still rises
  // to 41. Leaving for a scene other than a level must set the scale back to 1, since the
  // completed screen had frozen it.
  const std::vector<Case> cases = {
      {"Next", 7, kCompleted + "/Panel/Next", "GamePlay", 8, 0},
      {"Next after the last level", 40, kCompleted + "/Panel/Next", "LevelSelection", 41, 1},
      {"Restart", 7, kCompleted + "/Panel/Restart", "GamePlay", 7, 0},
      {"Home", 7, kCompleted + "/Panel/Home", "MainMenu", 7, 1},
  };
  Prefs::SetInt("RateUs", 1);  // no rate-us dialogue over the buttons
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play("timemode", c.level);
    Complete();
    Seconds(1.1f);
    Click(c.button);
    Frames(1);
    EXPECT_EQ(engine().ActiveScene().name(), c.scene);
    EXPECT_EQ(Constants::level, c.levelAfter);
    EXPECT_EQ(Time::Scale(), c.scale);
  }
}

// With a banner up and an interstitial ready at every network.
TEST_F(GameScreenTest, EachMomentAsksTheAdManagerForItsAd) {
  struct Case {
    const char* name;
    bool inPlay;
    std::function<void()> moment;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"the level starts: the banner goes", false, [this] { StartLevel(); },
       {"facebook dispose banner", "korvo hide_banner"}},
      {"pause: Chartboost first", true, [this] { Click(kScreen + "/PauseButton"); },
       {"chartboost show_interstitial", "chartboost show interstitial"}},
      {"failed screen: Korvo first", true, [this] { Fail(), Seconds(2.1f); }, {"korvo show", "korvo show interstitial"}},
      {"completed screen: Korvo first", true, [this] { Complete(), Seconds(1.1f); },
       {"korvo show", "korvo show interstitial"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an ad manager with no history, so the process state is reset and set up
    // again by hand. The fill goes on after SetUp, which turns it off.
    ResetProcessState();
    SetUp();
    SetFill(true);
    AdsManager::instance()->pacing = {};  // every moment shows, as without pacing
    AdsManager::instance()->InitializeBanner();  // as the start scene's hand-over left it
    Seconds(1.5f);
    // The first case skips this because starting the level is itself the moment it measures.
    if (c.inPlay) Play();
    trace.Clear();
    c.moment();
    std::vector<std::string> calls;
    for (const auto& e : trace.All()) {
      const auto& d = e["data"];
      std::string call = d.value("call", "");
      // Keeps only the calls that show an ad or take one down. Loads are left out, so fetching the
      // next ad does not upset the comparison.
      if (e["kind"] != "ad_call" || !std::set<std::string>{"show", "show_interstitial", "hide_banner", "dispose"}.count(call))
        continue;
      // The format is added only where the entry has one. The pause thus reads as chartboost
      // show_interstitial from an entry without it and chartboost show interstitial from one with
      // it. The order of the calls is compared too.
      calls.push_back(d.value("network", "") + " " + call + (d.contains("format") ? " " + d["format"].get<std::string>() : ""));
    }
    EXPECT_EQ(calls, c.calls);
  }
}

// A pause in a level's first minute of play shows no interstitial; the minute is play, not time behind the
// objective or paused.
TEST_F(GameScreenTest, APauseInTheFirstMinuteOfPlayShowsNoInterstitial) {
  SetFill(true);
  AdsManager* ads = AdsManager::instance();
  ads->sceneLoadDelayTime = 1e6f;  // the start scene's hand-over stays away
  // Empty pacing removes the other limits, so the first-minute rule set next is what holds the ad
  // back.
  ads->pacing = {};
  ads->pacing.noPauseAdSecondsIntoLevel = 60;
  Seconds(1.5f);
  StartLevel("easymode");
  // No time-up in the minute and a half to come; then 70 s frozen behind the objective.
  Find("TimeManager")->GetComponent<TimeManager>()->timer = 1000;
  // Longer than the minute on purpose: if time behind the objective counted, the next pause would
  // show an ad.
  Seconds(70);
  // The back key pauses and, pressed again, resumes.
  auto pauseAndResume = [this] {
    trace.Clear();
    PressBack();
    // Counted while still paused. The first number is Chartboost's shows alone, the second takes
    // in calls at the other listed networks, so a pair of zeros means that nobody was asked.
    const int shown = static_cast<int>(trace.Calls("chartboost", {{"call", "show_interstitial"}}).size());
    const int asked = InterstitialRequests();
    PressBack();
    return std::pair(shown, asked);
  };
  EXPECT_EQ(pauseAndResume(), std::pair(0, 0)) << "paused behind the objective: no chain entered";
  Click(kObjective + "/Panel/OK");
  // Play adds up to 30 s here, the 40 s paused below add nothing, and 29 s more make 59. The last
  // 1.5 s bring it to about 60.5 and past the limit.
  Seconds(30);
  EXPECT_EQ(pauseAndResume(), std::pair(0, 0)) << "30 s into play";
  PressBack();
  Seconds(40);  // paused: no play
  PressBack();
  Seconds(29);
  EXPECT_EQ(pauseAndResume(), std::pair(0, 0)) << "59 s into play";
  Seconds(1.5f);
  EXPECT_EQ(pauseAndResume().first, 1) << "past the first minute";
}

// The health bar raises a failure on every frame until the failed screen sets its flag.
TEST_F(GameScreenTest, ManyFailuresGiveOneScreenAndOneAdAlsoAfterPauseAndResume) {
  Play();
  trace.Clear();
  for (int frame = 0; frame < 120; ++frame) {
    Fail();
    Frames(1);
  }
  // The last failure was raised only about 0.2 s ago and the screen is already up, so repeated
  // failures do not start the two-second wait again.
  Seconds(0.2f);
  EXPECT_TRUE(Shown(kFailed));
  EXPECT_EQ(InterstitialRequests(), 1);
  PressBack();
  PressBack();
  EXPECT_EQ(Time::Scale(), 1.0f);
  trace.Clear();
  // The failed screen has set its flag by now, so this failure must start nothing: no ad and no
  // second freeze, even well after its two seconds.
  Fail();
  Seconds(5);
  EXPECT_EQ(InterstitialRequests(), 0);
  EXPECT_EQ(Time::Scale(), 1.0f) << "no later routine froze the level again";
}

TEST_F(GameScreenTest, AWonLevelIsNeverAlsoShownAsFailed) {
  struct Case {
    const char* name;
    std::function<void()> race;
  };
  // In the first case the win's screen freezes time at 1 s, with the failure 0.8 s into its wait
  // and ready to go on after a resume. In the second the failure is due at 2 s and the win only at
  // 2.5 s, so the win has to call off a failure that would come first.
  const std::vector<Case> cases = {
      {"a bottle falls just after the last target", [this] { Complete(), Seconds(0.2f), Fail(); }},
      {"the last target falls while a failure waits", [this] { Fail(), Seconds(1.5f), Complete(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play();
    c.race();
    Seconds(3);
    PressBack();  // pause, then resume: whatever still waits goes on
    PressBack();
    Seconds(3);
    EXPECT_TRUE(Shown(kCompleted));
    EXPECT_FALSE(Shown(kFailed));
    EXPECT_FALSE(Constants::GameFailed);
  }
}

// The records get one failure a lost level, with why it was lost when the level itself decided it, and
// none for a level won while its failure waited.
TEST_F(GameScreenTest, ALostLevelIsRecordedOnceWithItsCause) {
  struct Case {
    const char* name;
    std::function<void()> play;
    std::vector<nlohmann::json> recorded;
  };
  // The entry without a reason, as a bare failure event leaves it. withCause copies it and adds
  // the reason field, and whole entries are compared, so a reason too many fails as well.
  const nlohmann::json lost = {{"event", "level_fail"}, {"mode", "timemode"}, {"level", 1}};
  auto withCause = [&](const char* cause) {
    nlohmann::json entry = lost;
    entry["reason"] = cause;
    return entry;
  };
  const std::vector<Case> cases = {
      {"a fallen bottle, then the player dies every frame",
       [this] {
         LevelSession::BottleFell();
         // The player's death keeps raising failures while the first one waits. They must neither
         // add an entry nor replace the bottle as the cause.
         for (int frame = 0; frame < 30; ++frame) LevelSession::PlayerDown(), Frames(1);
       },
       {withCause("bottle_fell")}},
      {"killed with no reason before", [] { LevelSession::PlayerDown(); }, {withCause("player_down")}},
      {"the clock", [] { LevelSession::TimeRanOut(); }, {withCause("time_up")}},
      {"a button's failure", [] { Fail(); }, {lost}},
      {"the last target falls while the failure waits",
       [this] { LevelSession::AnimalShot(), Seconds(1.5f), Complete(); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play();
    std::vector<nlohmann::json> failures;
    // Added after Play, so only this level's failures are collected. It refers to a vector local
    // to the turn and is therefore removed before the turn ends.
    const int sink = Trace::AddSink([&](std::string_view kind, const nlohmann::json& data) {
      if (kind == "analytics" && data.value("event", "") == "level_fail") failures.push_back(data);
    });
    c.play();
    Seconds(3);
    Trace::RemoveSink(sink);
    EXPECT_EQ(failures, c.recorded);
  }
}

// A level that ends while zoomed shows its result over the whole scene, not behind the scope.
TEST_F(GameScreenTest, AResultScreenDropsTheScopeAndTheZoomedViewAtOnce) {
  struct Case {
    const char* outcome;
    std::function<void()> end;
    std::string screen;
  } cases[] = {{"failed", Fail, kFailed}, {"completed", Complete, kCompleted}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    // The gun is chosen before Play so that the level starts with the one that has a scope.
    Constants::constSelectedGunType = GunType::Sniper;
    Constants::constSelectedGunNumber = 0;
    Play("easymode", 1);
    Seconds(2.1f);  // the rig takes input after its quiet start
    EventManager::ZoomPressed.Raise();
    Seconds(0.6f);
    ASSERT_TRUE(At("/PlayerHUD/Scope").activeSelf());
    const float unzoomed = Settings::Get(SettingId::FieldOfView);
    // Makes sure the view really is zoomed, by more than ten degrees, since otherwise the check
    // for the normal view after the result would pass without proving anything.
    ASSERT_LT(Camera::main()->fieldOfView, unzoomed - 10);
    c.end();
    // Long enough for either outcome: the win's screen comes after 1 s and the failure's after 2
    // s.
    Seconds(2.1f);
    ASSERT_TRUE(Shown(c.screen));
    EXPECT_FALSE(At("/PlayerHUD/Scope").activeSelf());
    // The result screen has frozen game time, so a zoom that eased out in game time would be stuck
    // part of the way. The view has to be back at the setting already.
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, unzoomed);
    EXPECT_FALSE(FindComponent<FPSPlayer>()->zoomed);
  }
}

TEST_F(GameScreenTest, TheAlertShowsForTwoSecondsOfGameTime) {
  Play();
  EventManager::AlertMessageShow.Raise();
  EXPECT_TRUE(Shown(kAlert));
  Seconds(1.9f);
  EXPECT_TRUE(Shown(kAlert));
  Click(kScreen + "/PauseButton");
  Seconds(3);
  EXPECT_TRUE(Shown(kAlert)) << "the pause holds it";
  Click(kPause + "/Panel/Resume");
  // The alert has had 1.9 s of game time, the 3 s paused count for nothing, and these 0.2 s carry
  // it past two.
  Seconds(0.2f);
  EXPECT_FALSE(Shown(kAlert));
}

}  // namespace
}  // namespace mm
