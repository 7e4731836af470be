#pragma once
// Writes scene data the way the hand-written scenes read: an object or list that fits on one line stays on
// one line, anything longer opens up, two spaces a level. The same document always gives the same bytes.
#include <string>

#include <nlohmann/json.hpp>

namespace levelgen {

std::string WriteSceneJson(const nlohmann::ordered_json& doc);

}  // namespace levelgen
