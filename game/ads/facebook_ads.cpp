/*
 * Loads, shows and disposes FB's interstitial, rewarded video and banner. Each load creates a new
 * ad object, attaches its callbacks and only then requests the ad; the callbacks later set the
 * loaded flags that the checks and shows read. The ad objects are static and shared, while the
 * flags belong to the manager's own FacebookAds, so callbacks reach them through the manager. A
 * closed interstitial loads its successor, and a failed banner hands over to the next banner
 * source.
 */
#include "game/ads/facebook_ads.h"

#include "game/ads/ads_manager.h"
#include "game/ads/weak_call.h"
#include "platform/core/process_state.h"

namespace mm {

namespace {
// The ad objects are static and would otherwise carry over a reset of the process state.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] {
  FacebookAds::interstitialAd_FB.reset();
  FacebookAds::adView_FBbanner.reset();
  FacebookAds::rewardedVideoAd_FB.reset();
});
}  // namespace

// Ties a callback to a handle on the manager rather than to `this`, because an ad can report after
// the manager is gone. The handler gets the manager and its fbAds as arguments, followed by the
// callback's own.
template <class... A, class F>
std::function<void(A...)> FacebookAds::Handler(const char* what, F handler) {
  return WeakCall<A...>(manager_.Self<AdsManager>(), std::string(what) + " dropped: there is no ad manager",
                        [handler = std::move(handler)](AdsManager& m, A... args) { handler(m, m.fbAds, args...); });
}

void FacebookAds::Initialize() { fan::Initialize(); }

void FacebookAds::ShowInterstitial() {
  if (interstitialAd_FB) interstitialAd_FB->Show();
  // One loaded ad serves one show, so the flag falls here and rises again when the next load
  // succeeds.
  isLoaded_Interstitial_FB = false;
}

void FacebookAds::LoadInterstitial() {
  if (!On()) return;
  manager_.Line("Loading interstitial ad At Adsmanager");
  // Replaces the previous object, so a callback that needs its own ad must hold it separately. The
  // close handler does so weakly, as a shared pointer would make the ad own itself through its
  // callback.
  interstitialAd_FB = std::make_shared<fan::InterstitialAd>(FB_Interstitial_AndroidID);
  interstitialAd_FB->Register(manager_.object());
  auto& ad = *interstitialAd_FB;
  ad.AdDidLoad = Handler("Interstitial ad loaded", [](AdsManager& m, FacebookAds& fb) {
    fb.isLoaded_Interstitial_FB = true;
    fb.didClose = false;
    m.Line("Interstitial ad loaded.");
  });
  ad.AdDidFailWithError = Handler<const std::string&>("Interstitial ad failed",
      [](AdsManager& m, FacebookAds&, const std::string& error) { m.Line("Interstitial ad failed to load with error: " + error); });
  ad.AdWillLogImpression = Handler("Interstitial ad impression",
      [](AdsManager& m, FacebookAds&) { m.Line("Interstitial ad logged impression."); });
  ad.AdDidClick = Handler("Interstitial ad click", [](AdsManager& m, FacebookAds&) { m.Line("Interstitial ad clicked."); });
  // The closed interstitial is disposed, not whichever one has been loaded since it was shown.
  ad.AdDidClose = Handler("Interstitial ad close", [closed = std::weak_ptr(interstitialAd_FB)](AdsManager& m, FacebookAds& fb) {
    m.Line("Interstitial ad did close.");
    fb.didClose = true;
    if (auto ad = closed.lock()) ad->Dispose();
    // Loads again right after the close, so the next interstitial is on its way without a request
    // from the game.
    fb.LoadInterstitial();
  });
  ad.AdActivityDestroyed = Handler("Interstitial activity destroyed", [](AdsManager& m, FacebookAds& fb) {
    // After a normal close didClose is already true and there is nothing to report; only an
    // activity that ended without a close gets the lines.
    if (fb.didClose) return;
    m.Line("Interstitial activity destroyed without being closed first.");
    m.Line("Game should resume.");
  });
  ad.LoadAd();
}

bool FacebookAds::CheckRewarded() {
  if (!On()) return false;
  manager_.Line("Check_FB_RewardedVideo At Adsmanager");
  return isLoaded_RewardAd_FB;
}

void FacebookAds::ShowRewarded() {
  if (!On()) return;
  manager_.Line("Show_FB_RewardedVideo At Adsmanager");
  // The flag decides, not the object: a video that is still loading exists already but cannot be
  // shown.
  if (!isLoaded_RewardAd_FB) return manager_.Line("Ad not loaded. Click load to request an ad.");
  if (rewardedVideoAd_FB) rewardedVideoAd_FB->Show();
  isLoaded_RewardAd_FB = false;
}

