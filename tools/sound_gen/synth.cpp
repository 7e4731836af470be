/*
 * Builds sound effects as mono float buffers at kRate and turns them into 16-bit PCM. Generators
 * return a new buffer, shapers such as Decay and LowPass rewrite one in place, and Loop, Wrap and
 * MixInto rearrange or combine buffers. Levels may pass 1.0 along the way, because ToPcm rescales
 * the whole clip at the end. Filter and random state is local to each call, so the same arguments
 * give the same samples.
 */
#include "tools/sound_gen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mm::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Truncates to whole samples, so 0.5 s gives 11025; seconds must not be negative.
size_t Count(float seconds) { return static_cast<size_t>(seconds * kRate); }

class Lcg {
 public:
  explicit Lcg(uint32_t seed) : s_(seed * 2654435761u + 1) {}
  float Next() {
    // Relies on unsigned wraparound as the modulus.
    s_ = s_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and map to -1 up to, but not including, 1.
    return static_cast<float>(s_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t s_;
};

float OnePoleCoefficient(float cutoffHz) { return 1.0f - std::exp(-kTwoPi * cutoffHz / kRate); }

}  // namespace

Buffer Silence(float seconds) { return Buffer(Count(seconds), 0.0f); }

Buffer Noise(float seconds, uint32_t seed) {
  Lcg rng(seed);
  Buffer b(Count(seconds));
  for (float& v : b) v = rng.Next();
  return b;
}

Buffer Sweep(float seconds, float fromHz, float toHz) {
  Buffer b(Count(seconds));
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(b.size());
    // Summing phase step by step keeps the wave continuous while the frequency changes.
    phase += kTwoPi * (fromHz + (toHz - fromHz) * t) / kRate;
    b[i] = std::sin(phase);
  }
  return b;
}

Buffer Growl(float seconds, float baseHz, float wobbleHz, float roughness, uint32_t seed) {
  Lcg rng(seed);
  Buffer b(Count(seconds));
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float hz = baseHz * (1.0f + 0.25f * std::sin(kTwoPi * wobbleHz * t));
    phase += kTwoPi * hz / kRate;
    // A clipped carrier rich in harmonics, like a throat rather than a whistle.
    float carrier = std::tanh(3.0f * std::sin(phase));
    // Scaling the noise by the carrier's level makes it pulse with the growl instead of hissing
    // steadily.
    b[i] = carrier * (1.0f - roughness) + rng.Next() * roughness * std::fabs(carrier);
  }
  return b;
}

void Decay(Buffer& b, float attackSeconds, float halfLifeSeconds) {
  // At least one sample of attack avoids dividing by zero; the first sample is still silenced.
  float attack = std::max(attackSeconds * kRate, 1.0f);
  float k = std::log(2.0f) / (halfLifeSeconds * kRate);
  for (size_t i = 0; i < b.size(); ++i) {
    float x = static_cast<float>(i);
    float env = x < attack ? x / attack : std::exp(-k * (x - attack));
    b[i] *= env;
  }
}

void LowPass(Buffer& b, float cutoffHz) {
  float a = OnePoleCoefficient(cutoffHz), y = 0;
  for (float& v : b) v = y += a * (v - y);
}

void HighPass(Buffer& b, float cutoffHz) {
  float a = OnePoleCoefficient(cutoffHz), low = 0;
  for (float& v : b) {
    // Tracks the low frequencies, which are then subtracted to leave the highs.
    low += a * (v - low);
    v -= low;
  }
}

void Gain(Buffer& b, float gain) {
  for (float& v : b) v *= gain;
}

void Swell(Buffer& b) {
  for (size_t i = 0; i < b.size(); ++i)
    b[i] *= std::sin(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(b.size()));
}

void Wave(Buffer& b, float cycles, float depth, float phase) {
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(b.size());
    b[i] *= 1.0f - depth / 2 + depth / 2 * std::sin(kTwoPi * cycles * t + phase);
  }
}

Buffer Loop(const Buffer& b, float seconds, float crossfadeSeconds) {
  Buffer out(Count(seconds), 0.0f);
  const size_t fade = std::min(Count(crossfadeSeconds), out.size());
  for (size_t i = 0; i < out.size() && i < b.size(); ++i) out[i] = b[i];
  for (size_t i = 0; i < fade && out.size() + i < b.size(); ++i) {
    // Equal power, so the seam neither dips nor swells.
    float w = std::sin(0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(fade));
    // At i = 0 the output is b[out.size()], the sample that follows the clip's last one, so the
    // repeat joins up.
    out[i] = out[i] * w + b[out.size() + i] * std::sqrt(1.0f - w * w);
  }
  return out;
}

Buffer Wrap(const Buffer& b, float seconds) {
  Buffer out(Count(seconds), 0.0f);
  // An empty result would make the modulo below divide by zero.
  if (out.empty()) return out;
  for (size_t i = 0; i < b.size(); ++i) out[i % out.size()] += b[i];
  return out;
}

void MixInto(Buffer& into, const Buffer& b, float atSeconds) {
  size_t at = Count(atSeconds);
  if (into.size() < at + b.size()) into.resize(at + b.size(), 0.0f);
  for (size_t i = 0; i < b.size(); ++i) into[at + i] += b[i];
}

PcmSound ToPcm(const Buffer& b, float peak) {
  float max = 0;
  for (float v : b) max = std::max(max, std::fabs(v));
  // Silence keeps a scale of 0; a loudest sample of 0.5 with peak 0.9 gives 1.8, so it lands at
  // 29490.
  float scale = max > 0 ? peak / max : 0.0f;
  PcmSound pcm;
  pcm.sampleRate = kRate;
  pcm.channels = 1;
  pcm.samples.reserve(b.size());
  for (float v : b)
    pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v * scale, -1.0f, 1.0f) * 32767)));
  return pcm;
}

}  // namespace mm::synth
