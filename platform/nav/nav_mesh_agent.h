#pragma once
// Walks its object over the navigation mesh towards a destination, around static obstacles and other
// agents. The agent places its transform every frame; moving the transform from code warps the agent.
// An agent off the mesh, or whose destination cannot be reached, says so once in the log and stands still.
#include "platform/core/math.h"
#include "platform/engine/object.h"

namespace mm {

class NavMeshAgent : public Component {
 public:
  // The crowd's limits on `radius`, in metres; a radius outside them walks as the nearest limit.
  static constexpr float kMinRadius = 0.01f;
  static constexpr float kMaxRadius = 2;

  float speed = 3.5f;          // metres per second
  float angularSpeed = 120;    // degrees per second, turning towards the way it walks
  float acceleration = 8;      // metres per second squared
  float stoppingDistance = 0;  // metres from the destination where it stops
  float radius = 0.5f;         // metres
  float height = 2;            // metres
  bool updateRotation = true;

  // False when the destination is nowhere near the mesh (the agent then stands still).
  bool SetDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  void Stop();
  void Resume();
  bool isStopped() const { return stopped_; }
  Vec3 velocity() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Straight-line distance left to the destination; 0 without one.
  float remainingDistance() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  int crowdIndex_ = -1;
  Vec3 destination_;
  Vec3 requested_;  // the destination as last handed to the crowd
  Vec3 placedAt_;   // where the agent last put its transform
  bool hasDestination_ = false;
  bool pending_ = false;  // the destination has not been handed to the crowd yet
  bool stopped_ = false;
  bool warnedOffMesh_ = false;
  bool warnedUnreachable_ = false;
};

}  // namespace mm
