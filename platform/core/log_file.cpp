/*
 * Writes the log to a file by registering a sink that stamps each line and writes it straight to a
 * descriptor, with no buffer in between. Opening closes the current file, shifts the earlier ones
 * along and then creates the new one. One static record holds descriptor, sink id and path; a
 * descriptor of -1 means no file is open.
 */
#include "platform/core/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/core/log.h"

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

// Works from the oldest down so that no file is overwritten before it has moved: with two earlier
// runs, .2 is removed, .1 becomes .2 and the file becomes .1. Missing files are normal on early
// runs, so errors are ignored.
void MoveAlong(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(Earlier(file, LogFile::kEarlierRuns), ignored);
  for (int n = LogFile::kEarlierRuns - 1; n >= 1; --n) std::filesystem::rename(Earlier(file, n), Earlier(file, n + 1), ignored);
  std::filesystem::rename(file, Earlier(file, 1), ignored);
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

bool LogFile::Open(const std::filesystem::path& file, std::string& error) {
  Close();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  MoveAlong(file);
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write the log to " + file.string() + ": " + std::strerror(errno);
    return false;
  }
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
