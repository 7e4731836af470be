/*
 * Opens a fresh window for each drawing test and turns pictures into a pass or a failure.
 * ExpectLooksLike loads the stored picture, has Compare reduce the two to a mean and a share of
 * differing pixels, and saves the drawn one when those exceed the tolerance.
 */
#include "tests/platform/desktop/gl_test_support.h"

#include <cmath>
#include <cstdlib>
#include <stb_image.h>

#include "tests/testing/scratch_dir.h"

namespace mm::testing {

void GlTest::SetUp() {
  std::string error;
  window_ = Window::Open({.width = kWidth, .height = kHeight, .title = "test"}, error);
  ASSERT_TRUE(window_) << error;
  // The tests read back kWidth by kHeight pixels, so a window of another size must stop them here.
  ASSERT_EQ(window_->width(), kWidth);
}

Rgb PixelAt(const RgbImage& image, int x, int y) {
  // Rows run from the top with 3 bytes a pixel: (320, 180) at width 640 starts at byte 346560. x
  // and y must lie inside the image.
  const std::uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 3;
  return {p[0], p[1], p[2]};
}

ImageDifference Compare(const RgbImage& a, const RgbImage& b) {
  // The worst possible result, which also keeps the loop from reading past the smaller picture.
  if (a.width != b.width || a.height != b.height) return {255, 1};
  double sum = 0;
  size_t differing = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 3) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      int d = std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
      sum += d;
      worst = std::max(worst, d);
    }
    // Judged by the worst channel: 49 off in one counts, 48 off in all three does not.
    if (worst > 48) ++differing;
  }
  double pixels = static_cast<double>(a.pixels.size() / 3);
  return {sum / (pixels * 3), static_cast<double>(differing) / pixels};
}

static std::string ReferencePath(const std::string& name) {
  return std::string(MARKSMAN_TEST_DATA_DIR) + "/desktop/" + name + ".png";
}

RgbImage LoadPng(const std::filesystem::path& path, int& w, int& h) {
  int channels = 0;
  // The 3 asks for RGB whatever the file holds.
  stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 3);
  if (!data) return {};
  RgbImage image{w, h, std::vector<std::uint8_t>(data, data + static_cast<size_t>(w) * h * 3)};
  stbi_image_free(data);
  return image;
}

RgbImage LoadReference(const std::string& name) {
  int w = 0, h = 0;
  return LoadPng(ReferencePath(name), w, h);
}

void ExpectLooksLike(const RgbImage& image, const std::string& name) {
  const char* update = std::getenv("MARKSMAN_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    std::string error;
    ASSERT_TRUE(WritePng(image, ReferencePath(name), error)) << error;
    return;
  }
  RgbImage reference = LoadReference(name);
  ASSERT_GT(reference.width, 0) << "no reference picture " << ReferencePath(name);
  ImageDifference d = Compare(image, reference);
  // Drivers round differently; a changed scene moves far more than this.
  if (d.meanAbsolute < 2.0 && d.differingShare < 0.01) return;
  std::string actual = (mm::testing::ScratchDir() / (name + "_actual.png")).string(), error;
  WritePng(image, actual, error);
  ADD_FAILURE() << name << " differs from its picture: mean " << d.meanAbsolute << ", share of pixels off "
                << d.differingShare << "; the drawn picture is in " << actual;
}

}  // namespace mm::testing
