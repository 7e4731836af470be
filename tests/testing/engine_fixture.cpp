/*
 * Brackets each test with ResetProcessState() and drives the shared engine in whole frames of a
 * fixed length.
 */
#include "tests/testing/engine_fixture.h"

#include "platform/engine/assets.h"

namespace mm::testing {

void EngineTest::SetUp() {
  ResetProcessState();
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
}

void EngineTest::TearDown() { ResetProcessState(); }

void EngineTest::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) engine().Frame(dt);
}

// Rounds to the nearest whole frame: 0.99 s at 0.1 s gives 10.4, cut to 10.
void EngineTest::Seconds(float seconds, float dt) {
  Frames(static_cast<int>(seconds / dt + 0.5f), dt);
}

void EngineTest::LoadScene(const nlohmann::json& doc, const std::string& name) {
  ASSERT_TRUE(engine().LoadSceneFromJson(name, doc, name + ".json"));
}

}  // namespace mm::testing
