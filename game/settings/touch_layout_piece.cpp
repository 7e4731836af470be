/*
 * Passes the pointer, direction and submit calls that a piece of the picture receives on to the
 * TouchLayoutEditor found among its parents. A press also carries the piece's role and object
 * name; the drags and the release after it carry only the pointer event, so the piece keeps no
 * drag state.
 */
#include "game/settings/touch_layout_piece.h"

#include "game/settings/touch_layout_editor.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace mm {

// Null while the piece is not interactable, so a handler looks the editor up anew and does nothing
// without one.
TouchLayoutEditor* TouchLayoutPiece::Editor() const {
  return IsInteractable() ? object().GetComponentInParent<TouchLayoutEditor>() : nullptr;
}

void TouchLayoutPiece::OnPointerDown(const PointerEvent& e) {
  if (TouchLayoutEditor* editor = Editor()) editor->Press(role, object().name(), e);
}

void TouchLayoutPiece::OnDrag(const PointerEvent& e) {
  if (TouchLayoutEditor* editor = Editor()) editor->Drag(e);
}

void TouchLayoutPiece::OnPointerUp(const PointerEvent& e) {
  if (TouchLayoutEditor* editor = Editor()) editor->Release(e);
}

// False for the backdrop and the size handle, and for a control that Nudge does not report as held
// and moved.
bool TouchLayoutPiece::TakeDirection(Vec2 direction) {
  TouchLayoutEditor* editor = Editor();
  return editor && role == "control" && editor->Nudge(object().name(), direction);
}

void TouchLayoutPiece::TakeSubmit() {
  TouchLayoutEditor* editor = Editor();
  if (editor && role == "control") editor->Submit(object().name());
}

MM_REGISTER(TouchLayoutPiece) {
  type.Base<Selectable>();
  type.Field("role", &TouchLayoutPiece::role);
}

}  // namespace mm
