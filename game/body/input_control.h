#pragma once
// The player's input for one frame. The kit and the camera read only this, never the devices: movement
// and look come from the two on-screen sticks (which the desktop's mouse and pad also feed), the
// direction buttons and the pad's D-pad; fire, zoom, run, jump and weapon change are written by the HUD
// from the on-screen buttons. Every other action stays false, which keeps those kit features out of play.
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

// The player the input feeds, as the input sees it: while it restarts, the input reads nothing.
class InputReceiver : public Component {
 public:
  bool restarting = false;
};

class InputControl : public Component {
 public:
  Handle<InputReceiver> FPSPlayerComponent;
  bool fireHold = false;
  bool reloadPress = false;
  bool fireModePress = false;
  bool jumpHold = false;
  bool jumpPress = false;
  bool crouchHold = false;
  bool proneHold = false;
  bool sprintHold = false;
  bool zoomHold = false;
  bool leanLeftHold = false;
  bool leanRightHold = false;
  bool useHold = false;
  bool holsterPress = false;
  bool dropPress = false;
  bool bulletTimePress = false;
  bool moveHold = false;
  bool movePress = false;
  bool throwHold = false;
  bool helpPress = false;
  bool pausePress = false;
  bool restartHold = false;
  bool exitHold = false;
  bool selectNextPress = false;
  bool selectPrevPress = false;
  bool selectWeap1Press = false;
  bool selectWeap2Press = false;
  bool selectWeap3Press = false;
  bool selectWeap4Press = false;
  bool selectWeap5Press = false;
  bool selectWeap6Press = false;
  bool selectWeap7Press = false;
  bool selectWeap8Press = false;
  bool selectWeap9Press = false;
  bool selectWeap0Press = false;
  float mouseWheel = 0;
  bool leftHold = false;
  bool rightHold = false;
  bool forwardHold = false;
  bool backHold = false;
  float moveXButton = 0;
  float moveYButton = 0;
  float deadzone = 0.25f;
  Vec2 moveInput;
  Vec2 lookInput;
  float moveX = 0;
  float moveY = 0;
  float lookX = 0;
  float lookY = 0;
  bool xboxDpadLeftHold = false;
  bool xboxDpadRightHold = false;
  bool xboxDpadUpHold = false;
  bool xboxDpadDownHold = false;
  bool xboxDpadLeftPress = false;
  bool xboxDpadRightPress = false;
  bool xboxDpadUpPress = false;
  bool xboxDpadDownPress = false;
  bool xbdpLstate = false;
  bool xbdpRstate = false;
  bool xbdpUstate = false;
  bool xbdpDstate = false;

  // A signed square of a stick value, as a rate per frame at 60 frames a second.
  float AccelerateInput(float input) const;
  // For an on-screen run control.
  void Sprint(bool b) { sprintHold = b; }

  void OnStart() override;
  void OnFrame() override;

 private:
  // Nothing inside the dead zone; beyond it the length grows from 0 at its edge to 1 at full deflection.
  Vec2 DeadZone(Vec2 stick) const;
};

}  // namespace mm
