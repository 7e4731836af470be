#include "platform/desktop/devices.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/input/rebinding.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/pointer_events.h"

namespace mm {
namespace {

constexpr float kStickRate = 1000;  // pad sticks are read as they are; smoothing is the game's
constexpr SDL_FingerID kNoFinger = -1;
constexpr int kMaxWaitingNotches = 3;  // a fast flick of the wheel changes the gun a few times, not a dozen
// A phone starts on its touch screen; a desktop on its keyboard and mouse, the on-screen controls waiting
// for a first touch.
#ifdef __ANDROID__
constexpr InputDevice kStartDevice = InputDevice::Touch;
#else
constexpr InputDevice kStartDevice = InputDevice::KeyboardMouse;
#endif

// Values inside the dead zone become 0 and the rest keep their size, with no rescaling: at a dead
// zone of 0.2, 0.19 gives 0 and 0.21 stays 0.21. The clamp is for the raw minimum, as -32768 /
// 32767 is just below -1.
float StickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis, float deadZone) {
  float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  return std::abs(v) < deadZone ? 0 : Clamp(v, -1.0f, 1.0f);
}

// Gives -1, 0 or 1; both directions held at once cancel to 0.
float PadButtons(SDL_GameController* pad, SDL_GameControllerButton minus, SDL_GameControllerButton plus) {
  return static_cast<float>(SDL_GameControllerGetButton(pad, plus)) -
         static_cast<float>(SDL_GameControllerGetButton(pad, minus));
}

}  // namespace

Devices::Devices(Bindings bindings) : b_(std::move(bindings)) {
  fingers_.fill(kNoFinger);
  // Touches are handled as touches: no mouse events made up from them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Face buttons by where they sit, as on an Xbox pad, so jumping and selecting stay under the same
  // thumb on every pad; the names shown follow each pad's own printing.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  Input::UseDevice(kStartDevice);
}

// The pads are closed through SDL, so this object must go before SDL's controller subsystem is
// shut down.
Devices::~Devices() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

void Devices::SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
  // A size of 0 becomes 1, which keeps FromWindow from dividing by zero.
  pixelW_ = std::max(pixelWidth, 1), pixelH_ = std::max(pixelHeight, 1);
  windowW_ = std::max(windowWidth, 1), windowH_ = std::max(windowHeight, 1);
}

// Scales to pixels and flips y, since SDL counts down from the top. With an 800x600 window of
// 1600x1200 pixels, the point (100, 50) becomes (200, 1100).
Vec2 Devices::FromWindow(float x, float y) const {
  float sx = static_cast<float>(pixelW_) / static_cast<float>(windowW_);
  float sy = static_cast<float>(pixelH_) / static_cast<float>(windowH_);
  return {x * sx, static_cast<float>(pixelH_) - y * sy};
}

// SDL gives touches as fractions of the window, so only the pixel size matters here, and y is
// flipped as in FromWindow.
Vec2 Devices::FromTouch(float nx, float ny) const {
  return {nx * static_cast<float>(pixelW_), (1 - ny) * static_cast<float>(pixelH_)};
}

void Devices::Handle(const SDL_Event& e) {
  NoteDevice(e);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) Key(e.key, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (captured_) {
        mouseDx_ += static_cast<float>(e.motion.xrel);
        mouseDy_ += static_cast<float>(e.motion.yrel);
      } else if (pointers_[kMousePointer].down) {
        Pointer(kMousePointer, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), e.type);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.y != 0 && !b_.mouseWheel.empty()) wheelNotches_ = std::min(wheelNotches_ + 1, kMaxWaitingNotches);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN); slot >= 0) {
        Pointer(slot + 1, FromTouch(e.tfinger.x, e.tfinger.y), e.type);
        if (e.type == SDL_FINGERUP) fingers_[static_cast<size_t>(slot)] = kNoFinger;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED: PadAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: PadButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN); break;
    case SDL_CONTROLLERAXISMOTION: PadAxis(e.caxis); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ReleaseAll();
        Input::SetFocus(false);
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::SetFocus(true);
      break;
    default:
      break;
  }
}

