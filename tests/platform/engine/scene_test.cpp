/*
 * Replaces a running scene in the foreground, at the end of a frame or in the background, and
 * checks the order of hooks, what survives and what a refused load leaves behind. The fixture's
 * scene has three ordinary probes and a keeper that refers to one of them. It runs a frame and
 * clears the log before each test, so what is logged afterwards comes from the load under test.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/engine/probe.h"

namespace mm::testing {
namespace {

using Log = std::vector<std::string>;
using nlohmann::json;

class SceneTest : public EngineDataTest {
 protected:
  void SetUp() override {
    EngineDataTest::SetUp();
    LoadScene(json::parse(R"({"objects": [
        {"name": "a1", "components": [{"type": "Probe", "label": "a1"}]},
        {"name": "a2", "components": [{"type": "Probe", "label": "a2"}],
         "children": [{"name": "a3", "components": [{"type": "Probe", "label": "a3"}]}]},
        {"name": "keeper", "components": [{"type": "Probe", "label": "keeper", "target": "/a1"}]}]})"));
    // Must come before the first load of a test, or the keeper would go with its scene.
    engine().KeepAcrossLoads(*Find("keeper"));
    Frames(1);
    ProbeLog().clear();
  }
};

TEST_F(SceneTest, TheOldSceneIsDisabledThenRemovedBeforeTheNewOneIsCreated) {
  ASSERT_TRUE(engine().LoadSceneNow("Second"));
  // The old scene is disabled as a whole before its first object is destroyed. The keeper is
  // missing from the list because the load does not touch it.
  EXPECT_EQ(ProbeLog(), (Log{"a1.disable", "a2.disable", "a3.disable", "a1.destroy", "a2.destroy", "a3.destroy",
                             "second.create", "second.enable"}));
  // Loading creates and enables the new objects; their start waits for this frame.
  Frames(1);
  EXPECT_EQ(ProbeLog().back(), "second.start");
  EXPECT_EQ(engine().ActiveScene().name(), "Second");
  EXPECT_EQ(engine().ActiveScene().buildIndex(), 1);
}

TEST_F(SceneTest, AKeptObjectSurvivesLoadsAndItsReferencesIntoTheOldSceneEmpty) {
  Probe& keeper = ProbeOn("keeper");
  Handle<Probe> handle = keeper.Self<Probe>();
  ASSERT_TRUE(keeper.target);
  // Goes back to "First" at the end, so the keeper also lives through a second load of the same
  // scene.
  for (const char* scene : {"First", "Second", "First"}) {
    ASSERT_TRUE(engine().LoadSceneNow(scene));
    Frames(1);
  }
  ASSERT_TRUE(handle);
  EXPECT_FALSE(keeper.target);
  // One step in the fixture and one after each of the three loads.
  EXPECT_EQ(keeper.frames, 4);
  EXPECT_EQ(Find("keeper"), &keeper.object());
  EXPECT_EQ(Find("a1"), nullptr);
  // No keeper entry at all: it was neither disabled and enabled again nor created a second time.
  for (const auto& line : ProbeLog()) EXPECT_EQ(line.find("keeper"), std::string::npos) << line;
}

TEST_F(SceneTest, ALoadByNameOrIndexWaitsForTheEndOfTheFrame) {
  struct Case {
    std::function<bool()> request;
    const char* scene;
  };
  for (const auto& c : {Case{[&] { return engine().LoadScene("Second"); }, "Second"},
                        Case{[&] { return engine().LoadScene(0); }, "First"}}) {
    ASSERT_TRUE(c.request());
    // The request has been accepted, but the old scene stays active until the frame ends.
    EXPECT_NE(engine().ActiveScene().name(), c.scene);
    Frames(1);
    EXPECT_EQ(engine().ActiveScene().name(), c.scene);
  }
}

TEST_F(SceneTest, AnUnknownOrBrokenSceneLeavesTheCurrentOneUntouched) {
  struct Case {
    std::function<bool()> request;
    const char* said;
  };
  for (const auto& c : {Case{[&] { return engine().LoadScene("Nowhere"); }, "no scene named \"Nowhere\""},
                        Case{[&] { return engine().LoadScene(7); }, "no scene at build index 7"},
                        Case{[&] { return engine().LoadSceneNow("Broken"); }, "unknown field \"lable\""}}) {
    SCOPED_TRACE(c.said);
    LogCapture log;
    EXPECT_FALSE(c.request());
    // A load that had been queued in spite of the refusal would take effect in this frame and show
    // in the checks below.
    Frames(1);
    EXPECT_TRUE(log.Contains(c.said));
    EXPECT_TRUE(ProbeLog().empty());
    EXPECT_NE(Find("a1"), nullptr);
  }
}

// Both roads read the file the same way, so a file the JSON reader refuses is one log line on either.
TEST_F(SceneTest, ABadFileIsRefusedAlikeInTheForegroundAndTheBackground) {
  struct Case {
    const char* scene;
    const char* said;
  };
  for (const auto& c : {Case{"Overflowing", "scenes/Overflowing.json: line 2, column 35: a number too large to hold"},
                        Case{"TooDeep", "scenes/TooDeep.json: line 1, column 3824: lists and objects nested more than"}}) {
    for (bool background : {false, true}) {
      SCOPED_TRACE(std::string(c.scene) + (background ? " in the background" : ""));
      LogCapture log;
      if (background) {
        engine().SetBackgroundLoadsWait(true);
        auto op = engine().LoadSceneAsync(c.scene);
        Frames(2);
        // A failed load counts as done too, so waiting for done alone does not tell success from
        // failure.
        EXPECT_TRUE(op->done && op->failed);
      } else {
        EXPECT_FALSE(engine().LoadSceneNow(c.scene));
      }
      ASSERT_EQ(log.Lines().size(), 1u);
      // Searching backwards from position 0 can only match at the start, so this checks the
      // beginning of the line and leaves the rest open.
      EXPECT_EQ(log.Lines()[0].text.rfind(c.said, 0), 0u) << log.Lines()[0].text;
      EXPECT_NE(Find("a1"), nullptr);
    }
  }
}

}  // namespace
}  // namespace mm::testing
