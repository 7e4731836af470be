#pragma once
// What a level asks of the player, on its level group: the line the objective dialogue shows, the rules
// of its mode that matter in it (only what the level holds: no animal to spare, no such caution) and
// the weapon the level was made for.
#include <string>

#include "platform/engine/component.h"

namespace mm {

// The lines are keys of the texts (the level generator writes them in every language).
class LevelObjective : public Component {
 public:
  std::string objectiveKey;
  std::string ruleKey;  // empty: the level's mode needs no word
  std::string weaponName;
};

}  // namespace mm
