/*
 * Runs timed network jobs on one worker thread and hands their reports to receivers on the main
 * thread. Post files a job under its due time, request and step; the worker takes the lowest key
 * once now_ reaches it, runs it unlocked and puts its reports in ready_. A frame start moves now_
 * forward, waits until nothing due is left, then sorts and delivers the batch.
 */
#include "platform/ads/ad_dispatch.h"

#include <algorithm>

#include "platform/ads/ad_backend.h"
#include "platform/engine/engine.h"

namespace mm {

void AdWork::Report(int event, std::string detail) { reports_.push_back({event, std::move(detail)}); }

void AdWork::After(double delay, AdDispatch::Work next) { next_.emplace_back(delay > 0 ? delay : 0, std::move(next)); }

AdDispatch& AdDispatch::Get() {
  static AdDispatch dispatch;
  return dispatch;
}

// worker_ is the last member declared, so the mutex, the conditions and the maps exist before
// WorkerLoop touches them.
AdDispatch::AdDispatch() : worker_([this] { WorkerLoop(); }) { Engine::Get().AddSystem(this, SystemPhase::NetworkHandOver); }

AdDispatch::~AdDispatch() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void AdDispatch::Schedule(double due, std::uint64_t request, Work work) {
  Chain& chain = chains_[request];
  ++chain.jobs;
  jobs_.emplace(Key{due, request, chain.steps++}, std::move(work));
}

void AdDispatch::Post(double delay, Work work, Receiver receiver) {
  {
    std::lock_guard lock(mutex_);
    std::uint64_t request = nextRequest_++;
    receivers_[request] = std::move(receiver);
    Schedule(now_ + (delay > 0 ? delay : 0), request, std::move(work));
  }
  wake_.notify_all();
}

void AdDispatch::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || (!jobs_.empty() && std::get<0>(jobs_.begin()->first) <= now_); });
    if (stop_) return;
    auto node = jobs_.extract(jobs_.begin());
    const Key key = node.key();
    busy_ = true;
    lock.unlock();
    AdWork work;
    node.mapped()(work);
    // Frees the work and its captures while the lock is still released.
    node = {};
    lock.lock();
    busy_ = false;
    const auto [due, request, step] = key;
    for (std::uint32_t i = 0; i < work.reports_.size(); ++i) ready_.push_back({key, i, std::move(work.reports_[i])});
    // The delay counts from the step's due time, not from now_. A step due at 3.0 that asks for
    // 0.5 more is filed at 3.5, so a frame that jumped to 4.0 still runs both before it delivers.
    for (auto& [delay, next] : work.next_) Schedule(due + delay, request, std::move(next));
    // Its steps are done in key order, so this one is the request's last: its end follows all its reports.
    auto chain = chains_.find(request);
    // Must come after the follow-ups are scheduled, since Schedule raises this count; otherwise a
    // request with steps left would end here.
    if (--chain->second.jobs == 0) {
      chains_.erase(chain);
      ready_.push_back({key, kEnd, {}});
    }
    idle_.notify_all();
  }
}

void AdDispatch::AdvanceTo(double now) {
  std::unique_lock lock(mutex_);
  now_ = now;
  wake_.notify_all();
  idle_.wait(lock, [&] { return !busy_ && (jobs_.empty() || std::get<0>(jobs_.begin()->first) > now_); });
}

void AdDispatch::OnFrameStart() {
  AdvanceTo(Engine::Get().clock().unscaledNow);
  std::vector<Ready> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(ready_);
  }
  // kEnd is the largest index, so a request's end sorts behind the reports of its last step.
  std::sort(batch.begin(), batch.end(),
            [](const Ready& a, const Ready& b) { return std::tie(a.key, a.index) < std::tie(b.key, b.index); });
  // A receiver may post more work; that is delivered at a later frame start.
  for (Ready& ready : batch) {
    auto receiver = receivers_.find(std::get<1>(ready.key));
    if (receiver == receivers_.end()) continue;
    if (ready.index == kEnd)
      receivers_.erase(receiver);
    else if (receiver->second)
      receiver->second(ready.report);
  }
  AdBackend::DeliverQueuedReports();
}

void AdDispatch::OnReset() {
  std::map<std::uint64_t, Receiver> dropped;
  {
    std::unique_lock lock(mutex_);
    // A job in progress finishes first; otherwise it would add reports and look up its chain after
    // both were cleared.
    idle_.wait(lock, [&] { return !busy_; });
    jobs_.clear();
    chains_.clear();
    ready_.clear();
    now_ = 0;
    dropped.swap(receivers_);
  }
  // What the receivers held goes away outside the lock, on this thread.
  AdBackend::DropQueuedReports();
}

}  // namespace mm
