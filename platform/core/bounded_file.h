#pragma once
// Reading a file that a player or another program may have put in our folders. Only a regular file is
// read (a pipe, a device or a socket would hang the start or never end), no more than a limit of bytes,
// and JSON no deeper than kMaxJsonDepth. Every refusal is one error that names the file and says why;
// the caller goes on with its shipped defaults.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace mm {

struct BoundedFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct BoundedFile {
  // Limits for what players edit by hand and what tools write for them.
  static constexpr size_t kSettingsBytes = 1 << 20;
  static constexpr size_t kTableBytes = 16 << 20;

  // The whole of `file`, throwing BoundedFileError "<file>: why". Text must hold no zero byte.
  static std::string ReadText(const std::filesystem::path& file, size_t maxBytes);
  // Throws BoundedFileError "<file>: line L, column C: why".
  static nlohmann::json ReadJson(const std::filesystem::path& file, size_t maxBytes);
  // Absent, or a regular file: what a file the game opens itself (a store, a log) may be.
  static bool AbsentOrRegular(const std::filesystem::path& file);
};

}  // namespace mm
