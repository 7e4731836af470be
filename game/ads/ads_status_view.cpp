/*
 * Builds a text table of the ad networks' state and keeps a label up to date with it. Two sources
 * feed it: starts are collected from the ad call trace into a set, while everything else is read
 * fresh from the ad manager and the ad libraries on each frame. The trace sink lives from OnEnable
 * to OnDisable, and the collected starts stay in the set after that.
 */
#include "game/ads/ads_status_view.h"

#include "game/ads/ads_manager.h"
#include "platform/ads/applovin.h"
#include "platform/ads/chartboost.h"
#include "platform/ads/korvo.h"
#include "platform/core/trace.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/text.h"

namespace mm {

namespace {
const char* Mark(bool on) { return on ? "yes" : "-"; }

// `enabled` is the network's switch, not its On(), so AppLovin can read "on" in the editor
// although it counts as off there. A network that is on and started with nothing loaded reads "on
// | started yes | interstitial - | rewarded - | banner -".
std::string Row(const char* network, bool enabled, bool started, bool interstitial, bool rewarded, bool banner) {
  return std::string(network) + ": " + (enabled ? "on" : "OFF") + " | started " + Mark(started) + " | interstitial " +
         Mark(interstitial) + " | rewarded " + Mark(rewarded) + " | banner " + Mark(banner) + "\n";
}

// An ad that was never created counts as not loaded.
template <class T>
bool Loaded(const std::shared_ptr<T>& ad) {
  return ad && ad->IsLoaded();
}
}  // namespace

void AdsStatusView::OnEnable() {
  traceSink_ = Trace::AddSink([this](std::string_view kind, const nlohmann::json& data) {
    // Other trace kinds are skipped. A missing field reads as an empty text, and repeated starts
    // of one network leave a single entry.
    if (kind != "ad_call") return;
    std::string call = data.value("call", "");
    if (call == "initialize" || call == "start") started_.insert(data.value("network", ""));
  });
}

void AdsStatusView::OnDisable() {
  // The sink captures `this`, so it must not outlive the enabled view.
  Trace::RemoveSink(traceSink_);
  traceSink_ = -1;
}

void AdsStatusView::OnFrame() {
  Text* label = text.Get();
  if (!label) return;
  std::string now = Describe();
  // The text is rebuilt each frame but assigned only when it differs, so an unchanged state leaves
  // the label untouched.
  if (label->text != now) label->text = std::move(now);
}

std::string AdsStatusView::Describe() const {
  // Reads the handle rather than calling instance(), which would create a manager just by looking.
  const AdsManager* m = AdsManager::Instance.Get();
  if (!m) return "no ad manager";
  auto started = [this](const char* network) { return started_.count(network) > 0; };
  const AdmobAds& admob = m->admobAds;
  const KorvoAds& korvo = m->korvoAds;
  const FacebookAds& fb = m->fbAds;
  // The fixed false values stand for formats that the view does not track for Chartboost and
  // AppLovin.
  return Row("AdMob", admob.Enable_AdmobAdNetwork, started("admob"), admob.InterstitialReady(),
             Loaded(AdmobAds::admob_RewardAd), admob.AdmobBannerLoaded) +
         Row("Korvo", korvo.Enable_KorvoAdNetwork, started("korvo"), korvo.InterstitialReady(),
             korvo::IsReady(korvo.Korvo_Android_RewardVideo_PlacementId), korvo.KorvoBannerLoaded) +
         Row("Chartboost", m->chartboostAds.Enable_ChartboostAdNetwork, started("chartboost"),
             m->chartboostAds.InterstitialReady(), false, false) +
         Row("FB", fb.Enable_FaceBookAdNetwork, started("facebook"), fb.isLoaded_Interstitial_FB, fb.isLoaded_RewardAd_FB,
             fb.FaceBookBannerLoaded) +
         Row("AppLovin", m->applovinAds.Enable_ApplovinAdNetwork, started("applovin"),
             m->applovinAds.InterstitialReady(), applovin::IsIncentInterstitialReady(), false) +
         "native ad " + (admob.adNative ? "received" : "-");
}

MM_REGISTER(AdsStatusView) { type.Field("text", &AdsStatusView::text); }

}  // namespace mm
