#pragma once
// Holds a file for this process alone while it lives: an advisory lock that other copies of the game
// ask for too, so two copies never write one store. SQLite's own locks are of another kind and unaffected.
#include <string>

namespace mm {

class FileHold {
 public:
  enum class Result { Held, InUse, CannotOpen, NotAFile };

  FileHold() = default;
  ~FileHold();
  FileHold(FileHold&& other) noexcept;
  FileHold& operator=(FileHold&& other) noexcept;
  FileHold(const FileHold&) = delete;
  FileHold& operator=(const FileHold&) = delete;

  // Opens `path` (making an empty file when there is none) and takes the hold; `reason` says why not.
  static Result Take(const std::string& path, FileHold& hold, std::string& reason);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace mm
