#pragma once
// The name a player reads for a control: keys and mouse buttons in the player's language (letters as
// printed, a key the table does not know by SDL's name), pad buttons as printed on the pad in hand (its
// buttons are read by position, so a Nintendo pad's lower button is its "B"), a plain pad's by where they sit.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/rebinding.h"

namespace mm {

class ControlNames {
 public:
  static std::string Of(const Control& control, PadKind pad);
  static std::string Key(const std::string& sdlName);
  static std::string PadButton(const std::string& button, PadKind pad);
  // The keys the table names (by SDL's names) and the pad buttons the game can bind.
  static std::vector<std::string> NamedKeys();
  static const std::vector<std::string>& PadButtons();
};

}  // namespace mm
