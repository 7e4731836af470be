#pragma once
// The desktop's devices fed into the input model: keys to named buttons and the back key; the mouse
// to UI pointer events, or to the look axes while it is captured; touches (several fingers at once) to
// pointer events; a game pad's sticks to the stick axes and its D-pad to the D-pad axes.
#include <SDL.h>

#include <array>
#include <functional>
#include <span>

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
  // Once per frame after the events: mouse look and the pad's axes.
  void Update();
  // Where the pointers that are down are (pixels, lower-left origin).
  std::span<const Vec2> HeldPointers() const { return {held_.data(), heldCount_}; }
  bool captured() const { return captured_; }
  // While this answers true (a full-screen ad is up) presses, mouse look and the pad do not reach the
  // game; releases still do, so nothing stays held beneath. Pointer events go on to the UI, where the
  // covering panel takes them.
  void SetGameInputBlocked(std::function<bool()> blocked) { blocked_ = std::move(blocked); }

 private:
  static constexpr int kMousePointer = 0;
  static constexpr size_t kMaxFingers = 10;

  void Key(const SDL_KeyboardEvent& e, bool down);
  void SetCapture(bool on);
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromTouch(float nx, float ny) const;
  int FingerSlot(SDL_FingerID id, bool create);
  void Pointer(int id, Vec2 at, Uint32 type);
  void RefreshHeld();
  void ReadPad(float open);
  static void Feed(const std::string& axis, float value, float& last);
  bool Blocked() const { return blocked_ && blocked_(); }

  Bindings b_;
  std::function<bool()> blocked_;
  int pixelW_ = 1, pixelH_ = 1, windowW_ = 1, windowH_ = 1;
  bool captured_ = false;
  float mouseDx_ = 0, mouseDy_ = 0, lookX_ = 0, lookY_ = 0;
  float padMoveX_ = 0, padMoveY_ = 0, padLookX_ = 0, padLookY_ = 0, dpadX_ = 0, dpadY_ = 0;
  SDL_GameController* pad_ = nullptr;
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
