#pragma once
// The ad networks' worker thread and the hand-over of their callbacks to the game.
//
// A network's work (waiting for a fill, deciding its outcome) runs on one worker thread; what it
// produces is queued and handed to the game on the main thread at the start of a frame, never inside a
// game call. Network time is the engine's real (unscaled) time: a paused game still receives its ads.
// The frame start waits until the worker has finished everything due by then, so a run with the same
// script delivers the same callbacks on the same frames.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/engine_system.h"

namespace mm {

class AdDispatch : public EngineSystem {
 public:
  using Callback = std::function<void()>;
  // Work for the worker thread; it returns the callback to deliver on the main thread (or none).
  using Job = std::function<Callback()>;

  static AdDispatch& Get();
  ~AdDispatch() override;

  // Main thread: runs `job` on the worker once `delay` seconds of network time have passed.
  void Post(double delay, Job job);
  // Main thread: delivers `callback` at the next frame start.
  void Later(Callback callback);
  // Callbacks waiting for the next frame start and jobs still waiting on the worker.
  int Pending();

  void OnFrameStart() override;
  void OnReset() override;

 private:
  AdDispatch();
  void WorkerLoop();
  void AdvanceTo(double now);

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::multimap<std::pair<double, unsigned long long>, Job> jobs_;
  std::vector<Callback> ready_;
  double now_ = 0;
  unsigned long long nextSeq_ = 0;
  bool busy_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace mm
