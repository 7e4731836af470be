/*
 * Writes real log files in a scratch folder and reads them back, to pin down how LogFile::Open
 * moves earlier logs aside, prunes old ones and reports failure. The tests share one path through
 * the fixture, so those that count or look for files clear the folder first. Cases that need
 * another process fork one: a child that holds the log open, a child without root's rights, and
 * children that die of a signal and leave their backtrace for the parent to read.
 */
#include "platform/core/log_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/crash_report.h"
#include "platform/core/log.h"
#include "tests/testing/scratch_dir.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing log fails the check that
// searches it instead of stopping the test.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The search resumes one character after the last hit, not after its end, so overlapping hits
// count too: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& fragment) {
  int n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

class LogFileTest : public ::testing::Test {
 protected:
  // Closes the log also when a failed ASSERT left the test early, so the next test does not start
  // with it open.
  void TearDown() override { LogFile::Close(); }
  fs::path file = mm::testing::ScratchDir() / "logs" / "marksman.log";
};

TEST_F(LogFileTest, EachRunStartsAFileAndTheLastFewRunsAreKept) {
  fs::remove_all(file.parent_path());
  // After four runs the plain name holds run 4, ".1" run 3 and ".2" run 2; run 1 has dropped off
  // the end, and ".3" never appears.
  for (int run = 1; run <= 4; ++run) {
    std::string error;
    ASSERT_TRUE(LogFile::Open(file, error)) << error;
    Log::Info("run " + std::to_string(run));
    Log::Warning("careful");
    LogFile::Close();
  }
  std::string last = ReadText(file);
  // Exactly one "run " line shows that Open began a new file; appending would have left the
  // earlier runs' lines here too.
  EXPECT_EQ(Count(last, "run "), 1) << last;
  EXPECT_NE(last.find("[info] run 4\n"), std::string::npos) << last;
  EXPECT_NE(last.find("[warning] careful\n"), std::string::npos) << last;
  EXPECT_NE(ReadText(file.string() + ".1").find("run 3"), std::string::npos);
  EXPECT_NE(ReadText(file.string() + ".2").find("run 2"), std::string::npos);
  EXPECT_FALSE(fs::exists(file.string() + ".3")) << "only a few runs are kept";
}

TEST_F(LogFileTest, AnUnwritablePlaceIsAnErrorNamingIt) {
  std::string error;
  // Nothing can be created under /proc, whoever runs the test, so this fails even for root, whom
  // ordinary permissions would not stop.
  EXPECT_FALSE(LogFile::Open("/proc/no/such/marksman.log", error));
  EXPECT_NE(error.find("/proc/no/such/marksman.log"), std::string::npos) << error;
  EXPECT_EQ(LogFile::Descriptor(), -1);
}

