#pragma once
// Bindings run when the pointer goes down on an element, comes up again and clicks it: the hold
// buttons of the player's controls (fire while held, run while held).
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_binding.h"

namespace mm {

class PointerTrigger : public Component, public PointerTarget {
 public:
  std::vector<UiBinding> onPointerDown;
  std::vector<UiBinding> onPointerUp;
  std::vector<UiBinding> onPointerClick;

  void OnPointerDown(const PointerEvent&) override;
  // Once per press: hidden while held, the element lets go at once and the later release does nothing.
  // A release that comes before any frame saw the press waits until one whole frame has: a tap shorter
  // than a frame (a touchpad's) is still a press the game sees.
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void ReleaseWaiting();

  int downFrame_ = -1;
  bool held_ = false, upWaiting_ = false, clickWaiting_ = false;
};

}  // namespace mm
