/*
 * Checks the log file on disk: one file for each run with a few older ones kept, an error for a
 * place that cannot be written, and a crash report that survives the death of the process. The
 * crash tests let a child process die and then read its log from the parent.
 */
#include "platform/core/log_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/crash_report.h"
#include "platform/core/log.h"
#include "tests/testing/scratch_dir.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty text, so the checks on its content fail rather
// than the read.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int Count(const std::string& text, const std::string& fragment) {
  int n = 0;
  // Moves on by one character after a hit, so overlapping hits count: "aa" is found twice in
  // "aaa".
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

class LogFileTest : public ::testing::Test {
 protected:
  // Also closes the log when a failed assertion has left a test early. It runs as well after tests
  // that have closed the log themselves.
  void TearDown() override { LogFile::Close(); }
  fs::path file = mm::testing::ScratchDir() / "logs" / "marksman.log";
};

TEST_F(LogFileTest, EachRunStartsAFileAndTheLastFewRunsAreKept) {
  // Removes the whole directory, so no older logs disturb the count and Open has to create it
  // again.
  fs::remove_all(file.parent_path());
  for (int run = 1; run <= 4; ++run) {
    std::string error;
    ASSERT_TRUE(LogFile::Open(file, error)) << error;
    Log::Info("run " + std::to_string(run));
    Log::Warning("careful");
    LogFile::Close();
  }
  std::string last = ReadText(file);
  EXPECT_EQ(Count(last, "run "), 1) << last;
  EXPECT_NE(last.find("[info] run 4\n"), std::string::npos) << last;
  EXPECT_NE(last.find("[warning] careful\n"), std::string::npos) << last;
  // Each start moves the older files up by one: after four runs, run 4 is in the file itself, run
  // 3 in .1 and run 2 in .2, while run 1 is gone.
  EXPECT_NE(ReadText(file.string() + ".1").find("run 3"), std::string::npos);
  EXPECT_NE(ReadText(file.string() + ".2").find("run 2"), std::string::npos);
  EXPECT_FALSE(fs::exists(file.string() + ".3")) << "only a few runs are kept";
}

TEST_F(LogFileTest, AnUnwritablePlaceIsAnErrorNamingIt) {
  std::string error;
  EXPECT_FALSE(LogFile::Open("/proc/no/such/marksman.log", error));
  EXPECT_NE(error.find("/proc/no/such/marksman.log"), std::string::npos) << error;
  EXPECT_EQ(LogFile::Descriptor(), -1);
}

struct Crash {
  const char* name;
  int signal;
  void (*crash)();
};

class CrashReportTest : public LogFileTest, public ::testing::WithParamInterface<Crash> {};

// The child crashes on purpose; the parent reads what it left in its log.
TEST_P(CrashReportTest, TheSignalAndABacktraceReachTheLogAndTheProcessDiesOfIt) {
  const Crash& c = GetParam();
  // A log for each signal keeps the two cases from reading each other's report.
  file = file.parent_path() / (std::string(c.name) + ".log");
  // The block runs in a child process, and the pattern is matched against what the child writes to
  // stderr. If the log cannot be opened the child leaves with code 3, which is not a death by
  // signal and fails the test.
  EXPECT_EXIT(
      {
        std::string error;
        if (!LogFile::Open(file, error)) std::exit(3);
        CrashReport::Install();
        Log::Info("about to crash");
        c.crash();
      },
      ::testing::KilledBySignal(c.signal), std::string("marksman: crashed on ") + c.name + ".*the backtrace is in");
  std::string text = ReadText(file);
  EXPECT_NE(text.find("about to crash"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("crashed on ") + c.name), std::string::npos) << text;
  // Counts the address marks after the heading, so a report with the heading but fewer than three
  // frames fails.
  EXPECT_GE(Count(text.substr(text.find("backtrace:")), "[0x"), 3) << "a frame a line, several frames deep\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportTest,
                         ::testing::Values(Crash{"SIGSEGV", SIGSEGV, [] { std::raise(SIGSEGV); }},
                                           Crash{"SIGABRT", SIGABRT, [] { std::abort(); }}),
                         [](const ::testing::TestParamInfo<Crash>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mm
