#include "platform/services/link_opener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/log.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

// A stand-in for the desktop opener that writes the arguments it received, NUL-separated, to $OPENED.
class LinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("link_opener_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    program_ = dir_ / "record-args";
    std::ofstream(program_) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$OPENED\"\n";
    fs::permissions(program_, fs::perms::owner_all);
    setenv("OPENED", (dir_ / "args").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("OPENED");
    fs::remove_all(dir_);
  }
  std::vector<std::string> ReceivedArgs() const {
    std::ifstream in(dir_ / "args", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    for (size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(all.substr(start, end - start));
    return args;
  }

  fs::path dir_, program_;
};

TEST_F(LinkOpenerTest, LinkReachesTheOpenerAsOneUnchangedArgument) {
  const std::vector<std::string> links = {
      "https://play.example/store/apps/details?id=game&hl=en",
      "https://x.example/a; touch /tmp/opened-by-shell",
      "$(id) `id` | cat > /tmp/x && rm -rf ~ 'q' \"dq\" \\ *",
      "  spaced   link\twith tab\nand newline  ",
  };
  for (const std::string& link : links) {
    LinkOpener opener(program_.string());
    ASSERT_TRUE(opener.Open(link)) << link;
    opener.WaitAll();
    EXPECT_EQ(ReceivedArgs(), std::vector<std::string>{link});
  }
  EXPECT_FALSE(fs::exists("/tmp/opened-by-shell"));
}

TEST_F(LinkOpenerTest, EmptyLinkIsRefusedWithALogLineAndStartsNothing) {
  LogCapture log;
  LinkOpener opener(program_.string());
  EXPECT_FALSE(opener.Open(""));
  opener.WaitAll();
  EXPECT_TRUE(log.Contains("link not opened: the link is empty"));
  EXPECT_FALSE(fs::exists(dir_ / "args"));
}

TEST_F(LinkOpenerTest, MissingOpenerProgramIsReportedNotThrown) {
  LogCapture log;
  LinkOpener opener((dir_ / "no-such-opener").string());
  EXPECT_FALSE(opener.Open("https://x.example/"));
  EXPECT_TRUE(log.Contains("cannot start"));
}

}  // namespace
}  // namespace mm
