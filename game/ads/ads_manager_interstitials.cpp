// The interstitial chains. A switched-off network ends its chain at once; a network with nothing ready
// passes on to its fixed next one: AdMob -> AppLovin -> FB, Chartboost -> Korvo -> FB.
#include "game/ads/ads_manager.h"
#include "platform/ads/applovin.h"
#include "platform/ads/chartboost.h"
#include "platform/ads/korvo.h"
#include "platform/services/run_mode.h"

namespace mm {

void AdsManager::ShowInterstitial_Admob() {
  if (!Enable_AdmobAdNetwork) return;
  Line("ShowInterstitial_Admob At Adsmanager");
  if (admob_Interstitial && admob_Interstitial->IsLoaded())
    admob_Interstitial->Show();
  else
    ShowAppLovin();
  // Also after a show: the next call needs a fresh interstitial.
  RequestInterstitial_Admob();
}

void AdsManager::ShowAppLovin() {
  if (!Enable_ApplovinAdNetwork || RunMode::IsEditor()) return;
  Line("ShowAppLovin Interstitial At Adsmanager");
  if (applovin::HasPreloadedInterstitial()) {
    applovin::ShowInterstitial();
    return;
  }
  ShowInterstitial_FB();
  applovin::PreloadInterstitial();
}

void AdsManager::ShowChartBoost() {
  if (!Enable_ChartboostAdNetwork) return;
  Line("ShowChartBoost At Adsmanager");
  if (chartboost::HasInterstitial(chartboost::kDefaultLocation)) {
    chartboost::ShowInterstitial(chartboost::kDefaultLocation);
    return;
  }
  chartboost::CacheInterstitial(chartboost::kDefaultLocation);
  ShowKorvoAd();
}

void AdsManager::ShowKorvoAd() {
  if (!Enable_KorvoAdNetwork) return;
  Line("Show Korvo Ad At Adsmanager");
  if (korvo::IsReady(Korvo_Android_Video_PlacementId))
    korvo::Show(Korvo_Android_Video_PlacementId);
  else
    ShowInterstitial_FB();
}

void AdsManager::ShowInterstitial_FB() {
  if (!Enable_FaceBookAdNetwork) return;
  Line("ShowInterstitial_FB At Adsmanager");
  if (!isLoaded_Interstitial_FB) {
    LoadInterstitial_FB();
    return;
  }
  if (interstitialAd_FB) interstitialAd_FB->Show();
  isLoaded_Interstitial_FB = false;
}

void AdsManager::Show_Priority_InterStitialAd(AdNetworkPriorities priorityNetwork) {
  switch (priorityNetwork) {
    case AdNetworkPriorities::Admob: return ShowInterstitial_Admob();
    case AdNetworkPriorities::Korvo: return ShowKorvoAd();
    case AdNetworkPriorities::chartboost: return ShowChartBoost();
    case AdNetworkPriorities::facebook: return ShowInterstitial_FB();
    case AdNetworkPriorities::applovin: return ShowAppLovin();
  }
}

}  // namespace mm
