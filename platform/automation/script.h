#pragma once
// An automation script: JSON lines, one step a line, {"do": KIND, ...}. Blank lines and lines starting
// with "#" are skipped. The whole script is read before anything runs, so a typo on the last line fails
// at once rather than after a long run.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/step.h"

namespace mm {

struct ScriptLine {
  int line = 0;
  std::string kind;
  nlohmann::json source;
  std::unique_ptr<Step> step;
};

class Script {
 public:
  // Throws ScriptError "FILE:LINE: why".
  static Script Parse(std::string_view text, const std::string& file);
  static Script Load(const std::filesystem::path& file);

  std::vector<ScriptLine>& lines() { return lines_; }

 private:
  std::vector<ScriptLine> lines_;
};

}  // namespace mm
