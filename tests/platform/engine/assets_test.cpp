// The game's data as bytes from any source: a folder, memory, a pack.
#include "platform/engine/assets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/testing/engine_fixture.h"
#include "tests/testing/scratch_dir.h"

namespace mm {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The same checks run on a real folder and on the pack made from it, so a difference between the
// two kinds of source shows up as a failure of one of them.
TEST(AssetPack, HoldsEveryFileOfAFolderAndServesThemAsTheFolderDoes) {
  const std::filesystem::path root = testing::ScratchDir() / "data";
  std::filesystem::create_directories(root / "scenes/more");
  std::ofstream(root / "build.json") << R"({"scenes": ["A"]})";
  std::ofstream(root / "scenes/A.json") << "{}";
  // The length 2 is needed because the text begins with a zero byte: without it the string would
  // end there and the file would be empty.
  std::ofstream(root / "scenes/more/B.json", std::ios::binary) << std::string("\0\xff", 2);
  // Opening the stream and dropping it leaves a file of zero bytes. Reading it must give an empty
  // vector, which is a different answer from the nullopt of a missing file.
  std::ofstream(root / "empty.txt");
  const auto folder = FolderAssets(root);
  const auto pack = UnpackAssets(PackFolder(root), "data.pack");
  for (const auto* source : {folder.get(), pack.get()}) {
    SCOPED_TRACE(source->Where());
    EXPECT_EQ(source->Read("scenes/more/B.json"), Bytes(std::string_view("\0\xff", 2)));
    EXPECT_EQ(source->Read("empty.txt"), std::vector<uint8_t>{});
    EXPECT_EQ(source->Read("scenes/Nope.json"), std::nullopt);
    EXPECT_EQ(source->Read("scenes"), std::nullopt);  // a folder is no file
    EXPECT_TRUE(source->Exists("build.json"));
    EXPECT_FALSE(source->Exists("scenes"));
    EXPECT_EQ(source->List("scenes"), std::vector<std::string>{"A.json"});  // only the folder's own files
    // "scen" is the beginning of "scenes" but no folder, so matching paths by their first letters
    // alone would fail here.
    EXPECT_EQ(source->List("scen"), std::vector<std::string>{});
    EXPECT_EQ(source->List("nowhere"), std::vector<std::string>{});
  }
  EXPECT_EQ(pack->Where(), "data.pack");
}

TEST(AssetPack, ABrokenPackIsRefusedWithWhatIsWrong) {
  const std::string header = "MMPACK1\n";
  auto pack = [&](std::string_view body) { return Bytes(header + std::string(body)); };
  // The offset in "cut short" is where the read that ran out began. The header takes 8 bytes, so
  // three bytes of a four-byte number fail at 8. In the next case the numbers 1 and 5 announce six
  // bytes after them, but only "abc" follows, so it fails at 8 + 4 + 4 = 16.
  struct Case {
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {Bytes("PK\x03\x04"), "p: not a pack of game data"},
      {Bytes(""), "p: not a pack of game data"},
      {pack(std::string("\x01\0\0", 3)), "p: cut short at byte 8"},
      {pack(std::string("\x01\0\0\0\x05\0\0\0"
                        "abc",
                        11)),
       "p: cut short at byte 16"},
      {pack(std::string("\x01\0\0\0\x01\0\0\0"
                        "ab"
                        "\x01\0\0\0\x01\0\0\0"
                        "ac",
                        20)),
       "p: a is in the pack twice"},
  };
  for (const auto& c : cases) {
    try {
      UnpackAssets(c.bytes, "p");
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (const AssetError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
  // A pack of nothing is a pack: it serves no file.
  EXPECT_FALSE(UnpackAssets(Bytes(header), "p")->Exists("build.json"));
}

class AssetsTest : public testing::EngineTest {};

TEST_F(AssetsTest, EveryReaderReadsFromTheSourceInUse) {
  Assets::SetSource(
      MemoryAssets({{"build.json", Bytes(R"({"scenes": ["Menu"]})")}, {"texts/en/a.json", Bytes("{}")}}, "memory"));
  // Taken after the first SetSource, so the comparison further down sees the change made by the
  // second one alone.
  const unsigned revision = Assets::Revision();
  EXPECT_EQ(Assets::BuildOrder(), std::vector<std::string>{"Menu"});
  EXPECT_EQ(Assets::List("texts/en"), std::vector<std::string>{"a.json"});
  EXPECT_EQ(Assets::ReadText("texts/en/a.json"), "{}");
  try {
    Assets::ReadBytes("sounds/shot.wav");
    ADD_FAILURE() << "read a file the source does not have";
  } catch (const AssetError& e) {
    EXPECT_STREQ(e.what(), "sounds/shot.wav: cannot be read");
  }
  // The same path with other content: a build order remembered from the first source would still
  // say "Menu".
  Assets::SetSource(MemoryAssets({{"build.json", Bytes(R"({"scenes": ["Other"]})")}}, "memory"));
  EXPECT_NE(Assets::Revision(), revision);
  EXPECT_EQ(Assets::BuildOrder(), std::vector<std::string>{"Other"});  // nothing kept from the old source
}

}  // namespace
}  // namespace mm
