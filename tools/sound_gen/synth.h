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

// Scales `b` by 1 - depth/2 + depth/2 * sin: `cycles` whole waves over its length, so a loop made of
// it waves on across its seam.
void Wave(Buffer& b, float cycles, float depth, float phase = 0);

// A clip `seconds` long that plays on from its last sample into its first: what `b` holds past that
// length is faded into its start over `crossfadeSeconds`, where the start fades in.
Buffer Loop(const Buffer& b, float seconds, float crossfadeSeconds);

// A clip `seconds` long in which what `b` holds past that length sounds again from the start, as
// notes ringing over the bar line do when a tune repeats.
Buffer Wrap(const Buffer& b, float seconds);

// `b` added into `into` starting at `atSeconds`, growing `into` as needed.
void MixInto(Buffer& into, const Buffer& b, float atSeconds);

// Peak-normalised to `peak` (0..1) and quantised.
PcmSound ToPcm(const Buffer& b, float peak = 0.9f);

}  // namespace mm::synth
