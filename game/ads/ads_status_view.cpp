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

std::string Row(const char* network, bool enabled, bool started, bool interstitial, bool rewarded, bool banner) {
  return std::string(network) + ": " + (enabled ? "on" : "OFF") + " | started " + Mark(started) + " | interstitial " +
         Mark(interstitial) + " | rewarded " + Mark(rewarded) + " | banner " + Mark(banner) + "\n";
}

template <class T>
bool Loaded(const std::shared_ptr<T>& ad) {
  return ad && ad->IsLoaded();
}
}  // namespace

void AdsStatusView::OnEnable() {
  traceSink_ = Trace::AddSink([this](std::string_view kind, const nlohmann::json& data) {
    if (kind != "ad_call") return;
    std::string call = data.value("call", "");
    if (call == "initialize" || call == "start") started_.insert(data.value("network", ""));
  });
}

void AdsStatusView::OnDisable() {
  Trace::RemoveSink(traceSink_);
  traceSink_ = -1;
}

void AdsStatusView::OnFrame() {
  Text* label = text.Get();
  if (!label) return;
  std::string now = Describe();
  if (label->text != now) label->text = std::move(now);
}

std::string AdsStatusView::Describe() const {
  const AdsManager* m = AdsManager::Instance.Get();
  if (!m) return "no ad manager";
  auto started = [this](const char* network) { return started_.count(network) > 0; };
  return Row("AdMob", m->Enable_AdmobAdNetwork, started("admob"), Loaded(AdsManager::admob_Interstitial),
             Loaded(AdsManager::admob_RewardAd), m->AdmobBannerLoaded) +
         Row("Korvo", m->Enable_KorvoAdNetwork, started("korvo"), korvo::IsReady(m->Korvo_Android_Video_PlacementId),
             korvo::IsReady(m->Korvo_Android_RewardVideo_PlacementId), m->KorvoBannerLoaded) +
         Row("Chartboost", m->Enable_ChartboostAdNetwork, started("chartboost"),
             chartboost::HasInterstitial(chartboost::kDefaultLocation), false, false) +
         Row("FB", m->Enable_FaceBookAdNetwork, started("facebook"), m->isLoaded_Interstitial_FB, m->isLoaded_RewardAd_FB,
             m->FaceBookBannerLoaded) +
         Row("AppLovin", m->Enable_ApplovinAdNetwork, started("applovin"), applovin::HasPreloadedInterstitial(),
             applovin::IsIncentInterstitialReady(), false) +
         "native ad " + (m->adNative ? "received" : "-");
}

MM_REGISTER(AdsStatusView) { type.Field("text", &AdsStatusView::text); }

}  // namespace mm
