#include "platform/desktop/devices.h"

#include <cmath>

#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/pointer_events.h"

namespace mm {
namespace {

constexpr float kStickRate = 1000;  // pad sticks are read as they are; smoothing is the game's
constexpr SDL_FingerID kNoFinger = -1;

float PadAxis(SDL_GameController* pad, SDL_GameControllerAxis axis, float deadZone) {
  float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  return std::abs(v) < deadZone ? 0 : Clamp(v, -1.0f, 1.0f);
}

float PadButtons(SDL_GameController* pad, SDL_GameControllerButton minus, SDL_GameControllerButton plus) {
  return static_cast<float>(SDL_GameControllerGetButton(pad, plus)) -
         static_cast<float>(SDL_GameControllerGetButton(pad, minus));
}

}  // namespace

Devices::Devices(Bindings bindings) : b_(std::move(bindings)) {
  fingers_.fill(kNoFinger);
  // Touches are handled as touches: no mouse events made up from them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

Devices::~Devices() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

void Devices::SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
  pixelW_ = std::max(pixelWidth, 1), pixelH_ = std::max(pixelHeight, 1);
  windowW_ = std::max(windowWidth, 1), windowH_ = std::max(windowHeight, 1);
}

Vec2 Devices::FromWindow(float x, float y) const {
  float sx = static_cast<float>(pixelW_) / static_cast<float>(windowW_);
  float sy = static_cast<float>(pixelH_) / static_cast<float>(windowH_);
  return {x * sx, static_cast<float>(pixelH_) - y * sy};
}

Vec2 Devices::FromTouch(float nx, float ny) const {
  return {nx * static_cast<float>(pixelW_), (1 - ny) * static_cast<float>(pixelH_)};
}

void Devices::Handle(const SDL_Event& e) {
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
      if (!captured_ && e.button.button == SDL_BUTTON_LEFT)
        Pointer(kMousePointer, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), e.type);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN); slot >= 0) {
        Pointer(slot + 1, FromTouch(e.tfinger.x, e.tfinger.y), e.type);
        if (e.type == SDL_FINGERUP) fingers_[static_cast<size_t>(slot)] = kNoFinger;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_GameControllerFromInstanceID(e.cdevice.which) == pad_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetCapture(false);
      break;
    default:
      break;
  }
}

void Devices::Key(const SDL_KeyboardEvent& e, bool down) {
  SDL_Keycode code = e.keysym.sym;
  if (down && Blocked()) return;
  if (down && code == b_.captureKey) SetCapture(!captured_);
  for (int back : b_.backKeys)
    if (code == back) {
      // The first press only lets the mouse go, as players expect of a captured pointer.
      if (down && captured_) {
        SetCapture(false);
        return;
      }
      Input::SetKey(KeyCode::Escape, down);
    }
  for (const auto& [key, button] : b_.keys)
    if (code == key) Input::SetButton(button, down);
}

void Devices::SetCapture(bool on) {
  if (on == captured_) return;
  if (on && pointers_[kMousePointer].down) Pointer(kMousePointer, pointers_[kMousePointer].at, SDL_MOUSEBUTTONUP);
  captured_ = on;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  Cursor::SetLocked(on);
  Cursor::SetVisible(!on);
}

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

void Devices::RefreshHeld() {
  heldCount_ = 0;
  for (const Held& p : pointers_)
    if (p.down) held_[heldCount_++] = p.at;
}

void Devices::Feed(const std::string& axis, float value, float& last) {
  // Writes only while there is something to say, so an idle device never fights an on-screen stick.
  if (value == 0 && last == 0) return;
  VirtualInput::SetAxis(axis, value, kStickRate);
  last = value;
}

void Devices::Update() {
  // The game lets the mouse go when it pauses: menus and dialogues need the pointer.
  if (captured_ && !Cursor::Locked()) SetCapture(false);
  // Beneath a full-screen ad every axis reads 0: the look and the pad come back when it closes.
  float open = Blocked() ? 0.0f : 1.0f;
  Feed(b_.lookHorizontal, open * Clamp(mouseDx_ * b_.lookSensitivity, -1.0f, 1.0f), lookX_);
  Feed(b_.lookVertical, open * Clamp(-mouseDy_ * b_.lookSensitivity, -1.0f, 1.0f), lookY_);
  mouseDx_ = mouseDy_ = 0;
  if (pad_) ReadPad(open);
}

void Devices::ReadPad(float open) {
  Feed(b_.moveStickX, open * PadAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, b_.deadZone), padMoveX_);
  Feed(b_.moveStickY, open * -PadAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, b_.deadZone), padMoveY_);
  Feed(b_.lookStickX, open * PadAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTX, b_.deadZone), padLookX_);
  Feed(b_.lookStickY, open * -PadAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTY, b_.deadZone), padLookY_);
  float x = open * PadButtons(pad_, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  float y = open * PadButtons(pad_, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
  if (x != dpadX_) Input::SetAxis(b_.dpadX, dpadX_ = x);
  if (y != dpadY_) Input::SetAxis(b_.dpadY, dpadY_ = y);
}

}  // namespace mm
