// The finger steps: "finger_down", "finger_move" and "finger_up" put a finger on an object, slide it and lift
// it; "finger_tap" touches an object for one frame, as a tap does. `toward` [x, y] places the finger off the
// object's centre, in halves of its rectangle (1, 0 is its right edge): how far a stick is pushed.
#include "app/hooks/fingers.h"

#include <array>
#include <cmath>
#include <string>
#include <variant>

#include "platform/automation/object_paths.h"
#include "platform/automation/step.h"
#include "platform/engine/object.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace mm::app {

void Touch(TouchPhase phase, int finger, Vec2 at) {
  if (PushTouch(phase, finger, at)) return;
  Input::UseDevice(InputDevice::Touch);
  switch (phase) {
    case TouchPhase::Down: PointerEvents::Down(at, finger); break;
    case TouchPhase::Move: PointerEvents::Move(at, finger); break;
    case TouchPhase::Up: PointerEvents::Up(at, finger); break;
  }
}

namespace {

constexpr float kFarthest = 2;  // halves of the rectangle: a finger may slide past a stick's edge

// Where each finger was put last, to lift it there.
std::array<Vec2, kMaxFinger + 1>& LastAt() {
  static std::array<Vec2, kMaxFinger + 1> at{};
  return at;
}

struct Place {
  std::string path;
  Vec2 toward;
};

int Finger(StepArgs& a) {
  const int finger = a.Count("finger");
  if (finger < 1 || finger > kMaxFinger)
    throw ScriptError("\"finger\" is 1 to " + std::to_string(kMaxFinger) + ", not " + std::to_string(finger));
  return finger;
}

Place ReadPlace(StepArgs& a) {
  Place p{a.Path("path"), {}};
  if (!a.Has("toward")) return p;
  const nlohmann::json& t = a.Any("toward");
  if (!t.is_array() || t.size() != 2 || !t[0].is_number() || !t[1].is_number())
    throw ScriptError("\"toward\" is [x, y], two numbers");
  p.toward = {t[0].get<float>(), t[1].get<float>()};
  if (std::abs(p.toward.x) > kFarthest || std::abs(p.toward.y) > kFarthest)
    throw ScriptError("\"toward\" goes no farther than " + std::to_string(static_cast<int>(kFarthest)) + " each way");
  return p;
}

// The point in pixels, or why the object cannot be touched.
std::variant<Vec2, std::string> PointOn(const Place& p) {
  PathLookup found = FindUniqueObject(p.path);
  if (!found.object) return found.error;
  if (!found.object->activeInHierarchy()) return p.path + " is not shown";
  auto rect = RectTransform::PixelRectOf(*found.object);
  if (!rect) return p.path + " is on no canvas";
  return rect->center() + Vec2{p.toward.x * rect->width / 2, p.toward.y * rect->height / 2};
}

StepResult Put(TouchPhase phase, int finger, const Place& p) {
  auto at = PointOn(p);
  if (auto* why = std::get_if<std::string>(&at)) return StepResult::Failed(*why);
  LastAt()[static_cast<size_t>(finger)] = std::get<Vec2>(at);
  Touch(phase, finger, std::get<Vec2>(at));
  return StepResult::Done();
}

// Down in one frame, up before the next: the shortest tap a finger makes.
class Tap : public Step {
 public:
  Tap(int finger, Place place) : finger_(finger), place_(std::move(place)) {}
  StepResult Update() override {
    if (down_) {
      Touch(TouchPhase::Up, finger_, LastAt()[static_cast<size_t>(finger_)]);
      return StepResult::Done();
    }
    StepResult put = Put(TouchPhase::Down, finger_, place_);
    if (put.state != StepResult::State::Done) return put;
    down_ = true;
    return StepResult::Running();
  }

 private:
  int finger_;
  Place place_;
  bool down_ = false;
};

[[maybe_unused]] const bool kRegistered =
    StepKinds::Register(
        "finger_down",
        [](StepArgs& a) {
          const int finger = Finger(a);
          return std::make_unique<InstantStep>([finger, p = ReadPlace(a)] { return Put(TouchPhase::Down, finger, p); });
        }) &&
    StepKinds::Register(
        "finger_move",
        [](StepArgs& a) {
          const int finger = Finger(a);
          return std::make_unique<InstantStep>([finger, p = ReadPlace(a)] { return Put(TouchPhase::Move, finger, p); });
        }) &&
    StepKinds::Register("finger_up",
                        [](StepArgs& a) {
                          const int finger = Finger(a);
                          return std::make_unique<InstantStep>([finger] {
                            Touch(TouchPhase::Up, finger, LastAt()[static_cast<size_t>(finger)]);
                            return StepResult::Done();
                          });
                        }) &&
    StepKinds::Register("finger_tap", [](StepArgs& a) {
      const int finger = a.Has("finger") ? Finger(a) : 1;
      return std::make_unique<Tap>(finger, ReadPlace(a));
    });

}  // namespace

}  // namespace mm::app
