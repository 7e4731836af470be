#pragma once
// The level's animals as templates: a body of primitives on four legs, its clips ("idle", "run", "bite",
// "die", "walk", "graze"), its navigation agent, its behaviour, its idle life and its life, a hit box, and its two
// trigger volumes.
#include <string>

#include "tools/model_gen/parts.h"

namespace model {

// Writes every animal template into `dir`.
void WriteAnimals(const std::string& dir);

}  // namespace model
