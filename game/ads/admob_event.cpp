/*
 * Carries AdMob's ad events to the ad manager. When a new ad has been put in its static slot, the
 * matching register method is called through `instance` and adds weakly bound handlers to that ad
 * before it loads. Most handlers then just write a line through the manager; the two banner load
 * results also set its banner flag, and a failed banner load turns to Korvo's banner.
 */
#include "game/ads/admob_event.h"

#include <sstream>

#include "game/ads/ads_manager.h"
#include "game/ads/weak_call.h"
#include "platform/core/log.h"
#include "platform/engine/type_registry.h"
#include "platform/core/process_state.h"

namespace mm {

namespace {
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { AdmobEvent::instance = {}; });
}  // namespace

// The newest adapter takes the handle, even from one that is still alive.
void AdmobEvent::OnCreate() { instance = Self<AdmobEvent>(); }

void AdmobEvent::OnDestroy() {
  // An older adapter that goes away after a newer one took over must leave the newer one's handle
  // alone.
  if (instance.Get() == this) instance = {};
}

// The argument types are deduced from the handler: HandleOnAdLoaded gives a function without
// arguments, HandleOnAdFailedToLoad one taking the message.
template <class... A>
std::function<void(A...)> AdmobEvent::Bind(void (AdmobEvent::*handler)(A...)) {
  return WeakCall<A...>(Self<AdmobEvent>(), "AdMob event dropped: its adapter is gone", handler);
}

void AdmobEvent::Line(const std::string& line) {
  // Asking for the manager creates one from its template if there is none, so even a late event
  // that only logs can bring it into being.
  if (AdsManager* manager = AdsManager::instance()) manager->Line(line);
}

// Handlers are added, not replaced: a second call for the same ad would make each event run its
// handler twice. Call it once per new ad object, as the request code does.
void AdmobEvent::RegisterAdmobBannerEvent() {
  if (!AdmobAds::admob_BannerView) return;
  auto& ad = *AdmobAds::admob_BannerView;
  ad.OnAdLoaded += Bind(&AdmobEvent::HandleOnAdLoaded);
  ad.OnAdFailedToLoad += Bind(&AdmobEvent::HandleOnAdFailedToLoad);
  ad.OnAdOpening += Bind(&AdmobEvent::HandleOnAdOpened);
  ad.OnAdClosed += Bind(&AdmobEvent::HandleOnAdClosed);
  ad.OnAdLeavingApplication += Bind(&AdmobEvent::HandleOnAdLeavingApplication);
}

void AdmobEvent::RegisterAdmob_InterstitialEvent() {
  if (!AdmobAds::admob_Interstitial) return;
  auto& ad = *AdmobAds::admob_Interstitial;
  ad.OnAdLoaded += Bind(&AdmobEvent::HandleInterstitialLoaded);
  ad.OnAdFailedToLoad += Bind(&AdmobEvent::HandleInterstitialFailedToLoad);
  ad.OnAdOpening += Bind(&AdmobEvent::HandleInterstitialOpened);
  ad.OnAdClosed += Bind(&AdmobEvent::HandleInterstitialClosed);
  ad.OnAdLeavingApplication += Bind(&AdmobEvent::HandleInterstitialLeftApplication);
}

void AdmobEvent::RegisterAdmob_RewardAdEvent() {
  if (!AdmobAds::admob_RewardAd) return;
  auto& ad = *AdmobAds::admob_RewardAd;
  ad.OnAdLoaded += Bind(&AdmobEvent::HandleRewardedAdLoaded);
  ad.OnAdFailedToLoad += Bind(&AdmobEvent::HandleRewardedAdFailedToLoad);
  ad.OnAdOpening += Bind(&AdmobEvent::HandleRewardedAdOpening);
  ad.OnAdFailedToShow += Bind(&AdmobEvent::HandleRewardedAdFailedToShow);
  ad.OnUserEarnedReward += Bind(&AdmobEvent::HandleUserEarnedReward);
  ad.OnAdClosed += Bind(&AdmobEvent::HandleRewardedAdClosed);
}

void AdmobEvent::HandleOnAdLoaded() {
  AdsManager* manager = AdsManager::instance();
  if (!manager) return;
  manager->Line("HandleAdLoaded event received");
  manager->admobAds.AdmobBannerLoaded = true;
}

void AdmobEvent::HandleOnAdFailedToLoad(const std::string& message) {
  AdsManager* manager = AdsManager::instance();
  if (!manager) return;
  manager->Line("HandleFailedToReceiveAd event received with message: " + message);
  manager->admobAds.AdmobBannerLoaded = false;
  // The manager supplies the routine but this adapter runs it, so it ends with the adapter's
  // object.
  StartRoutine(manager->Show_Korvo_BannerWhenReady());
}

void AdmobEvent::HandleOnAdOpened() { Line("HandleAdOpened event received"); }
void AdmobEvent::HandleOnAdClosed() { Line("HandleAdClosed event received"); }
void AdmobEvent::HandleOnAdLeavingApplication() { Line("HandleAdLeavingApplication event received"); }
void AdmobEvent::HandleInterstitialLoaded() { Line("HandleAdLoaded event received"); }
void AdmobEvent::HandleInterstitialFailedToLoad(const std::string& message) {
  Line("HandleFailedToReceiveAd event received with message: " + message);
}
void AdmobEvent::HandleInterstitialOpened() { Line("HandleAdOpened event received"); }
void AdmobEvent::HandleInterstitialClosed() { Line("HandleAdClosed event received"); }
void AdmobEvent::HandleInterstitialLeftApplication() { Line("HandleAdLeavingApplication event received"); }
void AdmobEvent::HandleRewardedAdLoaded() { Line("HandleRewardedAdLoaded event received"); }
void AdmobEvent::HandleRewardedAdFailedToLoad(const std::string& message) {
  Line("HandleRewardedAdFailedToLoad event received with message: " + message);
}
void AdmobEvent::HandleRewardedAdOpening() { Line("HandleRewardedAdOpening event received"); }
void AdmobEvent::HandleRewardedAdFailedToShow(const std::string& message) {
  Line("HandleRewardedAdFailedToShow event received with message: " + message);
}
void AdmobEvent::HandleRewardedAdClosed() { Line("HandleRewardedAdClosed event received"); }

void AdmobEvent::HandleUserEarnedReward(const admob::Reward& reward) {
  // A stream writes a floating amount of 10 as "10", where std::to_string would give "10.000000".
  std::ostringstream amount;
  amount << reward.Amount;
  Line("HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.Type);
}

// The register methods can be called by name; the handlers are reached through the bindings made
// above.
MM_REGISTER(AdmobEvent) {
  type.Op("RegisterAdmobBannerEvent", &AdmobEvent::RegisterAdmobBannerEvent);
  type.Op("RegisterAdmob_InterstitialEvent", &AdmobEvent::RegisterAdmob_InterstitialEvent);
  type.Op("RegisterAdmob_RewardAdEvent", &AdmobEvent::RegisterAdmob_RewardAdEvent);
}

}  // namespace mm
