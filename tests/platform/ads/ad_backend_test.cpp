// An ad backend of the kind a phone's SDK adapter is: it answers on threads of its own through the thread-safe
// entry. Set as the factory, it fills the networks' wrappers in place of the simulated network.
#include "platform/ads/ad_backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ads/ad_factory.h"
#include "platform/ads/admob.h"
#include "platform/core/log.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// Each call is answered from a new thread, as an SDK's callbacks are; `join` waits for all answers to be queued.
class ThreadedAd : public AdBackend {
 public:
  // The name is kept only so that `unit` can hand it back; nothing else in this class depends on
  // it.
  explicit ThreadedAd(std::string unit) : unit_(std::move(unit)) {}
  // The answering threads use `this`, and destroying a std::thread that has not been joined ends
  // the process, so they must all finish before the members go.
  ~ThreadedAd() override { Join(); }
  void SetListener(Listener listener) override { listener_ = std::move(listener); }
  void Detach() override { listener_ = nullptr; }
  // Only starts the answer: `loaded_` is set in `Receive`, so `IsLoaded` stays false until the
  // frame that delivers the report.
  void Load(nlohmann::json) override { Answer({Event::Loaded}); }
  bool IsLoaded() const override { return loaded_; }
  bool IsLoading() const override { return false; }
  bool Show(BannerEdge, std::shared_ptr<const void>) override {
    // A load is good for one show: the flag is cleared before the events go out, so a second
    // `Show` is refused until another `Loaded` is received.
    if (!loaded_) return false;
    loaded_ = false;
    Answer({Event::Opened, Event::Impression, Event::Closed});
    return true;
  }
  void Hide() override {}
  void Dispose() override { disposed_ = true; }
  bool IsDisposed() const override { return disposed_; }
  void SetPosition(std::string) override {}
  const std::string& unit() const override { return unit_; }
  // Waits until the reports are queued, not until they are delivered, which takes a frame.
  // Clearing the list lets it be called again after each request.
  void Join() {
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }
  std::vector<std::thread::id> receivedOn;

 protected:
  // Runs on the main thread, so the plain members need no lock. `loaded_` is set before the
  // listener hears of it, so a handler that asks `IsLoaded` gets true. A disposed or detached ad
  // still notes the thread but passes nothing on.
  void Receive(Event event, const std::string& detail) override {
    receivedOn.push_back(std::this_thread::get_id());
    if (event == Event::Loaded) loaded_ = true;
    if (listener_ && !disposed_) listener_(event, detail);
  }

 private:
  // One thread sends the whole list, which keeps its events in order; separate calls have no order
  // between them unless `Join` comes in between.
  void Answer(std::vector<Event> events) {
    threads_.emplace_back([this, events] {
      for (Event e : events) ReportFromAnyThread(e, "from the SDK's thread");
    });
  }
  std::string unit_;
  Listener listener_;
  bool loaded_ = false;
  bool disposed_ = false;
  std::vector<std::thread> threads_;
};

class AdBackendTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AdFactory::Set([this](AdNetwork, AdFormat, std::string unit) {
      auto ad = std::make_shared<ThreadedAd>(std::move(unit));
      // Held weakly, so that the wrapper's reference decides how long the ad lives and a test can
      // see it expire.
      made.push_back(ad);
      return ad;
    });
  }
  void TearDown() override {
    // The factory's lambda captures this fixture, so it has to go before the fixture does.
    AdFactory::Set(nullptr);
    EngineTest::TearDown();
  }
  std::vector<std::weak_ptr<ThreadedAd>> made;
};

TEST_F(AdBackendTest, AWrapperFilledByAnotherBackendHearsItsThreadsOnTheMainThreadAtAFrameStart) {
  auto interstitial = std::make_shared<admob::InterstitialAd>(admob::kTestInterstitialUnit);
  std::vector<std::string> heard;
  interstitial->OnAdLoaded += [&] { heard.push_back("loaded"); };
  interstitial->OnAdOpening += [&] { heard.push_back("opening"); };
  interstitial->OnAdClosed += [&] { heard.push_back("closed"); };
  ASSERT_EQ(made.size(), 1u);
  std::shared_ptr<ThreadedAd> ad = made[0].lock();
  interstitial->LoadAd({});
  // With the thread finished the report is certainly queued, so an empty `heard` shows that it is
  // held back and not merely late.
  ad->Join();
  EXPECT_TRUE(heard.empty()) << "nothing reaches the game between frames";
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(interstitial->IsLoaded());
  interstitial->Show();
  ad->Join();
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed"})) << "in the order they came";
  // Covers four reports, one from the load and three from the show; `Impression` is among them
  // although no handler above listens for it.
  for (std::thread::id on : ad->receivedOn) EXPECT_EQ(on, std::this_thread::get_id());
}

TEST_F(AdBackendTest, ReportsForAnAdObjectReleasedBeforeTheFrameAreDroppedWithALine) {
  auto interstitial = std::make_shared<admob::InterstitialAd>(admob::kTestInterstitialUnit);
  bool heard = false;
  interstitial->OnAdLoaded += [&] { heard = true; };
  interstitial->LoadAd({});
  // The locked pointer is a temporary and is gone at the end of the statement, so the reset below
  // can destroy the ad.
  made[0].lock()->Join();
  interstitial.reset();
  ASSERT_TRUE(made[0].expired());
  LogCapture log;
  Frames(1);
  EXPECT_FALSE(heard);
  EXPECT_EQ(log.Count("an ad report from another thread dropped"), 1);
}

// Many threads report at once while the main thread runs frames: every report arrives exactly once.
TEST_F(AdBackendTest, ReportsFromManyThreadsAtOnceEachArriveOnce) {
  std::shared_ptr<AdBackend> ad = AdFactory::Create(AdNetwork::Korvo, AdFormat::Rewarded, "many");
  int loaded = 0;
  // The plain int is enough although eight threads report, because the listener runs on the main
  // thread during `Frames`.
  ad->SetListener([&](AdBackend::Event e, const std::string&) { loaded += e == AdBackend::Event::Loaded; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&ad] {
      for (int i = 0; i < 100; ++i) ad->ReportFromAnyThread(AdBackend::Event::Loaded);
    });
  for (int f = 0; f < 5; ++f) Frames(1);
  for (std::thread& t : threads) t.join();
  // Delivers whatever was reported after the fifth frame; 8 threads with 100 reports each make the
  // 800.
  Frames(1);
  EXPECT_EQ(loaded, 800);
}

}  // namespace
}  // namespace mm
