/*
 * Keeps what the agent wants in a few flags and leaves the walking to NavigationSystem, which
 * reads them at its next update and lists the component while it is enabled.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/nav/navigation.h"

namespace mm {

bool NavMeshAgent::SetDestination(Vec3 target) {
  destination_ = target;
  hasDestination_ = true;
  pending_ = true;
  // Without a mesh IsNearMesh finds nothing, so the answer stays true until there is one to judge
  // by.
  return NavigationSystem::Get().IsNearMesh(target) || !Navigation::IsReady();
}

void NavMeshAgent::Stop() {
  stopped_ = true;
  NavigationSystem::Get().Halt(*this);
}

void NavMeshAgent::Resume() {
  if (!stopped_) return;
  stopped_ = false;
  // Stop made Halt clear both the pending flag and the crowd's target, so a destination that was
  // kept has to be handed over again.
  pending_ = hasDestination_;
}

Vec3 NavMeshAgent::velocity() const { return NavigationSystem::Get().VelocityOf(*this); }

float NavMeshAgent::remainingDistance() const {
  return hasDestination_ ? Distance(transform().position(), destination_) : 0.0f;
}

void NavMeshAgent::OnEnable() { NavigationSystem::Get().Add(*this); }

void NavMeshAgent::OnDisable() { NavigationSystem::Get().Remove(*this); }

MM_REGISTER(NavMeshAgent) {
  type.Field("speed", &NavMeshAgent::speed, {0, 100, "m/s"});
  type.Field("angularSpeed", &NavMeshAgent::angularSpeed, {0, 100000, "degrees a second"});
  type.Field("acceleration", &NavMeshAgent::acceleration, {0, 10000, "m/s\u00b2"});
  type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance, {0, 1000, "m"});
  type.Field("radius", &NavMeshAgent::radius, {0, 100, "m"});
  type.Field("height", &NavMeshAgent::height, {0, 100, "m"});
  type.Field("updateRotation", &NavMeshAgent::updateRotation);
  type.Op("Stop", &NavMeshAgent::Stop);
  type.Op("Resume", &NavMeshAgent::Resume);
}

}  // namespace mm
