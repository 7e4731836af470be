/*
 * Passes the presses of an ad test panel on to the one ad manager. Each ad button hands a small
 * lambda to WithManager, which fetches the manager and runs the lambda on it at once; the network
 * toggles go through Flip, which adds the switching to the same path. The two scene buttons do not
 * use the manager and share LoadBuildIndex. The panel keeps no state of its own.
 */
#include "game/ads/ads_buttoncalling.h"

#include <string>

#include "game/ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace mm {

namespace {
// Runs `call` on the ad manager; nothing when it cannot be had (its template is missing).
template <class F>
void WithManager(F call) {
  // Fetching the manager makes one from its template when none exists, so the first press can also
  // start the ad networks.
  if (AdsManager* manager = AdsManager::instance()) call(*manager);
}

// A network switch flipped here stays flipped in the one ad manager; it is not stored.
template <class Switch>
void Flip(Switch networkSwitch) {
  WithManager([networkSwitch](AdsManager& m) {
    // This has to be a reference: a copy would be flipped and thrown away. Flipping only changes
    // what later calls do; it neither loads nor hides an ad.
    bool& on = networkSwitch(m);
    on = !on;
  });
}
}  // namespace

// These buttons name one network each instead of using Show_Priority_InterStitialAd, so a network
// can be tried on its own.
void AdsButtoncalling::ShowInterstitial() { WithManager([](AdsManager& m) { m.ShowInterstitial_Admob(); }); }
void AdsButtoncalling::ShowApplovin() { WithManager([](AdsManager& m) { m.ShowAppLovin(); }); }
void AdsButtoncalling::ShowChartBoost() { WithManager([](AdsManager& m) { m.ShowChartBoost(); }); }
void AdsButtoncalling::ShowKorvoAd() { WithManager([](AdsManager& m) { m.ShowKorvoAd(); }); }
void AdsButtoncalling::showfbinterstitial() { WithManager([](AdsManager& m) { m.ShowInterstitial_FB(); }); }
void AdsButtoncalling::ShowRewardeAd() { WithManager([](AdsManager& m) { m.ShowAdmob_RewardAd(); }); }
void AdsButtoncalling::ShowApplovinRewardeAd() { WithManager([](AdsManager& m) { m.ShowApplovinRewardedVideo(); }); }
void AdsButtoncalling::ShowKorvoRewardeAd() { WithManager([](AdsManager& m) { m.ShowKorvo_RewardAd(); }); }
void AdsButtoncalling::ShowFB_RewardedVideo() { WithManager([](AdsManager& m) { m.Show_FB_RewardedVideo(); }); }
void AdsButtoncalling::ShowBanner() { WithManager([](AdsManager& m) { m.ShowBanner(0.5f); }); }
void AdsButtoncalling::HideBanner() { WithManager([](AdsManager& m) { m.HideBanner(); }); }
void AdsButtoncalling::ShowAdmobBanner() { WithManager([](AdsManager& m) { m.ShowAdmob_Banner(); }); }
void AdsButtoncalling::ShowFBBanner() { WithManager([](AdsManager& m) { m.LoadBanner_FB(); }); }
// The routine belongs to this panel: it ends when the panel's object goes away.
void AdsButtoncalling::ShowKorvoBanner() {
  WithManager([this](AdsManager& m) { StartRoutine(m.Show_Korvo_BannerWhenReady()); });
}
void AdsButtoncalling::shownativead() { WithManager([](AdsManager& m) { m.ShowNativeAd_Admob(true); }); }