// A copy that keeps running while others start: its log keeps its name and every line, however many
// runs come after it.
TEST_F(LogFileTest, TheLogOfARunningCopyIsNeverMovedNorRemoved) {
  fs::remove_all(file.parent_path());
  // Two pipes fix the order: the child writes to "ready" once its log is open, then blocks on
  // "done" until the parent has finished its later runs.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t running = fork();
  ASSERT_GE(running, 0);
  if (running == 0) {
    std::string error;
    char go = 1;
    // The child leaves by _exit throughout, which skips the exit handlers and the flushing of
    // stdio buffers it inherited from the test process.
    if (!LogFile::Open(file, error)) _exit(1);
    Log::Info("the running copy starts");
    if (write(ready[1], &go, 1) != 1 || read(done[0], &go, 1) != 1) _exit(1);
    Log::Error("the running copy crashes");
    _exit(0);
  }
  char go = 0;
  ASSERT_EQ(read(ready[0], &go, 1), 1);
  // Two runs more than are kept, enough to push the child's log off the end if it were rotated
  // like an ended run's.
  for (int run = 1; run <= LogFile::kEarlierRuns + 2; ++run) {
    std::string error;
    ASSERT_TRUE(LogFile::Open(file, error)) << error;
    Log::Info("later run " + std::to_string(run));
    LogFile::Close();
  }
  ASSERT_EQ(write(done[1], &go, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(running, &status, 0), running);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string log = ReadText(file);
  EXPECT_NE(log.find("the running copy starts"), std::string::npos) << log;
  EXPECT_NE(log.find("the running copy crashes"), std::string::npos) << log;
  EXPECT_EQ(log.find("later run"), std::string::npos) << log;
  // While the plain name is taken, the later runs log under a name with their own process id, here
  // the parent's, as the parent is the one calling Open.
  const fs::path own = file.parent_path() / ("marksman-" + std::to_string(getpid()) + ".log");
  EXPECT_NE(ReadText(own).find("later run " + std::to_string(LogFile::kEarlierRuns + 2)), std::string::npos);
}

// Second copies' logs whose copies have ended go but the newest few, as earlier runs do; a log still locked, one
// whose process lives, a link and files of other names stay.
TEST_F(LogFileTest, EndedSecondCopiesLogsAreKeptLikeEarlierRuns) {
  fs::remove_all(file.parent_path());
  fs::create_directories(file.parent_path());
  const fs::path dir = file.parent_path();
  const fs::path outside = mm::testing::ScratchDir() / "outside.log";
  std::ofstream(outside) << "not ours";
  // A file name and whether it must still be there after Open.
  struct Kept {
    std::string name;
    bool stays;
  };
  // Oldest first; no process can have a number this high.
  const std::vector<Kept> files = {
      {"marksman-999999906.log", true},  // locked below
      {"marksman-" + std::to_string(getpid()) + ".log", true},
      {"marksman-999999909.log", true},  // a link
      {"marksman-999999901.log", false},
      {"marksman-999999902.log", false},
      {"marksman-999999903.log", false},
      {"marksman-notes.log", true},
      {"marksman-12a.log", true},
      {"other-999999907.log", true},
      {"marksman-999999908.txt", true},
      {"marksman-999999904.log", true},
      {"marksman-999999905.log", true},
  };
  const auto now = fs::file_time_type::clock::now();
  for (size_t i = 0; i < files.size(); ++i) {
    const fs::path path = dir / files[i].name;
    if (files[i].name == "marksman-999999909.log")
      fs::create_symlink(outside, path);
    else
      std::ofstream(path) << "an earlier run";
    // The files are an hour apart: the first of the twelve is 12 hours old, the last 1 hour. The
    // ended copies' logs are thus 901 to 905 from old to new, and with two kept, 901 to 903 go
    // while 904 and 905 stay. The files that stay for other reasons are mostly older than those,
    // so age alone would not spare them.
    fs::last_write_time(path, now - std::chrono::hours(files.size() - i));
  }
  ASSERT_EQ(LogFile::kEarlierRuns, 2) << "the two newest ended copies' logs stay";
  // A flock belongs to the open file description, so this lock also conflicts with a descriptor
  // that Open gets for the same file in this very process. Closing "held" lets it go, which must
  // wait until Open has done its pruning.
  const int held = open((dir / "marksman-999999906.log").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  std::string error;
  ASSERT_TRUE(LogFile::Open(file, error)) << error;
  close(held);
  // symlink_status looks at the link itself; plain exists() on the path would follow it and answer
  // for the file outside.
  for (const Kept& f : files) EXPECT_EQ(fs::exists(fs::symlink_status(dir / f.name)), f.stays) << f.name;
  EXPECT_EQ(ReadText(outside), "not ours");
}

// A state folder this account may not write, holding a log it may: no log this run, and the last run's
// log (perhaps its crash report) stays as it was. Run as another user when the tests run as root.
TEST_F(LogFileTest, AReadOnlyFolderGetsNoLogAndTheLastRunsLogStays) {
  // Where the other user can reach it.
  const fs::path home = fs::temp_directory_path() / ("marksman-log-" + std::to_string(getpid()));
  file = home / "state" / "marksman.log";
  fs::remove_all(home);
  fs::create_directories(file.parent_path());
  // Others may pass through this folder but not list it, which is all the other user needs to
  // reach "state" below.
  fs::permissions(home, fs::perms::owner_all | fs::perms::others_exec);
  std::ofstream(file) << "the last run's crash report\n";
  const uid_t nobody = 65534;
  if (geteuid() == 0) {
    // Both change hands, so that the other user could write the log itself and only the folder's
    // missing write permission stands in the way.
    ASSERT_EQ(chown(file.parent_path().c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown(file.c_str(), nobody, nobody), 0);
  }
  // Taken away only after the log has been made, since a run without root could not create it
  // afterwards. Without write permission on the folder no name in it can be added, moved or
  // removed.
  fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user id is given up, the process may no longer change its
    // group. Exit code 2 tells a failed switch from a wrong answer by Open, which gives 1.
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(2);
    std::string error;
    bool opened = LogFile::Open(file, error);
    // find() == 0 asks that the message begin with these words, not merely contain them.
    _exit(!opened && error.find("cannot write the log in " + file.parent_path().string()) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Write permission comes back before the checks, so that remove_all at the end can empty the
  // folder.
  fs::permissions(file.parent_path(), fs::perms::owner_all);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(ReadText(file), "the last run's crash report\n");
  EXPECT_FALSE(fs::exists(file.string() + ".1"));
  fs::remove_all(home);
}

// Each crash happens in a function of its own, which the backtrace must name with its file and line.
const int kSegfaultLine = __LINE__ + 2;
// The constant above counts two lines down to the raise, so a line put between them breaks the
// expected position. Inlining would take away the frame that the backtrace has to name.
[[gnu::noinline]] void SegfaultHere() {
  std::raise(SIGSEGV);
  asm volatile("" ::: "memory");  // no tail call: this frame stays on the stack
}
const int kAbortLine = __LINE__ + 1;
[[gnu::noinline]] void AbortHere() { std::abort(); }

// One way to die. The name serves three times: as the log's file name, as the text expected after
// "crashed on", and as the test's suffix.
struct Crash {
  const char* name;
  int signal;
  void (*crash)();
  const char* function;
  int line;
};

class CrashReportTest : public LogFileTest, public ::testing::WithParamInterface<Crash> {};

// The child crashes on purpose; the parent reads what it left in its log.
TEST_P(CrashReportTest, TheSignalAndABacktraceNamingFilesAndLinesReachTheLogAndTheProcessDiesOfIt) {
  const Crash& c = GetParam();
  // A log for each signal, so the text read below cannot come from the other case.
  file = file.parent_path() / (std::string(c.name) + ".log");
  // The block runs in a child process, and its stderr is matched against the pattern.
  // KilledBySignal accepts only death by the signal itself: a handler that reported the crash and
  // then exited normally would fail, as does the exit(3) of a log that did not open.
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
  std::string backtrace = text.substr(text.find("backtrace:"));
  EXPECT_GE(Count(backtrace, "\n  #"), 3) << "a frame a line, several frames deep\n" << text;
  std::string frame = std::string(c.function) + "() at ";
  size_t at = backtrace.find(frame);
  ASSERT_NE(at, std::string::npos) << text;
  // Cuts out what stands between "() at " and the next space, which is the path, a colon and the
  // line number.
  std::string where = backtrace.substr(at + frame.size(), backtrace.find(' ', at + frame.size()) - at - frame.size());
  // Only the end is compared, because the folders in front depend on where the tree was built.
  EXPECT_TRUE(where.ends_with("tests/platform/core/log_file_test.cpp:" + std::to_string(c.line))) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CrashReportTest,
    ::testing::Values(Crash{"SIGSEGV", SIGSEGV, SegfaultHere, "mm::(anonymous namespace)::SegfaultHere", kSegfaultLine},
                      Crash{"SIGABRT", SIGABRT, AbortHere, "mm::(anonymous namespace)::AbortHere", kAbortLine}),
    [](const ::testing::TestParamInfo<Crash>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mm
