#pragma once
// The desktop's devices fed into the input model: keys, mouse buttons and the wheel, and pad buttons
// and triggers to named buttons and the back key; the mouse to UI pointer events, or to the look axes
// while it is captured; touches (several fingers at once) to pointer events; a game pad's sticks to the
// stick axes and its D-pad to the D-pad axes. Of several pads the first one plays; when it goes the
// next one takes over.
#include <SDL.h>

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/desktop/bindings.h"

namespace mm {

class Devices {
 public:
  explicit Devices(Bindings bindings);
  ~Devices();
  Devices(const Devices&) = delete;
  Devices& operator=(const Devices&) = delete;

  // Drawable and window sizes, to turn window points into pixels from the lower-left corner.
  void SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
  void Handle(const SDL_Event& e);
  // Once per frame after the events: mouse look, the wheel's press and the pad's axes.
  void Update();
  // Lets go of everything held (the window lost the focus: no release would ever come).
  void ReleaseAll();
  // The player's new bindings, from the next event on.
  void SetBindings(Bindings bindings);
  // Where the pointers that are down are (pixels, lower-left origin).
  std::span<const Vec2> HeldPointers() const { return {held_.data(), heldCount_}; }
  bool captured() const { return captured_; }
  // The pad that plays, if any.
  SDL_GameController* pad() const { return pads_.empty() ? nullptr : pads_.front(); }
  // While this answers true (a full-screen ad is up) presses, mouse look and the pad do not reach the
  // game; releases still do, so nothing stays held beneath. Pointer events go on to the UI, where the
  // covering panel takes them.
  void SetGameInputBlocked(std::function<bool()> blocked) { blocked_ = std::move(blocked); }

 private:
  static constexpr int kMousePointer = 0;
  static constexpr size_t kMaxFingers = 10;

  // A control that can hold a button: several may hold the same one (W and Up, Q and the pad's Y),
  // and the button is held while any of them is.
  enum class Kind { Key, Mouse, Wheel, PadButton, PadTrigger };
  struct Source {
    Kind kind;
    int code;
    auto operator<=>(const Source&) const = default;
  };

  void NoteDevice(const SDL_Event& e);
  void Key(const SDL_KeyboardEvent& e, bool down);
  void MouseButton(const SDL_MouseButtonEvent& e, bool down);
  void PadButton(const SDL_ControllerButtonEvent& e, bool down);
  void PadAxis(const SDL_ControllerAxisEvent& e);
  void PadAdded(int deviceIndex);
  void PadRemoved(SDL_JoystickID id);
  bool FromPlayingPad(SDL_JoystickID id) const;
  // Presses and releases of named buttons (an empty name is the back key).
  void Press(const std::string& button, Source source, bool down);
  // A press the rebinding screen waits for is its, not the game's (a back key ends the wait).
  static bool Captured(const std::string& section, const std::string& name, bool back);
  void ReleaseFrom(Kind kind);
  void SetCapture(bool on);
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromTouch(float nx, float ny) const;
  int FingerSlot(SDL_FingerID id, bool create);
  void Pointer(int id, Vec2 at, Uint32 type);
  void RefreshHeld();
  void ReadPad(float open);
  void UpdateWheel();
  static void Feed(const std::string& axis, float value, float& last);
  bool Blocked() const { return blocked_ && blocked_(); }

  Bindings b_;
  std::function<bool()> blocked_;
  int pixelW_ = 1, pixelH_ = 1, windowW_ = 1, windowH_ = 1;
  bool captured_ = false;
  float mouseDx_ = 0, mouseDy_ = 0;
  float padMoveX_ = 0, padMoveY_ = 0, padLookX_ = 0, padLookY_ = 0, dpadX_ = 0, dpadY_ = 0;
  int wheelNotches_ = 0;  // notches waiting for their frame
  std::vector<SDL_GameController*> pads_;  // in the order they came
  std::map<std::string, std::set<Source>> holders_;
  std::set<int> pulledTriggers_;
  // Pointer 0 is the mouse; fingers take ids 1.. for as long as they touch.
  struct Held {
    bool down = false;
    Vec2 at;
  };
  std::array<Held, kMaxFingers + 1> pointers_{};
  std::array<SDL_FingerID, kMaxFingers> fingers_{};
  std::array<Vec2, kMaxFingers + 1> held_{};
  size_t heldCount_ = 0;
};

}  // namespace mm
