/*
 * Collects a frame's movement, look and D-pad input into fields that other components read. Button
 * directions and dead-zoned sticks are read first and then summed into the move and look values;
 * the D-pad axes become holds and presses last. While the player is missing or restarting, nothing
 * is read: fireHold is cleared and the other fields keep their last values. Fields such as
 * jumpPress and zoomHold are neither set nor cleared by the frame's work, so whoever writes them
 * must also reset them.
 */
#include "game/body/input_control.h"

#include <cmath>

#include "game/state/execution_order.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"

namespace mm {
namespace {

// One D-pad axis: a direction's press is true in the first frame of its hold only.
struct PadDirection {
  // References to the control's own fields, so writing through a copy of this struct still changes
  // them.
  bool& hold;
  bool& press;
  // Remembers from frame to frame that the direction was already down.
  bool& latch;
};

// For one direction, axis values of 0, 1, 1, 0 over four frames give a press of false, true,
// false, false. Going straight from one side to the other drops the old side's latch, so returning
// to it counts as a new press.
void Latch(float axis, PadDirection positive, PadDirection negative) {
  if (axis == 0) {
    for (PadDirection d : {positive, negative}) d.hold = d.press = d.latch = false;
    return;
  }
  PadDirection on = axis > 0 ? positive : negative;
  PadDirection off = axis > 0 ? negative : positive;
  on.hold = true;
  off.hold = false;
  off.latch = false;
  // Must read the latch before the next line sets it, or no press would ever be seen.
  on.press = !on.latch;
  on.latch = true;
}

float ButtonAxis(bool minus, bool plus) {
  // Opposite buttons held together cancel out, just like none held.
  if (minus == plus) return 0;
  return plus ? 1.0f : -1.0f;
}

}  // namespace

// Looks for the base class that FPSPlayer derives from, so the input needs to know nothing of the
// player but whether it is restarting.
void InputControl::OnStart() { FPSPlayerComponent = object().GetHandle<InputReceiver>(); }

float InputControl::AccelerateInput(float input) const {
  // The 0.25 and the 4 cancel out. At 60 frames a second 0.5 becomes 0.25 and -0.5 becomes -0.25;
  // at 30 frames the result is twice as large, to cover the longer frame.
  return input * 0.25f * (std::fabs(input) * 4.0f) * Time::SmoothDelta() * 60.0f;
}

Vec2 InputControl::DeadZone(Vec2 stick) const {
  float length = stick.Length();
  // Works on the stick's length and not on each axis, so the direction is kept. With a dead zone
  // of 0.25, (0.625, 0) becomes (0.5, 0), as 0.375 / 0.75 = 0.5. A centred stick returns here
  // before the division by its length; the dead zone must stay between 0 and 1, both excluded.
  if (length < deadzone) return {};
  return stick / length * ((length - deadzone) / (1 - deadzone));
}

void InputControl::OnFrame() {
  const InputReceiver* player = FPSPlayerComponent.Get();
  if (!player || player->restarting) {
    // Without this, a shot held when the restart begins would go on through it.
    fireHold = false;
    return;
  }
  leftHold = Input::GetButton("Left");
  rightHold = Input::GetButton("Right");
  forwardHold = Input::GetButton("Forward");
  backHold = Input::GetButton("Back");
  useHold = Input::GetButton("Use");
  moveXButton = ButtonAxis(leftHold, rightHold);
  moveYButton = ButtonAxis(backHold, forwardHold);

  moveInput = DeadZone({VirtualInput::GetAxis("Horizontal"), VirtualInput::GetAxis("Vertical")});
  lookInput = DeadZone({VirtualInput::GetAxis("Horizontal1"), VirtualInput::GetAxis("Vertical1")});
  // A button and a full stick the same way add up to 2; the walker clamps the sum to its range.
  moveX = moveXButton + moveInput.x;
  moveY = moveYButton + moveInput.y;
  // A captured mouse adds its own motion unshaped: a mouse turns as far as the hand moves it.
  const Vec2 mouse = Input::LookMotion();
  // The stick counts twice, once raw and once dead-zoned and squared. If both readings are 0.625
  // sideways with nothing on the other axis, 60 frames a second give 0.625 + 0.25 = 0.875.
  lookX = VirtualInput::GetAxisRaw("Horizontal1") + AccelerateInput(lookInput.x) + mouse.x;
  lookY = VirtualInput::GetAxisRaw("Vertical1") + AccelerateInput(lookInput.y) + mouse.y;

  // The braces fill hold, press and latch by position. All three are bools, so a swapped pair
  // would still compile.
  Latch(Input::GetAxis("Xbox Dpad X"), {xboxDpadRightHold, xboxDpadRightPress, xbdpRstate},
        {xboxDpadLeftHold, xboxDpadLeftPress, xbdpLstate});
  Latch(Input::GetAxis("Xbox Dpad Y"), {xboxDpadUpHold, xboxDpadUpPress, xbdpUstate},
        {xboxDpadDownHold, xboxDpadDownPress, xbdpDstate});
}

MM_REGISTER(InputControl) {
  type.Order(order::kPlayerInput);
  type.Field("FPSPlayerComponent", &InputControl::FPSPlayerComponent);
  type.Field("fireHold", &InputControl::fireHold);
  type.Field("reloadPress", &InputControl::reloadPress);
  type.Field("fireModePress", &InputControl::fireModePress);
  type.Field("jumpHold", &InputControl::jumpHold);
  type.Field("jumpPress", &InputControl::jumpPress);
  type.Field("crouchHold", &InputControl::crouchHold);
  type.Field("proneHold", &InputControl::proneHold);
  type.Field("sprintHold", &InputControl::sprintHold);
  type.Field("zoomHold", &InputControl::zoomHold);
  type.Field("leanLeftHold", &InputControl::leanLeftHold);
  type.Field("leanRightHold", &InputControl::leanRightHold);
  type.Field("useHold", &InputControl::useHold);
  type.Field("holsterPress", &InputControl::holsterPress);
  type.Field("dropPress", &InputControl::dropPress);
  type.Field("bulletTimePress", &InputControl::bulletTimePress);
  type.Field("moveHold", &InputControl::moveHold);
  type.Field("movePress", &InputControl::movePress);
  type.Field("throwHold", &InputControl::throwHold);
  type.Field("helpPress", &InputControl::helpPress);
  type.Field("pausePress", &InputControl::pausePress);
  type.Field("restartHold", &InputControl::restartHold);
  type.Field("exitHold", &InputControl::exitHold);
  type.Field("selectNextPress", &InputControl::selectNextPress);
  type.Field("selectPrevPress", &InputControl::selectPrevPress);
  type.Field("selectWeap1Press", &InputControl::selectWeap1Press);
  type.Field("selectWeap2Press", &InputControl::selectWeap2Press);
  type.Field("selectWeap3Press", &InputControl::selectWeap3Press);
  type.Field("selectWeap4Press", &InputControl::selectWeap4Press);
  type.Field("selectWeap5Press", &InputControl::selectWeap5Press);
  type.Field("selectWeap6Press", &InputControl::selectWeap6Press);
  type.Field("selectWeap7Press", &InputControl::selectWeap7Press);
  type.Field("selectWeap8Press", &InputControl::selectWeap8Press);
  type.Field("selectWeap9Press", &InputControl::selectWeap9Press);
  type.Field("selectWeap0Press", &InputControl::selectWeap0Press);
  type.Field("mouseWheel", &InputControl::mouseWheel);
  type.Field("leftHold", &InputControl::leftHold);
  type.Field("rightHold", &InputControl::rightHold);
  type.Field("forwardHold", &InputControl::forwardHold);
  type.Field("backHold", &InputControl::backHold);
  type.Field("moveXButton", &InputControl::moveXButton);
  type.Field("moveYButton", &InputControl::moveYButton);
  type.Field("deadzone", &InputControl::deadzone);
  type.Field("moveInput", &InputControl::moveInput);
  type.Field("lookInput", &InputControl::lookInput);
  type.Field("moveX", &InputControl::moveX);
  type.Field("moveY", &InputControl::moveY);
  type.Field("lookX", &InputControl::lookX);
  type.Field("lookY", &InputControl::lookY);
  type.Field("xboxDpadLeftHold", &InputControl::xboxDpadLeftHold);
  type.Field("xboxDpadRightHold", &InputControl::xboxDpadRightHold);
  type.Field("xboxDpadUpHold", &InputControl::xboxDpadUpHold);
  type.Field("xboxDpadDownHold", &InputControl::xboxDpadDownHold);
  type.Field("xboxDpadLeftPress", &InputControl::xboxDpadLeftPress);
  type.Field("xboxDpadRightPress", &InputControl::xboxDpadRightPress);
  type.Field("xboxDpadUpPress", &InputControl::xboxDpadUpPress);
  type.Field("xboxDpadDownPress", &InputControl::xboxDpadDownPress);
  // The four latches carry state between frames: one set to true from outside would swallow the
  // next press of its direction.
  type.Field("xbdpLstate", &InputControl::xbdpLstate);
  type.Field("xbdpRstate", &InputControl::xbdpRstate);
  type.Field("xbdpUstate", &InputControl::xbdpUstate);
  type.Field("xbdpDstate", &InputControl::xbdpDstate);
  // The value stays until the next call, since OnFrame does not touch sprintHold.
  type.Op("Sprint", &InputControl::Sprint);
}

}  // namespace mm
