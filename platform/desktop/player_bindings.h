#pragma once
// The rebinding screen's changes, kept in the player's config folder as a merge patch of the shipped
// bindings (bindings.json) and put to the devices at once.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace mm {

class Devices;

// Writes the patch (through a new file and a rename, for this account alone); an empty patch removes the
// file. False with the reason when it cannot.
bool SavePlayerBindings(const std::filesystem::path& config, const nlohmann::json& patch, std::string& error);

// While alive, the game's store of bindings is this window's: what it saves is checked, written and
// used by `devices`.
class PlayerBindings {
 public:
  PlayerBindings(Devices& devices, std::filesystem::path config);
  ~PlayerBindings();
  PlayerBindings(const PlayerBindings&) = delete;
  PlayerBindings& operator=(const PlayerBindings&) = delete;
};

}  // namespace mm
