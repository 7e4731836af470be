#pragma once
// Reading JSON from files and lines that anyone may have edited: every fault the JSON library can find
// (syntax, a number too large, a bad escape) comes back as one error with its line and column, and
// documents nested deeper than kMaxJsonDepth are refused before anything recurses over them.
// Messages never quote the text they read: a settings file may hold keys that must stay out of logs.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mm {

// Levels of lists and objects inside one another; a scene object with children takes two.
constexpr int kMaxJsonDepth = 256;

struct JsonTextError : std::runtime_error {
  JsonTextError(size_t line, size_t column, const std::string& reason);
  size_t line;
  size_t column;
  std::string reason;
};

// Throws JsonTextError "line L, column C: why".
nlohmann::json ParseJson(std::string_view text);

}  // namespace mm
