#pragma once
// Folds the write-ahead log back into the database file on a thread and connection of its own:
// a checkpoint syncs the file to disk and takes far longer than a frame, so no set ever waits for one.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/prefs/sqlite_handles.h"

namespace mm {

class Checkpointer {
 public:
  explicit Checkpointer(sqlite::Db db);
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // Asks for a checkpoint soon; returns at once.
  void Request();
  // The result code of the last failed checkpoint since the previous call, or SQLITE_OK.
  int TakeFailure() { return failure_.exchange(SQLITE_OK); }

 private:
  void Run();

  sqlite::Db db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  std::atomic<int> failure_{SQLITE_OK};
  std::thread thread_;
};

}  // namespace mm
