/*
 * Checks that LinkOpener hands an accepted link to xdg-open as one unchanged argument, and refuses
 * other links with a single log line. The fixture puts a small script named xdg-open first on the
 * PATH; the script records its arguments in a file, and ReceivedArgs waits for that file and
 * splits it. Because the program runs apart from the test, the file is the only word back from it
 * and has to be removed before the next link is opened.
 */
#include "platform/services/link_opener.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

// A stand-in for the desktop's xdg-open, first on the PATH, that writes the arguments it received, NUL-separated,
// to $OPENED (through a file of its own first, so a half-written list is never read).
class LinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("link_opener_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "bin");
    const fs::path program = dir_ / "bin/xdg-open";
    // The arguments are ended by NUL because a link may hold spaces and newlines but an argument
    // can never hold a NUL. The rename with mv makes the finished list appear in one step.
    std::ofstream(program)
        << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$OPENED.part\" && mv \"$OPENED.part\" \"$OPENED\"\n";
    fs::permissions(program, fs::perms::owner_all);
    setenv("OPENED", (dir_ / "args").c_str(), 1);
    // Kept for TearDown, as the tests change the PATH of the whole process.
    path_ = std::getenv("PATH");
    setenv("PATH", ((dir_ / "bin").string() + ":" + path_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", path_.c_str(), 1);
    unsetenv("OPENED");
    fs::remove_all(dir_);
  }
  // The opener runs on its own, after Open has returned: waits (at most ten seconds) for what it wrote.
  std::vector<std::string> ReceivedArgs() const {
    for (int i = 0; i < 1000 && !fs::exists(dir_ / "args"); ++i) usleep(10000);
    std::ifstream in(dir_ / "args", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    // Takes the text up to each NUL: "a\0b\0" gives a and b. If the file never appeared, the text
    // is empty and so is the result, which then fails the caller's comparison.
    for (size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(all.substr(start, end - start));
    return args;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(LinkOpenerTest, LinkReachesTheOpenerAsOneUnchangedArgument) {
  // The links hold what a shell would act on or split at: semicolons, $( ), backquotes, quotes,
  // tabs and trailing spaces. The upper-case HTTPS shows that the scheme is accepted in either
  // case.
  const std::vector<std::string> links = {
      "https://play.example/store/apps/details?id=game&hl=en",
      "https://x.example/a; touch /tmp/opened-by-shell",
      "http://x.example/$(id) `id` | cat > /tmp/x && rm -rf ~ 'q' \"dq\" \\ *",
      "HTTPS://X.EXAMPLE/spaced   link\twith tab\nand newline  ",
      "market://details?id=com.example.game",
  };
  for (const std::string& link : links) {
    LinkOpener opener;
    ASSERT_TRUE(opener.Open(link)) << link;
    EXPECT_EQ(ReceivedArgs(), std::vector<std::string>{link});
    // Otherwise the next round would find this list at once and read the old link.
    fs::remove(dir_ / "args");
  }
  // The second link would have made this file if a shell had run it.
  EXPECT_FALSE(fs::exists("/tmp/opened-by-shell"));
}

struct RefusedLink {
  // A std::string, not a char pointer, so that a link can hold a NUL in its middle.
  std::string link;
  const char* said;
};

// A leading "-" would be read by the program as an option, so it is refused under its own reason
// before the scheme matters. In the NUL row the length 21 is 18 characters of address, the NUL and
// "-e"; without it the string would end at the NUL.
TEST_F(LinkOpenerTest, OtherLinksAreRefusedWithALogLineAndStartNothing) {
  for (const auto& [link, said] : std::vector<RefusedLink>{
           {"", "the link is empty"},
           {"-e", "the link starts with \"-\""},
           {"--help https://x.example/", "the link starts with \"-\""},
           {std::string("https://x.example/\0-e", 21), "the link holds a NUL character"},
           {"file:///etc/passwd", "only http, https and market links are opened, not \"file:///etc/passwd\""},
           {"javascript:alert(1)", "not \"javascript:alert(1)\""},
           {"ftp://x.example/", "not \"ftp://x.example/\""},
           {" https://x.example/", "not \" https://x.example/\""},
           {"https:x.example", "not \"https:x.example\""},
           {"/usr/bin/xterm", "not \"/usr/bin/xterm\""},
       }) {
    LogCapture log;
    LinkOpener opener;
    EXPECT_FALSE(opener.Open(link)) << link;
    ASSERT_EQ(log.Lines().size(), 1u) << link;
    EXPECT_EQ(log.Lines()[0].text.find("link not opened: "), 0u);
    EXPECT_NE(log.Lines()[0].text.find(said), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(fs::exists(dir_ / "args")) << link;
  }
}

// Outside text in a log line is one line, and a short one, however the link is made.
TEST_F(LinkOpenerTest, ARefusedLinkIsQuotedEscapedAndShortInItsLine) {
  for (const auto& [link, said] : std::vector<RefusedLink>{
           {"file:///a\n2027-01-01 [error] forged", "not \"file:///a\\n2027-01-01 [error] forged\""},
           {"file:///a\r\x1b[2J\"q\"\\", "not \"file:///a\\x0d\\x1b[2J\\\"q\\\"\\\\\""},
           {"file:///" + std::string(1 << 20, 'a'), "aaa\"... (1048584 bytes)"},
       }) {
    LogCapture log;
    LinkOpener opener;
    EXPECT_FALSE(opener.Open(link));
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find(said), std::string::npos) << line.substr(0, 400);
    EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos);
    EXPECT_LT(line.size(), 400u);
  }
}

TEST_F(LinkOpenerTest, TheOpenerInheritsNoDescriptorButTheStandardThree) {
  // As a file opened without close-on-exec would be: a trace, a store, a log of another library.
  const fs::path kept = dir_ / "kept";
  std::ofstream(kept) << "x";
  const int fd = open(kept.c_str(), O_RDONLY);
  // The number has to lie beyond the standard three, or finding it in the program would prove
  // nothing.
  ASSERT_GT(fd, 2);
  const fs::path program = dir_ / "bin/xdg-open";
  // Rewriting the script keeps its execute permission. It looks only at 0, 1, 2 and the test's own
  // descriptor, since a shell may hold others for itself.
  std::ofstream(program) << "#!/bin/sh\nfor n in 0 1 2 " << fd
                         << "; do [ -e /proc/$$/fd/$n ] && printf '%s\\0' $n; done > \"$OPENED.part\";"
                            " mv \"$OPENED.part\" \"$OPENED\"\n";
  LinkOpener opener;
  ASSERT_TRUE(opener.Open("https://x.example/"));
  EXPECT_EQ(ReceivedArgs(), (std::vector<std::string>{"0", "1", "2"}));
  close(fd);
}

TEST_F(LinkOpenerTest, MissingOpenerProgramIsReportedNotThrown) {
  setenv("PATH", (dir_ / "nothing-here").c_str(), 1);
  LogCapture log;
  LinkOpener opener;
  // Open returns false here, so a program that cannot be started has to be noticed before Open
  // returns.
  EXPECT_FALSE(opener.Open("https://x.example/"));
  EXPECT_TRUE(log.Contains("cannot start xdg-open"));
}

}  // namespace
}  // namespace mm
