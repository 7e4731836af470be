/*
 * Drives the input layer through its setters and engine frame steps, then checks what game code
 * reads back. A component loaded into a scene samples one key and one button during a frame step
 * and appends the results to two global lists, which the press and tap tests compare with a full
 * expected sequence. The axis tests read the getters directly and pick the frame length, so that
 * the smoothed value can be worked out by hand. The remaining tests look at captured log lines for
 * names or settings that are refused or unknown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using json = nlohmann::json;

// The defaulted comparison lets a whole list of samples be checked with one EXPECT_EQ, so an extra
// or missing frame fails as well as a wrong flag.
struct Sample {
  bool held, down, up;
  bool operator==(const Sample&) const = default;
};

// Reads the back key and the "Left" button during each frame step, as game code does.
std::vector<Sample> gKeys, gButtons;
struct InputReader : Component {
  void OnFrame() override {
    gKeys.push_back({Input::GetKey(KeyCode::Escape), Input::GetKeyDown(KeyCode::Escape), Input::GetKeyUp(KeyCode::Escape)});
    gButtons.push_back({Input::GetButton("Left"), Input::GetButtonDown("Left"), Input::GetButtonUp("Left")});
  }
};
MM_REGISTER(InputReader) {}

class InputTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The lists are globals that outlive a test, so samples of an earlier test in the same process
    // would otherwise stand in front of this one's.
    gKeys.clear();
    gButtons.clear();
  }
  // Call it before the frames to be sampled: a frame adds one entry to both lists, so Frames(3)
  // and then Frames(2) leave five.
  void StartReader() {
    LoadScene({{"objects", {{{"name", "Reader"}, {"components", {{{"type", "InputReader"}}}}}}}});
  }
};

TEST_F(InputTest, APressIsDownInTheNextFrameOnlyAndHeldUntilReleased) {
  StartReader();
  Input::SetButton("Left", true);
  Input::SetKey(KeyCode::Escape, true);
  Frames(3);
  Input::SetButton("Left", false);
  Input::SetKey(KeyCode::Escape, false);
  Frames(2);
  // Set before frame 1, the press gives held and down there and held alone in frames 2 and 3. The
  // release shows as up in frame 4, with held already false, and frame 5 is at rest.
  std::vector<Sample> expected = {{true, true, false},
                                  {true, false, false},
                                  {true, false, false},
                                  {false, false, true},
                                  {false, false, false}};
  EXPECT_EQ(gButtons, expected);
  EXPECT_EQ(gKeys, expected);
}

TEST_F(InputTest, ATapBetweenTwoFramesIsDownAndHeldForOneFrame) {
  StartReader();
  Input::SetKey(KeyCode::Escape, true);
  Input::SetKey(KeyCode::Escape, false);
  Input::SetKey(KeyCode::Escape, false);  // a repeated release changes nothing
  Input::SetButton("Left", true);
  Input::SetButton("Left", false);
  Frames(2);
  // Press and release both precede the first frame, yet neither is lost: that frame reports held,
  // down and up together, and the next is at rest.
  const std::vector<Sample> expected = {{true, true, true}, {false, false, false}};
  EXPECT_EQ(gKeys, expected);
  EXPECT_EQ(gButtons, expected);
}

TEST_F(InputTest, RawAxesJumpAndSmoothedOnesFollowAtTheirSensitivity) {
  ASSERT_TRUE(Input::LoadSettings({{"axes", {{{"name", "Turn"}, {"sensitivity", 2}}}}}, "test.json"));
  Input::SetAxis("Turn", 5);  // beyond the range
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Turn"), 1);
  // The raw value jumps at once, clamped from 5 to 1, while the smoothed one has had no frame in
  // which to move.
  EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), 0);
  // Sensitivity 2 per second over 0.25 s moves the value by 0.5.
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), 0.5f);
  // Two more steps would reach 1.5, but the value stops at its target, 1.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), 1);
  Input::SetAxis("Turn", -1);
  // The reversed axis walks back from 1 by the same 0.5 and doesn't snap to zero or to the new
  // side.
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), 0.5f);
}

TEST_F(InputTest, AnAxisSetToNotANumberKeepsItsValue) {
  LogCapture log;
  Input::SetAxis("Xbox Dpad X", 0.5f);
  Input::SetAxis("Xbox Dpad X", std::nanf(""));
  // Infinity is turned away with the same message as NaN, hence two log lines and the 0.5 still in
  // place.
  Input::SetAxis("Xbox Dpad X", INFINITY);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad X"), 0.5f);
  EXPECT_EQ(log.Count("not a number"), 2);
}

TEST_F(InputTest, SmoothingRunsOnRealTimeSoItWorksWhileTheGameIsPaused) {
  ASSERT_TRUE(Input::LoadSettings({{"axes", {{{"name", "Turn"}, {"sensitivity", 2}}}}}, "test.json"));
  Time::SetScale(0);
  Input::SetAxis("Turn", 1);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), 0.5f);
}

TEST_F(InputTest, TheShippedSettingsNameTheButtonsAndAxesTheGameReads) {
  LogCapture log;
  for (const char* b : {"Left", "Right", "Forward", "Back"}) Input::SetButton(b, true);
  for (const char* a : {"Xbox Dpad X", "Xbox Dpad Y"}) Input::SetAxis(a, -1);
  EXPECT_TRUE(Input::GetButton("Back"));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad Y"), -1);
  // The streamed text is evaluated only when the check fails, and then there is a first line to
  // show.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// The lookup is exact about case and answers an unknown or empty name with no value instead of a
// default key.
TEST(KeyNames, ScriptsNameTheBackKey) {
  EXPECT_EQ(KeyCodeFromName("Escape"), KeyCode::Escape);
  EXPECT_EQ(KeyCodeFromName("escape"), std::nullopt);
  EXPECT_EQ(KeyCodeFromName(""), std::nullopt);
}

TEST_F(InputTest, AnUnknownNameReadsAsRestWithOneError) {
  LogCapture log;
  Input::SetButton("Fier", true);
  EXPECT_FALSE(Input::GetButton("Fier"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Nope"), 0);
  // The name was used twice, by the setter and the getter, but is reported once.
  EXPECT_EQ(log.Count("no button named \"Fier\""), 1);
  EXPECT_EQ(log.Count("no axis named \"Nope\""), 1);
}

TEST_F(InputTest, BadSettingsAreRefusedWithAClearErrorAndTheKnownNamesKept) {
  struct Case {
    json doc;
    const char* message;
  } cases[] = {
      {json::array(), "must be an object"},
      {{{"buttons", "Left"}}, "must be lists"},
      {{{"buttons", {"Left", 3}}}, "button 1: a name must be a non-empty string"},
      {{{"axes", {{{"name", "X"}, {"sensitivity", 0}}}}}, "axis 0: \"sensitivity\" must be a number above 0"},
      {{{"axes", {{{"name", "X"}, {"gravity", 3}}}}}, "axis 0 has no key \"gravity\""},
      {{{"axes", {"X"}}}, "axis 0 must be"},
      {{{"keys", json::array()}}, "has no key \"keys\""},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(Input::LoadSettings(c.doc, "bad.json")) << c.doc;
    EXPECT_TRUE(log.Contains(c.message)) << c.doc << " wanted: " << c.message;
    EXPECT_TRUE(log.Contains("bad.json")) << c.doc;
    // The check runs after every refused document, so a load that cleared the button table before
    // finding the error would show here.
    Input::SetButton("Left", true);
    EXPECT_TRUE(Input::GetButton("Left")) << "the shipped names are lost after " << c.doc;
  }
}

}  // namespace
}  // namespace mm
