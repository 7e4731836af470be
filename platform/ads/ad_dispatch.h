#pragma once
// The ad networks' worker thread and the hand-over of what they report to the game.
//
// A network's work (taking a request, deciding its fill, waiting, failing) runs on one worker thread, and
// the network reports to its listener there, as a real SDK does. The listener only queues the report: the
// hand-over brings it to the main thread at the start of a frame, never inside a game call, in the order
// of its due time. Network time is the engine's real (unscaled) time: a paused game still receives its ads.
// The frame start waits until the worker has finished everything due by then, so a run with the same
// script delivers the same reports on the same frames, in the same order.
//
// The worker sees plain data only. Whatever a report is delivered to (an ad object, the handlers of the
// game) is held by the hand-over on the main thread, so no destructor of the game's runs on the worker.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/engine/engine_system.h"

namespace mm {

// What a network says about one request: an event of that network and its text (an error, a result).
struct AdReport {
  int event = 0;
  std::string detail;
};

class AdWork;

class AdDispatch : public EngineSystem {
 public:
  // A network's work, run on the worker; it captures plain data only.
  using Work = std::function<void(AdWork& network)>;
  // Takes the reports of one request on the main thread; the hand-over holds it until the request's work
  // has ended and everything it reported has been delivered.
  using Receiver = std::function<void(const AdReport&)>;

  static AdDispatch& Get();
  ~AdDispatch() override;

  // Main thread: `work` runs on the worker once `delay` seconds of network time have passed.
  void Post(double delay, Work work, Receiver receiver);
  // Requests whose reports have not all been delivered yet.
  int Pending() const { return static_cast<int>(receivers_.size()); }

  void OnFrameStart() override;
  void OnReset() override;

 private:
  friend class AdWork;
  // Due time in network time, then the request it belongs to, then its step within that request: the
  // same order on every run, whatever the worker's timing.
  using Key = std::tuple<double, std::uint64_t, std::uint32_t>;
  struct Chain {
    int jobs = 0;
    std::uint32_t steps = 0;
  };
  struct Ready {
    Key key;
    std::uint32_t index;  // the report's place within its step; kEnd marks the request's end
    AdReport report;
  };
  static constexpr std::uint32_t kEnd = UINT32_MAX;

  AdDispatch();
  void WorkerLoop();
  void AdvanceTo(double now);
  // With the lock held: queues a job of request `request`.
  void Schedule(double due, std::uint64_t request, Work work);

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::multimap<Key, Work> jobs_;
  std::map<std::uint64_t, Chain> chains_;
  std::vector<Ready> ready_;
  double now_ = 0;
  std::uint64_t nextRequest_ = 0;
  bool busy_ = false;
  bool stop_ = false;
  // Main thread only.
  std::map<std::uint64_t, Receiver> receivers_;
  std::thread worker_;
};

// The worker's view of one step of a request: what the network reports, and its next step.
class AdWork {
 public:
  // The network's listener callback: the report waits in the hand-over for the next frame start.
  void Report(int event, std::string detail = {});
  // The network goes on with `next` after `delay` more seconds of network time.
  void After(double delay, AdDispatch::Work next);

 private:
  friend class AdDispatch;
  AdWork() = default;
  std::vector<AdReport> reports_;
  std::vector<std::pair<double, AdDispatch::Work>> next_;
};

}  // namespace mm
