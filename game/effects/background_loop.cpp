/*
 * Keeps one music loop alive across scenes and dips loops under gunfire. OnStart saves the source
 * and its volume, then either claims the shared `gKept` or destroys its object when another loop
 * holds it. OnFrame ends the kept loop once the active scene is not in `playsIn`. Loud stamps a
 * time shared by all loops, and Duck moves each ducking loop's volume from it.
 */
#include "game/effects/background_loop.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace mm {
namespace {

// So far in the past that no loop starts out ducked.
float gLoudAt = -1e9f;
Handle<BackgroundLoop> gKept;  // the one loop that plays on across loads

[[maybe_unused]] const bool kResets = ProcessState::OnReset([] {
  gLoudAt = -1e9f;
  gKept.Reset();
});

constexpr float kDuckRate = 12;  // shares a second: a shot is heard over the air at once

}  // namespace

void BackgroundLoop::Loud(float now) { gLoudAt = now; }

void BackgroundLoop::OnStart() {
  if (AudioSource* source = object().GetComponent<AudioSource>()) {
    source_ = source->Self<AudioSource>();
    fullVolume_ = source->volume;
  }
  if (playsIn.empty()) return;
  if (BackgroundLoop* kept = gKept.Get(); kept && kept != this) {
    // The tune already plays on from the scene before: this scene's copy is not needed.
    Engine::Get().Destroy(object());
    return;
  }
  gKept = Self<BackgroundLoop>();
  Engine::Get().KeepAcrossLoads(object());
  if (AudioSource* source = source_.Get(); source && !source->isPlaying()) source->Play();
}

void BackgroundLoop::OnFrame() {
  if (!playsIn.empty() && gKept.Get() == this && !PlaysIn(Engine::Get().ActiveScene().name())) {
    gKept.Reset();
    Engine::Get().Destroy(object());
    return;
  }
  if (duckUnderShots) Duck();
}

void BackgroundLoop::OnDestroy() {
  // A surplus copy that destroys itself must not clear the handle of the loop that plays on.
  if (gKept.Get() == this) gKept.Reset();
}

bool BackgroundLoop::PlaysIn(const std::string& scene) const {
  return std::find(playsIn.begin(), playsIn.end(), scene) != playsIn.end();
}

void BackgroundLoop::Duck() {
  AudioSource* source = source_.Get();
  if (!source) return;
  const bool ringing = Time::Now() - gLoudAt < duckSeconds;
  const float target = ringing ? duckedShare : 1.0f;
  // With the defaults the share falls by 12 a second, from 1 to 0.3 in about 0.06 s, and rises by
  // 0.7 / 1.2 = 0.58 a second. The floor of 0.01 avoids a division by zero.
  const float rate = ringing ? kDuckRate : (1 - duckedShare) / std::max(swellSeconds, 0.01f);
  const float step = rate * Time::UnscaledDelta();
  // Clamped at the target, so a long frame cannot overshoot.
  share_ = share_ < target ? std::min(target, share_ + step) : std::max(target, share_ - step);
  source->volume = fullVolume_ * share_;
}

MM_REGISTER(BackgroundLoop) {
  type.Field("playsIn", &BackgroundLoop::playsIn);
  type.Field("duckUnderShots", &BackgroundLoop::duckUnderShots);
  type.Field("duckedShare", &BackgroundLoop::duckedShare);
  type.Field("duckSeconds", &BackgroundLoop::duckSeconds);
  type.Field("swellSeconds", &BackgroundLoop::swellSeconds);
}

}  // namespace mm
