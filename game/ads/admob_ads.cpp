/*
 * Requests, shows and hides AdMob ads for the ad manager; the operations here do nothing while the
 * network's switch is off. Banner, interstitial and rewarded requests share one order: make the ad
 * object, put it in its static slot, let the adapter attach handlers to whatever that slot holds,
 * then load. Native ads go through a loader instead, with the handler bound to the manager itself.
 */
#include "game/ads/admob_ads.h"

#include "game/ads/admob_event.h"
#include "game/ads/ads_manager.h"
#include "game/ads/weak_call.h"
#include "platform/core/process_state.h"
#include "platform/prefs/prefs.h"

namespace mm {

namespace {
// The slots are static and outlive any manager, so without this an ad from before a reset would
// still be found after it.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] {
  AdmobAds::admob_BannerView.reset();
  AdmobAds::admob_Interstitial.reset();
  AdmobAds::admob_RewardAd.reset();
});

// The adapter attaches its handlers to the ad object just made.
void RegisterWithAdapter(void (AdmobEvent::*registerEvents)()) {
  // With no adapter the ad still loads, but nothing listens to its events.
  if (AdmobEvent* events = AdmobEvent::instance.Get()) (events->*registerEvents)();
}
}  // namespace

// Only a stored 1 gives "0"; a refusal (0) and a missing answer (-1) both give "1".
admob::AdRequest AdmobAds::NpaRequest() const {
  return admob::AdRequest{}.AddExtra("npa", Prefs::GetInt(AdsManager::kGDPRPolicy) == 1 ? "0" : "1");
}

std::string AdmobAds::Unit(const char* testUnit, const std::string& unit) const {
  return manager_.TestAdsEnable ? testUnit : unit;
}

void AdmobAds::Initialize() {
  if (!On()) return;
  manager_.Line("InitializeGoogleMobileAds At Adsmanager");
  admob::Initialize(admob_Android_appId);
}

// The previous interstitial is not destroyed: a shown one still hears its close.
void AdmobAds::LoadInterstitial() {
  if (!On()) return;
  manager_.Line("Request Interstitial At Adsmanager");
  // The slot is filled before registering; the other way round, the handlers would be added a
  // second time to the previous ad.
  admob_Interstitial =
      std::make_shared<admob::InterstitialAd>(Unit(admob::kTestInterstitialUnit, admob_Interstitial_AndroidId));
  admob::AdRequest request = NpaRequest();
  RegisterWithAdapter(&AdmobEvent::RegisterAdmob_InterstitialEvent);
  admob_Interstitial->LoadAd(request);
}

bool AdmobAds::CheckRewarded() {
  if (!On()) return false;
  manager_.Line("Check_ShowAdmob_RewardAd At Adsmanager");
  return admob_RewardAd && admob_RewardAd->IsLoaded();
}

// Without a loaded ad this call shows nothing and only starts a request, so a later call can show
// it.
void AdmobAds::ShowRewarded() {
  if (!On()) return;
  manager_.Line("ShowAdmob_RewardAd At Adsmanager");
  if (admob_RewardAd && admob_RewardAd->IsLoaded())
    admob_RewardAd->Show();
  else
    LoadRewarded();
}

void AdmobAds::LoadRewarded() {
  if (!On()) return;
  manager_.Line("Request_Admob_RewardAdVideo At Adsmanager");
  admob_RewardAd = std::make_shared<admob::RewardedAd>(Unit(admob::kTestRewardedUnit, admob_Rewarded_AndroidId));
  admob::AdRequest request = NpaRequest();
  RegisterWithAdapter(&AdmobEvent::RegisterAdmob_RewardAdEvent);
  admob_RewardAd->LoadAd(request);
}

void AdmobAds::RequestBanner() {
  if (!On()) return;
  manager_.Line("RequestBanner Admob At Adsmanager");
  std::string unit = Unit(admob::kTestBannerUnit, AdmobBanner_Android_Id);
  // Once the slot is overwritten nothing here could hide the old view, so it is destroyed first.
  if (admob_BannerView) admob_BannerView->Destroy();
  admob_BannerView = std::make_shared<admob::BannerView>(unit, admob::AdSize::SmartBanner, Admob_BannerPosition);
  admob::AdRequest request = NpaRequest();
  RegisterWithAdapter(&AdmobEvent::RegisterAdmobBannerEvent);
  admob_BannerView->LoadAd(request);
  admob_BannerView->Show();
}

void AdmobAds::ShowBanner() {
  if (!On()) return;
  manager_.Line("ShowAdmob_Banner At Adsmanager");
  if (admob_BannerView) admob_BannerView->Show();
}

void AdmobAds::HideBanner() {
  if (!On()) return;
  manager_.Line("HideAdmob_Banner At Adsmanager");
  if (admob_BannerView) admob_BannerView->Hide();
}

void AdmobAds::RequestNative() {
  if (!On()) return;
  manager_.Line("Request Native Admob At Adsmanager");
  adLoader = std::make_shared<admob::AdLoader>(Unit(admob::kTestNativeUnit, admob_Native_AndroidId));
  // The binding is weak: an ad that arrives after the manager has gone is dropped with a log line.
  adLoader->OnNativeAdLoaded += WeakCall<std::shared_ptr<admob::NativeAd>>(
      manager_.Self<AdsManager>(), "Native ad loaded dropped: there is no ad manager",
      &AdsManager::HandleOnUnifiedNativeAdLoaded);
  adLoader->LoadAd(manager_.AdRequestBuild());
}

}  // namespace mm
