// The game's own screens driven as a player drives them, through the real executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/prefs/sqlite_prefs.h"
#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

std::string Script(const std::string& name) { return std::string(MARKSMAN_TEST_DATA_DIR) + "/e2e/frontend/" + name; }

TEST(FrontEndRun, FromTheStartSceneIntoTheChosenLevelWithTheBoughtWeapon) {
  AppSandbox sandbox;
  // The relative names here are read back through the sandbox, so the run's files land in its
  // folder and do not mix with those of another test.
  AppRun run = sandbox.Run({"--headless", "--script", Script("to_a_level.jsonl"), "--trace", "trace.jsonl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string trace = sandbox.Read("trace.jsonl");
  std::vector<std::string> scenes;
  for (const auto& s : TraceData(trace, "scene")) scenes.push_back(s["name"]);
  // Comparing the whole list checks order and number at once: a scene loaded twice, skipped or
  // added on the way fails just as a wrong name does.
  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "MainMenu", "GunSelection", "ModeSelection", "LevelSelection", "GamePlay"}));
  auto dumps = TraceData(trace, "dump");
  ASSERT_EQ(dumps.size(), 2u);
  // The script's two dump steps are told apart by position alone: first the game state, then the
  // stored preferences. Swapping them in the script breaks the checks below.
  const auto& state = dumps[0]["value"];
  EXPECT_EQ(state["constSelectedGunType"], "Sniper");
  EXPECT_EQ(state["constSelectedGunNumber"], 1);
  EXPECT_EQ(state["ModeSelected"], "easymode");
  EXPECT_EQ(state["level"], 2);
  const auto& prefs = dumps[1]["value"];
  EXPECT_EQ(prefs["Sniper1"], 1);
  EXPECT_EQ(prefs["totalCoins"], 500);
  EXPECT_EQ(prefs["GDPRPolicy"], 1);
}

// Yes ends the run; the store is closed on the way out, its log folded into the file.
TEST(FrontEndRun, YesInTheExitDialogueEndsTheGameAndClosesTheStore) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--headless", "--script", Script("leave.jsonl"), "--trace", "trace.jsonl", "--prefs", "prefs.sqlite"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string trace = sandbox.Read("trace.jsonl");
  auto end = TraceData(trace, "end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0]["result"], "passed");
  bool said = false;
  for (const auto& l : TraceData(trace, "log")) said = said || l["text"] == "Application: quitting";
  EXPECT_TRUE(said);
  // SQLite removes its write-ahead log when the last connection closes cleanly. This check has to
  // come before the store is opened again below, since that connection could create a log of its
  // own.
  EXPECT_FALSE(std::filesystem::exists(sandbox.dir() / "prefs.sqlite-wal")) << "a closed store leaves no log";
  auto store = OpenSqlitePrefs((sandbox.dir() / "prefs.sqlite").string());
  EXPECT_EQ(store.status, PrefsOpenStatus::Opened);
  EXPECT_EQ(store.backend->Get("GDPRPolicy"), PrefValue(0));
}

// The object at `path` ("/Canvas/SettingsScreen") in a tree dump, or null.
const nlohmann::json* InTree(const nlohmann::json& tree, const std::string& path) {
  const nlohmann::json* list = &tree["objects"];
  const nlohmann::json* found = nullptr;
  std::istringstream parts(path.substr(1));
  for (std::string name; std::getline(parts, name, '/');) {
    found = nullptr;
    for (const auto& o : *list)
      if (o["name"] == name) found = &o;
    if (!found) return nullptr;
    // A leaf has no "children": indexing a const object by a missing key is undefined.
    static const nlohmann::json kNoChildren = nlohmann::json::array();
    auto children = found->find("children");
    list = children != found->end() ? &*children : &kNoChildren;
  }
  return found;
}

const nlohmann::json& ComponentOf(const nlohmann::json& object, const std::string& type) {
  if (auto components = object.find("components"); components != object.end())
    for (const auto& c : *components)
      if (c["type"] == type) return c;
  throw std::runtime_error("no " + type);
}

