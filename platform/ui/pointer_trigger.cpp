#include "platform/ui/pointer_trigger.h"

#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace mm {
namespace {

// The frame after the press arrived has run whole once this one starts.
constexpr int kFramesHeldAtLeast = 2;

}  // namespace

void PointerTrigger::OnPointerDown(const PointerEvent&) {
  ReleaseWaiting();
  held_ = true;
  downFrame_ = Time::FrameCount();
  InvokeAll(onPointerDown);
}

void PointerTrigger::OnPointerUp(const PointerEvent&) {
  if (!held_) return;  // let go already, when it was hidden
  if (Time::FrameCount() == downFrame_ && IsActiveAndEnabled()) {
    upWaiting_ = true;
    return;
  }
  held_ = false;
  InvokeAll(onPointerUp);
}

void PointerTrigger::OnPointerClick(const PointerEvent&) {
  if (upWaiting_) {
    clickWaiting_ = true;
    return;
  }
  InvokeAll(onPointerClick);
}

void PointerTrigger::OnFrame() {
  if (upWaiting_ && Time::FrameCount() >= downFrame_ + kFramesHeldAtLeast) ReleaseWaiting();
}

// Hidden while held, it lets go at once: the finger may stay on the screen, but nothing stays held.
void PointerTrigger::OnDisable() {
  if (upWaiting_) return ReleaseWaiting();
  if (!held_) return;
  held_ = false;
  InvokeAll(onPointerUp);
}

void PointerTrigger::ReleaseWaiting() {
  if (!upWaiting_) return;
  upWaiting_ = false;
  held_ = false;
  InvokeAll(onPointerUp);
  if (clickWaiting_) {
    clickWaiting_ = false;
    InvokeAll(onPointerClick);
  }
}

MM_REGISTER(PointerTrigger) {
  type.Field("onPointerDown", &PointerTrigger::onPointerDown);
  type.Field("onPointerUp", &PointerTrigger::onPointerUp);
  type.Field("onPointerClick", &PointerTrigger::onPointerClick);
}

}  // namespace mm
