#include "platform/services/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/trace.h"
#include "platform/core/user_folders.h"

namespace mm {

namespace {

struct Sink {
  std::filesystem::path file;
  bool failureReported = false;
  std::string mode;
};

Sink& Current() {
  static Sink sink;
  return sink;
}
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { Current() = {}; });

// UTC, to the second: "2027-01-02T10:07:00Z".
std::string Now() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// A file that would grow past the cap moves aside first, so the player's disk never fills with events.
void MakeRoom(const std::filesystem::path& file, size_t adding) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size + adding <= Analytics::kMaxBytes) return;
  std::filesystem::rename(file, file.string() + ".1", ec);
}

bool Append(const std::filesystem::path& file, std::string line) {
  std::string error;
  if (file.has_parent_path() && !UserFolders::MakePrivate(file.parent_path(), error)) return false;
  line += '\n';
  MakeRoom(file, line.size());
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // One write of the whole line: a full disk leaves no half line behind for a reader to trip on.
  const bool whole = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  const bool closed = close(fd) == 0;
  return whole && closed;
}

}  // namespace

const char* Analytics::EventName(Event event) {
  switch (event) {
    case Event::LevelStart: return "level_start";
    case Event::LevelComplete: return "level_complete";
    case Event::LevelFail: return "level_fail";
  }
  return "?";
}

std::optional<std::filesystem::path> Analytics::DefaultFile() {
  std::filesystem::path folder = UserFolders::Data();
  if (folder.empty()) return std::nullopt;
  return folder / "analytics.jsonl";
}

void Analytics::UseFile(std::filesystem::path file) {
  Current().file = std::move(file);
  Current().failureReported = false;
}

void Analytics::SetMode(std::string mode) { Current().mode = std::move(mode); }

void Analytics::Record(Event event, int level, std::string_view reason) {
  nlohmann::json entry = {{"event", EventName(event)}, {"mode", Current().mode}, {"level", level}};
  if (!reason.empty()) entry["reason"] = reason;
  // The trace stays the same from run to run: the time is the file's alone.
  Trace::Emit("analytics", entry);
  Sink& sink = Current();
  if (sink.file.empty()) return;
  entry["time"] = Now();
  if (Append(sink.file, entry.dump())) return;
  if (!sink.failureReported) Log::Error("analytics: cannot write " + sink.file.string() + "; events reach the trace only");
  sink.failureReported = true;
}

}  // namespace mm
