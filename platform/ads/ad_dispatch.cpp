#include "platform/ads/ad_dispatch.h"

#include "platform/engine/engine.h"

namespace mm {

AdDispatch& AdDispatch::Get() {
  static AdDispatch dispatch;
  return dispatch;
}

AdDispatch::AdDispatch() : worker_([this] { WorkerLoop(); }) { Engine::Get().AddSystem(this); }

AdDispatch::~AdDispatch() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void AdDispatch::Post(double delay, Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.emplace(std::pair{now_ + (delay > 0 ? delay : 0), nextSeq_++}, std::move(job));
  }
  wake_.notify_all();
}

void AdDispatch::Later(Callback callback) {
  std::lock_guard lock(mutex_);
  ready_.push_back(std::move(callback));
}

int AdDispatch::Pending() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(jobs_.size() + ready_.size());
}

void AdDispatch::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || (!jobs_.empty() && jobs_.begin()->first.first <= now_); });
    if (stop_) return;
    auto node = jobs_.extract(jobs_.begin());
    busy_ = true;
    lock.unlock();
    Callback done = node.mapped()();
    lock.lock();
    busy_ = false;
    if (done) ready_.push_back(std::move(done));
    idle_.notify_all();
  }
}

void AdDispatch::AdvanceTo(double now) {
  std::unique_lock lock(mutex_);
  now_ = now;
  wake_.notify_all();
  idle_.wait(lock, [&] { return !busy_ && (jobs_.empty() || jobs_.begin()->first.first > now_); });
}

void AdDispatch::OnFrameStart() {
  AdvanceTo(Engine::Get().clock().unscaledNow);
  std::vector<Callback> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(ready_);
  }
  // A callback may post more work; that waits for a later frame.
  for (auto& callback : batch) callback();
}

void AdDispatch::OnReset() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return !busy_; });
  jobs_.clear();
  ready_.clear();
  now_ = 0;
}

}  // namespace mm
