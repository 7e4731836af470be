/*
 * Turns and shows the arrow on a call of directedArrow and queues the time at which it is to go;
 * OnFrame works that queue off. OnStart publishes the component through instance, and a reset of
 * the process state empties that handle.
 */
#include "game/player/hit_direction.h"

#include <cmath>

#include "platform/core/process_state.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace mm {
namespace {

[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { HitDirectionArrow::instance = {}; });

// The indicator's picture points 25 degrees above its right-hand side.
constexpr float kPictureTurn = 0.43633232f;
constexpr float kShownFor = 0.5f;
// Room for the offs of a long burst from several shooters.
constexpr size_t kOffsKept = 64;

}  // namespace

void HitDirectionArrow::OnStart() {
  instance = Self<HitDirectionArrow>();
  offsDue_.reserve(kOffsKept);
}

void HitDirectionArrow::OnFrame() {
  // Each entry is the current time plus the same half second, so the queue stays sorted and the
  // count can stop at the first one not yet due.
  size_t due = 0;
  while (due < offsDue_.size() && offsDue_[due] <= Time::Now()) ++due;
  if (due == 0) return;
  // One off serves all that fell due together. Erasing keeps the vector's capacity, so the room
  // reserved in OnStart is used again.
  offsDue_.erase(offsDue_.begin(), offsDue_.begin() + static_cast<std::ptrdiff_t>(due));
  off();
}

void HitDirectionArrow::directedArrow(Transform& enemy) {
  Image* arrow = direction.Get();
  if (!arrow) return;
  arrow->object().SetActive(true);
  if (const Camera* camera = Camera::main()) {
    Vec3 onScreen = camera->WorldToScreenPoint(enemy.position());
    if (onScreen.z < 0) onScreen = onScreen * -1.0f;
    const float a = std::atan2(onScreen.y, onScreen.x);
    // From radians to degrees, less the picture's own slant: an angle of 1.5708 (straight up)
    // gives 1.1345, a turn of 65 degrees.
    arrow->transform().SetLocalRotation(Quat::Euler(0, 0, (a - kPictureTurn) * 57.29578f));
  }
  offsDue_.push_back(Time::Now() + kShownFor);
}

void HitDirectionArrow::off() {
  if (Image* arrow = direction.Get()) arrow->object().SetActive(false);
}

MM_REGISTER_AS(HitDirectionArrow, "hitDirection") {
  type.Field("direction", &HitDirectionArrow::direction);
  type.Op("off", &HitDirectionArrow::off);
}

}  // namespace mm
