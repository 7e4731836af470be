#pragma once
// AppLovin for the ad manager: its settings, and its interstitials and rewarded videos of the default
// zone. In the development editor AppLovin has nothing to talk to and counts as off.
#include <string>

#include "game/ads/network_ads.h"
#include "platform/ads/applovin.h"

namespace mm {

class ApplovinAds : public NetworkAds {
 public:
  using NetworkAds::NetworkAds;

  bool Enable_ApplovinAdNetwork = true;
  // Read from the settings file only: no scene data, no dump and no log line carries it.
  std::string applovinAndroidKey;

  // Starts the SDK and preloads the first interstitial.
  void Initialize();
  void TellConsent(bool isAgree);

  bool On() const override;
  bool InterstitialReady() const override { return applovin::HasPreloadedInterstitial(); }
  void ShowInterstitial() override { applovin::ShowInterstitial(); }
  void LoadInterstitial() override { applovin::PreloadInterstitial(); }
  bool CheckRewarded() override;
  void ShowRewarded() override;
  void LoadRewarded() override;

 private:
  void StartSdk();
};

}  // namespace mm
