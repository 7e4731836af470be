// A machine whose sound library cannot open its device: ALSA and OpenAL say why at length, and that is
// for the log, not for the player's terminal.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/scratch_dir.h"

namespace mm {
namespace {

// The configuration is read once per process, before the first device opens.
[[maybe_unused]] const int kDriver = [] {
  auto conf = testing::ScratchDir() / "alsoft.conf";
  std::ofstream(conf) << "[general]\ndrivers = alsa\n[alsa]\ndevice = marksman_no_such_device\n";
  return setenv("ALSOFT_CONF", conf.c_str(), 1);
}();

// What the process writes to stderr while `act` runs.
std::string Stderr(const std::function<void()>& act) {
  std::filesystem::path file = testing::ScratchDir() / "stderr.txt";
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  FILE* out = std::fopen(file.c_str(), "w");
  dup2(fileno(out), STDERR_FILENO);
  act();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::fclose(out);
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using OpenALQuietTest = testing::EngineTest;

TEST_F(OpenALQuietTest, TheSoundLibrariesComplaintsGoToTheLogNotTheTerminal) {
  if (void* alsa = dlopen("libasound.so.2", RTLD_NOW)) {
    dlclose(alsa);
  } else {
    GTEST_SKIP() << "no ALSA on this machine: nothing to complain";
  }
  LogCapture log;
  Log::SetStderrLevel(LogLevel::Warning);
  std::string terminal = Stderr([] { EXPECT_FALSE(Audio::UseDevice()); });
  Log::SetStderrLevel(LogLevel::Info);
  EXPECT_EQ(terminal, "[warning] Sound: no sound device opens, playing silently\n");
  EXPECT_TRUE(log.Contains("Sound: ALSA ")) << "ALSA's reasons are kept in the log";
}

}  // namespace
}  // namespace mm
