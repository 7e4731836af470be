#include "platform/core/log.h"

#include <cstdio>
#include <map>

namespace mm {

namespace {
struct Sinks {
  std::map<int, Log::Sink> sinks;
  int next = 1;
  bool toStderr = true;
};
Sinks& State() {
  static Sinks s;
  return s;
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

void Log::Write(LogLevel level, std::string_view line) {
  auto& s = State();
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
  for (auto& [id, sink] : s.sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  s.sinks.emplace(s.next, std::move(sink));
  return s.next++;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetStderr(bool on) { State().toStderr = on; }

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace mm
