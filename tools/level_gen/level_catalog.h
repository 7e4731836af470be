#pragma once
// What the level descriptions can name: places, weapons, bottles, the props that hold bottles, and the
// other things a level can hold. Sizes are in metres; a model's origin is at the middle of its foot.
#include <span>
#include <string>
#include <string_view>

namespace levelgen {

struct Place {
  std::string_view name;
  std::string_view templateName;
  std::string_view objectName;  // its copy under /Levels/Places
};

struct Weapon {
  std::string_view name;         // the shop's object name, as the levels call it
  std::string_view gunType;      // category: "Pistol", "Sniper", "Rifle"
  int gunNumber;                 // number within the category
  std::string_view displayName;  // what the shop calls it
};

struct BottleKind {
  std::string_view name;
  std::string_view modelTemplate;
  double width;   // across the body
  double height;  // foot to mouth
};

// A prop that holds bottles on its top: its model and the row the bottles stand on.
struct Holder {
  std::string_view name;
  std::string_view templateName;
  double top;       // height of the surface the bottles stand on
  double width;     // usable length of that surface, across the line of fire
  int capacity;     // bottles it takes
  bool moves;       // it carries its bottles along (a turntable, a raft)
};

// An animal of the level: its template keeps its own object name, which its cry goes by.
struct AnimalKind {
  std::string_view name;
  std::string_view templateName;
};

// How good a level's soldiers are.
struct Difficulty {
  std::string_view name;
  double accuracy;      // chance that a shot from close by hits
  double damage;        // of a hit, to the player's 100
  double reactionTime;  // seconds from noticing the player to the first shot
};

const Place* FindPlace(std::string_view name);
const Difficulty* FindDifficulty(std::string_view name);
const AnimalKind* FindAnimal(std::string_view name);
std::span<const Place> AllPlaces();
const Weapon* FindWeapon(std::string_view name);
const BottleKind* FindBottle(std::string_view name);
const Holder* FindHolder(std::string_view name);

}  // namespace levelgen
