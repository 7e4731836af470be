/*
 * Holds an agent's wishes and leaves the walking to NavigationSystem. SetDestination and Resume
 * raise pending_, which the system reads in its next update. Enabling and disabling the component
 * enters the agent in that system and takes it out.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/nav/navigation.h"

namespace mm {

bool NavMeshAgent::SetDestination(Vec3 target) {
  destination_ = target;
  hasDestination_ = true;
  pending_ = true;
  // Without a mesh IsNearMesh is false, so a destination set before the first build still returns
  // true and waits in pending_.
  return NavigationSystem::Get().IsNearMesh(target) || !Navigation::IsReady();
}

void NavMeshAgent::Stop() {
  stopped_ = true;
  NavigationSystem::Get().Halt(*this);
}

void NavMeshAgent::Resume() {
  if (!stopped_) return;
  stopped_ = false;
  // Stop made the crowd drop its target, so the destination has to be handed over again.
  pending_ = hasDestination_;
}

Vec3 NavMeshAgent::velocity() const { return NavigationSystem::Get().VelocityOf(*this); }

float NavMeshAgent::remainingDistance() const {
  return hasDestination_ ? Distance(transform().position(), destination_) : 0.0f;
}

void NavMeshAgent::OnEnable() { NavigationSystem::Get().Add(*this); }

void NavMeshAgent::OnDisable() { NavigationSystem::Get().Remove(*this); }

MM_REGISTER(NavMeshAgent) {
  type.Field("speed", &NavMeshAgent::speed);
  type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  type.Field("acceleration", &NavMeshAgent::acceleration);
  type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  type.Field("radius", &NavMeshAgent::radius);
  type.Field("height", &NavMeshAgent::height);
  type.Field("updateRotation", &NavMeshAgent::updateRotation);
  type.Op("Stop", &NavMeshAgent::Stop);
  type.Op("Resume", &NavMeshAgent::Resume);
}

}  // namespace mm
