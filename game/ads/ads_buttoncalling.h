#pragma once
// The ad test screen's controls: each one calls one operation of the ad manager, flips one network
// switch (kept until flipped back or the game ends, never stored) or steps through the build order.
#include "platform/engine/component.h"

namespace mm {

class AdsButtoncalling : public Component {
 public:
  void ShowInterstitial();
  void ShowApplovin();
  void ShowChartBoost();
  void ShowKorvoAd();
  void showfbinterstitial();
  void ShowRewardeAd();
  void ShowApplovinRewardeAd();
  void ShowKorvoRewardeAd();
  void ShowFB_RewardedVideo();
  void ShowBanner();
  void HideBanner();
  void ShowAdmobBanner();
  void ShowFBBanner();
  void ShowKorvoBanner();
  void shownativead();
  void OnAdmobToggle();
  void OnKorvoToggle();
  void OnApplovinToggle();
  void OnChartboostToggle();
  void OnFacebookToggle();
  void NextScene();
  void PrevScene();

 private:
  void LoadBuildIndex(int offset, const char* operation);
};

}  // namespace mm
