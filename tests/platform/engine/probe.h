#pragma once
// A component for engine tests: records its lifecycle hooks in one shared log and counts its steps.
#include <string>
#include <vector>

#include "tests/testing/engine_fixture.h"

namespace mm::testing {

// Lifecycle calls of every probe, as "label.hook", in call order.
std::vector<std::string>& ProbeLog();

struct Probe : Component {
  std::string label = "p";
  Handle<Object> target;
  Handle<Probe> peer;
  float speed = 1;
  int count = 0;
  int frames = 0, physicsSteps = 0, lateFrames = 0, marks = 0;

  void OnCreate() override { Record("create"); }
  void OnEnable() override { Record("enable"); }
  void OnStart() override { Record("start"); }
  void OnFrame() override { ++frames; }
  void OnPhysicsStep() override { ++physicsSteps; }
  void OnLateFrame() override { ++lateFrames; }
  void OnDisable() override { Record("disable"); }
  void OnDestroy() override { Record("destroy"); }
  void Mark() { ++marks; }
  void Record(const char* hook) { ProbeLog().push_back(label + "." + hook); }
};

// Engine tests whose scenes and templates come from tests/platform/engine/data.
class EngineDataTest : public EngineTest {
 protected:
  void SetUp() override;
  // The probe on the active object of that name; fails the test when there is none.
  Probe& ProbeOn(std::string_view name);
};

// One object with a probe of that label: {"name": name, "components": [{"type": "Probe", "label": name}]}.
nlohmann::json ProbeObject(const std::string& name, nlohmann::json extra = nlohmann::json::object());

}  // namespace mm::testing
