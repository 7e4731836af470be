#pragma once
// A particle effect: emits from its object along a cone about its forward axis; the particles live
// in world space, fall with gravity and fade out. Random draws come from the seeded global random.
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace mm {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age;
  float lifetime;
  // Its size at birth, before it grows.
  float size;
};

class ParticleSystem : public Component {
 public:
  float duration = 5;  // seconds of emission per cycle
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 0.1f;
  // A particle ends its life this many times its start size (a puff of dust spreads as it fades).
  float sizeGrowth = 1;
  Color startColor = Color::White();
  float gravityModifier = 0;  // times 9.81 downwards
  float rateOverTime = 10;    // particles per second while emitting
  int burst = 0;              // particles at once on play
  float spreadAngle = 25;     // half angle of the cone, degrees
  int maxParticles = 1000;
  // Particles emitted from now on are this many times the start size: an effect seen from far is set
  // off with larger particles so that it stays visible, spreading no wider.
  float emitScale = 1;

  void Play();
  // Ends emission; the live particles run out their lives.
  void Stop();
  void Clear();
  // Emitting, or a non-looping effect whose last particles are still alive.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Colour of a particle: the start colour fading out over its life.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void OnStart() override;
  void OnFrame() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Emit(int count);
  void Simulate(float dt);

  std::vector<Particle> particles_;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace mm