// A setting changed in the main menu is in the store under its key and shows as it was left at the
// next start; the back key closes the settings before it would ask to leave.
TEST(FrontEndRun, SettingsChangedInTheMainMenuAreThereAtTheNextStart) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run(
      {"--headless", "--script", Script("settings_change.jsonl"), "--trace", "trace.jsonl", "--prefs", "prefs.sqlite"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto dumps = TraceData(sandbox.Read("trace.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 2u);
  const auto& tree = dumps[0]["value"];
  ASSERT_NE(InTree(tree, "/Canvas/SettingsScreen"), nullptr);
  EXPECT_EQ((*InTree(tree, "/Canvas/SettingsScreen"))["active"], false);
  EXPECT_EQ((*InTree(tree, "/Canvas/ExitDialogue"))["active"], false);
  EXPECT_EQ(dumps[1]["value"]["FieldOfView"], 70);
  EXPECT_EQ(dumps[1]["value"]["InvertY"], 1);

  run = sandbox.Run({"--headless", "--script", Script("settings_again.jsonl"), "--trace", "trace.jsonl", "--prefs",
                     "prefs.sqlite", "--scene", "MainMenu"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  dumps = TraceData(sandbox.Read("trace.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 1u);
  const auto* fov = InTree(dumps[0]["value"], "/Canvas/SettingsScreen/Pages/Aim/FieldOfView");
  const auto* fovText = InTree(dumps[0]["value"], "/Canvas/SettingsScreen/Pages/Aim/FieldOfViewValue");
  const auto* invert = InTree(dumps[0]["value"], "/Canvas/SettingsScreen/Pages/Aim/InvertY");
  ASSERT_TRUE(fov && fovText && invert);
  EXPECT_EQ(ComponentOf(*fov, "Slider")["value"], 70);
  EXPECT_EQ(ComponentOf(*fovText, "Text")["text"], "70\u00b0");
  EXPECT_EQ(ComponentOf(*invert, "Toggle")["isOn"], true);
}

// The touch layout edited with fingers in the main menu is stored, and a level places its controls there
// from the start; edited again from the pause, the control moves in play at once.
TEST(FrontEndRun, TheTouchLayoutEditedByFingerIsWherePlayPutsTheControls) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--headless", "--script", Script("touch_layout_edit.jsonl"), "--trace", "trace.jsonl",
                            "--prefs", "prefs.sqlite"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto dumps = TraceData(sandbox.Read("trace.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 1u);
  const auto stored = nlohmann::json::parse(dumps[0]["value"].value("TouchLayout", "null"));
  ASSERT_TRUE(stored.is_object()) << dumps[0]["value"].dump();
  // Dragged two of its widths to the right, its corner handle pulled out by half the handle's size.
  const auto& runButton = stored["controls"]["Run"];
  EXPECT_NEAR(runButton.value("left", 0.0), 190 + 2 * 96, 0.01);
  EXPECT_NEAR(runButton.value("top", 0.0), 720 - 390, 0.01);
  const double grown = (48 + 22) / 48.0;
  EXPECT_NEAR(runButton.value("scale", 0.0), grown, 0.002);
  EXPECT_NEAR(stored.value("opacity", 0.0), 0.625, 0.001);

  run = sandbox.Run({"--headless", "--script", Script("touch_layout_play.jsonl"), "--trace", "trace.jsonl", "--prefs",
                     "prefs.sqlite", "--scene", "GamePlay"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  dumps = TraceData(sandbox.Read("trace.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 2u);
  auto rect = [&](size_t dump, const std::string& control) {
    const auto* o = InTree(dumps[dump]["value"], "/PlayerHUD/PlayerControls/" + control);
    return o ? ComponentOf(*o, "RectTransform") : nlohmann::json();
  };
  const auto started = rect(0, "Run");
  ASSERT_TRUE(started.is_object());
  EXPECT_NEAR(started["anchorMin"][0].get<double>() * 1280, 382, 0.01);
  EXPECT_NEAR(started["anchorMin"][1].get<double>() * 720, 390, 0.01);
  EXPECT_NEAR(started["sizeDelta"][0].get<double>(), 96 * grown, 0.2);
  // Zoom dragged up by half its height from the pause: moved in play, the HUD's hidden parts back.
  EXPECT_NEAR(rect(0, "Zoom")["anchorMin"][1].get<double>() * 720, 545, 0.01);
  EXPECT_NEAR(rect(1, "Zoom")["anchorMin"][1].get<double>() * 720, 595, 0.01);
  EXPECT_EQ(rect(1, "Run"), started);
  for (const char* shown : {"/GameCanvas/TopBar", "/GameCanvas/PauseButton", "/PlayerHUD/PlayerControls"}) {
    const auto* o = InTree(dumps[1]["value"], shown);
    ASSERT_NE(o, nullptr) << shown;
    EXPECT_EQ((*o)["active"], true) << shown;
  }
}

// Without a pointer: the consent, the settings (a page turned, a slider stepped, back) and Play, once
// with the keyboard's names alone and once with the pad's.
TEST(FrontEndRun, TheMenusAreWalkedWithKeysAloneAndWithAPadAlone) {
  struct Walk {
    const char* script;
    const char* key;
    float value;
  } walks[] = {{"keys_only.jsonl", "MasterVolume", 0.95f}, {"pad_only.jsonl", "Senstivity", 0.0083125f}};
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.script);
    AppSandbox sandbox;
    AppRun run = sandbox.Run({"--headless", "--script", Script(w.script), "--trace", "trace.jsonl"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string trace = sandbox.Read("trace.jsonl");
    std::vector<std::string> scenes;
    for (const auto& s : TraceData(trace, "scene")) scenes.push_back(s["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "MainMenu", "GunSelection"}));
    std::vector<std::string> focused;
    for (const auto& f : TraceData(trace, "focus")) focused.push_back(f["object"]);
    EXPECT_NE(std::find(focused.begin(), focused.end(), "/Adsmanager/GDPRDialoge/Dialog/Agree"), focused.end());
    EXPECT_EQ(focused.back(), "/Canvas/MenuCard/Play");
    auto dumps = TraceData(trace, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["value"]["GDPRPolicy"], 1);
    EXPECT_NEAR(dumps[0]["value"][w.key].get<float>(), w.value, 1e-5f);
  }
}

TEST(FrontEndRun, AStepAfterTheGameQuitFailsTheRun) {
  AppSandbox sandbox;
  std::ifstream in(Script("leave.jsonl"));
  std::stringstream text;
  text << in.rdbuf() << "{\"do\": \"wait_frames\", \"frames\": 1}\n";
  sandbox.Write("longer.jsonl", text.str());
  AppRun run = sandbox.Run({"--headless", "--script", "longer.jsonl"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("line 17 (wait_frames): the game quit before this step ended"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace mm::testing
