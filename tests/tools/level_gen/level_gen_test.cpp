// Bad level descriptions through the real generator: each is refused with its file, line and reason, and
// no level file is touched, so the game never meets one it would refuse.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/testing/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file byte for byte; one that cannot be opened gives an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct BadDescription {
  const char* name;
  const char* from;  // a line of the shipped easy mode, replaced by `to`
  // A std::string, unlike its neighbours, because one case holds a zero byte that would end a C
  // string.
  std::string to;
  const char* reason;
};

class BadDescriptionTest : public ::testing::TestWithParam<BadDescription> {};

// Works on copies of the shipped descriptions and templates: spoils one place in the easy mode,
// runs the generator over the copies, then compares its exit code, its message and the templates
// folder with what is expected.
TEST_P(BadDescriptionTest, IsRefusedWithFileLineAndReasonAndNothingIsWritten) {
  const BadDescription& c = GetParam();
  // The case's name is both its folder and its test name, so it must be unique and fit for both.
  const fs::path dir = mm::testing::ScratchDir() / c.name;
  fs::create_directories(dir);
  fs::copy(LEVEL_DESCRIPTIONS_DIR, dir / "levels");
  fs::copy(MARKSMAN_ASSETS_DIR "/templates", dir / "templates");
  // Taken before the run: the text of Levels.json and the number of entries in the folder, to
  // compare with afterwards.
  const std::string levels = Read(dir / "templates/Levels.json");
  const auto files = std::distance(fs::directory_iterator(dir / "templates"), fs::directory_iterator());

  std::string text = Read(dir / "levels/easymode.txt");
  size_t at = text.find(c.from);
  // Stops here when the shipped easy mode no longer holds the line; the case's `from` must then be
  // brought up to date.
  ASSERT_NE(at, std::string::npos) << c.from;
  // The bad line is the last of the replacement.
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') +
                                        std::count(c.to.begin(), c.to.end(), '\n'));
  text.replace(at, std::strlen(c.from), c.to);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // generator reads it.
  std::ofstream(dir / "levels/easymode.txt", std::ios::binary) << text;

  // The error output goes beside the templates folder, not into it, or it would upset the count of
  // entries below.
  const std::string command = std::string(LEVEL_GEN_PATH) + " " + (dir / "levels").string() + " " +
                              (dir / "templates").string() + " 2>" + (dir / "err.txt").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Compares the whole output, so a second message or a different line number fails too.
  EXPECT_EQ(Read(dir / "err.txt"), "level_gen: easymode.txt:" + std::to_string(line) + ": " + c.reason + "\n");
  EXPECT_EQ(Read(dir / "templates/Levels.json"), levels) << "a level file was written";
  // Catches a new file that the comparison of Levels.json alone would miss.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "templates"), fs::directory_iterator()), files);
}

// Each `from` has to match the shipped text exactly, indentation included. Byte positions in the
// reasons count from 1 within the line: "  say Break the # bottles " is 26 bytes long, so the bad
// byte after it is number 27. The bytes c0 af are an overlong form of a slash, which UTF-8
// forbids. The ZeroByte text needs its length of 12 spelled out, 11 characters and the zero, or
// the string would end before it. Cases with a line break keep a good line first and put the bad
// one last, as the line count in the test expects.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDescriptionTest,
    ::testing::Values(BadDescription{"ColonFirst", "  table 10 0: green green green", ": green green green",
                                     "\":\" before the thing it belongs to: \"THING DISTANCE OFFSET: BOTTLES\""},
                      BadDescription{"NotUtf8", "  say Break the # bottles on the table",
                                     "  say Break the # bottles \xff\xfe", "byte 27 is not UTF-8 text"},
                      BadDescription{"Overlong", "  say Break the # bottles on the table",
                                     "  say Break the \xc0\xaf bottles", "byte 17 is not UTF-8 text"},
                      BadDescription{"ZeroByte", "  say Break the # bottles on the table",
                                     std::string("  say Break\0", 12), "a zero byte in the text"},
                      BadDescription{"NanDistance", "  table 10 0: green green green", "  table nan 0: green",
                                     "the distance must be a number, not \"nan\""},
                      BadDescription{"InfiniteOffset", "  table 10 0: green green green", "  table 10 -inf: green",
                                     "the offset must be a number, not \"-inf\""},
                      BadDescription{"FarBeyondTheWorld", "  table 10 0: green green green", "  table 1e300 0: green",
                                     "the distance must be within 1000 metres, not 1e300"},
                      BadDescription{"NanTurn", "  table 10 0: green green green",
                                     "  table 10 0: green\n  pine 20 5 nan",
                                     "the turn must be a number of degrees from -360 to 360, not \"nan\""},
                      BadDescription{"LevelNumberBeyondAnyNumber", "level 1 range Sniper",
                                     "level 99999999999999999999 range Sniper",
                                     "a level number must be a whole number, not \"99999999999999999999\""},
                      BadDescription{"LevelNumberHuge", "level 1 range Sniper", "level 1000000000 range Sniper",
                                     "a level number must be at most 1000, not 1000000000"},
                      BadDescription{"TranslationWithoutTheCount", "  say.de Zerschieß die # Flaschen auf dem Tisch",
                                     "  say.de Zerschieß die Flaschen auf dem Tisch",
                                     "\"say.de\" must hold as many \"#\" as the \"say\" line"},
                      BadDescription{"LanguageNotShipped", "  say.es Rompe las # botellas de la mesa",
                                     "  say.es Rompe las # botellas de la mesa\n  say.fr Cassez les # bouteilles",
                                     "\"say.fr\": the levels are written in no language \"fr\""},
                      BadDescription{"SecondTranslation", "  say.es Rompe las # botellas de la mesa",
                                     "  say.es Rompe las # botellas de la mesa\n  say.es Otra vez # botellas",
                                     "a second \"say.es\" line"},
                      BadDescription{"WaveBeyondAnyNumber", "  table 10 0: green green green",
                                     "  table 10 0: green\n  soldiers regular 99999999999x2",
                                     "a wave's count must be a whole number, not \"99999999999\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
