#pragma once
// A start scene with an ad manager and its adapters, for the ad tests. Assets come from
// tests/data/ads, whose build order is "Splash", then "Next".
#include <string>

#include <nlohmann/json.hpp>

#include "game/ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "tests/platform/ads/ad_trace.h"
#include "tests/testing/engine_fixture.h"

namespace mm::testing {

using nlohmann::json;

inline json AdsManagerObject(json fields = json::object()) {
  json manager = {{"type", "AdsManager"}, {"GDPRDialoge", "/Adsmanager/Dialog"}};
  if (fields.is_object()) manager.update(fields);
  auto adapter = [](const char* name, const char* type) {
    return json{{"name", name}, {"components", {{{"type", type}}}}};
  };
  return {{"name", "Adsmanager"},
          {"components", {manager}},
          {"children",
           {{{"name", "Dialog"}, {"active", false}}, adapter("KorvoAdsEventListener", "KorvoAdsEventListener"),
            adapter("ApplovinCustomEvents", "ApplovinCustomEvents"), adapter("AdmobEvent", "AdmobEvent"),
            adapter("ChartboostEvent", "ChartboostEvent")}}};
}

class AdsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
  }
  // Loads the start scene with an ad manager of these settings and `policy` stored as the consent
  // (kAbsent: nothing stored).
  static constexpr int kAbsent = -100;
  AdsManager& Start(json fields = json::object(), int policy = kAbsent) {
    if (policy != kAbsent) Prefs::SetInt(AdsManager::kGDPRPolicy, policy);
    LoadScene({{"objects", {AdsManagerObject(std::move(fields))}}}, "Splash");
    AdsManager* manager = AdsManager::Instance.Get();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  static bool DialogActive() { return Find("/Adsmanager/Dialog") != nullptr; }
  std::string SceneName() { return engine().ActiveScene().name(); }

  AdTrace trace;
};

}  // namespace mm::testing
