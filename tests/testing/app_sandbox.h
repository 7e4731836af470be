#pragma once
// Runs the real marksman executable in a scratch folder and collects what it left behind. Every test that
// starts the game goes through here: its HOME and XDG folders lie in the scratch folder, so no test reads or
// rotates the developer's own store, settings or log.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm::testing {

// Longer than any run of the tests takes, even in a sanitizer build.
constexpr std::chrono::seconds kRunLimit{120};
constexpr int kHung = -1;

struct AppRun {
  int exitCode = -1;  // kHung when it was killed after kRunLimit
  std::string out;    // stdout
  std::string err;    // stderr
};

class AppSandbox {
 public:
  AppSandbox();
  ~AppSandbox();
  AppSandbox(const AppSandbox&) = delete;
  AppSandbox& operator=(const AppSandbox&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path Write(const std::string& name, const std::string& text) const;
  std::string Read(const std::string& name) const;
  // The folders the game is given: $HOME and $XDG_STATE_HOME (where its log goes).
  std::filesystem::path home() const { return dir_ / "home"; }
  std::filesystem::path stateDir() const { return home() / ".local/state"; }
  // Runs marksman with `args` in the sandbox as its working folder, with only the sandbox's HOME and XDG
  // folders, PATH, the display and the sanitizers' settings in its environment. `env` entries "NAME=value" add
  // or replace; a bare "NAME" leaves that one out.
  AppRun Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) const;

 private:
  std::filesystem::path dir_;
};

// The test scenes' assets folder.
std::string TestAssets();

// The data of a trace's lines of one kind, in order.
std::vector<nlohmann::json> TraceData(const std::string& trace, const std::string& kind);

}  // namespace mm::testing
