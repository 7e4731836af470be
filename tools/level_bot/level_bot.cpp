// Plays levels with the bot through the headless game and writes what came of each as a table:
//   level_bot MARKSMAN DESCRIPTIONS_DIR OUT.md [--levels MODE:N[-M],...] [--jobs N] [--keep DIR] [--seed N]
// Without --levels it plays every level of every mode. Each level is its own run of the game, started in
// the level scene with the level's mode, number and weapon, played from the objective dialogue. The exit
// code is 0 when every level played was won.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/level_bot/bot_runs.h"
#include "tools/level_gen/level_modes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace levelbot;

struct Job {
  LevelRun run;
  LevelResult result;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "easymode:1-3,timemode:40": the levels asked for; every level when empty.
bool Wanted(const std::string& spec, const std::string& mode, int level) {
  if (spec.empty()) return true;
  std::stringstream in(spec);
  for (std::string item; std::getline(in, item, ',');) {
    const size_t colon = item.find(':');
    if (colon == std::string::npos || item.substr(0, colon) != mode) continue;
    const std::string range = item.substr(colon + 1);
    const size_t dash = range.find('-');
    const int lo = std::stoi(range.substr(0, dash)), hi = dash == std::string::npos ? lo : std::stoi(range.substr(dash + 1));
    if (level >= lo && level <= hi) return true;
  }
  return false;
}

int RunGame(const std::string& marksman, const fs::path& dir, const std::string& seed) {
  std::vector<std::string> args = {marksman, "--headless", "--scene", "LevelSelection", "--script", (dir / "bot.jsonl").string(),
                                   "--trace", (dir / "trace.jsonl").string(), "--seed", seed};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void Play(Job& job, const std::string& marksman, const fs::path& work, const std::string& seed) {
  const fs::path dir = work / (job.run.mode + "_" + std::to_string(job.run.level));
  fs::create_directories(dir);
  std::ofstream(dir / "bot.jsonl") << BotScript(job.run);
  const int code = RunGame(marksman, dir, seed);
  job.result = ReadResult(dir / "trace.jsonl", code, ReadFile(dir / "err.txt"));
}

std::string Table(const std::vector<Job>& jobs) {
  std::string out =
      "| level | mode | weapon | result | time left (s) | bullets left | shots | coins earned | targets | time granted "
      "(s) |\n";
  out += "|---|---|---|---|---|---|---|---|---|---|\n";
  char time[32], granted[32];
  for (const Job& j : jobs) {
    std::snprintf(time, sizeof time, "%.1f", j.result.timeLeft);
    std::snprintf(granted, sizeof granted, "%.1f", j.result.timeGranted);
    out += "| " + std::to_string(j.run.level) + " | " + j.run.mode + " | " + j.run.weapon + " | " + j.result.result +
           " | " + time + " | " + std::to_string(j.result.bulletsLeft) + " | " + std::to_string(j.result.shots) +
           " | " + std::to_string(j.result.coinsEarned) + " | " + std::to_string(j.result.targets) + " | " + granted +
           " |\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: level_bot MARKSMAN DESCRIPTIONS_DIR OUT.md [--levels MODE:N[-M],...] [--jobs N] [--keep DIR] [--seed N]\n");
    return 2;
  }
  const std::string marksman = argv[1];
  std::string spec;
  unsigned jobsAtOnce = std::max(1u, std::thread::hardware_concurrency() / 2);
  fs::path work;
  // The game's draws of time and bullets, the animals' and soldiers' choices.
  std::string seed = "1";
  for (int i = 4; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--levels") == 0) spec = argv[i + 1];
    else if (std::strcmp(argv[i], "--jobs") == 0) jobsAtOnce = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
    else if (std::strcmp(argv[i], "--keep") == 0) work = argv[i + 1];
    else if (std::strcmp(argv[i], "--seed") == 0) seed = argv[i + 1];
    else {
      std::fprintf(stderr, "level_bot: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  std::vector<Job> jobs;
  try {
    for (const auto& mode : levelgen::ReadModes(argv[2]))
      for (const auto& level : mode.levels)
        if (Wanted(spec, mode.mode, level.number)) jobs.push_back({{mode.mode, level.number, level.weapon}, {}});
  } catch (const levelgen::DescriptionError& e) {
    std::fprintf(stderr, "level_bot: %s\n", e.what());
    return 2;
  }
  if (jobs.empty()) {
    std::fprintf(stderr, "level_bot: no level matches \"%s\"\n", spec.c_str());
    return 2;
  }
  const bool keep = !work.empty();
  if (!keep) work = fs::temp_directory_path() / ("level_bot_" + std::to_string(getpid()));
  size_t next = 0;
  std::vector<std::thread> workers;
  std::mutex lock;
  for (unsigned w = 0; w < jobsAtOnce; ++w)
    workers.emplace_back([&] {
      for (;;) {
        size_t mine;
        {
          std::lock_guard<std::mutex> hold(lock);
          if (next == jobs.size()) return;
          mine = next++;
        }
        Play(jobs[mine], marksman, work, seed);
      }
    });
  for (auto& t : workers) t.join();
  if (!keep) fs::remove_all(work);
  std::ofstream(argv[3]) << Table(jobs);
  int lost = 0;
  for (const Job& j : jobs) lost += j.result.result != "won";
  std::printf("level_bot: %zu levels played, %zu won; the table is in %s\n", jobs.size(), jobs.size() - lost, argv[3]);
  return lost ? 1 : 0;
}
