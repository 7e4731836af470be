#pragma once
// The rules of the modes as data (assets/settings/modes.json): what a level of each mode allows, what
// it pays, which stored key holds its highest open level, how the game names it, and the bounty of a
// soldier. Values are checked at load against their limits; a bad file is one error naming the mode
// and the field, and then no mode has rules (a level keeps its bullets and seconds and pays nothing).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm {

// Whole numbers from `min` to `max`, both ends included.
struct WholeRange {
  int min = 0;
  int max = 0;
};

struct ModeRule {
  std::string mode;
  // The text keys of the objective dialogue's name of the mode and of the rule it plays by.
  std::string titleKey;
  std::string ruleKey;
  int rewardPerTarget = 0;
  std::string unlockKey;
  // Each allowance is either so many per target or a random draw; the seconds are drawn first.
  std::optional<int> bulletsPerTarget;
  std::optional<WholeRange> bullets;
  std::optional<float> secondsPerTarget;
  std::optional<WholeRange> seconds;
  // The first magazine holds at most this many of the level's bullets.
  std::optional<int> firstMagazine;

  // "10 X 50 = 500": the completed screen's reward line.
  std::string RewardLine(int targets) const;
};

class ModeRules {
 public:
  static constexpr const char* kFile = "settings/modes.json";

  // Throws FieldError naming the mode and the field when a value is missing, unknown or out of its limits.
  static ModeRules FromJson(const nlohmann::json& doc);
  // The game's rules, read from kFile on first use.
  static const ModeRules& Shipped();

  const ModeRule* Find(std::string_view mode) const;
  WholeRange soldierBounty;

 private:
  std::vector<ModeRule> modes_;
};

// The rules of Constants::ModeSelected; none for a mode that is none of the game's.
const ModeRule* RuleOfSelectedMode();

}  // namespace mm
