// Files a player or another program can leave in our folders, met by the real game in a window: each is
// refused with one line naming it, and the game plays on with its shipped defaults, never hanging on a
// pipe, reading an endless device or recursing into a file nested a hundred thousand levels deep.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/testing/app_sandbox.h"

namespace mm {
namespace {

namespace fs = std::filesystem;
using testing::AppRun;
using testing::AppSandbox;

// What Make leaves at the path. A pipe nobody writes to blocks a plain open for reading, and
// /dev/zero never reaches an end, so both must be recognised before their contents are read.
enum class Kind { Text, Pipe, EndlessDevice, Huge };

// One file to plant and the complaint expected about it. The text counts for Kind::Text alone; the
// other kinds bring their own contents.
struct HostileFile {
  const char* name;
  const char* file;  // under HOME
  Kind kind;
  std::string text;
  const char* line;               // what the one line about it says after the file's path
  // Null when the game is to find the file at its usual place without being told.
  const char* namedBy = nullptr;  // a variable of the environment that names the file
};

// The cases keep pointers from c_str(), so these strings must live as long as the cases do and
// must not be changed.
const std::string kBindings = ".config/marksman/bindings.json";
const std::string kWindow = ".config/marksman/window.json";
const std::string kPads = ".local/share/marksman/gamecontrollerdb.txt";
const std::string kNamedPads = "pads.txt";

// A failed assertion in here ends just this function; the test that called it marks the failure
// but runs on.
void Make(const fs::path& path, const HostileFile& c) {
  fs::create_directories(path.parent_path());
  switch (c.kind) {
    case Kind::Text: std::ofstream(path, std::ios::binary) << c.text; break;
    case Kind::Pipe: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
    case Kind::EndlessDevice: fs::create_symlink("/dev/zero", path); break;
    case Kind::Huge:
      std::ofstream(path) << "{}";
      // Extends the two bytes with zeros to 64 MiB, above both limits named in the cases (1 MiB
      // and 16 MiB). The stream above is a temporary, so it is already closed when the size
      // changes.
      fs::resize_file(path, 64u << 20);
      break;
  }
}

class HostileFileInOurFolders : public ::testing::TestWithParam<HostileFile> {};

// Plants the file in a fresh home, runs the game for a few scripted frames and looks for the
// complaint in the trace. Exit code 0 shows that the game got past the file.
TEST_P(HostileFileInOurFolders, IsNamedInOneLineAndTheGamePlaysOn) {
  const HostileFile& c = GetParam();
  AppSandbox sandbox;
  Make(sandbox.dir() / "home" / c.file, c);
  sandbox.Write("wait.jsonl", "{\"do\": \"wait_frames\", \"frames\": 3}\n");
  std::vector<std::string> env;  // the sandbox passes the display on
  if (c.namedBy) env.push_back(std::string(c.namedBy) + "=" + (sandbox.dir() / "home" / c.file).string());
  AppRun run = sandbox.Run({"--scene", "Showcase", "--mute", "--width", "320", "--height", "200", "--script",
                            "wait.jsonl", "--trace", "trace.jsonl"},
                           env);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  int lines = 0;
  std::string expected = (sandbox.dir() / "home" / c.file).string() + ": " + c.line;
  for (const auto& log : testing::TraceData(sandbox.Read("trace.jsonl"), "log")) {
    std::string text = log["text"];
    // Finds lines by the path relative to home, then demands the full path, a colon and the
    // expected words. A line that names the file but says something else therefore fails and is
    // not skipped.
    if (text.find(c.file) == std::string::npos) continue;
    ++lines;
    EXPECT_NE(text.find(expected), std::string::npos) << text << "\nexpected: " << expected;
  }
  // Exactly one, so both silence and a repeated complaint fail.
  EXPECT_EQ(lines, 1) << "one line about " << c.file;
}

// Level 257 is the first one refused. Alone, that is the bracket at column 257. After the nine
// characters of {"keys": the object is already level 1, so the 256th bracket breaks the limit, at
// column 9 + 256 = 265.
const std::string kDeep = std::string(100000, '[');
// The literal is split because a hex escape takes every hex digit after it, and the E would be
// read as one.
const char kElfStart[] =
    "\x7f"
    "ELF\0\0\x01";
// The explicit length keeps the zero bytes inside, which a plain C string would end at, and drops
// the terminator: 7 bytes.
const std::string kElf(kElfStart, sizeof kElfStart - 1);

// Most expected lines run on past the cause into what the game falls back to, so that promise is
// tested too. In the ill-formed UTF-8 case, 16 characters come before the first bad byte, hence
// column 17.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileInOurFolders,
    ::testing::Values(
        HostileFile{"BindingsNestedDeep", kBindings.c_str(), Kind::Text, "{\"keys\": " + kDeep,
                    "line 1, column 265: lists and objects nested more than 256 levels deep; playing with the shipped"},
        HostileFile{"BindingsHuge", kBindings.c_str(), Kind::Huge, "", "is larger than the 1048576 bytes it may hold"},
        HostileFile{"BindingsAPipe", kBindings.c_str(), Kind::Pipe, "",
                    "is a pipe, not a file; playing with the shipped"},
        HostileFile{"BindingsAnEndlessDevice", kBindings.c_str(), Kind::EndlessDevice, "", "is a device, not a file"},
        HostileFile{"BindingsBinary", kBindings.c_str(), Kind::Text, std::string("{\"keys\": {\"E\": \"\xff\xfe\"}}"),
                    "line 1, column 17: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        HostileFile{"BindingsToAButtonThatDoesNotExist", kBindings.c_str(), Kind::Text,
                    "{\"keys\": {\"E\": \"Jumpp\"}, \"pad\": {\"buttons\": {\"b\": \"Fier\"}}}",
                    "no such button in settings/input.json: \"Jumpp\" (key E), \"Fier\" (pad button b); playing"},
        HostileFile{"WindowSettingsAPipe", kWindow.c_str(), Kind::Pipe, "", "is a pipe, not a file; the window opens"},
        HostileFile{"WindowSettingsNestedDeep", kWindow.c_str(), Kind::Text, kDeep,
                    "line 1, column 257: lists and objects nested more than 256 levels deep; the window opens"},
        HostileFile{"PadMappingsAPipe", kPads.c_str(), Kind::Pipe, "",
                    "is a pipe, not a file; SDL's own mappings stay"},
        HostileFile{"PadMappingsNamedByTheEnvironmentAPipe", kNamedPads.c_str(), Kind::Pipe, "",
                    "is a pipe, not a file; SDL's own mappings stay", "SDL_GAMECONTROLLERCONFIG_FILE"},
        HostileFile{"PadMappingsAnEndlessDevice", kPads.c_str(), Kind::EndlessDevice, "", "is a device, not a file"},
        HostileFile{"PadMappingsHuge", kPads.c_str(), Kind::Huge, "", "is larger than the 16777216 bytes it may hold"},
        HostileFile{"PadMappingsBinary", kPads.c_str(), Kind::Text, kElf, "holds binary data, not text"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mm
