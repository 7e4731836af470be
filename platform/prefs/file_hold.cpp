#include "platform/prefs/file_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace mm {

FileHold::~FileHold() {
  if (fd_ >= 0) close(fd_);
}

FileHold::FileHold(FileHold&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHold& FileHold::operator=(FileHold&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileHold::Result FileHold::Take(const std::string& path, FileHold& hold, std::string& reason) {
  // Non-blocking, so that a pipe in the store's place cannot keep the game waiting for a writer.
  // Made readable by this account only, whatever the umask; SQLite gives its log files the same mode.
  int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) {
    reason = std::strerror(errno);
    return Result::CannotOpen;
  }
  FileHold opened;
  opened.fd_ = fd;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = "it is not a file";
    return Result::NotAFile;
  }
  // A file system without these locks still gets a store: one copy is the common case.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    reason = "another copy of the game has it open";
    return Result::InUse;
  }
  hold = std::move(opened);
  return Result::Held;
}

}  // namespace mm
