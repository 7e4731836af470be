/*
 * Opens a file, checks on the open descriptor that it is regular and within the caller's limit,
 * then reads it into memory under that same limit. ReadJson hands the text to ParseJson and turns
 * a parse error into the same kind of refusal as a failed read. AbsentOrRegular asks about the
 * path alone and opens nothing.
 */
#include "platform/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/json_text.h"

namespace mm {
namespace {

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
  throw BoundedFileError(file.string() + ": " + why);
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes the file on every way out of ReadText, also when Refuse throws. It cannot be copied,
// since two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string TooLarge(size_t maxBytes) { return "larger than the " + std::to_string(maxBytes) + " bytes it may hold"; }

}  // namespace

std::string BoundedFile::ReadText(const std::filesystem::path& file, size_t maxBytes) {
  // Without O_NONBLOCK the open itself would wait on a pipe that no one writes.
  Descriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) Refuse(file, std::string("cannot be read: ") + std::strerror(errno));
  struct stat about {};
  // Asked of the descriptor, not the path, so the answer holds for the file being read even if the
  // path is replaced meanwhile.
  if (fstat(fd.get(), &about) != 0) Refuse(file, std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(about.st_mode)) Refuse(file, "is " + KindOf(about.st_mode) + ", not a file");
  if (static_cast<unsigned long long>(about.st_size) > maxBytes) Refuse(file, "is " + TooLarge(maxBytes));
  // The size said may be wrong (a file still growing, or one the kernel makes up as it is read).
  std::string text(maxBytes + 1, '\0');
  size_t have = 0;
  // The buffer has one byte more than the limit: with maxBytes 10, an 11th byte fills it, ends the
  // loop and is refused below.
  while (have < text.size()) {
    ssize_t n = read(fd.get(), text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Refuse(file, std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > maxBytes) Refuse(file, "is " + TooLarge(maxBytes));
  text.resize(have);
  if (text.find('\0') != std::string::npos) Refuse(file, "holds binary data, not text");
  return text;
}

nlohmann::json BoundedFile::ReadJson(const std::filesystem::path& file, size_t maxBytes) {
  std::string text = ReadText(file, maxBytes);
  try {
    return ParseJson(text);
  } catch (const JsonTextError& e) {
    Refuse(file, e.what());
  }
}

bool BoundedFile::AbsentOrRegular(const std::filesystem::path& file) {
  struct stat about {};
  // Links are followed, so one that leads nowhere counts as absent; a failure other than ENOENT
  // gives false.
  if (stat(file.c_str(), &about) != 0) return errno == ENOENT;
  return S_ISREG(about.st_mode);
}

}  // namespace mm
