#pragma once
// Chartboost for the ad manager: its settings, and its interstitials cached at the default location.
#include <string>

#include "game/ads/network_ads.h"
#include "platform/ads/chartboost.h"

namespace mm {

class ChartboostAds : public NetworkAds {
 public:
  using NetworkAds::NetworkAds;

  bool Enable_ChartboostAdNetwork = true;
  std::string chartboost_Android_Appid;
  std::string chartboost_Android_App_Signature;

  void Create();
  // The first cache, with automatic caching switched on after it.
  void CacheFirst();
  void TellConsent(bool isAgree);

  bool On() const override { return Enable_ChartboostAdNetwork; }
  bool InterstitialReady() const override { return chartboost::HasInterstitial(chartboost::kDefaultLocation); }
  void ShowInterstitial() override { chartboost::ShowInterstitial(chartboost::kDefaultLocation); }
  void LoadInterstitial() override { chartboost::CacheInterstitial(chartboost::kDefaultLocation); }
};

}  // namespace mm
