#pragma once
// What a level asks of the player, on its level group: the line the objective dialogue shows, the rules
// of its mode that matter in it (only what the level holds: no animal to spare, no such caution) and
// the weapon the level was made for.
#include <string>

#include "platform/engine/component.h"

namespace mm {

class LevelObjective : public Component {
 public:
  std::string objective;
  std::string rule;
  std::string weaponName;
};

}  // namespace mm