// What the player is using now decides which controls the game shows.
void Devices::NoteDevice(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEWHEEL: Input::UseDevice(InputDevice::KeyboardMouse); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID) Input::UseDevice(InputDevice::KeyboardMouse);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.xrel != 0 || e.motion.yrel != 0))
        Input::UseDevice(InputDevice::KeyboardMouse);
      break;
    case SDL_FINGERDOWN: Input::UseDevice(InputDevice::Touch); break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (FromPlayingPad(e.cbutton.which)) Input::UseDevice(InputDevice::Pad);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // A resting stick drifts; only a deliberate push is a use.
      if (FromPlayingPad(e.caxis.which) &&
          std::abs(static_cast<float>(e.caxis.value) / 32767.0f) >= std::max(b_.deadZone, 0.5f))
        Input::UseDevice(InputDevice::Pad);
      break;
    default: break;
  }
}

bool Devices::Captured(const std::string& section, const std::string& name, bool back) {
  return back ? ControlCapture::OfferBack() : ControlCapture::Offer({section, name});
}

void Devices::SetBindings(Bindings bindings) {
  ReleaseAll();
  b_ = std::move(bindings);
}

void Devices::Key(const SDL_KeyboardEvent& e, bool down) {
  SDL_Keycode code = e.keysym.sym;
  if (down && Blocked()) return;
  const bool back = std::find(b_.backKeys.begin(), b_.backKeys.end(), code) != b_.backKeys.end();
  if (down && !e.repeat && ControlCapture::Waiting() && Captured("keys", SDL_GetKeyName(code), back)) return;
  if (down && code == b_.captureKey) SetCapture(!captured_);
  Source source{Kind::Key, code};
  for (int back : b_.backKeys)
    if (code == back) {
      // Lets the mouse go and is the game's back key at once: in a level the first press pauses.
      if (down && captured_) SetCapture(false);
      Press("", source, down);
    }
  for (const auto& [key, button] : b_.keys)
    if (code == key) Press(button, source, down);
}

void Devices::MouseButton(const SDL_MouseButtonEvent& e, bool down) {
  if (down && ControlCapture::Waiting() && Captured("mouse.buttons", Bindings::MouseButtonName(e.button), false))
    return;
  // Free, the left button is the UI's pointer; captured, the buttons are the game's.
  bool pointer = e.button == SDL_BUTTON_LEFT && (down ? !captured_ : pointers_[kMousePointer].down);
  if (pointer) {
    Pointer(kMousePointer, FromWindow(static_cast<float>(e.x), static_cast<float>(e.y)),
            down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    return;
  }
  if (down && !captured_) return;
  for (const auto& [code, button] : b_.mouseButtons)
    if (code == e.button) Press(button, {Kind::Mouse, code}, down);
}

bool Devices::FromPlayingPad(SDL_JoystickID id) const {
  return pad() && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad())) == id;
}

namespace {

PadKind KindOf(SDL_GameController* pad) {
  if (!pad) return PadKind::None;
  switch (SDL_GameControllerGetType(pad)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return PadKind::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PadKind::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadKind::Nintendo;
    default: return PadKind::Other;
  }
}

}  // namespace

void Devices::PadAdded(int deviceIndex) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* p : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;  // pads there at start come twice
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("game pad: cannot open it: ") + SDL_GetError());
    return;
  }
  pads_.push_back(pad);
  Input::SetPad(KindOf(this->pad()));
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("game pad: ") + (name ? name : "unnamed") + (pads_.size() == 1 ? " plays" : " waits (the first pad plays)"));
}

void Devices::PadRemoved(SDL_JoystickID id) {
  for (size_t i = 0; i < pads_.size(); ++i) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[i])) != id) continue;
    if (i == 0) {
      // What the playing pad held is let go; the next pad starts from rest.
      ReleaseFrom(Kind::PadButton);
      ReleaseFrom(Kind::PadTrigger);
      pulledTriggers_.clear();
      ReadPad(0);
    }
    SDL_GameControllerClose(pads_[i]);
    pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
    Input::SetPad(KindOf(pad()));
    if (i == 0 && pad()) Log::Info(std::string("game pad: ") + SDL_GameControllerName(pad()) + " plays now");
    return;
  }
}

