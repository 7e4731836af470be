/*
 * Lines written on the main thread go straight to stderr and the sinks; lines from other threads
 * wait in a queue under a mutex. The main thread empties that queue in DeliverQueued, which Write
 * also calls before its own line. The sinks and the stderr settings have no lock, so the functions
 * that touch them expect the main thread.
 */
#include "platform/core/log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/main_thread.h"

namespace mm {

namespace {
struct Sinks {
  std::map<int, Log::Sink> sinks;
  int next = 1;
  bool toStderr = true;
  // Lines written on other threads, waiting for the main thread.
  std::mutex queueMutex;
  std::vector<std::pair<LogLevel, std::string>> queued;
  // Lets the main thread skip the mutex when nothing waits, as it asks at every line.
  std::atomic<bool> anyQueued{false};
  LogLevel stderrLevel = LogLevel::Info;
};
// Built on first use, so a line logged while other statics are still being set up finds it ready.
Sinks& State() {
  static Sinks s;
  return s;
}

void Deliver(LogLevel level, std::string_view line) {
  auto& s = State();
  if (s.toStderr && level >= s.stderrLevel) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
  for (auto& [id, sink] : s.sinks) sink(level, line);
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

// Sinks (the trace writer, tests) read the main thread's state, so they only ever run there: a line
// from another thread waits for the main thread's next line or frame.
void Log::Write(LogLevel level, std::string_view line) {
  auto& s = State();
  if (!MainThread::IsCurrent()) {
    std::lock_guard lock(s.queueMutex);
    s.queued.emplace_back(level, std::string(line));
    s.anyQueued = true;
    return;
  }
  // Lines already waiting go out first, so they stand before this later one.
  DeliverQueued();
  Deliver(level, line);
}

void Log::DeliverQueued() {
  MainThread::Expect("Log::DeliverQueued");
  auto& s = State();
  if (!s.anyQueued) return;
  std::vector<std::pair<LogLevel, std::string>> lines;
  {
    std::lock_guard lock(s.queueMutex);
    // Swapped out under the lock but delivered after it is released: a sink that logs comes back
    // into DeliverQueued, which would otherwise lock a mutex this thread already holds.
    lines.swap(s.queued);
    s.anyQueued = false;
  }
  for (const auto& [level, text] : lines) Deliver(level, text);
}

int Log::AddSink(Sink sink) {
  MainThread::Expect("Log::AddSink");
  auto& s = State();
  s.sinks.emplace(s.next, std::move(sink));
  // Ids start at 1 and are not handed out again, so removing an old id cannot hit a newer sink.
  return s.next++;
}

void Log::RemoveSink(int id) {
  MainThread::Expect("Log::RemoveSink");
  State().sinks.erase(id);
}

void Log::SetStderr(bool on) {
  MainThread::Expect("Log::SetStderr");
  State().toStderr = on;
}

void Log::SetStderrLevel(LogLevel least) {
  MainThread::Expect("Log::SetStderrLevel");
  State().stderrLevel = least;
}

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

// The limit counts bytes of the input, before escaping: "abcdef" with most = 4 gives "abcd"... (6
// bytes).
std::string Quoted(std::string_view outside, size_t most) {
  std::string out = "\"";
  for (size_t i = 0; i < outside.size() && i < most; ++i) {
    // Unsigned, so bytes of 0x80 and up, as in UTF-8 text, are not taken for negative values below
    // 0x20 and pass unchanged.
    const auto c = static_cast<unsigned char>(outside[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  if (outside.size() > most) out += "... (" + std::to_string(outside.size()) + " bytes)";
  return out;
}

}  // namespace mm
