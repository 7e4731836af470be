/*
 * Starts the marksman executable as a child process with an environment built from scratch and
 * waits for it under a time limit. The constructor makes the folder that everything else works in,
 * and the destructor removes it. Run sends the child's output to files there and reads them back
 * through Read, so a later run in the same sandbox replaces the output of the one before.
 */
#include "tests/testing/app_sandbox.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace mm::testing {

AppSandbox::AppSandbox() {
  // mkdtemp writes the chosen name over the X's in place, so it needs a string it may change.
  std::string pattern = (std::filesystem::temp_directory_path() / "marksman-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  dir_ = pattern;
}

AppSandbox::~AppSandbox() {
  // With an error code remove_all reports a failure instead of throwing, which must not happen in
  // a destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path AppSandbox::Write(const std::string& name, const std::string& text) const {
  std::filesystem::path path = dir_ / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string AppSandbox::Read(const std::string& name) const {
  // A missing file reads as an empty string, not as an error.
  std::ifstream in(dir_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

AppRun AppSandbox::Run(const std::vector<std::string>& args, const std::vector<std::string>& env) const {
  std::vector<std::string> argStore = {MARKSMAN_APP_PATH};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::map<std::string, std::string> vars = {{"HOME", home().string()},
                                             {"XDG_DATA_HOME", (home() / ".local/share").string()},
                                             {"XDG_CONFIG_HOME", (home() / ".config").string()},
                                             {"XDG_STATE_HOME", stateDir().string()},
                                             {"XDG_CACHE_HOME", (home() / ".cache").string()},
                                             {"PATH", "/usr/bin:/bin"}};
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS", "DISPLAY", "XAUTHORITY"})
    if (const char* v = std::getenv(name)) vars[name] = v;
  for (const auto& e : env) {
    // Split at the first equals sign, so a value may hold more of them: "A=b=c" sets A to "b=c".
    auto eq = e.find('=');
    if (eq == std::string::npos)
      vars.erase(e);
    else
      vars[e.substr(0, eq)] = e.substr(eq + 1);
  }
  std::vector<std::string> envStore;
  for (const auto& [name, value] : vars) envStore.push_back(name + "=" + value);
  // These pointers lead into argStore and envStore, which must not change or go away before the
  // spawn. Both lists end with a null pointer, as posix_spawn expects.
  std::vector<char*> argv, envp;
  for (auto& a : argStore) argv.push_back(a.data());
  for (auto& e : envStore) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  std::string out = (dir_ / ".stdout").string(), err = (dir_ / ".stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Files rather than pipes: the child cannot block on a full pipe while this process just waits
  // for it.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argStore[0]);
  // A run that hangs is a failure to report, not a test that never ends.
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Waits for the killed child to be gone, so that no zombie is left and its output is final
      // before it is read.
      waitpid(pid, &status, 0);
      return {kHung, Read(".stdout"),
              Read(".stderr") + "(killed: still running after " + std::to_string(kRunLimit.count()) + " s)\n"};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A death by signal becomes 128 plus its number, as in a shell: signal 11 gives 139.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Read(".stdout"), Read(".stderr")};
}

std::string TestAssets() { return std::string(MARKSMAN_TEST_DATA_DIR) + "/e2e/assets"; }

std::vector<nlohmann::json> TraceData(const std::string& trace, const std::string& kind) {
  std::vector<nlohmann::json> out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    // Throws on a line that is not JSON, so a damaged trace fails the test instead of being passed
    // over.
    auto j = nlohmann::json::parse(line);
    if (j["kind"] == kind) out.push_back(j["data"]);
  }
  return out;
}

}  // namespace mm::testing
