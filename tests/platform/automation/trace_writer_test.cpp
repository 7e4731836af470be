/*
 * Checks the exact bytes that a TraceWriter leaves in its file, one JSON object a line. Each test
 * keeps the writer in an inner block, so that it is destroyed before the file is read back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/automation/trace_writer.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class TraceWriterTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes that run at the same time from sharing a file.
    file_ = std::filesystem::temp_directory_path() / ("trace-" + std::to_string(::getpid()) + ".jsonl");
  }
  void TearDown() override {
    std::filesystem::remove(file_);
    EngineTest::TearDown();
  }
  std::string Written() const {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path file_;
};

TEST_F(TraceWriterTest, WritesLogLinesSceneLoadsAndEventsWithFrameAndRoundedGameTime) {
  {
    TraceWriter writer(file_);
    LoadScene({{"objects", nlohmann::json::array()}}, "Yard");
    // Three frames of 1/60 s make 0.05 s, which the records show without the tail of digits that
    // float sums tend to have.
    Frames(3);
    Log::Warning("low ammo");
    Trace::Emit("event", {{"name", "Reload"}});
  }
  Log::Info("after the writer is gone");
  EXPECT_EQ(Written(),
            "{\"frame\":0,\"time\":0.0,\"kind\":\"scene\",\"data\":{\"index\":-1,\"name\":\"Yard\"}}\n"
            "{\"frame\":3,\"time\":0.05,\"kind\":\"log\",\"data\":{\"level\":\"warning\",\"text\":\"low ammo\"}}\n"
            "{\"frame\":3,\"time\":0.05,\"kind\":\"event\",\"data\":{\"name\":\"Reload\"}}\n");
}

// A log line is any bytes; the trace stays valid JSON instead of throwing mid-run.
TEST_F(TraceWriterTest, TextThatIsNotUtf8IsReplacedNotFatal) {
  {
    TraceWriter writer(file_);
    // The byte ff cannot occur in UTF-8. It comes out as U+FFFD, the replacement character, which
    // is EF BF BD in UTF-8.
    Log::Error("bad \xff byte");
  }
  EXPECT_EQ(Written(), "{\"frame\":0,\"time\":0.0,\"kind\":\"log\",\"data\":{\"level\":\"error\",\"text\":\"bad \xEF\xBF\xBD byte\"}}\n");
}

}  // namespace
}  // namespace mm
