#pragma once
// A line the player must read and cannot be asked about in the middle of play: a strip above everything near
// the foot of the screen, in the player's language, for some seconds of real time, across scene loads. Each
// kind of notice is a component of its own, and a new one replaces the one of its kind showing.
#include <string_view>

#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace mm {

class Object;

// How a kind of notice looks, in the canvas's 1280x720 reference units.
struct NoticeLook {
  const char* name;   // the notice's object
  const char* strip;  // the strip's object, under it
  int sortingOrder;
  Vec2 stripSize;
  float stripCentre;  // above the foot of the screen
  Color back;
  Vec2 lineSize;
  int fontSize;
};

class TimedNotice : public Component {
 public:
  void OnFrame() override;

 protected:
  // The notice's canvas, strip and line showing the text of `key`, in place of `replacing`'s object; the
  // kind's component goes on the object returned.
  static Object& Build(const NoticeLook& look, std::string_view key, const Component* replacing);
  // Seconds of real time it stays.
  virtual float Lifetime() const = 0;

 private:
  float shownFor_ = 0;
};

}  // namespace mm
