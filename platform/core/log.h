#pragma once
// The log: lines with a severity, fanned out to sinks (stderr, the automation trace, tests). Any thread may
// write a line; sinks run on the main thread only, where a line from another thread arrives at the main
// thread's next line or at the next frame start (DeliverQueued).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mm {

enum class LogLevel { Info, Warning, Error };
const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);
  // Main thread: hands the lines written on other threads to the sinks, in the order they were written.
  static void DeliverQueued();
  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Whether lines also go to stderr (on by default; the automation runner turns it off for a quiet trace).
  static void SetStderr(bool on);
  // The least severity that reaches stderr (Info by default; Warning once a log file takes every line).
  static void SetStderrLevel(LogLevel least);
};

// Text from outside the game (a link, a name from a file) as it may stand in a log line: in quotes, with
// control characters, quotes and backslashes escaped so it cannot forge a line, and cut to `most` bytes
// with the length it had.
std::string Quoted(std::string_view outside, size_t most = 200);

// Captures log lines while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace mm
