#include "platform/ads/ad_dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ads/ad_stand_in.h"
#include "platform/ads/admob.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class AdDispatchTest : public testing::EngineTest {
 protected:
  const std::thread::id mainThread = std::this_thread::get_id();
};

// The networks' work runs on the worker while the main thread runs frames and posts more; the reports
// reach the main thread at frame starts in the order they were due, ties in the order they were posted.
TEST_F(AdDispatchTest, WorkerReportsReachTheMainThreadAtFrameStartsInDueOrder) {
  std::atomic<int> onWorker{0};
  std::vector<int> delivered;  // touched by the main thread only
  bool wrongThread = false;
  constexpr int kRequests = 200;
  for (int i = 0; i < kRequests; ++i) {
    // Two steps: the request is taken at once, the answer comes after its delay.
    double delay = (i % 10) * 0.05;
    AdDispatch::Get().Post(
        0,
        [&onWorker, i, delay, main = mainThread](AdWork& network) {
          if (std::this_thread::get_id() != main) ++onWorker;
          network.After(delay, [i](AdWork& network) { network.Report(i); });
        },
        [&](const AdReport& report) {
          wrongThread = wrongThread || std::this_thread::get_id() != mainThread;
          delivered.push_back(report.event);
        });
    if (i % 20 == 19) Frames(1, 1.0f / 60);
  }
  Frames(60, 1.0f / 60);
  EXPECT_EQ(onWorker.load(), kRequests);
  EXPECT_FALSE(wrongThread);
  ASSERT_EQ(delivered.size(), static_cast<size_t>(kRequests));
  // Request i was posted in frame i / 20 and is due (i % 10) * 0.05 s after that frame's start.
  auto due = [](int i) { return (i / 20) * (1.0 / 60) + (i % 10) * 0.05; };
  for (size_t k = 1; k < delivered.size(); ++k) {
    int a = delivered[k - 1], b = delivered[k];
    ASSERT_TRUE(due(a) < due(b) - 1e-9 || (std::abs(due(a) - due(b)) < 1e-9 && a < b)) << a << " before " << b;
  }
  EXPECT_EQ(AdDispatch::Get().Pending(), 0);
}

TEST_F(AdDispatchTest, AReportArrivesOnTheFirstFrameAfterItsDelay) {
  int frameDelivered = -1;
  AdDispatch::Get().Post(0.49, [](AdWork& network) { network.Report(0); },
                         [&](const AdReport&) { frameDelivered = Time::FrameCount(); });
  Frames(29, 1.0f / 60);  // 0.483 s
  EXPECT_EQ(frameDelivered, -1);
  Frames(2, 1.0f / 60);
  EXPECT_EQ(frameDelivered, 30) << "the first frame whose start passes 0.49 s";
}

// Network time is real time: a paused game still receives its ads.
TEST_F(AdDispatchTest, NetworkTimeRunsWhileTheGameIsPaused) {
  bool delivered = false;
  Time::SetScale(0);
  AdDispatch::Get().Post(0.2, [](AdWork& network) { network.Report(0); }, [&](const AdReport&) { delivered = true; });
  Seconds(0.3f);
  EXPECT_TRUE(delivered);
}

TEST_F(AdDispatchTest, AResetDropsWorkNotYetDelivered) {
  bool delivered = false;
  AdDispatch::Get().Post(0.1, [](AdWork& network) { network.Report(0); }, [&](const AdReport&) { delivered = true; });
  ResetProcessState();
  Seconds(0.5f);
  EXPECT_FALSE(delivered);
  EXPECT_EQ(AdDispatch::Get().Pending(), 0);
}

// Records the thread that destroys it.
struct Probe {
  std::thread::id* destroyedOn;
  ~Probe() { *destroyedOn = std::this_thread::get_id(); }
};

// The receiver, and whatever it keeps alive, is let go on the main thread once the request's last step
// has been delivered, never on the worker.
TEST_F(AdDispatchTest, AReceiverIsReleasedOnTheMainThreadAfterItsRequestsLastReport) {
  std::thread::id destroyedOn;
  std::vector<std::string> heard;
  auto probe = std::make_shared<Probe>(Probe{&destroyedOn});
  AdDispatch::Get().Post(
      0,
      [](AdWork& network) {
        network.Report(1, "taken");
        network.After(0.3, [](AdWork& network) { network.Report(2, "answered"); });
      },
      [&heard, probe](const AdReport& report) { heard.push_back(report.detail); });
  probe.reset();
  Seconds(0.2f);
  EXPECT_EQ(heard, std::vector<std::string>{"taken"});
  EXPECT_EQ(AdDispatch::Get().Pending(), 1) << "the request still has a step to go";
  Seconds(0.2f);
  EXPECT_EQ(heard, (std::vector<std::string>{"taken", "answered"}));
  EXPECT_EQ(AdDispatch::Get().Pending(), 0);
  EXPECT_EQ(destroyedOn, mainThread);
}

// An AdMob interstitial whose destruction is recorded.
class ProbedInterstitial : public admob::InterstitialAd {
 public:
  ProbedInterstitial(std::string unit, std::thread::id* destroyedOn)
      : admob::InterstitialAd(std::move(unit)), destroyedOn_(destroyedOn) {}
  ~ProbedInterstitial() override { *destroyedOn_ = std::this_thread::get_id(); }

 private:
  std::thread::id* destroyedOn_;
};

// The stand-in networks' callbacks arrive from their worker while frames run: loads that fill and fail,
// ad objects released while their answer is on the worker, and a shown ad released by its owner at once.
TEST_F(AdDispatchTest, StandInNetworkCallbacksArriveOnTheMainThreadWhileFramesRun) {
  constexpr int kAds = 40;
  int answered = 0;
  bool wrongThread = false;
  std::vector<std::shared_ptr<admob::InterstitialAd>> kept;
  for (int i = 0; i < kAds; ++i) {
    AdFill::Set(AdNetwork::Admob, AdFormat::Interstitial, {i % 3 != 0, 0.05 * (i % 7), "No fill"});
    auto ad = std::make_shared<admob::InterstitialAd>("unit-" + std::to_string(i));
    auto heard = [&] {
      wrongThread = wrongThread || std::this_thread::get_id() != mainThread;
      ++answered;
    };
    ad->OnAdLoaded += heard;
    ad->OnAdFailedToLoad += [heard](const std::string&) { heard(); };
    ad->LoadAd({});
    if (i % 4 != 3) kept.push_back(ad);
    ad.reset();  // the others are released while loading
    Frames(1, 1.0f / 60);
  }
  Seconds(0.5f);
  EXPECT_EQ(answered, static_cast<int>(kept.size()));
  EXPECT_FALSE(wrongThread);

  std::thread::id destroyedOn;
  AdFill::Set(AdNetwork::Admob, AdFormat::Interstitial, {true, 0.1, ""});
  auto shown = std::make_shared<ProbedInterstitial>("shown", &destroyedOn);
  int closed = 0;
  shown->OnAdClosed += [&] { ++closed; };
  shown->LoadAd({});
  Seconds(0.2f);
  ASSERT_TRUE(shown->IsLoaded());
  shown->Show();
  shown.reset();
  Seconds(AdStandIn::kCloseDelay + 0.1f);
  FindComponent<AdStandIn>()->Close();
  Frames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(destroyedOn, mainThread) << "the last reference is the hand-over's";
  EXPECT_EQ(AdDispatch::Get().Pending(), 0);
}

}  // namespace
}  // namespace mm
