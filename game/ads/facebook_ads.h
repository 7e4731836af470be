#pragma once
// Audience Network for the ad manager: its settings, its banner view, interstitial and rewarded video,
// and their handlers, which keep the network's flags in the manager.
#include <functional>
#include <memory>
#include <string>

#include "game/ads/network_ads.h"
#include "platform/ads/audience_network.h"

namespace mm {

class FacebookAds : public NetworkAds {
 public:
  using NetworkAds::NetworkAds;

  fan::AdPosition FB_BannerAdViewPosition = fan::AdPosition::Top;
  bool Enable_FaceBookAdNetwork = true;
  bool EnableFaceBook_Banner = true;
  std::string FB_Banner_AndroidID;
  std::string FB_Interstitial_AndroidID;
  std::string FB_RewardedVideo_AndroidID;

  bool FaceBookBannerLoaded = false;
  // Loaded and not shown yet; the last one was closed by the player.
  bool isLoaded_Interstitial_FB = false, didClose = false;
  bool isLoaded_RewardAd_FB = false, didClose_Reward = false;

  // One each for the whole game: the most recently loaded of each.
  static inline std::shared_ptr<fan::InterstitialAd> interstitialAd_FB;
  static inline std::shared_ptr<fan::AdView> adView_FBbanner;
  static inline std::shared_ptr<fan::RewardedVideoAd> rewardedVideoAd_FB;

  void Initialize();
  // Disposes the banner view first, whatever the switch, then loads a new one.
  void LoadBanner();
  // Loads a new banner, or disposes the one there is.
  void SetBannerShown(bool isShow);

  bool On() const override { return Enable_FaceBookAdNetwork; }
  bool InterstitialReady() const override { return isLoaded_Interstitial_FB; }
  void ShowInterstitial() override;
  void LoadInterstitial() override;
  bool CheckRewarded() override;
  void ShowRewarded() override;
  void LoadRewarded() override;
  bool BannerSource() const override { return EnableFaceBook_Banner; }
  void StartBanner() override { LoadBanner(); }
  void ShowBanner() override { SetBannerShown(true); }

 private:
  // A handler that reaches the manager while it is there; `what` names it when it is dropped.
  template <class... A, class F>
  std::function<void(A...)> Handler(const char* what, F handler);
  void DisposeBanner();
};

}  // namespace mm
