// The language tables against each other, the data and the code: a key missing anywhere fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/settings/button_hints.h"
#include "game/settings/control_names.h"
#include "game/settings/rebind_screen.h"
#include "game/settings/setting_control.h"
#include "game/state/settings.h"
#include "platform/desktop/imgui_layer.h"
#include "platform/desktop/ui_drawer.h"
#include "platform/desktop/ui_painter.h"
#include "platform/engine/assets.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/input/rebinding.h"
#include "platform/services/player_notice.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

std::map<std::string, std::string> TableOf(std::string_view language) {
  std::map<std::string, std::string> table;
  // Strings::Table yields pairs, which may hold a key twice. The map keeps the first text, and the
  // failed emplace reports the duplicate.
  for (auto& [key, text] : Strings::Table(language))
    EXPECT_TRUE(table.emplace(key, text).second) << language << " " << key << " twice";
  return table;
}

// The keys the data names: a text's "key", a shop weapon's "descriptionKey", a level's objective and rule
// keys, a mode's title and rule keys.
void CollectKeys(const json& j, const std::string& file, std::vector<std::pair<std::string, std::string>>& out) {
  if (j.is_object()) {
    // Where an object has a "type" it must be a string, as value() throws on another kind.
    const std::string type = j.value("type", "");
    // A plain "key" counts for Text alone, because other components use the field differently: a
    // SettingControl's "key" is the name of a setting, such as "FieldOfView". The other four
    // fields count in any object.
    for (const char* field : {"key", "descriptionKey", "objectiveKey", "ruleKey", "titleKey"})
      if (j.contains(field) && j[field].is_string() && (type == "Text" || std::string(field) != "key"))
        out.emplace_back(file, j[field].get<std::string>());
    // The search goes on into every member, including those of an object that already gave a key,
    // so nesting depth does not matter.
    for (const auto& [k, v] : j.items()) CollectKeys(v, file, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectKeys(v, file, out);
  }
}

// UTF-8 to code points; a broken sequence is a test failure.
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  // The index is advanced at the end of the loop by the length of the sequence just read, not by
  // one.
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three.
    // Anything else, such as a continuation byte at the start, gives -1 and is reported.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The last byte of the sequence, at i + extra, must lie inside the string. A two-byte
    // character at the end of a two-byte string gives 0 + 1 >= 2, which is fine; cut to one byte
    // it gives 1 >= 1 and fails. A single byte cannot fail this.
    if (extra < 0 || i + extra >= s.size() + (extra == 0)) {
      ADD_FAILURE() << "not UTF-8: " << s;
      return out;
    }
    // The mask strips the length bits from the lead byte, then each further byte adds six bits.
    // For "é", bytes C3 A9, C3 & 1F is 3, and 3 shifted left by six with 29 added makes E9.
    char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// Words, not an icon ("\u25b6").
bool HasWords(const std::string& s) {
  const auto points = CodePoints(s);
  return std::any_of(points.begin(), points.end(), [](char32_t cp) {
    // The first test takes ASCII letters and digits, and its bound keeps isalnum to values it
    // accepts. The second takes accented Latin letters, so "Ü" at U+00DC counts while the icon at
    // U+25B6 falls outside both.
    return (cp < 0x80 && std::isalnum(static_cast<int>(cp))) || (cp >= 0xc0 && cp <= 0x24f);
  });
}

class TextsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  }
};

