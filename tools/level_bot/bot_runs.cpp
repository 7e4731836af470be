#include "tools/level_bot/bot_runs.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/level_gen/level_catalog.h"

namespace levelbot {

namespace {

using nlohmann::json;

std::string Line(const json& step) { return step.dump() + "\n"; }

constexpr int kLevelsAPage = 15;

// The store's key that holds the highest open level of a mode.
std::string UnlockKey(const std::string& mode) {
  if (mode == "easymode") return "LastLevelUnLockEasyMode";
  if (mode == "bulletmode") return "LastLevelUnLockBulletChallengeMode";
  return "LastLevelUnLockTimeMode";
}

// The mode screen's button of a mode.
std::string ModeButton(const std::string& mode) {
  if (mode == "easymode") return "/Canvas/Easy/Play";
  if (mode == "bulletmode") return "/Canvas/Bullet/Play";
  return "/Canvas/Time/Play";
}

json NoFill() {
  json networks;
  for (const char* network : {"admob", "korvo", "chartboost", "facebook", "applovin"})
    for (const char* format : {"banner", "interstitial", "rewarded"})
      networks[network][format] = {{"fill", false}, {"error", "No fill"}};
  return networks;
}

// From the first scene to the level screen, as a player: the menu's Play, the shop's Next, the mode.
std::string ToTheLevelScreen(const LevelRun& run, const levelgen::Weapon& weapon) {
  std::string s = Line({{"do", "ad_fill"}, {"networks", NoFill()}});
  s += Line({{"do", "wait_until"}, {"scene", "MainMenu"}});
  s += Line({{"do", "wait_frames"}, {"frames", 1}});
  s += Line({{"do", "click"}, {"path", "/Canvas/MenuCard/Play"}});
  s += Line({{"do", "wait_until"}, {"scene", "GunSelection"}});
  s += Line({{"do", "wait_frames"}, {"frames", 2}});
  s += Line({{"do", "click"}, {"path", "/Canvas/Next"}});
  s += Line({{"do", "wait_until"}, {"scene", "ModeSelection"}});
  s += Line({{"do", "wait_frames"}, {"frames", 1}});
  // The shop's Next chose the weapon shown; the level's own is chosen after it.
  s += Line({{"do", "set_state"}, {"field", "constSelectedGunType"}, {"value", weapon.gunType}});
  s += Line({{"do", "set_state"}, {"field", "constSelectedGunNumber"}, {"value", weapon.gunNumber}});
  s += Line({{"do", "click"}, {"path", ModeButton(run.mode)}});
  s += Line({{"do", "wait_until"}, {"scene", "LevelSelection"}});
  return s;
}

}  // namespace

std::string BotScript(const LevelRun& run, Start start) {
  const levelgen::Weapon* weapon = levelgen::FindWeapon(run.weapon);
  if (!weapon) throw levelgen::DescriptionError(run.mode + " level " + std::to_string(run.level) + ": no weapon " + run.weapon);
  std::string s = "# " + run.mode + " level " + std::to_string(run.level) + " with the " + run.weapon + "\n";
  // The shop and the mode screen have made their choices; the level is open.
  s += Line({{"do", "set_pref"}, {"key", "GDPRPolicy"}, {"value", 1}});
  // Any counter of the store keeps the screen from setting them all to the first level.
  if (run.mode != "easymode") s += Line({{"do", "set_pref"}, {"key", UnlockKey("easymode")}, {"value", 1}});
  s += Line({{"do", "set_pref"}, {"key", UnlockKey(run.mode)}, {"value", run.level}});
  if (start == Start::AtTheFirstScene) {
    s += ToTheLevelScreen(run, *weapon);
  } else {
    s += Line({{"do", "set_state"}, {"field", "ModeSelected"}, {"value", run.mode}});
    s += Line({{"do", "set_state"}, {"field", "constSelectedGunType"}, {"value", weapon->gunType}});
    s += Line({{"do", "set_state"}, {"field", "constSelectedGunNumber"}, {"value", weapon->gunNumber}});
  }
  // The level screen opens on the page of the highest open level: the level, then Play.
  s += Line({{"do", "wait_frames"}, {"frames", 2}});
  const std::string page = std::to_string((run.level - 1) / kLevelsAPage + 1);
  s += Line({{"do", "click"}, {"path", "/Canvas/Board/Page" + page + "/Level" + std::to_string(run.level)}});
  s += Line({{"do", "click"}, {"path", "/Canvas/Play"}});
  s += Line({{"do", "wait_until"}, {"scene", "GamePlay"}, {"timeout", 6}});
  s += Line({{"do", "wait_until"}, {"active", "/GameCanvas/ObjectiveDialogue/Panel/OK"}});
  s += Line({{"do", "dump"}, {"what", "prefs"}});
  s += Line({{"do", "dump"}, {"what", "state"}});
  s += Line({{"do", "click"}, {"path", "/GameCanvas/ObjectiveDialogue/Panel/OK"}});
  s += Line({{"do", "play_level"}});
  s += Line({{"do", "dump"}, {"what", "level"}});
  s += Line({{"do", "dump"}, {"what", "prefs"}});
  // The result screen shows (a failed one two seconds on), and with it what the game records of the end.
  if (start == Start::AtTheFirstScene) s += Line({{"do", "wait_frames"}, {"frames", 200}});
  return s;
}

LevelResult ReadResult(const std::filesystem::path& trace, int exitCode, const std::string& stderrText) {
  LevelResult out;
  std::ifstream in(trace);
  json level, prefsBefore, prefs;
  for (std::string line; std::getline(in, line);) {
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || j.value("kind", "") != "dump") continue;
    const std::string what = j["data"].value("what", "");
    if (what == "level") level = j["data"]["value"];
    if (what == "prefs") (prefsBefore.is_null() ? prefsBefore : prefs) = j["data"]["value"];
  }
  if (exitCode != 0 || level.is_null()) {
    std::string why = stderrText.substr(0, stderrText.find('\n'));
    out.result = "no result (" + (why.empty() ? "exit " + std::to_string(exitCode) : why) + ")";
    return out;
  }
  const bool won = level.value("result", "") == "won";
  out.result = won ? "won" : "lost: " + level.value("reason", std::string("?"));
  out.timeLeft = level.value("timeLeft", 0.0);
  out.bulletsLeft = level.value("bulletsLeft", 0);
  out.shots = level.value("shots", 0);
  out.coinsEarned = prefs.value("totalCoins", 0) - prefsBefore.value("totalCoins", 0);
  out.targets = level.value("totalEnemies", 0);
  out.timeGranted = level.value("timeGranted", 0.0);
  return out;
}

}  // namespace levelbot
