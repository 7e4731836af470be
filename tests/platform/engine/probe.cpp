/*
 * Holds the log shared by the probes, the registration that lets scene documents set a probe's
 * fields, and the fixture that selects the test data and empties the log before each test.
 */
#include "tests/platform/engine/probe.h"

#include <filesystem>

#include "platform/engine/assets.h"

namespace mm::testing {

std::vector<std::string>& ProbeLog() {
  static std::vector<std::string> log;
  return log;
}

MM_REGISTER(Probe) {
  type.Field("label", &Probe::label);
  type.Field("target", &Probe::target);
  type.Field("peer", &Probe::peer);
  type.Field("speed", &Probe::speed, {0, 10, "m/s"});
  type.Field("count", &Probe::count);
  type.Op("Mark", &Probe::Mark);
}

void EngineDataTest::SetUp() {
  EngineTest::SetUp();
  Assets::SetRoot(MARKSMAN_ENGINE_TEST_DATA);
  ProbeLog().clear();
}

Probe& EngineDataTest::ProbeOn(std::string_view name) {
  Object* o = Find(name);
  Probe* p = o ? o->GetComponent<Probe>() : nullptr;
  if (!p) throw std::runtime_error("no probe on " + std::string(name));
  return *p;
}

nlohmann::json ProbeObject(const std::string& name, nlohmann::json extra) {
  nlohmann::json probe = {{"type", "Probe"}, {"label", name}};
  // Keys in `extra` replace those already set, so a caller can add a "speed" or override the
  // label.
  probe.update(extra);
  return {{"name", name}, {"components", {probe}}};
}

}  // namespace mm::testing
