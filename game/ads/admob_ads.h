#pragma once
// AdMob for the ad manager: its settings, its banner view, interstitial, rewarded and native ads. Every
// request but the native one carries the consent as its "npa" extra.
#include <memory>
#include <string>

#include "game/ads/network_ads.h"
#include "platform/ads/admob.h"

namespace mm {

class AdmobAds : public NetworkAds {
 public:
  using NetworkAds::NetworkAds;

  admob::AdPosition Admob_BannerPosition = admob::AdPosition::Top;
  bool Enable_AdmobAdNetwork = true;
  bool Enable_AdmobAdNetwork_NativeAd = true;
  bool EnableAdmob_Banner = true;
  std::string admob_Android_appId;
  std::string AdmobBanner_Android_Id;
  std::string admob_Interstitial_AndroidId;
  std::string admob_Rewarded_AndroidId;
  std::string admob_Native_AndroidId;

  // Kept by the AdMob adapter's banner handlers.
  bool AdmobBannerLoaded = false;
  std::shared_ptr<admob::AdLoader> adLoader;
  std::shared_ptr<admob::NativeAd> adNative;
  // A received native ad waits to be put into the panel.
  bool nativeLoaded = false;

  // One each for the whole game: the most recently requested of each.
  static inline std::shared_ptr<admob::BannerView> admob_BannerView;
  static inline std::shared_ptr<admob::InterstitialAd> admob_Interstitial;
  static inline std::shared_ptr<admob::RewardedAd> admob_RewardAd;

  void Initialize();
  void RequestBanner();
  void HideBanner();
  void RequestNative();

  bool On() const override { return Enable_AdmobAdNetwork; }
  bool InterstitialReady() const override { return admob_Interstitial && admob_Interstitial->IsLoaded(); }
  void ShowInterstitial() override { admob_Interstitial->Show(); }
  void LoadInterstitial() override;
  bool CheckRewarded() override;
  void ShowRewarded() override;
  void LoadRewarded() override;
  bool BannerSource() const override { return EnableAdmob_Banner; }
  void StartBanner() override { RequestBanner(); }
  // Shows the banner view made by the last request, if there is one; it requests nothing.
  void ShowBanner() override;

 private:
  admob::AdRequest NpaRequest() const;
  // The network's published test unit when test ads are on, else the setting.
  std::string Unit(const char* testUnit, const std::string& unit) const;
};

}  // namespace mm
