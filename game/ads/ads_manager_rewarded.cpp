// Rewarded videos: one check, show and load per network behind the two operations the game uses.
#include "game/ads/ads_manager.h"
#include "platform/ads/applovin.h"
#include "platform/ads/korvo.h"
#include "platform/services/run_mode.h"

namespace mm {

bool AdsManager::CheckRewardedVideoIsAvailable() {
  Line("CheckRewardedVideoIsAvailable At Adsmanager");
  if (Check_ApplovinRewardedVideo() || Check_Admob_RewardAd() || Check_Korvo_RewardAd() || Check_FB_RewardedVideo())
    return true;
  InitApplovinRewardedVideo();
  Request_Admob_RewardAdVideo();
  InitKorvoAd();
  LoadRewardedVideo_FB();
  return false;
}

void AdsManager::ShowRewardedVideo() {
  Line("ShowRewardedVideo At Adsmanager");
  if (Check_FB_RewardedVideo())
    Show_FB_RewardedVideo();
  else if (Check_ApplovinRewardedVideo())
    ShowApplovinRewardedVideo();
  else if (Check_Admob_RewardAd())
    ShowAdmob_RewardAd();
  else if (Check_Korvo_RewardAd())
    ShowKorvo_RewardAd();
}

bool AdsManager::Check_ApplovinRewardedVideo() {
  if (!Enable_ApplovinAdNetwork || RunMode::IsEditor()) return false;
  Line("Check_ApplovinRewardedVideo At Adsmanager");
  return applovin::IsIncentInterstitialReady();
}

bool AdsManager::Check_Admob_RewardAd() {
  if (!Enable_AdmobAdNetwork) return false;
  Line("Check_ShowAdmob_RewardAd At Adsmanager");
  return admob_RewardAd && admob_RewardAd->IsLoaded();
}

bool AdsManager::Check_Korvo_RewardAd() {
  if (!Enable_KorvoAdNetwork) return false;
  Line("Check_Korvo_RewardAd At Adsmanager");
  return korvo::IsReady(Korvo_Android_RewardVideo_PlacementId);
}

bool AdsManager::Check_FB_RewardedVideo() {
  if (!Enable_FaceBookAdNetwork) return false;
  Line("Check_FB_RewardedVideo At Adsmanager");
  return isLoaded_RewardAd_FB;
}

void AdsManager::Show_FB_RewardedVideo() {
  if (!Enable_FaceBookAdNetwork) return;
  Line("Show_FB_RewardedVideo At Adsmanager");
  if (!isLoaded_RewardAd_FB) {
    Line("Ad not loaded. Click load to request an ad.");
    return;
  }
  if (rewardedVideoAd_FB) rewardedVideoAd_FB->Show();
  isLoaded_RewardAd_FB = false;
}

void AdsManager::ShowApplovinRewardedVideo() {
  if (!Enable_ApplovinAdNetwork || RunMode::IsEditor()) return;
  Line("ShowAppLovin Rewarded Video At Adsmanager");
  applovin::ShowRewardedInterstitial();
}

void AdsManager::ShowAdmob_RewardAd() {
  if (!Enable_AdmobAdNetwork) return;
  Line("ShowAdmob_RewardAd At Adsmanager");
  if (admob_RewardAd && admob_RewardAd->IsLoaded())
    admob_RewardAd->Show();
  else
    Request_Admob_RewardAdVideo();
}

void AdsManager::ShowKorvo_RewardAd() {
  if (!Enable_KorvoAdNetwork) return;
  Line("ShowKorvo_RewardAd At Adsmanager");
  korvo::Show(Korvo_Android_RewardVideo_PlacementId);
}

}  // namespace mm
