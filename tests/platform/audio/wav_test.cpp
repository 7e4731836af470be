/*
 * Checks the WAV reader against files made by the writer and then altered byte by byte. Sample()
 * provides the sound, EncodeWav turns it into a plain file, and the offsets below say which byte
 * to patch; Range and Join cut that file into chunks and put them together in another order or
 * with extra ones between. Each result goes to DecodeWav, which must return the expected samples
 * or throw a WavError.
 */
#include "platform/audio/wav.h"

#include <gtest/gtest.h>

namespace mm {
namespace {

PcmSound Sample() {
  PcmSound s;
  s.sampleRate = 8000;
  s.channels = 2;
  // Six values in two channels make three frames, or 12 bytes of data. They include both ends of
  // the 16-bit range.
  s.samples = {0, -1, 32767, -32768, 1234, -4321};
  return s;
}

// Byte offsets in a plain encoded file: RIFF header 0..11, fmt chunk 12..35, data chunk from 36.
constexpr size_t kFormatCode = 20, kChannels = 22, kRate = 24, kBits = 34, kDataSize = 40, kData = 44;

using Bytes = std::vector<uint8_t>;

// The range excludes the byte at `to`, so neighbouring ranges join without overlap.
Bytes Range(const Bytes& b, size_t from, size_t to) { return Bytes(b.begin() + from, b.begin() + to); }
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(Wav, EncodedSoundDecodesToTheSameSamples) {
  PcmSound back = DecodeWav(EncodeWav(Sample()));
  EXPECT_EQ(back.sampleRate, 8000);
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.samples, Sample().samples);
  EXPECT_EQ(back.Frames(), 3);
}

TEST(Wav, EightBitSamplesWidenAroundTheMiddle) {
  Bytes b = EncodeWav(Sample());
  b[kChannels] = 1;
  b[kBits] = 8;
  b[kDataSize] = 4;
  b[kData] = 0;
  b[kData + 1] = 128;
  b[kData + 2] = 255;
  b[kData + 3] = 64;
  // Eight-bit samples are unsigned with their middle at 128, so each becomes (v - 128) * 256: 255
  // gives 127 * 256 = 32512 and 64 gives -16384.
  EXPECT_EQ(DecodeWav(b).samples, (std::vector<int16_t>{-32768, 0, 32512, -16384}));
}

TEST(Wav, ExtensibleHeadersOfPcmAreRead) {
  Bytes good = EncodeWav(Sample());
  Bytes format = Range(good, 12, 36);
  // The chunk grows from 16 to 40 bytes, which matches the 24 bytes of extension joined after it.
  format[4] = 40;    // chunk size
  format[8] = 0xFE;  // extensible
  format[9] = 0xFF;
  Bytes extension = {22, 0, 16, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  Bytes b = Join({Range(good, 0, 12), format, extension, Range(good, 36, good.size())});
  EXPECT_EQ(DecodeWav(b).samples, Sample().samples);
  // The index skips the 12-byte RIFF header, the 8-byte chunk header, the 16 plain format bytes
  // and the first 8 bytes of the extension.
  b[12 + 8 + 16 + 8] = 3;  // sub-format: floating point
  EXPECT_THROW(DecodeWav(b), WavError);
}

TEST(Wav, UnknownChunksAreSkippedWithTheirPadding) {
  Bytes good = EncodeWav(Sample());
  // The size says 3 but a fourth byte follows, since chunks are padded to an even length. A reader
  // that missed it would look for the next chunk one byte early.
  Bytes odd = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  Bytes b = Join({Range(good, 0, 12), odd, Range(good, 12, good.size())});
  EXPECT_EQ(DecodeWav(b).samples, Sample().samples);
}

TEST(Wav, BrokenFilesSayWhatIsWrong) {
  Bytes good = EncodeWav(Sample());
  auto with = [&](size_t at, uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  struct Case {
    Bytes bytes;
    std::string message;
  };
  std::vector<Case> cases = {
      {{}, "not a RIFF file"},
      {with(8, 'X'), "not a WAVE file"},
      {with(kFormatCode, 3), "not PCM (format code 3)"},
      {with(kChannels, 3), "3 channels (1 or 2 allowed)"},
      {with(kBits, 24), "24 bits per sample (8 or 16 allowed)"},
      {[&] {
         // 8000 is 0x1F40, so its two low bytes must both be cleared to make the rate 0.
         Bytes b = with(kRate, 0);
         b[kRate + 1] = 0;
         return b;
       }(),
       "sample rate 0"},
      {Range(good, 0, 36), "no sample data"},
      {Range(good, 0, 50), "truncated sample data"},
      {Join({Range(good, 0, 12), Range(good, 36, good.size()), Range(good, 12, 36)}), "data before the format chunk"},
  };
  for (const auto& c : cases) {
    try {
      DecodeWav(c.bytes);
      ADD_FAILURE() << "accepted a file that should fail with: " << c.message;
    } catch (const WavError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace mm
