/*
 * Checks what the script parser accepts and what it refuses, without an engine or a scene. Parse
 * takes the whole text and either returns the steps with their line numbers or throws a
 * ScriptError whose text starts with file and line. Most of the code is a table of faulty lines
 * with the start of the message each must give. Since nothing is executed, whatever these cases
 * catch is found before the first step of a script could run.
 */
#include <gtest/gtest.h>

#include "platform/automation/script.h"
#include "platform/automation/state_fields.h"
#include "tests/testing/case_name.h"

namespace mm {
namespace {

int ammo = 0;
// The parser looks state fields up by name and checks values against their type, so the cases need
// one whole-number field to exist. Registered while globals are initialized, it is there before
// the first test.
[[maybe_unused]] const bool kAmmo = StateFields::Register("ammo", StateField::Of(ammo));

// One faulty line and the beginning of its message after the file and line. The line is a
// std::string because one case is built at run time.
struct BadLine {
  std::string line;
  const char* message;
  friend void PrintTo(const BadLine& b, std::ostream* os) { *os << b.line; }
};

// Shared by the cases that name two conditions, name none, give a state without "equals", or give
// "equals" with an event.
constexpr const char* kWaitUntilTakes =
    "wait_until takes one of \"scene\", \"active\", \"event\" or \"state\" with \"equals\"";

class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

// Comments and blank lines count for the line number, so the message points at the right line.
TEST_P(BadScriptLine, IsRefusedBeforeAnythingRunsWithFileLineAndWhy) {
  std::string text = std::string("# setup\n\n{\"do\": \"wait_frames\", \"frames\": 1}\n") + GetParam().line + "\n";
  try {
    Script::Parse(text, "play.jsonl");
    FAIL() << "accepted";
  } catch (const ScriptError& e) {
    std::string expected = std::string("play.jsonl:4: ") + GetParam().message;
    // The comparison covers just the expected beginning, so a case may stop at "known: " and leave
    // open the list that follows.
    EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
  }
}

// Columns count from 1 within the faulty line: the first case is 33 characters long, so the
// missing brace is reported at column 34. The numbers sit just past a limit: 4294967296 is 2^32,
// 18446744073709551615 fits an unsigned but not a signed 64-bit integer, and 1e300 is a valid
// double but too large for a float. Several cases share a message, and GoogleTest refuses
// duplicate names, so NamedBy has to give distinct names for equal texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScriptLine,
    ::testing::Values(
        BadLine{R"({"do": "wait_frames", "frames": 2)", "not valid JSON at column 34: syntax error"},
        BadLine{R"({"do": "wait_seconds", "seconds": 1e999})", "not valid JSON at column 35: a number too large"},
        BadLine{std::string(300, '['), "not valid JSON at column 257: lists and objects nested more than 256 levels deep"},
        BadLine{"[1, 2]", "a step is a JSON object, {\"do\": ...}"},
        BadLine{R"({"frames": 2})", "missing \"do\": the kind of step"},
        BadLine{R"({"do": "wait_frames"})", "missing \"frames\""},
        BadLine{R"({"do": "wait_frames", "frames": -1})", "\"frames\" must be a whole number of 0 or more"},
        BadLine{R"({"do": "wait_frames", "frames": 1.5})", "\"frames\" must be a whole number of 0 or more"},
        BadLine{R"({"do": "wait_frames", "frames": 2, "frame": 3})", "unknown field \"frame\""},
        BadLine{R"({"do": "wait_seconds", "seconds": 0})", "\"seconds\" must be more than 0 seconds"},
        BadLine{R"({"do": "wait_until", "scene": "A", "active": "/B"})", kWaitUntilTakes},
        BadLine{R"({"do": "wait_until"})", kWaitUntilTakes},
        BadLine{R"({"do": "wait_until", "state": "ammo"})", kWaitUntilTakes},
        BadLine{R"({"do": "wait_until", "event": "GameCompleted", "equals": true})", kWaitUntilTakes},
        BadLine{R"({"do": "wait_until", "state": "ammo", "equals": "lots"})",
                "\"equals\" does not fit ammo: expected a whole number, got \"lots\""},
        BadLine{R"({"do": "wait_until", "state": "amo", "equals": 1})", "no game state field \"amo\"; known: "},
        BadLine{R"({"do": "set_state", "field": "amo", "value": 1})", "no game state field \"amo\"; known: "},
        BadLine{R"({"do": "set_state", "field": "ammo", "value": 1.5})",
                "\"value\" does not fit ammo: expected a whole number, got 1.5"},
        BadLine{R"({"do": "set_state", "field": "ammo"})", "missing \"value\""},
        BadLine{R"({"do": "time_scale", "value": -1})", "\"value\" of the time scale must be a number of 0 or more"},
        BadLine{R"({"do": "time_scale", "value": 1e300})", "\"value\" of the time scale must be a number of 0 or more"},
        BadLine{R"({"do": "wait_until", "active": "/B", "timeout": -1})", "\"timeout\" must be more than 0 seconds"},
        BadLine{R"({"do": "click", "path": "Canvas/Play"})",
                "\"path\" must be an object path from the scene root, like \"/Canvas/Play\""},
        BadLine{R"({"do": "click", "path": "/Canvas//Play"})",
                "\"path\" must be an object path from the scene root, like \"/Canvas/Play\""},
        BadLine{R"({"do": "click", "path": ""})", "\"path\" must be a non-empty text"},
        BadLine{R"({"do": "axis", "name": "Mouse X", "value": 1.5})", "\"value\" of an axis must be in -1..1"},
        BadLine{R"({"do": "virtual_axis", "name": "Horizontal", "value": 1, "rate": 0})",
                "\"rate\" must be more than 0 units per second"},
        BadLine{R"({"do": "key_down", "key": "Space"})", "no key named \"Space\""},
        BadLine{R"({"do": "ad_fill", "networks": {"admob": {"interstitial": {"fill": false}}, "bing": {}}})",
                "ad_fill step: \"bing\" is not a network object"},
        BadLine{R"({"do": "ad_fill", "networks": [1]})", "\"networks\" must be an object"},
        BadLine{R"({"do": "review", "delay": -1})", "\"delay\" must be 0 or more seconds"},
        BadLine{R"({"do": "set_pref", "key": "totalCoins", "value": true})",
                "\"value\" must be a whole number, a number or a text"},
        BadLine{R"({"do": "call", "path": "/A", "operation": "Go", "argument": [1]})",
                "\"argument\" must be a number, a text, true or false"},
        BadLine{R"({"do": "call", "path": "/A", "operation": "Go", "argument": 4294967296})",
                "\"argument\" is too large for a whole-number argument"},
        BadLine{R"({"do": "call", "path": "/A", "operation": "Go", "argument": 18446744073709551615})",
                "\"argument\" is too large for a whole-number argument"},
        BadLine{R"({"do": "call", "path": "/A", "operation": "Go", "argument": 1e300})",
                "\"argument\" is too large for a number argument"},
        BadLine{R"({"do": "dump", "what": "everything"})", "nothing to dump called \"everything\"; known: "}),
    testing::NamedBy([](const BadLine& b) { return b.message; }));

TEST(ScriptParse, AnUnknownStepListsTheKnownOnes) {
  try {
    Script::Parse("{\"do\": \"jump\"}", "s.jsonl");
    FAIL() << "accepted";
  } catch (const ScriptError& e) {
    std::string what = e.what();
    // rfind with position 0 tests whether the text starts with this. The list is in alphabetical
    // order, so a new kind that sorts before key_up has to be added here.
    EXPECT_EQ(what.rfind("s.jsonl:1: unknown step \"jump\"; known: ad_fill, axis, call, click, dump, key_down, key_up, ", 0),
              0u)
        << what;
    // The later kinds are looked up one by one, so further kinds may appear between them.
    for (const char* kind :
         {"press", "release", "review", "set_pref", "set_state", "time_scale", "virtual_axis", "wait_frames",
          "wait_seconds", "wait_until"})
      EXPECT_NE(what.find(kind), std::string::npos) << kind;
  }
}

TEST(ScriptParse, KeepsEachStepWithItsLineAndSource) {
  Script s = Script::Parse("\n# wait\n{\"do\": \"wait_frames\", \"frames\": 3}\r\n  \n{\"do\": \"dump\", \"what\": \"tree\"}",
                           "s.jsonl");
  ASSERT_EQ(s.lines().size(), 2u);
  EXPECT_EQ(s.lines()[0].line, 3);
  EXPECT_EQ(s.lines()[0].kind, "wait_frames");
  // The parsed JSON of the step is kept beside its kind, so its fields can still be read later.
  EXPECT_EQ(s.lines()[0].source["frames"], 3);
  EXPECT_EQ(s.lines()[1].line, 5);
}

}  // namespace
}  // namespace mm
