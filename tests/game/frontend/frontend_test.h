#pragma once
// The front end's real scenes, with the ad manager as the start scene leaves it: it lives on across
// loads and hands over no more. Ad calls and links are read from the trace.
#include <string>

#include "game/ads/ads_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "tests/platform/ads/ad_trace.h"
#include "tests/testing/engine_fixture.h"

namespace mm::testing {

class FrontEndTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BeforeTheAds();
    Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
    AdsManager::instance()->sceneLoadDelayTime = 1e6f;
    // Every ad moment shows, as the ads are specified without pacing.
    AdsManager::instance()->pacing = {};
    // Background loads land on the next frame, as in scripted runs.
    engine().SetBackgroundLoadsWait(true);
    Seconds(1.2f);  // the networks have their first ads ready
    trace.Clear();
  }
  // How the networks answer from the start, when a test needs other answers.
  virtual void BeforeTheAds() {}
  void Open(const std::string& scene) {
    ASSERT_TRUE(engine().LoadSceneNow(scene));
    Frames(1);
  }
  std::string Scene() { return engine().ActiveScene().name(); }
  // A player's click at the object's centre; true when the object (or a part of it) took it.
  static bool Click(const std::string& path) {
    Object* target = Find(path);
    if (!target) ADD_FAILURE() << path << " is not there";
    if (!target) return false;
    Object* hit = PointerEvents::ClickAtCentre(*target);
    for (Object* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
      if (o == target) return true;
    return false;
  }
  // A shown full-screen ad closes as a player closes it, once its close button works.
  void CloseAd() {
    if (!Active("/AdStandIn")) return;
    Seconds(2.1f);
    EXPECT_TRUE(Click("/AdStandIn/Panel/Close"));
    Frames(1);
  }
  static void PressBackKey() {
    Input::SetKey(KeyCode::Escape, true);
    Engine::Get().Frame(1.0f / 60.0f);
    Input::SetKey(KeyCode::Escape, false);
    Engine::Get().Frame(1.0f / 60.0f);
  }
  // Active in the hierarchy: shown.
  static bool Active(const std::string& path) { return Find(path) != nullptr; }
  // The object at the path, active or not; a failure when there is none.
  static Object& At(const std::string& path) {
    auto found = Engine::Get().FindByPath(path);
    if (found.empty()) throw std::runtime_error(path + " is not there");
    return *found.front();
  }
  static std::string TextAt(const std::string& path) {
    Text* text = At(path).GetComponent<Text>();
    return text ? text->text : "(no text at " + path + ")";
  }
  static bool Clicked(const std::string& path) {
    auto* source = Find(path)->GetComponent<AudioSource>();
    return source && source->isPlaying();
  }
  int Opened(const std::string& url) const {
    int n = 0;
    for (const auto& e : trace.All()) n += e["data"].value("call", "") == "open_link" && e["data"].value("url", "") == url;
    return n;
  }
  int Interstitials(const std::string& network) const {
    return static_cast<int>(trace.Calls(network, {{"call", "show"}, {"format", "interstitial"}}).size());
  }

  AdTrace trace;
};

}  // namespace mm::testing
