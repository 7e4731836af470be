#pragma once
// A window with a GL context for drawing tests, and pictures compared by tolerance.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/screenshot.h"
#include "platform/desktop/window.h"

namespace mm::testing {

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;
  void SetUp() override;
  std::unique_ptr<Window> window_;
};

// Colour of one pixel, (0, 0) at the top left.
struct Rgb {
  int r, g, b;
};
Rgb PixelAt(const RgbImage& image, int x, int y);

struct ImageDifference {
  double meanAbsolute = 0;     // per channel, 0..255
  double differingShare = 0;   // share of pixels with a channel off by more than 48
};
ImageDifference Compare(const RgbImage& a, const RgbImage& b);

// A PNG file; empty when it cannot be read.
RgbImage LoadPng(const std::filesystem::path& path, int& width, int& height);
// A stored picture under tests/data/desktop/; empty when missing.
RgbImage LoadReference(const std::string& name);
// Compares with a stored picture. With MARKSMAN_UPDATE_REFERENCES=1 in the environment it stores the
// picture instead (then look at it before committing it).
void ExpectLooksLike(const RgbImage& image, const std::string& name);

}  // namespace mm::testing