void Devices::PadButton(const SDL_ControllerButtonEvent& e, bool down) {
  if (!FromPlayingPad(e.which)) return;
  const bool back = std::find(b_.padBackButtons.begin(), b_.padBackButtons.end(), e.button) != b_.padBackButtons.end();
  const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.button));
  if (down && ControlCapture::Waiting() && name && Captured("pad.buttons", name, back)) return;
  Source source{Kind::PadButton, e.button};
  for (int back : b_.padBackButtons)
    if (back == e.button) Press("", source, down);
  for (const auto& [code, button] : b_.padButtons)
    if (code == e.button) Press(button, source, down);
}

void Devices::PadAxis(const SDL_ControllerAxisEvent& e) {
  if (!FromPlayingPad(e.which)) return;
  float pull = static_cast<float>(e.value) / 32767.0f;
  const bool trigger = e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  if (trigger && pull >= b_.triggerPoint && ControlCapture::Waiting() &&
      Captured("pad.triggers", SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.axis)), false))
    return;
  for (const auto& [axis, button] : b_.padTriggers) {
    if (axis != e.axis) continue;
    bool pulled = pulledTriggers_.contains(axis);
    // Pressed past the trigger point, let go below half of it: a trigger resting near the point does not chatter.
    if (!pulled && pull >= b_.triggerPoint) {
      pulledTriggers_.insert(axis);
      Press(button, {Kind::PadTrigger, axis}, true);
    } else if (pulled && pull < b_.triggerPoint / 2) {
      pulledTriggers_.erase(axis);
      Press(button, {Kind::PadTrigger, axis}, false);
    }
  }
}

// Input hears only of the change between no holders and some. With W and Up on one button, letting
// go of W leaves it down until Up is released as well. A repeated press or an unmatched release
// changes nothing.
void Devices::Press(const std::string& button, Source source, bool down) {
  if (down && Blocked()) return;
  std::set<Source>& holders = holders_[button];
  bool was = !holders.empty();
  if (down)
    holders.insert(source);
  else
    holders.erase(source);
  bool now = !holders.empty();
  if (was == now) return;
  if (button.empty())
    Input::SetKey(KeyCode::Escape, now);
  else
    Input::SetButton(button, now);
}

void Devices::ReleaseFrom(Kind kind) {
  for (auto& [button, holders] : holders_) {
    // Collected first because Press erases from the very set being walked.
    std::vector<Source> theirs;
    for (const Source& s : holders)
      if (s.kind == kind) theirs.push_back(s);
    for (const Source& s : theirs) Press(button, s, false);
  }
}

void Devices::ReleaseAll() {
  SetCapture(false);
  for (Kind kind : {Kind::Key, Kind::Mouse, Kind::Wheel, Kind::PadButton, Kind::PadTrigger}) ReleaseFrom(kind);
  pulledTriggers_.clear();
  wheelNotches_ = 0;
  // Each lift is sent at the pointer's last known place, so the UI gets an end for every press it
  // saw.
  for (size_t id = 0; id < pointers_.size(); ++id)
    if (pointers_[id].down) Pointer(static_cast<int>(id), pointers_[id].at, SDL_MOUSEBUTTONUP);
  fingers_.fill(kNoFinger);
}

void Devices::SetCapture(bool on) {
  if (on == captured_) return;
  // Lifted before capture starts, since from then on motion goes to the look and the drag would
  // hang.
  if (on && pointers_[kMousePointer].down) Pointer(kMousePointer, pointers_[kMousePointer].at, SDL_MOUSEBUTTONUP);
  captured_ = on;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  // The shared cursor state is kept equal to captured_; otherwise the next Update would see a
  // difference and undo the change.
  Cursor::SetLocked(on);
  Cursor::SetVisible(!on);
}

