/*
 * Stores the pointer state the game asks for and returns it to free and visible on a process
 * reset; the setters only record the wish, and do not touch the real pointer.
 */
#include "platform/input/cursor.h"

#include "platform/core/process_state.h"

namespace mm {
namespace {

struct CursorState {
  bool locked = false;
  bool visible = true;
};

CursorState& State() {
  // Built on first use, so callers in other files' static initialization find it ready.
  static CursorState state;
  return state;
}

[[maybe_unused]] const bool kResets = ProcessState::OnReset([] { State() = {}; });

}  // namespace

bool Cursor::Locked() { return State().locked; }
void Cursor::SetLocked(bool locked) { State().locked = locked; }
bool Cursor::Visible() { return State().visible; }
void Cursor::SetVisible(bool visible) { State().visible = visible; }

}  // namespace mm
