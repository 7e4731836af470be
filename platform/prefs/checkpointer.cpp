#include "platform/prefs/checkpointer.h"

#include <chrono>

namespace mm {

namespace {
// A checkpoint is busy when it meets a commit half-written; it tries again after this.
constexpr std::chrono::milliseconds kRetryDelay{10};
}  // namespace

Checkpointer::Checkpointer(sqlite::Db db) : db_(std::move(db)), thread_([this] { Run(); }) {}

Checkpointer::~Checkpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void Checkpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void Checkpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) return;
    requested_ = false;
    lock.unlock();
    // Passive: never makes the writer wait.
    int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
    if (rc == SQLITE_BUSY) {
      requested_ = true;
      wake_.wait_for(lock, kRetryDelay, [this] { return stopping_; });
    } else if (rc != SQLITE_OK) {
      failure_ = rc;
    }
  }
}

}  // namespace mm
