// Plays levels with the bot through the headless game and writes what came of each as a table:
//   level_bot MARKSMAN DESCRIPTIONS_DIR OUT.md [--levels MODE:N[-M],...] [--jobs N] [--keep DIR] [--seed N]
//             [--analytics FILE] [--weapon NAME]
// Without --levels it plays every level of every mode. Each level is its own run of the game, started in
// the level scene with the level's mode, number and weapon, played from the objective dialogue. With
// --analytics each run starts in the game's first scene instead and goes through the menu, the shop and the
// mode screen as a player does, and appends the analytics events the game records to FILE. The exit code is
// 0 when every level played was won. --weapon plays every level with that weapon (the shop's name) instead of
// the one it is made for, as a player who never bought one.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/level_bot/bot_runs.h"
#include "tools/level_gen/level_catalog.h"
#include "tools/level_gen/level_modes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace levelbot;

// One row of the table: main fills in the run, and the one worker that claims the job fills in the
// result.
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
bool Wanted(const std::string& selection, const std::string& mode, int level) {
  if (selection.empty()) return true;
  std::stringstream in(selection);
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

struct Settings {
  std::string marksman;
  std::string seed = "1";
  std::string analytics;
};

int RunGame(const Settings& settings, const fs::path& dir) {
  std::vector<std::string> args = {settings.marksman, "--headless", "--seed", settings.seed};
  args.insert(args.end(), {"--script", (dir / "bot.jsonl").string(), "--trace", (dir / "trace.jsonl").string()});
  if (settings.analytics.empty())
    args.insert(args.end(), {"--scene", "LevelSelection"});
  else
    args.insert(args.end(), {"--analytics", settings.analytics});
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

void Play(Job& job, const Settings& settings, const fs::path& work) {
  const fs::path dir = work / (job.run.mode + "_" + std::to_string(job.run.level));
  fs::create_directories(dir);
  std::ofstream(dir / "bot.jsonl") << BotScript(
      job.run, settings.analytics.empty() ? Start::AtTheLevelScreen : Start::AtTheFirstScene);
  const int code = RunGame(settings, dir);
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
    std::fprintf(stderr,
                 "usage: level_bot MARKSMAN DESCRIPTIONS_DIR OUT.md [--levels MODE:N[-M],...] [--jobs N] [--keep DIR] "
                 "[--seed N] [--analytics FILE] [--weapon NAME]\n");
    return 2;
  }
  Settings settings;
  settings.marksman = argv[1];
  std::string weapon;
  std::string selection;
  unsigned jobsAtOnce = std::max(1u, std::thread::hardware_concurrency() / 2);
  fs::path work;
  // --seed: the game's draws of time and bullets, the animals' and soldiers' choices.
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--levels")
      selection = value;
    else if (option == "--jobs")
      jobsAtOnce = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
    else if (option == "--keep")
      work = value;
    else if (option == "--seed")
      settings.seed = value;
    else if (option == "--analytics")
      settings.analytics = fs::absolute(value).string();
    else if (option == "--weapon")
      weapon = value;
    else {
      std::fprintf(stderr, "level_bot: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (!weapon.empty() && !levelgen::FindWeapon(weapon)) {
    std::fprintf(stderr, "level_bot: --weapon: no weapon %s\n", weapon.c_str());
    return 2;
  }
  std::vector<Job> jobs;
  try {
    for (const auto& mode : levelgen::ReadModes(argv[2]))
      for (const auto& level : mode.levels)
        if (Wanted(selection, mode.mode, level.number))
          jobs.push_back({{mode.mode, level.number, weapon.empty() ? level.weapon : weapon}, {}});
  } catch (const levelgen::DescriptionError& e) {
    std::fprintf(stderr, "level_bot: %s\n", e.what());
    return 2;
  }
  if (jobs.empty()) {
    std::fprintf(stderr, "level_bot: no level matches \"%s\"\n", selection.c_str());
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
        Play(jobs[mine], settings, work);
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
