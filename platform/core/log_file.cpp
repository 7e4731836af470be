#include "platform/core/log_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/user_folders.h"

namespace mm {
namespace {

struct OpenFile {
  int fd = -1;
  int sink = 0;
  std::filesystem::path path;
};

OpenFile& Current() {
  static OpenFile file;
  return file;
}

std::filesystem::path Earlier(const std::filesystem::path& file, int n) {
  return file.string() + "." + std::to_string(n);
}

// Whether a running copy of the game writes to `file`: each holds a lock on its log while it runs.
bool HeldByARunningCopy(const std::filesystem::path& file) {
  int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

// Earlier runs move along one place and the oldest goes. The log of the last run must not be written
// over: when it cannot be moved aside (a folder this process may not write), nothing is written.
bool MoveAlong(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  std::filesystem::remove(Earlier(file, LogFile::kEarlierRuns), ec);
  for (int n = LogFile::kEarlierRuns - 1; n >= 1; --n)
    std::filesystem::rename(Earlier(file, n), Earlier(file, n + 1), ec);
  std::filesystem::rename(file, Earlier(file, 1), ec);
  if (!ec) return true;
  error = "cannot keep the last run's log " + file.string() + " (" + ec.message() + "), so no log is written";
  return false;
}

// The file this run writes: the shared name, or while another copy writes that one, a name of its own,
// so that no copy moves or removes the log of one still running.
std::filesystem::path ThisRunsFile(const std::filesystem::path& file) {
  if (!HeldByARunningCopy(file)) return file;
  return file.parent_path() / (file.stem().string() + "-" + std::to_string(getpid()) + file.extension().string());
}

// A second copy's log, "marksman-<pid>.log"; its copy has ended when no lock is held on it and no process
// has its number (where locks are not kept, the number alone says it).
bool IsEndedCopyLog(const std::filesystem::directory_entry& entry, const std::filesystem::path& shared) {
  const std::string name = entry.path().filename().string();
  const std::string prefix = shared.stem().string() + "-", suffix = shared.extension().string();
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
    return false;
  const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) return false;
  if (kill(static_cast<pid_t>(std::stol(pid)), 0) == 0 || errno == EPERM) return false;
  std::error_code ec;
  return entry.symlink_status(ec).type() == std::filesystem::file_type::regular && !HeldByARunningCopy(entry.path());
}

// The logs of second copies that have ended are kept as the shared log's earlier runs are: the newest few
// stay, older ones go.
void DropOldCopyLogs(const std::filesystem::path& shared) {
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> ended;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(shared.parent_path(), ec))
    if (IsEndedCopyLog(entry, shared)) ended.emplace_back(entry.last_write_time(ec), entry.path());
  std::sort(ended.begin(), ended.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = LogFile::kEarlierRuns; i < ended.size(); ++i) std::filesystem::remove(ended[i].second, ec);
}

std::string Stamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(millis));
  return text;
}

void WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    // An interrupted write is tried again; a short one continues with the rest. Other errors drop
    // the remainder of the line.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace

bool LogFile::Open(const std::filesystem::path& shared, std::string& error) {
  Close();
  if (std::string why; !UserFolders::MakePrivate(shared.parent_path(), why)) {
    error = "cannot write the log to " + shared.string() + ": " + why;
    return false;
  }
  const std::filesystem::path file = ThisRunsFile(shared);
  if (access(file.parent_path().c_str(), W_OK) != 0) {
    error = "cannot write the log in " + file.parent_path().string() + ": " + std::strerror(errno);
    return false;
  }
  if (file == shared && !MoveAlong(file, error)) return false;
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = "cannot write the log to " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  flock(fd, LOCK_EX | LOCK_NB);
  DropOldCopyLogs(shared);
  OpenFile& f = Current();
  f.fd = fd;
  f.path = file;
  f.sink = Log::AddSink([fd](LogLevel level, std::string_view line) {
    WriteAll(fd, Stamp() + " [" + LogLevelName(level) + "] " + std::string(line) + "\n");
  });
  return true;
}

void LogFile::Close() {
  OpenFile& f = Current();
  if (f.fd < 0) return;
  // The sink goes before the descriptor is closed, or a later line could be written to a number
  // the system has given to another file.
  Log::RemoveSink(f.sink);
  close(f.fd);
  f = {};
}

int LogFile::Descriptor() { return Current().fd; }

const std::filesystem::path& LogFile::Path() { return Current().path; }

}  // namespace mm
