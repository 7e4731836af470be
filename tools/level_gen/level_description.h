#pragma once
// The short descriptions the levels are written from: one block per level, one line per thing in it.
//
//   level 7 farm Sniper          number, place, the weapon it is meant for
//     say Break all # bottles    the objective line; "#" becomes the number of counted targets
//     say.de Zerschieß alle # Flaschen   the same line in each other language the game ships
//     table 14 -2: beer wine     a thing, its distance ahead and offset to the right in metres, then
//     plate 20 3                 its own words (a size, a role) and, after ":", the bottles it holds
//     soldiers regular 3x2 2x2   enemy soldiers: their difficulty, then each wave as COUNTxATONCE
//     spawn 40 -6                a place the soldiers come from
//
// A line that starts with "#" is a comment. Mistakes are errors naming the file and the line.
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

// The languages besides English that every level's objective is written in.
inline constexpr std::array<std::string_view, 2> kTranslations = {"de", "es"};

struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Thing {
  std::string kind;
  double distance = 0;  // metres ahead of the player's start
  double offset = 0;    // metres to the right of it
  std::vector<std::string> words;    // between the position and ":"
  std::vector<std::string> bottles;  // after ":"
  int line = 0;
};

// The soldiers a level sends, wave by wave.
struct SoldierWave {
  int count = 0;   // soldiers in the wave
  int atOnce = 0;  // how many of them fight at the same time
};

struct Soldiers {
  std::string difficulty;
  std::vector<SoldierWave> waves;
  int line = 0;
};

struct LevelDescription {
  int number = 0;
  std::string place;
  std::string weapon;
  std::string objective;
  std::map<std::string, std::string, std::less<>> translated;  // by language
  std::vector<Thing> things;
  // Empty waves: the level has no soldiers.
  Soldiers soldiers;
  std::string file;
  int line = 0;

  std::string Where(int atLine) const;
};

// The levels of one file, in file order.
std::vector<LevelDescription> ParseDescriptions(const std::string& text, const std::string& file);

}  // namespace levelgen
