#pragma once
// Small building blocks for synthesised effects: each writes into a float buffer at a sample rate.
#include <cstdint>
#include <vector>

#include "platform/audio/wav.h"

namespace mm::synth {

constexpr int kRate = 22050;

using Buffer = std::vector<float>;

Buffer Silence(float seconds);
// White noise from a fixed seed, so a clip is the same on every run.
Buffer Noise(float seconds, uint32_t seed);
// A sine gliding from `fromHz` to `toHz`.
Buffer Sweep(float seconds, float fromHz, float toHz);
// A growl: a low carrier whose frequency wobbles with a slower modulator, roughened by noise.
Buffer Growl(float seconds, float baseHz, float wobbleHz, float roughness, uint32_t seed);

// Shaping, in place.
void Decay(Buffer& b, float attackSeconds, float halfLifeSeconds);
void LowPass(Buffer& b, float cutoffHz);
void HighPass(Buffer& b, float cutoffHz);
void Gain(Buffer& b, float gain);
// Swells in and fades out over the whole buffer.
void Swell(Buffer& b);

// `b` added into `into` starting at `atSeconds`, growing `into` as needed.
void MixInto(Buffer& into, const Buffer& b, float atSeconds);

// Peak-normalised to `peak` (0..1) and quantised.
PcmSound ToPcm(const Buffer& b, float peak = 0.9f);

}  // namespace mm::synth
