/*
 * Each frame logs the name of the object struck within 20 units ahead, and draws the ray in green
 * at full length whether or not it hits.
 */
#include "game/debug/raycasttest.h"

#include "platform/core/log.h"
#include "platform/engine/object.h"
#include "platform/physics/physics.h"
#include "platform/render/debug_lines.h"

namespace mm {
namespace {
constexpr float kLength = 20;
}  // namespace

void raycasttest::OnFrame() {
  const Transform& t = transform();
  RaycastHit hit;
  if (Physics::Raycast(t.position(), t.forward(), hit, kLength))
    if (const Object* o = hit.object()) Log::Info(o->name());
  DebugLines::Ray(t.position(), t.forward() * kLength, Color::Green());
}

MM_REGISTER(raycasttest) {}

}  // namespace mm
