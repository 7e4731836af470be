/*
 * Connects the bindings store to the disk and the devices. The store gets three callbacks: the
 * shipped bindings, the player's patch over them, and a save that checks, writes and applies a new
 * patch in that order. A failure at any step of a save leaves the devices with the bindings they
 * had.
 */
#include "platform/desktop/player_bindings.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/bounded_file.h"
#include "platform/core/user_folders.h"
#include "platform/desktop/bindings.h"
#include "platform/desktop/devices.h"
#include "platform/engine/assets.h"
#include "platform/input/rebinding.h"

namespace mm {

bool SavePlayerBindings(const std::filesystem::path& config, const nlohmann::json& patch, std::string& error) {
  const std::filesystem::path file = config / Bindings::kPlayerFile, fresh = file.string() + ".new";
  std::error_code ec;
  // Removing a file that is not there sets no error, so resetting untouched bindings succeeds.
  if (patch.empty()) {
    std::filesystem::remove(file, ec);
    if (ec) error = "cannot remove " + file.string() + ": " + ec.message();
    return !ec;
  }
  if (!UserFolders::MakePrivate(config, error)) return false;
  // O_EXCL refuses an existing file, so a leftover from an interrupted save goes first. The file
  // is then created with mode 0600, which the stream below keeps as it only truncates.
  std::filesystem::remove(fresh, ec);
  if (int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0) close(fd);
  {
    std::ofstream out(fresh, std::ios::trunc);
    out << patch.dump(2) << "\n";
    // Buffered text may fail only when it reaches the disk, so it is flushed before the stream is
    // tested. The block closes the stream before the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + fresh.string();
      return false;
    }
  }
  std::filesystem::rename(fresh, file, ec);
  if (ec) error = "cannot write " + file.string() + ": " + ec.message();
  return !ec;
}

PlayerBindings::PlayerBindings(Devices& devices, std::filesystem::path config) {
  BindingsStore::Backend backend;
  backend.shipped = [] { return Assets::ReadJson(Bindings::kFile); };
  backend.patch = [config] {
    const std::filesystem::path file = config / Bindings::kPlayerFile;
    std::error_code ec;
    if (config.empty() || !std::filesystem::exists(file, ec)) return nlohmann::json::object();
    try {
      return BoundedFile::ReadJson(file, BoundedFile::kSettingsBytes);
    } catch (const std::exception&) {
      return nlohmann::json::object();  // the start said why; the screen starts from the shipped bindings
    }
  };
  // `devices` is held by reference and must outlive this object; the destructor replaces the
  // backend that holds it.
  backend.save = [&devices, config](const nlohmann::json& patch, std::string& error) {
    try {
      // Parsing comes first because it can throw: a bad patch then reaches neither the file nor
      // the devices. With an empty config path the bindings are applied but not written.
      Bindings parsed = Bindings::Parse(Assets::ReadJson(Bindings::kFile), patch, Bindings::kPlayerFile);
      if (!config.empty() && !SavePlayerBindings(config, patch, error)) return false;
      devices.SetBindings(std::move(parsed));
      return true;
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  };
  BindingsStore::Use(std::move(backend));
}

PlayerBindings::~PlayerBindings() { BindingsStore::Use({}); }

}  // namespace mm
