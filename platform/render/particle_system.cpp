/*
 * Moves particles through a frame-by-frame cycle: Play resets the counters and emits the burst,
 * then OnFrame runs Simulate, which ages the live particles and emits new ones at the set rate.
 * Particles keep their own position and velocity once born, so moving the object affects later
 * ones alone. SizeOf and ColorOf work out a particle's look from its age when asked, so nothing
 * about growth or fading is stored.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_registry.h"
#include "platform/render/enabled_list.h"

namespace mm {

namespace {

// A direction within `halfAngle` degrees of +Z, evenly over the cap of the unit sphere.
Vec3 InCone(float halfAngle) {
  Random& r = Random::Looks();
  float cosMax = std::cos(Clamp(halfAngle, 0.0f, 180.0f) * kDeg2Rad);
  // Bands of equal height on a sphere have equal area, so an even draw of z covers the cap evenly;
  // an even draw of the angle would crowd the axis.
  float z = r.Range(cosMax, 1.0f);
  float around = r.Range(0.0f, 2 * kPi);
  float s = std::sqrt(std::max(0.0f, 1 - z * z));
  return {s * std::cos(around), s * std::sin(around), z};
}

}  // namespace

void ParticleSystem::Play() {
  if (emitting_) return;
  playing_ = emitting_ = true;
  elapsed_ = emitDebt_ = 0;
  // A negative cap would turn into an enormous size_t, hence the floor at 0.
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  Emit(burst);
}

void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color c = startColor;
  c.a *= 1 - Clamp01(p.age / p.lifetime);
  return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * (1 + (sizeGrowth - 1) * Clamp01(p.age / p.lifetime));
}

void ParticleSystem::OnStart() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnFrame() { Simulate(Time::Delta()); }

void ParticleSystem::OnEnable() { EnabledList<ParticleSystem>::Add(this); }
void ParticleSystem::OnDisable() { EnabledList<ParticleSystem>::Remove(this); }

void ParticleSystem::Emit(int count) {
  Vec3 at = transform().position();
  Quat rot = transform().rotation();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
    particles_.push_back(
        {at, rot * InCone(spreadAngle) * startSpeed, 0, std::max(startLifetime, 1e-3f), startSize * emitScale});
}

// The dead go before new ones are emitted, which frees their room under maxParticles.
void ParticleSystem::Simulate(float dt) {
  Vec3 gravity = Vec3::Down() * (9.81f * gravityModifier);
  for (auto& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    elapsed_ += dt;
    // The fraction carries over between frames: at 10 a second and steps of 0.016 s the debt grows
    // by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += rateOverTime * dt;
    int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (!loop && elapsed_ >= duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

MM_REGISTER(ParticleSystem) {
  type.Field("duration", &ParticleSystem::duration);
  type.Field("loop", &ParticleSystem::loop);
  type.Field("playOnAwake", &ParticleSystem::playOnAwake);
  type.Field("startLifetime", &ParticleSystem::startLifetime);
  type.Field("startSpeed", &ParticleSystem::startSpeed);
  type.Field("startSize", &ParticleSystem::startSize);
  type.Field("sizeGrowth", &ParticleSystem::sizeGrowth);
  type.Field("startColor", &ParticleSystem::startColor);
  type.Field("gravityModifier", &ParticleSystem::gravityModifier);
  type.Field("rateOverTime", &ParticleSystem::rateOverTime);
  type.Field("burst", &ParticleSystem::burst);
  type.Field("spreadAngle", &ParticleSystem::spreadAngle);
  type.Field("maxParticles", &ParticleSystem::maxParticles);
  type.Op("Play", &ParticleSystem::Play);
  type.Op("Stop", &ParticleSystem::Stop);
  type.Op("Clear", &ParticleSystem::Clear);
}

}  // namespace mm
