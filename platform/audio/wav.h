#pragma once
// 16-bit PCM WAV files: reading with clear errors, and writing (for the sound generator).
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace mm {

struct WavError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Interleaved signed 16-bit samples.
struct PcmSound {
  int sampleRate = 22050;
  int channels = 1;
  std::vector<int16_t> samples;

  int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  float Seconds() const { return sampleRate > 0 ? static_cast<float>(Frames()) / sampleRate : 0.0f; }
};

// Accepts PCM with 8 or 16 bits per sample, one or two channels; throws WavError saying what is wrong.
PcmSound DecodeWav(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> EncodeWav(const PcmSound& sound);

PcmSound ReadWavFile(const std::filesystem::path& path);
void WriteWavFile(const std::filesystem::path& path, const PcmSound& sound);

}  // namespace mm
