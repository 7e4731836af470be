#pragma once
// The enemy soldier as templates: "Soldier", a body of primitives drawn as a skinned mesh with its clips
// (idle, walk, run, aim, crouch), its hit volumes on the characters' layer and its AI, and "SoldierBody",
// the same body that falls when the soldier dies.
#include <string>

namespace model {

void WriteSoldier(const std::string& dir);

}  // namespace model
