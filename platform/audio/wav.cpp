/*
 * Converts between WAV bytes and 16-bit samples. Decoding walks the RIFF chunks in order, needs
 * the format chunk before the samples and returns at the first data chunk. Sizes named in the file
 * are checked against the bytes really present before samples are read. Encoding writes the plain
 * layout with a 44 byte header. The file functions wrap these two and put the path into the error
 * text.
 */
#include "platform/audio/wav.h"

#include <fstream>
#include <iterator>

namespace mm {

namespace {

// Reads little-endian fields from a borrowed byte vector, which must outlive it. The position
// never passes the end, so Left cannot wrap below zero.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
  size_t Left() const { return b_.size() - pos_; }
  void Need(size_t n, const char* what) const {
    if (Left() < n) throw WavError(std::string("truncated ") + what);
  }
  uint32_t U32() {
    Need(4, "header");
    // The top byte is widened to unsigned first, as shifting a value of 128 or more by 24 would
    // not fit a signed int.
    uint32_t v = b_[pos_] | b_[pos_ + 1] << 8 | b_[pos_ + 2] << 16 | static_cast<uint32_t>(b_[pos_ + 3]) << 24;
    pos_ += 4;
    return v;
  }
  uint16_t U16() {
    Need(2, "header");
    uint16_t v = static_cast<uint16_t>(b_[pos_] | b_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  std::string Tag() {
    Need(4, "header");
    std::string t(reinterpret_cast<const char*>(&b_[pos_]), 4);
    pos_ += 4;
    return t;
  }
  size_t Pos() const { return pos_; }
  // Stops at the end of the bytes, so an oversized unknown chunk ends the walk instead of
  // overrunning.
  void Skip(size_t n) { pos_ += n < Left() ? n : Left(); }

 private:
  const std::vector<uint8_t>& b_;
  size_t pos_ = 0;
};

// Written by mixers and editors for more than two channels or bits; same samples, longer header.
constexpr uint16_t kExtensible = 0xFFFE;

struct Format {
  int channels = 0, rate = 0, bits = 0;
};

Format ReadFormat(Reader& r, uint32_t size) {
  if (size < 16) throw WavError("format chunk too short");
  uint16_t code = r.U16();
  Format f;
  f.channels = r.U16();
  f.rate = static_cast<int>(r.U32());
  r.U32();  // byte rate
  r.U16();  // block align
  f.bits = r.U16();
  uint32_t read = 16;
  // The longer header adds 2 + 2 + 4 + 2 bytes to the 16 already read, hence 26.
  if (code == kExtensible && size >= 26) {
    r.U16();         // extension size
    r.U16();         // valid bits
    r.U32();         // speaker mask
    code = r.U16();  // the sub-format's leading bytes carry the plain format code
    read = 26;
  }
  r.Skip(size - read);
  if (code != 1) throw WavError("not PCM (format code " + std::to_string(code) + ")");
  // Refusing 0 channels also lets DecodeWav use 0 to mean that no format chunk was seen.
  if (f.channels != 1 && f.channels != 2) throw WavError(std::to_string(f.channels) + " channels (1 or 2 allowed)");
  if (f.bits != 8 && f.bits != 16) throw WavError(std::to_string(f.bits) + " bits per sample (8 or 16 allowed)");
  if (f.rate <= 0 || f.rate > 192000) throw WavError("sample rate " + std::to_string(f.rate));
  return f;
}

// Does no bounds checks of its own: the caller must have made sure that `size` bytes follow `at`.
std::vector<int16_t> ReadSamples(const std::vector<uint8_t>& b, size_t at, uint32_t size, const Format& f) {
  std::vector<int16_t> out;
  if (f.bits == 8) {
    out.reserve(size);
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (uint32_t i = 0; i < size; ++i) out.push_back(static_cast<int16_t>((b[at + i] - 128) << 8));
  } else {
    out.resize(size / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(b[at + 2 * i] | b[at + 2 * i + 1] << 8);
  }
  return out;
}

void Put32(std::vector<uint8_t>& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& o, uint16_t v) {
  o.push_back(static_cast<uint8_t>(v));
  o.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& o, const char* t) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(t[i]));
}

}  // namespace

PcmSound DecodeWav(const std::vector<uint8_t>& bytes) {
  Reader r(bytes);
  // The size test comes first, so a tiny file is reported as not RIFF rather than as truncated.
  if (bytes.size() < 12 || r.Tag() != "RIFF") throw WavError("not a RIFF file");
  r.U32();
  if (r.Tag() != "WAVE") throw WavError("not a WAVE file");
  Format f;
  while (r.Left() >= 8) {
    std::string tag = r.Tag();
    uint32_t size = r.U32();
    if (tag == "fmt ") {
      r.Need(size, "format chunk");
      f = ReadFormat(r, size);
    } else if (tag == "data") {
      if (f.channels == 0) throw WavError("data before the format chunk");
      r.Need(size, "sample data");
      PcmSound s;
      s.sampleRate = f.rate;
      s.channels = f.channels;
      s.samples = ReadSamples(bytes, r.Pos(), size, f);
      // Drops an incomplete last frame: 5 stereo samples make 2 frames, so 4 are kept.
      s.samples.resize(static_cast<size_t>(s.Frames()) * s.channels);
      return s;
    } else {
      // RIFF pads chunks to an even size, so one of 5 bytes takes up 6.
      r.Skip(size + (size & 1));
    }
  }
  throw WavError("no sample data");
}

std::vector<uint8_t> EncodeWav(const PcmSound& s) {
  auto dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
  std::vector<uint8_t> o;
  o.reserve(44 + dataBytes);
  PutTag(o, "RIFF");
  // The RIFF size leaves out its own 8 bytes: 100 samples make 200 data bytes, a size of 236 and a
  // file of 244.
  Put32(o, 36 + dataBytes);
  PutTag(o, "WAVE");
  PutTag(o, "fmt ");
  Put32(o, 16);
  Put16(o, 1);
  Put16(o, static_cast<uint16_t>(s.channels));
  Put32(o, static_cast<uint32_t>(s.sampleRate));
  Put32(o, static_cast<uint32_t>(s.sampleRate * s.channels * 2));
  Put16(o, static_cast<uint16_t>(s.channels * 2));
  Put16(o, 16);
  PutTag(o, "data");
  Put32(o, dataBytes);
  for (int16_t v : s.samples) Put16(o, static_cast<uint16_t>(v));
  return o;
}

PcmSound ReadWavFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw WavError(path.string() + ": cannot open");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    return DecodeWav(bytes);
  } catch (const WavError& e) {
    throw WavError(path.string() + ": " + e.what());
  }
}

void WriteWavFile(const std::filesystem::path& path, const PcmSound& sound) {
  auto bytes = EncodeWav(sound);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw WavError(path.string() + ": cannot write");
}

}  // namespace mm
