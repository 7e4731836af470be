#pragma once
// One level played by the bot in a headless run of the game: the script that picks the level on the
// level screen (its mode and the weapon the level is made for chosen before) and plays it from the objective
// dialogue, and what the run's trace says came of it.
#include <filesystem>
#include <optional>
#include <string>

#include "tools/level_gen/level_description.h"

namespace levelbot {

struct LevelRun {
  std::string mode;  // "easymode", ...
  int level = 0;
  std::string weapon;  // the shop's name for it
};

struct LevelResult {
  std::string result;  // "won", "lost: <why>", or what went wrong with the run
  double timeLeft = 0;
  int bulletsLeft = 0;
  int shots = 0;
  int coinsEarned = 0;
  int targets = 0;
  double timeGranted = 0;
};

// Where a run starts: in the level screen (no ad manager, so no ads and no analytics), or in the game's
// first scene as a player's game does, through the menu, the shop and the mode screen, with every ad
// network left without fill so that nothing covers the screens.
enum class Start { AtTheLevelScreen, AtTheFirstScene };

// The script for one level; throws levelgen::DescriptionError for a weapon the catalogue lacks.
std::string BotScript(const LevelRun& run, Start start = Start::AtTheLevelScreen);

// Reads a finished run's trace; `exitCode` is the game's.
LevelResult ReadResult(const std::filesystem::path& trace, int exitCode, const std::string& stderrText);

}  // namespace levelbot
