/*
 * Starts AppLovin and runs its interstitials and rewarded videos for the ad manager, doing nothing
 * while the network counts as off.
 */
#include "game/ads/applovin_ads.h"

#include "game/ads/ads_manager.h"
#include "platform/services/run_mode.h"

namespace mm {

namespace {
// AppLovin gets this name as the listener for its event texts, which ApplovinCustomEvents handles.
constexpr const char* kApplovinReceiver = "ApplovinCustomEvents";
}  // namespace

bool ApplovinAds::On() const { return Enable_ApplovinAdNetwork && !RunMode::IsEditor(); }

void ApplovinAds::StartSdk() {
  applovin::InitializeSdk();
  applovin::SetUnityAdListener(kApplovinReceiver);
}

void ApplovinAds::Initialize() {
  if (!On()) return;
  manager_.Line("InitApplovin Interstitial At Adsmanager");
  StartSdk();
  LoadInterstitial();
}

// The consent goes to AppLovin whenever its switch is on.
void ApplovinAds::TellConsent(bool isAgree) {
  // Tests the switch and not On(), so the answer is passed on in the editor too.
  if (Enable_ApplovinAdNetwork) applovin::SetHasUserConsent(isAgree ? "true" : "false");
}

bool ApplovinAds::CheckRewarded() {
  if (!On()) return false;
  manager_.Line("Check_ApplovinRewardedVideo At Adsmanager");
  return applovin::IsIncentInterstitialReady();
}

void ApplovinAds::ShowRewarded() {
  if (!On()) return;
  manager_.Line("ShowAppLovin Rewarded Video At Adsmanager");
  applovin::ShowRewardedInterstitial();
}

void ApplovinAds::LoadRewarded() {
  if (!On()) return;
  manager_.Line("InitApplovin RewardedVideo At Adsmanager");
  // Starts the SDK itself, so loading does not depend on an earlier Initialize, and the listener
  // is set before the load can report.
  StartSdk();
  applovin::LoadRewardedInterstitial();
}

}  // namespace mm
