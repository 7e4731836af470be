/*
 * Checks ParseJson at its limits: where and why it refuses a text, that its messages do not repeat
 * the text, and that documents right at the depth limit still load.
 */
#include "platform/core/json_text.h"

#include <gtest/gtest.h>

namespace mm {
namespace {

// Builds arrays within arrays: a depth of 3 gives [[[]]].
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

struct BadText {
  const char* name;
  std::string text;
  size_t line, column;
  const char* reason;
};

class JsonTextErrorTest : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonTextErrorTest, NamesLineColumnAndWhyWithoutQuotingTheText) {
  try {
    ParseJson(GetParam().text);
    FAIL() << "parsed";
  } catch (const JsonTextError& e) {
    EXPECT_EQ(e.line, GetParam().line);
    EXPECT_EQ(e.column, GetParam().column);
    EXPECT_NE(e.reason.find(GetParam().reason), std::string::npos) << e.reason;
    // Several texts contain this word at or near the error, so a message that quoted its input
    // would be caught here.
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
  }
}

// Line and column count from 1. In JustTooDeep the object is level 1, so the 256th bracket opens
// level 257; six characters stand before the brackets, which puts it at column 6 + 256 = 262.
// BracketsInStringsAreText works the same way with nine characters in front, four of them brackets
// inside a string that must not count.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextErrorTest,
    ::testing::Values(
        BadText{"Overflow", "{\n  \"a\": 1e999\n}", 2, 8, "a number too large"},
        BadText{"NegativeOverflow", "[-1e400]", 1, 2, "a number too large"},
        BadText{"UnclosedSecret", "{\"key\": \"secret-abc", 1, 20, "missing closing quote"},
        BadText{"LineBreakInSecret", "{\n \"key\": \"secret-abc\n\"}", 2, 20, "control character U+000A"},
        BadText{"BareSecret", "{\"key\": secret}", 1, 9, "invalid literal"},
        BadText{"MissingComma", "{\"a\": 1\n \"b\": 2}", 2, 4, "unexpected string literal; expected '}'"},
        BadText{"LoneSurrogate", "[\"\\ud800secret\"]", 1, 9, "surrogate"},
        BadText{"Empty", "", 1, 1, "unexpected end of input"},
        BadText{"TrailingText", "{} secret", 1, 4, "expected end of input"},
        BadText{"JustTooDeep", "{\"a\": " + Nested(kMaxJsonDepth) + "}", 1, 6 + kMaxJsonDepth, "nested more than 256"},
        BadText{"BracketsInStringsAreText", "[\"[[[[\", " + Nested(kMaxJsonDepth) + "]", 1, 9 + kMaxJsonDepth,
                "nested more than"},
        BadText{"FarTooDeep", std::string(100000, '['), 1, kMaxJsonDepth + 1, "nested more than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonText, ReadsDocumentsUpToTheDepthLimit) {
  // The object and 255 arrays make exactly 256 levels, the deepest allowed.
  auto doc = ParseJson("{\"a\": " + Nested(kMaxJsonDepth - 1) + ", \"n\": 1e308, \"s\": \"[{\\\"\"}");
  EXPECT_EQ(doc["n"], 1e308);
  EXPECT_EQ(doc["s"], "[{\"");
  const nlohmann::json* inner = &doc["a"];
  // Starts at the outermost array and goes down 254 times, to the innermost of the 255, which is
  // empty.
  for (int i = 1; i < kMaxJsonDepth - 1; ++i) inner = &(*inner)[0];
  EXPECT_TRUE(inner->is_array() && inner->empty());
}

}  // namespace
}  // namespace mm