// The spelled-out bool& return type is needed: without it the lambda would return a plain bool,
// which Flip could not bind to its reference.
void AdsButtoncalling::OnAdmobToggle() { Flip([](AdsManager& m) -> bool& { return m.admobAds.Enable_AdmobAdNetwork; }); }
void AdsButtoncalling::OnKorvoToggle() { Flip([](AdsManager& m) -> bool& { return m.korvoAds.Enable_KorvoAdNetwork; }); }
void AdsButtoncalling::OnApplovinToggle() {
  Flip([](AdsManager& m) -> bool& { return m.applovinAds.Enable_ApplovinAdNetwork; });
}
void AdsButtoncalling::OnChartboostToggle() {
  Flip([](AdsManager& m) -> bool& { return m.chartboostAds.Enable_ChartboostAdNetwork; });
}
void AdsButtoncalling::OnFacebookToggle() { Flip([](AdsManager& m) -> bool& { return m.fbAds.Enable_FaceBookAdNetwork; }); }

void AdsButtoncalling::NextScene() { LoadBuildIndex(1, "NextScene"); }
void AdsButtoncalling::PrevScene() { LoadBuildIndex(-1, "PrevScene"); }

// At either end of the build order the screen stays where it is.
void AdsButtoncalling::LoadBuildIndex(int offset, const char* operation) {
  int target = Engine::Get().ActiveScene().buildIndex() + offset;
  int count = 0;
  try {
    // The size is made an int so that it compares with a target that may be negative. Reading the
    // build order can fail; the press then ends in a logged error and the scene stays.
    count = static_cast<int>(Assets::BuildOrder().size());
  } catch (const AssetError& e) {
    Log::Error(std::string(operation) + ": " + e.what());
    return;
  }
  // With three scenes the valid targets are 0 to 2: PrevScene from 0 gives -1 and NextScene from 2
  // gives 3, and both are refused.
  if (target < 0 || target >= count) {
    Log::Info(std::string(operation) + ": no scene at build index " + std::to_string(target) + "; staying here");
    return;
  }
  Engine::Get().LoadScene(target);
}

// The strings are the names the operations are known by, odd spellings and lower case included.
// Renaming a method in C++ does not change them, and changing a string breaks whatever calls the
// operation by it.
MM_REGISTER(AdsButtoncalling) {
  type.Op("ShowInterstitial", &AdsButtoncalling::ShowInterstitial);
  type.Op("ShowApplovin", &AdsButtoncalling::ShowApplovin);
  type.Op("ShowChartBoost", &AdsButtoncalling::ShowChartBoost);
  type.Op("ShowKorvoAd", &AdsButtoncalling::ShowKorvoAd);
  type.Op("showfbinterstitial", &AdsButtoncalling::showfbinterstitial);
  type.Op("ShowRewardeAd", &AdsButtoncalling::ShowRewardeAd);
  type.Op("ShowApplovinRewardeAd", &AdsButtoncalling::ShowApplovinRewardeAd);
  type.Op("ShowKorvoRewardeAd", &AdsButtoncalling::ShowKorvoRewardeAd);
  type.Op("ShowFB_RewardedVideo", &AdsButtoncalling::ShowFB_RewardedVideo);
  type.Op("ShowBanner", &AdsButtoncalling::ShowBanner);
  type.Op("HideBanner", &AdsButtoncalling::HideBanner);
  type.Op("ShowAdmobBanner", &AdsButtoncalling::ShowAdmobBanner);
  type.Op("ShowFBBanner", &AdsButtoncalling::ShowFBBanner);
  type.Op("ShowKorvoBanner", &AdsButtoncalling::ShowKorvoBanner);
  type.Op("shownativead", &AdsButtoncalling::shownativead);
  type.Op("OnAdmobToggle", &AdsButtoncalling::OnAdmobToggle);
  type.Op("OnKorvoToggle", &AdsButtoncalling::OnKorvoToggle);
  type.Op("OnApplovinToggle", &AdsButtoncalling::OnApplovinToggle);
  type.Op("OnChartboostToggle", &AdsButtoncalling::OnChartboostToggle);
  type.Op("OnFacebookToggle", &AdsButtoncalling::OnFacebookToggle);
  type.Op("NextScene", &AdsButtoncalling::NextScene);
  type.Op("PrevScene", &AdsButtoncalling::PrevScene);
}

}  // namespace mm
