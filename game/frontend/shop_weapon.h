#pragma once
// What the weapon shop says about one of its weapons: its name, a line about it and its price. It sits
// on the object the shop shows and turns, above the weapon's model.
#include <string>

#include "platform/engine/component.h"

namespace mm {

class ShopWeapon : public Component {
 public:
  std::string displayName;
  std::string descriptionKey;  // in the texts
  int price = 0;
};

}  // namespace mm
