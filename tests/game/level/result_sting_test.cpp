// The level's result sting in the shipped level scene: one tune the moment the level is decided.
#include "game/level/result_sting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/ads_manager.h"
#include "game/state/constants.h"
#include "platform/core/trace.h"
#include "platform/prefs/prefs.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class ResultStingTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Sounds are observed through the trace: each record of kind "sound" adds its clip name to
    // clips. The lambda holds this, so TearDown must remove the sink before the fixture goes away.
    sink_ = Trace::AddSink([this](std::string_view kind, const nlohmann::json& data) {
      if (kind == "sound") clips.push_back(data["clip"]);
    });
    Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
  }
  void TearDown() override {
    Trace::RemoveSink(sink_);
    EngineTest::TearDown();
  }
  void StartLevel() {
    Constants::ModeSelected = "easymode";
    Constants::level = 1;
    ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
    Frames(1);
    // Drops the sounds of loading and of the first frame, leaving only what the raised events
    // cause.
    clips.clear();
  }
  std::vector<std::string> clips;

 private:
  int sink_ = 0;
};

TEST_F(ResultStingTest, TheFirstResultOfALevelPlaysItsStingAndNothingAfterIt) {
  struct Case {
    std::vector<GameEvent*> raised;
    std::vector<std::string> heard;
  } cases[] = {
      {{&EventManager::GameCompleted}, {"level_won"}},
      {{&EventManager::GameFailed, &EventManager::GameFailed}, {"level_lost"}},
      {{&EventManager::GameCompleted, &EventManager::GameFailed}, {"level_won"}},
  };
  // The level is loaded anew for each case, since a decided level stays silent: in the third case
  // the win plays level_won and the failure after it adds nothing.
  for (const auto& c : cases) {
    StartLevel();
    for (GameEvent* e : c.raised) e->Raise();
    EXPECT_EQ(clips, c.heard);
  }
}

}  // namespace
}  // namespace mm
