#pragma once
// Korvo for the ad manager: its settings and placements. Korvo prepares its placements itself once
// initialised and tells its listener when each is ready; the game only asks and shows.
#include <string>

#include "game/ads/network_ads.h"
#include "platform/ads/korvo.h"
#include "platform/engine/handle.h"

namespace mm {

class KorvoAdsEventListener;

class KorvoAds : public NetworkAds {
 public:
  using NetworkAds::NetworkAds;

  korvo::BannerPosition korvo_BannerPosition = korvo::BannerPosition::TopCenter;
  bool Enable_KorvoAdNetwork = true;
  bool EnableKorvo_Banner = true;
  std::string KorvoAd_AndroidId;
  std::string Korvo_Android_Banner_PlacementId = "Banner";
  std::string Korvo_Android_Video_PlacementId = "video";
  std::string Korvo_Android_RewardVideo_PlacementId = "rewardedVideo";

  // Set by the listener when the placement "Banner" is ready, cleared when a Korvo ad fails.
  bool KorvoBannerLoaded = false;
  Handle<KorvoAdsEventListener> korvoAdEventListener;

  // The listener on the object named "KorvoAdsEventListener".
  void FindListener();
  // Registers the listener, then initialises.
  void Start();
  void Initialize();
  void TellConsent(bool isAgree);
  // Shows the banner when its placement is loaded, else waits for it; hides it (keeping it) when false.
  void SetBannerShown(bool isShow);
  // Hides a loaded banner without destroying it.
  void HideLoadedBanner();

  bool On() const override { return Enable_KorvoAdNetwork; }
  bool InterstitialReady() const override { return korvo::IsReady(Korvo_Android_Video_PlacementId); }
  void ShowInterstitial() override { korvo::Show(Korvo_Android_Video_PlacementId); }
  bool CheckRewarded() override;
  void ShowRewarded() override;
  // Korvo loads its rewarded video by being initialised again.
  void LoadRewarded() override { Initialize(); }
  bool BannerSource() const override { return EnableKorvo_Banner; }
  void StartBanner() override;
  void ShowBanner() override { SetBannerShown(true); }
};

}  // namespace mm