TEST_F(TextsTest, EveryLanguageHasEveryEnglishKeyAndNoOtherWithTheSamePlaces) {
  const auto english = TableOf("en");
  // A table that failed to load would be empty and let the loops below pass without checking
  // anything.
  ASSERT_GT(english.size(), 50u);
  for (std::string_view language : Strings::kLanguages) {
    const auto table = TableOf(language);
    for (const auto& [key, text] : english) {
      auto it = table.find(key);
      if (it == table.end()) {
        ADD_FAILURE() << language << " has no " << key;
        // The remaining checks read the entry, so a missing key is reported and skipped, and one
        // run lists every gap.
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << language << " " << key;
      auto want = Strings::Places(text), got = Strings::Places(it->second);
      // Languages order their words differently, so the places are sorted before comparing. A
      // place that is missing, extra or used a different number of times still makes the lists
      // differ.
      std::sort(want.begin(), want.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, want) << language << " " << key << ": " << it->second;
    }
    for (const auto& [key, text] : table)
      EXPECT_TRUE(english.count(key)) << language << " has " << key << ", English has not";
  }
}

TEST_F(TextsTest, EveryKeyTheDataAndTheCodeNameIsInEnglish) {
  const auto english = TableOf("en");
  std::vector<std::pair<std::string, std::string>> used;
  for (const char* folder : {"scenes", "templates", "settings"})
    for (const std::string& file : Assets::List(folder))
      CollectKeys(Assets::ReadJson(std::string(folder) + "/" + file), file, used);
  // Like the check on the table's size, this guards against a search that found next to nothing
  // and so had nothing to fail on.
  ASSERT_GT(used.size(), 50u);
  // Keys declared in the code join the list with "code" in place of a file name, so both sources
  // go through the same check and a failure says where the key came from.
  for (std::string_view key : TextKey::Declared()) used.emplace_back("code", std::string(key));
  for (const auto& [where, key] : used)
    EXPECT_TRUE(english.count(key)) << where << " names " << key << ", not in the English table";
}

TEST_F(TextsTest, TheFontAtlasHasEveryCharacterOfEveryTable) {
  for (std::string_view language : Strings::kLanguages)
    for (const auto& [key, text] : TableOf(language))
      for (char32_t cp : CodePoints(text)) {
        // A line break is not drawn, so it needs no glyph.
        if (cp == '\n') continue;
        // Both ends of a glyph range belong to it.
        const bool covered = std::any_of(kGlyphRanges.begin(), kGlyphRanges.end(),
                                         [cp](const GlyphRange& r) { return cp >= r.first && cp <= r.last; });
        EXPECT_TRUE(covered) << language << " " << key << ": U+" << std::hex << static_cast<unsigned>(cp);
      }
}

// Every keyed text of every scene, in every language at the largest text size, fits the box it is
// drawn in (on a desktop window and a wide phone): no word runs past the box, no line below it. So do
// the lines the code fills in from the tables (each level's objective and rule, the failure lines).
class TextsFitTest : public TextsTest, public ::testing::WithParamInterface<Vec2> {
 protected:
  void SetUp() override {
    TextsTest::SetUp();
    // The window size is set before any scene is loaded, so the canvases take their rectangle and
    // scale from it.
    Screen::SetSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
    Settings::Set(SettingId::TextSize, 2);  // kept: each scene load applies the stored settings
    fonts_.InitFonts();
  }

  // The box and the scale are in pixels of the canvas. FittedStyle may shrink the text to fit,
  // down to LeastFontSize times the scale, so a failure here means that even the smallest
  // permitted size is too big.
  void Check(const Text& t, const ScreenRect& box, float scale, const std::string& text, std::string_view language) {
    const TextStyle style =
        FittedStyle(fonts_, text, StyleOfText(t, scale), box.width, box.height, t.LeastFontSize() * scale);
    // The measured extent serves the failure message; the verdict comes from TextFits.
    const TextExtent e = MeasureText(fonts_, text, style, InnerWidth(style, box.width));
    ++checked_;
    EXPECT_TRUE(TextFits(fonts_, text, style, box.width, box.height))
        << language << " " << t.object().Path() << " (" << box.width << " x " << box.height << " px) needs " << e.width
        << " x " << e.height << " (widest word " << e.widestWord << "): " << text;
  }

  // Inactive objects too: dialogues and pages are shown later. A text the code sets is checked with
  // what it shows now and with every line it may show (CodeLines).
  void Walk(const Object& o, const ScreenRect& box, float scale, std::string_view language) {
    for (const Text* t : o.GetComponents<Text>()) {
      // A text with a key is checked with its entry from the table rather than with what it holds
      // now. One without a key is checked as it stands, unless it is a bare icon.
      if (!t->key.empty()) Check(*t, box, scale, Strings::Get(t->key), language);
      if (t->key.empty() && HasWords(t->text)) Check(*t, box, scale, t->text, language);
      if (auto it = codeLines_.find(t); it != codeLines_.end())
        for (const std::string& line : it->second) Check(*t, box, scale, line, language);
    }
    // A child's rectangle is worked out inside its parent's, so the boxes have to be handed down
    // from the root one level at a time.
    for (const Transform* child : o.transform().children())
      Walk(child->object(), RectTransform::RectIn(child->object(), box, scale), scale, language);
  }

  // Inactive ones too.
  template <class T>
  std::vector<const T*> AllOf() {
    // The search covers the active and the persistent scene, root by root. The lambda is held in a
    // std::function so that it can call itself.
    std::vector<const T*> out;
    std::function<void(const Object&)> visit = [&](const Object& o) {
      for (const T* c : o.GetComponents<T>()) out.push_back(c);
      for (const Transform* child : o.transform().children()) visit(child->object());
    };
    for (Scene* scene : {&engine().ActiveScene(), &engine().PersistentScene()})
      for (const Object* root : scene->roots()) visit(*root);
    return out;
  }

  void Add(const Handle<Text>& text, const std::vector<std::string>& lines) {
    // A handle that leads to no text is passed over. Lines are appended, so a text may be given
    // lines by several calls.
    if (const Text* t = text.Get()) codeLines_[t].insert(codeLines_[t].end(), lines.begin(), lines.end());
  }

  // The lines the code may put in the texts of the scene in play, in the language shown now.
  void CodeLines() {
    // The map points at texts of the scene in play and holds lines in one language, so it is
    // emptied and rebuilt after either changes.
    codeLines_.clear();
    const PadKind kinds[] = {PadKind::None, PadKind::Xbox, PadKind::PlayStation, PadKind::Nintendo, PadKind::Other};
    std::vector<std::string> hints;
    for (PadKind kind : kinds) hints.push_back(ButtonHints::For(kind));
    for (const ButtonHints* h : AllOf<ButtonHints>())
      if (const Text* t = h->object().GetComponent<Text>()) codeLines_[t] = hints;
    for (const SettingControl* control : AllOf<SettingControl>()) {
      const auto id = Settings::Find(control->key);
      // A key that names no setting has no values to show and is skipped.
      if (!id) continue;
      const SettingInfo& info = Settings::Info(*id);
      std::vector<std::string> values;
      // A whole-number setting spanning at most 10 has each of its values checked; 0 to 2, for
      // example, gives three lines. Others, such as the field of view from 50 to 90, are checked
      // at both ends and at the fallback.
      const bool steps = info.whole && info.max - info.min <= 10;
      for (float v : steps ? std::vector<float>{} : std::vector{info.min, info.max, info.fallback})
        values.push_back(SettingControl::ValueText(*id, v));
      for (float v = info.min; steps && v <= info.max; ++v) values.push_back(SettingControl::ValueText(*id, v));
      Add(control->valueText, values);
    }
    for (const RebindScreen* screen : AllOf<RebindScreen>()) RebindLines(*screen);
  }

  // Every key and button by its own name, every row as shipped with each kind of pad, and the messages.
  void RebindLines(const RebindScreen& screen) {
    // An empty patch on top of the shipped bindings gives the rows as a new player sees them.
    const Rebinding shipped(BindingsStore::Shipped(), json::object());
    std::vector<std::string> keys = {RebindScreen::Waiting(ControlDevice::KeyboardMouse)}, buttons;
    for (const std::string& name : ControlNames::NamedKeys()) keys.push_back(ControlNames::Key(name));
    for (const char* mouse : {"Left", "Right", "Middle", "X1"})
      keys.push_back(ControlNames::Of({"mouse.buttons", mouse}, PadKind::None));
    std::string longest;
    // The longest name is chosen by its length in bytes and stands in for the key in the messages,
    // which spares checking each message with each key.
    for (const std::string& k : keys) longest = k.size() > longest.size() ? k : longest;
    const PadKind pads[] = {PadKind::Xbox, PadKind::PlayStation, PadKind::Nintendo, PadKind::Other};
    for (PadKind pad : pads) {
      // Cell is not told the kind of pad, so the pad in hand has to be changed for it. It is set
      // back to none after the loop.
      Input::SetPad(pad);
      for (const std::string& b : ControlNames::PadButtons()) buttons.push_back(ControlNames::PadButton(b, pad));
      for (size_t row = 0; row < screen.padTexts.size(); ++row)
        Add(screen.padTexts[row], {RebindScreen::Cell(shipped, row, ControlDevice::Pad)});
    }
    Input::SetPad(PadKind::None);
    buttons.push_back(RebindScreen::Waiting(ControlDevice::Pad));
    for (size_t row = 0; row < screen.keyTexts.size(); ++row) {
      Add(screen.keyTexts[row], keys);
      Add(screen.keyTexts[row], {RebindScreen::Cell(shipped, row, ControlDevice::KeyboardMouse)});
    }
    // This comes after the loop because the list must first hold the button names of all four
    // kinds of pad; each row may show any of them.
    for (const auto& text : screen.padTexts) Add(text, buttons);
    std::vector<std::string> messages = {Strings::Get("controls.cancelled"), Strings::Get("controls.back_to_shipped"),
                                         Strings::Get("controls.not_saved"),
                                         Strings::Format("controls.reserved", {{"control", longest}})};
    // These are the endings of the action names' keys in the table. An action left out here would
    // not have its message checked.
    for (const char* action :
         {"forward", "back", "left", "right", "run", "jump", "use", "gun_change", "fire", "zoom", "pause"})
      messages.push_back(Strings::Format(
          "controls.taken", {{"control", longest}, {"action", Strings::Get(std::string("controls.") + action)}}));
    Add(screen.message, messages);
  }

  void WalkScene(std::string_view language) {
    // Only roots that carry a canvas are walked, starting from the canvas's own pixel rectangle
    // and scale.
    for (Scene* scene : {&engine().ActiveScene(), &engine().PersistentScene()})
      for (const Object* root : scene->roots())
        if (const auto* canvas = root->GetComponent<Canvas>())
          Walk(*root, canvas->PixelRect(), canvas->Scale(), language);
  }

  const Text& TextAt(const std::string& path) {
    const auto found = engine().FindByPath(path);
    EXPECT_EQ(found.size(), 1u) << path;
    // at() throws if nothing was found, since the expectation above does not stop the test.
    return *found.at(0)->GetComponent<Text>();
  }

  // A text the code fills in, against each of its possible lines.
  void CheckFilled(const std::string& path, const std::vector<std::string>& lines, std::string_view language) {
    const Text& t = TextAt(path);
    const Canvas& canvas = *Canvas::RootOf(t.object());
    const Object* root = &canvas.object();
    std::vector<const Object*> chain;
    // The parents are collected from the text upwards but put in at the front, so the list runs
    // from the root down. With GameCanvas as root, ".../FailedDialogue/Panel/Message" gives
    // FailedDialogue, Panel, Message; the root is left out because its rectangle is the starting
    // box.
    for (const Object* o = &t.object(); o != root; o = &o->transform().parent()->object())
      chain.insert(chain.begin(), o);
    ScreenRect box = canvas.PixelRect();
    for (const Object* o : chain) box = RectTransform::RectIn(*o, box, canvas.Scale());
    for (const std::string& line : lines) Check(t, box, canvas.Scale(), line, language);
  }

  // Each level's objective and its hint as the objective dialogue composes them.
  void CheckLevelLines(std::string_view language) {
    std::vector<std::string> objectives, hints;
    std::function<void(const json&)> collect = [&](const json& j) {
      if (j.is_object() && j.value("type", "") == "LevelObjective") {
        objectives.push_back(Strings::Get(j["objectiveKey"].get<std::string>()));
        // A level may have no rule. Its hint is then just the line about the weapon, without a
        // leading space.
        const std::string rule = j.contains("ruleKey") ? Strings::Get(j["ruleKey"].get<std::string>()) : "";
        hints.push_back(rule + (rule.empty() ? "" : " ") +
                        Strings::Format("game.made_for", {{"weapon", j["weaponName"]}}));
      }
      // Arrays and objects are both searched, so a level is found at whatever depth it stands.
      if (j.is_structured())
        for (const auto& v : j) collect(v);
    };
    collect(Assets::ReadJson("templates/Levels.json"));
    // The count catches a search that misses levels, whose lines would otherwise go unchecked
    // without notice.
    EXPECT_EQ(objectives.size(), 120u);
    CheckFilled("/GameCanvas/ObjectiveDialogue/Panel/Objective", objectives, language);
    CheckFilled("/GameCanvas/ObjectiveDialogue/Panel/Hint", hints, language);
    std::vector<std::string> failures;
    // The dots are added to the table's text before measuring, as they take up room too.
    for (const char* key : {"game.out_of_bullets", "game.animal_shot", "game.bottle_fell", "game.time_ran_out"})
      failures.push_back(Strings::Get(key) + "...");
    CheckFilled("/GameCanvas/FailedDialogue/Panel/Message", failures, language);
    CheckFilled("/GameCanvas/TimeUpDialogue/Panel/Message", failures, language);
  }

  // The notice about progress that cannot be saved, over whatever scene is shown.
  void CheckNotices(std::string_view language) {
    for (SaveProblem problem : {SaveProblem::WriteFailed, SaveProblem::ReadOnly, SaveProblem::InUse}) {
      PlayerNotice::Show(problem);
      // TextAt expects a single object at the path, so the old notice has to be gone before the
      // new one is checked.
      Frames(1);  // the notice it replaces goes at the frame's end
      CheckFilled("/PlayerNotice/Panel/Text", {PlayerNotice::TextOf(problem).Get()}, language);
    }
  }

  ImGuiLayer fonts_;
  // This counts the texts measured, so that the test can tell a full run from one that found
  // hardly any.
  int checked_ = 0;
  std::map<const Text*, std::vector<std::string>> codeLines_;
};

TEST_P(TextsFitTest, InEveryLanguageAtTheLargestTextSize) {
  for (const std::string& scene : Assets::BuildOrder()) {
    ASSERT_TRUE(engine().LoadSceneNow(scene)) << scene;
    for (std::string_view language : Strings::kLanguages) {
      Strings::SetLanguage(language);
      // The frame lets the scene take up the new language before its texts are read.
      Frames(1);
      // The code's lines are gathered before the walk, which looks them up text by text.
      CodeLines();
      WalkScene(language);
      // The dialogues checked by path exist in a particular scene, so these checks are tied to it
      // by name.
      if (scene == "GamePlay") CheckLevelLines(language);
      if (scene == "MainMenu") CheckNotices(language);
    }
    Strings::SetLanguage("en");
  }
  EXPECT_GT(checked_, 1000);
  // This confirms that the 2 stored in SetUp is the largest text size and that it was still in
  // force after the scene loads.
  EXPECT_EQ(Text::SizeScale(), Text::kMaxSizeScale);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextsFitTest, ::testing::Values(Vec2{1280, 720}, Vec2{2340, 1080}),
                         [](const auto& info) {
                           // The sizes are cut to integers to give names like "1280x720"; a float
                           // would print with a decimal point, which a test name may not contain.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace mm
