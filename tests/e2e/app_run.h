#pragma once
// Runs the real marksman executable in a scratch folder and collects what it left behind.
#include <filesystem>
#include <string>
#include <vector>

namespace mm::testing {

struct AppRun {
  int exitCode = -1;
  std::string out;  // stdout
  std::string err;  // stderr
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
  // Runs marksman with `args` in the sandbox, HOME inside it; `env` entries ("NAME=value") add or replace.
  AppRun Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) const;

 private:
  std::filesystem::path dir_;
};

// The test scenes' assets folder.
std::string TestAssets();

}  // namespace mm::testing
