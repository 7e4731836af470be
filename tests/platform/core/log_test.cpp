/*
 * Writes log lines from a worker and from the main thread through one sink, and checks that they
 * arrive in the order written and on the main thread. A second test, present only when NDEBUG is
 * not defined, checks that a trace call from a worker ends the process with its message.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/main_thread.h"
#include "platform/core/trace.h"

namespace mm {
namespace {

struct Seen {
  std::string text;
  bool onMainThread;
};

// A line written on a worker waits for the main thread and arrives before the main thread's next line.
TEST(Log, LinesFromOtherThreadsReachTheSinksOnTheMainThreadInOrder) {
  std::vector<Seen> seen;
  int sink = Log::AddSink([&](LogLevel, std::string_view text) { seen.push_back({std::string(text), MainThread::IsCurrent()}); });
  std::thread worker([] {
    Log::Info("first from the worker");
    Log::Warning("second from the worker");
  });
  worker.join();
  EXPECT_TRUE(seen.empty());
  Log::Error("then the main thread");
  // No main-thread line follows this one, so it takes DeliverQueued to bring it out.
  std::thread([] { Log::Info("waits for the frame"); }).join();
  Log::DeliverQueued();
  // The sink's lambda refers to the local list, so it has to go before the test returns.
  Log::RemoveSink(sink);
  ASSERT_EQ(seen.size(), 4u);
  std::vector<std::string> texts;
  for (const auto& s : seen) {
    texts.push_back(s.text);
    EXPECT_TRUE(s.onMainThread) << s.text;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"first from the worker", "second from the worker", "then the main thread",
                                             "waits for the frame"}));
}

#ifndef NDEBUG
TEST(MainThreadDeathTest, TraceFromAnotherThreadStopsADebugBuild) {
  EXPECT_DEATH(std::thread([] { Trace::Emit("event"); }).join(), "Trace::Emit runs on the main thread only");
}
#endif

}  // namespace
}  // namespace mm
