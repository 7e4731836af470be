#include <gtest/gtest.h>

#include "tests/platform/engine/probe.h"

namespace mm {
namespace {

using BackgroundLoadTest = testing::EngineDataTest;

// Frames without work take microseconds, far less than reading a scene file: without the wait the
// frame on which a load lands would depend on the disk.
TEST_F(BackgroundLoadTest, WhenLoadsWaitEachLandsOnTheFrameAfterItWasAskedFor) {
  engine().SetBackgroundLoadsWait(true);
  for (int i = 0; i < 20; ++i) {
    const char* name = i % 2 ? "Second" : "First";
    auto op = engine().LoadSceneAsync(name);
    Frames(1);
    ASSERT_TRUE(op->done) << "load " << i;
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(engine().ActiveScene().name(), name);
  }
}

}  // namespace
}  // namespace mm