void FacebookAds::LoadRewarded() {
  if (!On()) return;
  manager_.Line("Loading rewardedVideo ad At Adsmanager");
  rewardedVideoAd_FB = std::make_shared<fan::RewardedVideoAd>(FB_RewardedVideo_AndroidID);
  rewardedVideoAd_FB->Register(manager_.object());
  auto& ad = *rewardedVideoAd_FB;
  // Held weakly for the same reason as the interstitial, and so that the load and close handlers
  // act on their own video even after a newer one has taken its place.
  std::weak_ptr own = rewardedVideoAd_FB;
  ad.AdDidLoad = Handler("RewardedVideo ad loaded", [own](AdsManager& m, FacebookAds& fb) {
    fb.isLoaded_RewardAd_FB = true;
    fb.didClose_Reward = false;
    m.Line("RewardedVideo ad loaded.");
    auto loaded = own.lock();
    m.Line(std::string("Ad loaded and is ") + (loaded && loaded->IsValid() ? "valid" : "invalid") + ". Click show to present!");
  });
  ad.AdDidFailWithError = Handler<const std::string&>("RewardedVideo ad failed",
      [](AdsManager& m, FacebookAds&, const std::string& error) {
        m.Line("RewardedVideo ad failed to load with error: " + error);
        m.Line("RewardedVideo ad failed to load. Check console for details.");
      });
  ad.AdWillLogImpression = Handler("RewardedVideo impression", [](AdsManager& m, FacebookAds&) { m.Line("RewardedVideo ad logged impression."); });
  ad.AdDidClick = Handler("RewardedVideo click", [](AdsManager& m, FacebookAds&) { m.Line("RewardedVideo ad clicked."); });
  ad.AdDidSucceed = Handler("RewardedVideo validated", [](AdsManager& m, FacebookAds&) { m.Line("Rewarded video ad validated by server"); });
  ad.AdDidFail = Handler("RewardedVideo not validated", [](AdsManager& m, FacebookAds&) {
    m.Line("Rewarded video ad not validated, or no response from server");
  });
  ad.AdDidClose = Handler("RewardedVideo close", [own](AdsManager& m, FacebookAds& fb) {
    m.Line("Rewarded video ad did close.");
    fb.didClose_Reward = true;
    // Unlike the interstitial, no new load follows. The next CheckRewardedVideoIsAvailable that
    // finds no network ready requests one.
    if (auto closed = own.lock()) closed->Dispose();
  });
  ad.AdActivityDestroyed = Handler("RewardedVideo activity destroyed", [](AdsManager& m, FacebookAds& fb) {
    if (fb.didClose_Reward) return;
    m.Line("Rewarded video activity destroyed without being closed first.");
    m.Line("Game should resume. User should not get a reward.");
  });
  ad.LoadAd();
}

// Works without a banner too. It leaves FaceBookBannerLoaded as it is.
void FacebookAds::DisposeBanner() {
  if (adView_FBbanner) adView_FBbanner->Dispose();
  adView_FBbanner.reset();
}

void FacebookAds::LoadBanner() {
  // The old banner goes before the switch is tested, so a network that has been switched off ends
  // up with none.
  DisposeBanner();
  if (!On()) return;
  manager_.Line("Loading Banner At Adsmanager");
  adView_FBbanner = std::make_shared<fan::AdView>(FB_Banner_AndroidID, fan::AdSize::BannerHeight50);
  adView_FBbanner->Register(manager_.object());
  auto& view = *adView_FBbanner;
  std::weak_ptr own = adView_FBbanner;
  view.AdDidLoad = Handler("Banner loaded", [own](AdsManager& m, FacebookAds& fb) {
    fb.FaceBookBannerLoaded = true;
    m.Line("Banner loaded.");
    // The banner shows itself once loaded. If it was disposed or replaced meanwhile and nothing
    // else holds it, the lock gives null and nothing appears.
    if (auto loaded = own.lock()) loaded->Show(fb.FB_BannerAdViewPosition);
  });
  view.AdDidFailWithError = Handler<const std::string&>("Banner failed",
      [](AdsManager& m, FacebookAds& fb, const std::string& error) {
        m.Line("Banner failed to load with error: " + error);
        // Lowered before the fallback starts, because Korvo's banner is held back while this flag
        // is true.
        fb.FaceBookBannerLoaded = false;
        adView_FBbanner.reset();
        m.StartBannerAfter(fb);
      });
  view.AdWillLogImpression = Handler("Banner impression", [](AdsManager& m, FacebookAds&) { m.Line("Banner logged impression."); });
  view.AdDidClick = Handler("Banner click", [](AdsManager& m, FacebookAds&) { m.Line("Banner clicked."); });
  view.LoadAd();
}

void FacebookAds::SetBannerShown(bool isShow) {
  if (!On()) return;
  manager_.Line("Loading Banner At Adsmanager");
  // Showing means loading a new banner, which appears when its load succeeds; hiding disposes the
  // current one, so nothing is kept for a later show.
  if (isShow)
    LoadBanner();
  else
    DisposeBanner();
}

}  // namespace mm
