#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

std::vector<std::string> gCalls;

// A system that records its frame starts and runs `onFrameStart` from inside the pass.
struct Recorder : EngineSystem {
  explicit Recorder(std::string n) : name(std::move(n)) {}
  ~Recorder() override { Engine::Get().RemoveSystem(this); }
  void OnFrameStart() override {
    gCalls.push_back(name);
    if (onFrameStart) onFrameStart();
  }
  void OnSceneLoaded(Scene&) override {
    if (onSceneLoaded) onSceneLoaded();
  }
  std::string name;
  std::function<void()> onFrameStart, onSceneLoaded;
};

class SystemsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls.clear();
  }
  std::vector<std::string> FrameStarts() {
    gCalls.clear();
    Frames(1);
    return gCalls;
  }
};

TEST_F(SystemsTest, SystemsRunInPhaseOrderWhateverOrderTheyCameIn) {
  Recorder trace("trace"), drawing("drawing"), audio("audio"), physics("physics"), nav("nav"), ads("ads"),
      input("input"), input2("input2");
  engine().AddSystem(&trace, SystemPhase::Trace);
  engine().AddSystem(&drawing, SystemPhase::Drawing);
  engine().AddSystem(&input2, SystemPhase::Input);
  engine().AddSystem(&audio, SystemPhase::Audio);
  engine().AddSystem(&physics, SystemPhase::Physics);
  engine().AddSystem(&nav, SystemPhase::Navigation);
  engine().AddSystem(&ads, SystemPhase::NetworkHandOver);
  engine().AddSystem(&input, SystemPhase::Input);
  EXPECT_EQ(FrameStarts(),
            (std::vector<std::string>{"input2", "input", "ads", "nav", "physics", "audio", "drawing", "trace"}));
}

// A system added inside a pass is called in it when its place comes later; one added before the running
// system waits for the next pass.
TEST_F(SystemsTest, ASystemAddedDuringAPassRunsInItOnlyWhenItsPlaceIsStillToCome) {
  Recorder early("early"), late("late"), adder("adder");
  adder.onFrameStart = [&] {
    engine().AddSystem(&early, SystemPhase::Input);
    engine().AddSystem(&late, SystemPhase::Trace);
    adder.onFrameStart = nullptr;
  };
  engine().AddSystem(&adder, SystemPhase::Audio);
  EXPECT_EQ(FrameStarts(), (std::vector<std::string>{"adder", "late"}));
  EXPECT_EQ(FrameStarts(), (std::vector<std::string>{"early", "adder", "late"}));
}

// Removals inside a pass, also from a pass nested in it (a scene loaded from a frame start): a removed
// system is never called again and no other one is skipped or called twice.
TEST_F(SystemsTest, ASystemRemovedDuringAPassIsNotCalledAndTheOthersStillAreOnce) {
  Recorder a("a"), b("b"), c("c"), d("d"), e("e");
  b.onFrameStart = [&] {
    engine().RemoveSystem(&b);
    engine().LoadSceneFromJson("Next", {{"objects", nlohmann::json::array()}}, "Next.json");
  };
  c.onSceneLoaded = [&] { engine().RemoveSystem(&d); };
  engine().AddSystem(&a, SystemPhase::Input);
  engine().AddSystem(&b, SystemPhase::Navigation);
  engine().AddSystem(&c, SystemPhase::Physics);
  engine().AddSystem(&d, SystemPhase::Audio);
  engine().AddSystem(&e, SystemPhase::Trace);
  EXPECT_EQ(FrameStarts(), (std::vector<std::string>{"a", "b", "c", "e"}));
  EXPECT_EQ(FrameStarts(), (std::vector<std::string>{"a", "c", "e"}));
}

}  // namespace
}  // namespace mm
