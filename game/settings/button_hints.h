#pragma once
// The line under a menu that says which buttons select, go back and turn pages, in the names of the
// device in hand: the pad's own (Xbox, PlayStation, Nintendo or a plain pad) or the keyboard's.
#include <string>

#include "platform/engine/component.h"
#include "platform/input/input.h"

namespace mm {

class ButtonHints : public Component {
 public:
  static std::string For(PadKind kind);

  void OnEnable() override;
  void OnFrame() override;

 private:
  void Show();
  PadKind shown_ = PadKind::None;
  unsigned shownRevision_ = 0;
};

}  // namespace mm
