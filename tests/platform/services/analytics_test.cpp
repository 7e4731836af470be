/*
 * Checks that recorded analytics events are appended to a file as one JSON object per line and are
 * also sent to the trace, even when the file cannot be written. The target file is process-wide
 * state set through UseFile, so the fixture resets the process state before and after each test.
 * Each test works in a temporary folder that the fixture clears but does not create, which leaves
 * making it to the code under test or to the test itself.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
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
    // The process id keeps test processes running at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("analytics_" + std::to_string(getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override {
    ProcessState::Reset();
    fs::remove_all(dir_);
  }
  // A missing file gives an empty result, while a line that is not valid JSON makes the parser
  // throw and so fails the test.
  std::vector<json> FileLines(const fs::path& file) const {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }

  fs::path dir_;
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesInAFolderMadeOnDemand) {
  fs::path file = dir_ / "marksman" / "analytics.jsonl";
  Analytics::UseFile(file);
  Analytics::Record(Analytics::Event::LevelStart, "level_start", {{"level_index", 7}});
  Analytics::Record(Analytics::Event::LevelComplete, "level_complete", {{"level_index", 7}});
  Analytics::UseFile(file);  // a new run appends; it never truncates what is there
  Analytics::Record(Analytics::Event::LevelStart, "level_start", {{"level_index", 8}});

  std::vector<json> expected = {
      {{"event", "level_start"}, {"level", "level_start"}, {"data", {{"level_index", 7}}}},
      {{"event", "level_complete"}, {"level", "level_complete"}, {"data", {{"level_index", 7}}}},
      {{"event", "level_start"}, {"level", "level_start"}, {"data", {{"level_index", 8}}}},
  };
  EXPECT_EQ(FileLines(file), expected);
}

TEST_F(AnalyticsTest, EventReachesTheTraceAlsoWhenTheFileCannotBeWritten) {
  fs::create_directories(dir_);
  // The temporary stream closes at the end of the statement, leaving a regular file. No folder can
  // be made at that path, so writing fails whatever rights the user has.
  std::ofstream(dir_ / "blocker") << "a file where the folder should be";
  Analytics::UseFile(dir_ / "blocker" / "analytics.jsonl");
  std::vector<json> traced;
  int sink = Trace::AddSink([&](std::string_view kind, const json& data) {
    if (kind == "analytics") traced.push_back(data);
  });
  LogCapture log;
  Analytics::Record(Analytics::Event::LevelStart, "level_start", {{"level_index", 1}});
  Analytics::Record(Analytics::Event::LevelComplete, "level_complete", {{"level_index", 1}});
  // The sink holds a reference to the local vector, so it is removed before an assertion can
  // return from the test early.
  Trace::RemoveSink(sink);

  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[1]["event"], "level_complete");
  EXPECT_EQ(log.Count("analytics: cannot write"), 1);  // reported once, not once per event
}

}  // namespace
}  // namespace mm
