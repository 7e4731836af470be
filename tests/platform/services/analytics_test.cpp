/*
 * Checks the event log that Analytics keeps: JSON lines appended to the file chosen with UseFile,
 * stamped with the mode last given to SetMode, and the same events passed on to Trace. Analytics
 * is called through static functions, so the fixture resets process state before and after each
 * test and works in a folder of its own. The tests read the files back from disk to see what was
 * really written.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/trace.h"

namespace mm {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Reset();
    // The process id keeps test processes running side by side out of each other's folder. The
    // folder is cleared but not created, since making it on demand is one of the things tested.
    dir_ = fs::temp_directory_path() / ("analytics_" + std::to_string(getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override {
    ProcessState::Reset();
    fs::remove_all(dir_);
  }
  std::vector<json> FileLines(const fs::path& file) const {
    std::vector<json> lines;
    std::ifstream in(file);
    // json::parse throws on a line that is not complete JSON, so a damaged entry fails the test by
    // itself.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }

  fs::path dir_;
};

// Each entry says what happened, in which mode and level, and when; under any umask the folder and the
// file are the player's alone.
TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesInAPrivateFolderMadeOnDemand) {
  fs::path file = dir_ / "marksman" / "analytics.jsonl";
  // A mask of 0 trims nothing from the permissions asked for, so 0700 and 0600 can only come from
  // Analytics itself.
  mode_t before = umask(0);
  Analytics::UseFile(file);
  Analytics::SetMode("easymode");
  Analytics::Record(Analytics::Event::LevelStart, 7);
  Analytics::Record(Analytics::Event::LevelFail, 7, "bottle_fell");
  Analytics::Record(Analytics::Event::LevelStart, 7);
  Analytics::Record(Analytics::Event::LevelComplete, 7);
  Analytics::UseFile(file);  // a new run appends; it never truncates what is there
  Analytics::SetMode("timemode");
  Analytics::Record(Analytics::Event::LevelStart, 8);
  // Put back before the first ASSERT, which could leave the test and let the mask leak into later
  // ones.
  umask(before);

  std::vector<json> lines = FileLines(file);
  ASSERT_EQ(lines.size(), 5u);
  const std::regex utc("20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]Z");
  for (json& line : lines) {
    EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), utc)) << line;
    line.erase("time");
  }
  std::vector<json> expected = {
      {{"event", "level_start"}, {"mode", "easymode"}, {"level", 7}},
      {{"event", "level_fail"}, {"mode", "easymode"}, {"level", 7}, {"reason", "bottle_fell"}},
      {{"event", "level_start"}, {"mode", "easymode"}, {"level", 7}},
      {{"event", "level_complete"}, {"mode", "easymode"}, {"level", 7}},
      {{"event", "level_start"}, {"mode", "timemode"}, {"level", 8}},
  };
  EXPECT_EQ(lines, expected);
  auto mode = [](const fs::path& p) { return static_cast<int>(fs::status(p).permissions() & fs::perms::all); };
  EXPECT_EQ(mode(file.parent_path()), 0700);
  EXPECT_EQ(mode(file), 0600);
}

// A player who plays for years never fills the disk with events: the file moves aside at its cap, and
// only the one before it is kept.
TEST_F(AnalyticsTest, TheFileIsCappedAndTheOneBeforeItKept) {
  fs::path file = dir_ / "analytics.jsonl";
  Analytics::UseFile(file);
  Analytics::SetMode("easymode");
  size_t entries = 0;
  // An entry holds a 20-character time, level_start and easymode besides its keys, so it is longer
  // than 40 bytes. 3 * kMaxBytes / 40 entries therefore overflow three full files, enough for more
  // than one move, and the count also ends the loop when no ".2" file appears.
  while (!fs::exists(file.string() + ".2") && entries < 3 * Analytics::kMaxBytes / 40) {
    Analytics::Record(Analytics::Event::LevelStart, static_cast<int>(++entries));
    ASSERT_LE(fs::file_size(file), Analytics::kMaxBytes);
  }
  EXPECT_FALSE(fs::exists(file.string() + ".2"));
  ASSERT_TRUE(fs::exists(file.string() + ".1"));
  EXPECT_LE(fs::file_size(file.string() + ".1"), Analytics::kMaxBytes);
  // The file moves aside only when it is nearly full, within 100 bytes of the cap.
  EXPECT_GT(fs::file_size(file.string() + ".1"), Analytics::kMaxBytes - 100);
  EXPECT_EQ(FileLines(file).back()["level"], entries) << "the newest entry is in the file";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(AnalyticsTest, EventReachesTheTraceAlsoWhenTheFileCannotBeWritten) {
  fs::create_directories(dir_);
  // A regular file in the folder's place makes creating the folder fail even for root, whom
  // permission bits would not stop.
  std::ofstream(dir_ / "blocker") << "a file where the folder should be";
  Analytics::UseFile(dir_ / "blocker" / "analytics.jsonl");
  std::vector<json> traced;
  int sink = Trace::AddSink([&](std::string_view kind, const json& data) {
    if (kind == "analytics") traced.push_back(data);
  });
  LogCapture log;
  Analytics::Record(Analytics::Event::LevelStart, 1);
  Analytics::Record(Analytics::Event::LevelComplete, 1);
  // The sink writes into a local vector, so it is removed before an ASSERT can end the test.
  Trace::RemoveSink(sink);

  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[1]["event"], "level_complete");
  EXPECT_EQ(log.Count("analytics: cannot write"), 1);  // reported once, not once per event
}

}  // namespace
}  // namespace mm
