/*
 * Fixed tables map the words of a level description to template names, sizes and settings, and a
 * lookup per table returns the matching row. The level builder turns a word it cannot find into an
 * error that names the description line. The arrays are constexpr at namespace scope, so the
 * pointers and the span handed out stay valid for the whole run and callers need not copy rows.
 */
#include "tools/level_gen/level_catalog.h"

#include <array>

namespace levelgen {

namespace {

// AllPlaces hands the rows out in this order and the Places folder of the scene lists them the
// same way, so moving a row changes the generated file.
constexpr std::array kPlaces = {
    Place{"range", "RangePlace", "Range"},    Place{"farm", "FarmPlace", "Farm"},   Place{"forest", "ForestPlace", "Forest"},
    Place{"canyon", "CanyonPlace", "Canyon"}, Place{"docks", "DocksPlace", "Docks"}, Place{"night", "NightPlace", "Night"},
};

// In the shop's order within each category; the names are the shop's object names.
constexpr std::array kWeapons = {
    Weapon{"m1911", "Pistol", 0, "M1911"},
    Weapon{"Sniper", "Sniper", 0, "Hunter"},
    Weapon{"Sniper2", "Sniper", 1, "Marksman DMR"},
    Weapon{"AccuracyL96", "Sniper", 2, "Longbow L96"},
    Weapon{"SniperBarrett", "Sniper", 3, "Heavy .50"},
    Weapon{"AK47", "Rifle", 0, "AK-47"},
    Weapon{"M4", "Rifle", 1, "M4 Carbine"},
    Weapon{"MP5", "Rifle", 2, "MP5"},
    Weapon{"Shotgun", "Rifle", 3, "Pump Shotgun"},
};

constexpr std::array kBottles = {
    BottleKind{"green", "GreenBottleModel", 0.16, 0.70}, BottleKind{"brown", "BrownBottleModel", 0.14, 0.54},
    BottleKind{"wine", "WineBottleModel", 0.12, 0.75},   BottleKind{"blue", "BlueBottleModel", 0.15, 0.51},
    BottleKind{"jug", "JugModel", 0.30, 0.45},           BottleKind{"jar", "JarModel", 0.23, 0.29},
};

// Width limits a row as well as capacity: seven jars take 1.61 m of the table's 2.1 m and fit,
// while seven jugs would need all 2.1 m and be refused.
constexpr std::array kHolders = {
    Holder{"table", "Table", 0.84, 2.1, 7, false},   Holder{"crate", "Crate", 0.8, 0.66, 2, false},
    Holder{"stack", "CrateStack", 1.6, 0.66, 2, false}, Holder{"barrel", "Barrel", 0.905, 0.3, 1, false},
    Holder{"stump", "Stump", 0.506, 0.4, 1, false},  Holder{"hay", "HayBale", 0.7, 1.2, 3, false},
    Holder{"post", "Post", 1.22, 0.1, 1, false},
};

constexpr std::array kAnimals = {
    AnimalKind{"fox", "Fox"},         AnimalKind{"stag", "Deer"},     AnimalKind{"fawn", "SparedDeer"},
    AnimalKind{"wolf", "Wolf"},       AnimalKind{"bear", "Bear"},     AnimalKind{"hippo", "Hippopotamus"},
    AnimalKind{"gorilla", "Gorilla"}, AnimalKind{"cheetah", "Cheetah"}, AnimalKind{"lion", "Lion"},
};

constexpr std::array kDifficulties = {
    Difficulty{"recruit", 0.25, 4, 1.2},
    Difficulty{"regular", 0.4, 6, 0.8},
    Difficulty{"veteran", 0.6, 8, 0.5},
};

// Exact, case-sensitive match by linear scan; of two rows with the same name the first would hide
// the second. Null means the name is unknown.
template <class T, size_t N>
const T* FindIn(const std::array<T, N>& all, std::string_view name) {
  for (const T& t : all)
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace

const Place* FindPlace(std::string_view name) { return FindIn(kPlaces, name); }
std::span<const Place> AllPlaces() { return kPlaces; }
const Weapon* FindWeapon(std::string_view name) { return FindIn(kWeapons, name); }
const AnimalKind* FindAnimal(std::string_view name) { return FindIn(kAnimals, name); }
const Difficulty* FindDifficulty(std::string_view name) { return FindIn(kDifficulties, name); }
const BottleKind* FindBottle(std::string_view name) { return FindIn(kBottles, name); }
const Holder* FindHolder(std::string_view name) { return FindIn(kHolders, name); }

}  // namespace levelgen
