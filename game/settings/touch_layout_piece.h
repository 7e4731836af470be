#pragma once
// A piece of the touch layout editor's picture that takes the pointer and the focus and hands them to the
// editor around it: a control ("control", found by its object's name), the dimmed ground around them
// ("backdrop": a second finger there pinches the control held, a tap lets the chosen one go) or the chosen
// control's corner handle ("size").
#include <string>

#include "platform/ui/pointer_target.h"
#include "platform/ui/selectable.h"

namespace mm {

class TouchLayoutEditor;

class TouchLayoutPiece : public Selectable, public PointerTarget {
 public:
  std::string role = "control";

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  bool TakeDirection(Vec2 direction) override;
  void TakeSubmit() override;

 private:
  TouchLayoutEditor* Editor() const;
};

}  // namespace mm
