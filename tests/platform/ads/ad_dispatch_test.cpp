#include "platform/ads/ad_dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class AdDispatchTest : public testing::EngineTest {};

// The network's work runs on the worker thread; its callbacks run on the main thread at a frame start,
// in the order their work was due, while the main thread keeps running frames.
TEST_F(AdDispatchTest, WorkerResultsReachTheMainThreadAtFrameStarts) {
  const auto mainThread = std::this_thread::get_id();
  std::atomic<int> onWorker{0};
  std::vector<int> delivered;  // touched by the main thread only
  bool wrongThread = false;
  constexpr int kJobs = 200;
  for (int i = 0; i < kJobs; ++i) {
    double delay = (i % 10) * 0.05;
    AdDispatch::Get().Post(delay, [&, i, mainThread] {
      if (std::this_thread::get_id() != mainThread) ++onWorker;
      return [&, i, mainThread] {
        if (std::this_thread::get_id() != mainThread) wrongThread = true;
        delivered.push_back(i);
      };
    });
  }
  EXPECT_TRUE(delivered.empty()) << "nothing is delivered inside the call that posted it";
  Frames(60);
  EXPECT_EQ(onWorker.load(), kJobs);
  EXPECT_FALSE(wrongThread);
  ASSERT_EQ(delivered.size(), static_cast<size_t>(kJobs));
  for (size_t k = 1; k < delivered.size(); ++k) {
    int a = delivered[k - 1], b = delivered[k];
    ASSERT_TRUE(a % 10 < b % 10 || (a % 10 == b % 10 && a < b)) << a << " before " << b;
  }
  EXPECT_EQ(AdDispatch::Get().Pending(), 0);
}

TEST_F(AdDispatchTest, ACallbackArrivesOnTheFirstFrameAfterItsDelay) {
  int frameDelivered = -1;
  AdDispatch::Get().Post(0.49, [&] { return [&] { frameDelivered = Time::FrameCount(); }; });
  Frames(29, 1.0f / 60);  // 0.483 s
  EXPECT_EQ(frameDelivered, -1);
  Frames(2, 1.0f / 60);
  EXPECT_EQ(frameDelivered, 30) << "the first frame whose start passes 0.49 s";
}

// Network time is real time: a paused game still receives its ads.
TEST_F(AdDispatchTest, NetworkTimeRunsWhileTheGameIsPaused) {
  bool delivered = false;
  Time::SetScale(0);
  AdDispatch::Get().Post(0.2, [&] { return [&] { delivered = true; }; });
  Seconds(0.3f);
  EXPECT_TRUE(delivered);
}

TEST_F(AdDispatchTest, AResetDropsWorkNotYetDelivered) {
  bool delivered = false;
  AdDispatch::Get().Post(0.1, [&] { return [&] { delivered = true; }; });
  ResetProcessState();
  Seconds(0.5f);
  EXPECT_FALSE(delivered);
  EXPECT_EQ(AdDispatch::Get().Pending(), 0);
}

}  // namespace
}  // namespace mm