// Looks for the finger's present slot before a free one, so a repeated down event does not take a
// second slot.
int Devices::FingerSlot(SDL_FingerID id, bool create) {
  for (size_t i = 0; i < kMaxFingers; ++i)
    if (fingers_[i] == id) return static_cast<int>(i);
  if (!create) return -1;
  for (size_t i = 0; i < kMaxFingers; ++i)
    if (fingers_[i] == kNoFinger) {
      fingers_[i] = id;
      return static_cast<int>(i);
    }
  return -1;  // more fingers than a hand has: ignored
}

void Devices::Pointer(int id, Vec2 at, Uint32 type) {
  Held& p = pointers_[static_cast<size_t>(id)];
  p.at = at;
  if (type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN) {
    p.down = true;
    PointerEvents::Down(at, id);
  } else if (type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP) {
    p.down = false;
    PointerEvents::Up(at, id);
  } else {
    PointerEvents::Move(at, id);
  }
  RefreshHeld();
}

// Packs the pointers that are down to the front of held_ in id order. HeldPointers returns a view
// with the count of that moment, so it must be asked for again after events.
void Devices::RefreshHeld() {
  heldCount_ = 0;
  for (const Held& p : pointers_)
    if (p.down) held_[heldCount_++] = p.at;
}

// The stick's return to rest is still written once: with last at 0.6 a value of 0 goes out, and
// the zeros after it are skipped.
void Devices::Feed(const std::string& axis, float value, float& last) {
  // Writes only while there is something to say, so an idle device never fights an on-screen stick.
  if (value == 0 && last == 0) return;
  VirtualInput::SetAxis(axis, value, kStickRate);
  last = value;
}

void Devices::Update() {
  // The game takes the mouse when play starts and lets it go when it pauses: menus and dialogues need
  // the pointer.
  if (captured_ != Cursor::Locked()) SetCapture(Cursor::Locked());
  // Beneath a full-screen ad every axis reads 0: the look and the pad come back when it closes.
  float open = Blocked() ? 0.0f : 1.0f;
  // SDL's y grows downwards, hence the minus. The sums are cleared even while blocked, so motion
  // made under an ad does not jump the view afterwards.
  Input::AddLookMotion(Vec2(mouseDx_, -mouseDy_) * (open * b_.lookSensitivity));
  mouseDx_ = mouseDy_ = 0;
  if (pad()) ReadPad(open);
  UpdateWheel();
}

// A notch holds the wheel's button for one frame and lets it go in the next, so the game sees each
// notch as a press and a release.
void Devices::UpdateWheel() {
  if (b_.mouseWheel.empty()) return;
  Source wheel{Kind::Wheel, 0};
  // The release comes before any new press, so three waiting notches take six updates. A notch
  // whose press is blocked is spent all the same.
  if (holders_[b_.mouseWheel].contains(wheel)) {
    Press(b_.mouseWheel, wheel, false);
  } else if (wheelNotches_ > 0) {
    --wheelNotches_;
    Press(b_.mouseWheel, wheel, true);
  }
}

// Stick y is negated because SDL counts it downwards. The D-pad is written only when it changes,
// the sticks on each call until they rest.
void Devices::ReadPad(float open) {
  SDL_GameController* p = pad();
  Feed(b_.moveStickX, open * StickAxis(p, SDL_CONTROLLER_AXIS_LEFTX, b_.deadZone), padMoveX_);
  Feed(b_.moveStickY, open * -StickAxis(p, SDL_CONTROLLER_AXIS_LEFTY, b_.deadZone), padMoveY_);
  Feed(b_.lookStickX, open * StickAxis(p, SDL_CONTROLLER_AXIS_RIGHTX, b_.deadZone), padLookX_);
  Feed(b_.lookStickY, open * -StickAxis(p, SDL_CONTROLLER_AXIS_RIGHTY, b_.deadZone), padLookY_);
  float x = open * PadButtons(p, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  float y = open * PadButtons(p, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
  if (x != dpadX_) Input::SetAxis(b_.dpadX, dpadX_ = x);
  if (y != dpadY_) Input::SetAxis(b_.dpadY, dpadY_ = y);
}

}  // namespace mm
