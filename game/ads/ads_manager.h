#pragma once
// The one component through which the game uses advertising: the five networks (each with its own
// settings, state and ad objects), their start-up, the consent question, and the hand-over from the
// first scene to the next. Every scene reaches it through `instance()`.
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/ad_pacing.h"
#include "game/ads/admob_ads.h"
#include "game/ads/applovin_ads.h"
#include "game/ads/chartboost_ads.h"
#include "game/ads/facebook_ads.h"
#include "game/ads/korvo_ads.h"
#include "platform/engine/component.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;
class RawImage;
class Text;

enum class AdNetworkPriorities { Admob = 0, Korvo = 1, chartboost = 2, facebook = 3, applovin = 4 };
// Callers, scene data and scripts name the network to try first by its member name, "Korvo".
inline constexpr EnumNames<AdNetworkPriorities, 5> kAdNetworkPriorityNames{{{{AdNetworkPriorities::Admob, "Admob"},
                                                                              {AdNetworkPriorities::Korvo, "Korvo"},
                                                                              {AdNetworkPriorities::chartboost, "chartboost"},
                                                                              {AdNetworkPriorities::facebook, "facebook"},
                                                                              {AdNetworkPriorities::applovin, "applovin"}}}};
template <>
struct FieldCodec<AdNetworkPriorities> : NamedEnumCodec<AdNetworkPriorities, kAdNetworkPriorityNames> {};

class AdsManager : public Component {
 public:
  // The stored consent: -1 not decided, 0 refused, 1 agreed.
  static constexpr std::string_view kGDPRPolicy = "GDPRPolicy";
  static constexpr const char* kTemplateName = "Adsmanager";

  float sceneLoadDelayTime = 3;
  std::string rateUsLink_Android;
  std::string moreAppsLink_Android;
  std::string PrivacyPloicyURL_Android = "https://marksman.example/privacy-policy.html";
  Handle<Object> GDPRDialoge;
  bool RewardedVideoActive = false;
  bool TestAdsEnable = false;
  bool debugLogEnable = false;
  // The AdMob native ad's panel and its parts.
  Handle<Object> adNativePanel;
  Handle<RawImage> adIcon, adChoices;
  Handle<Text> adHeadline, adCallToAction, adAdvertiser;
  // A settings file under assets/ whose values replace the settings when the manager is created.
  std::string settingsFile;

  AdmobAds admobAds{*this};
  FacebookAds fbAds{*this};
  KorvoAds korvoAds{*this};
  ChartboostAds chartboostAds{*this};
  ApplovinAds applovinAds{*this};
  AdPacing pacing;

  static inline Handle<AdsManager> Instance;

  // The ad manager, made from the "Adsmanager" template when there is none; nullptr only when the
  // template cannot be loaded.
  static AdsManager* instance();

  // Writes a progress line when debugLogEnable is on.
  void Line(std::string_view line) const;

  void SetGDPRActivation(bool isAgree);
  // Shows the consent dialog again (the game's privacy choices): the answer replaces the stored choice
  // and reaches the networks as a first answer does, but hands over to no scene.
  void ReviewConsent();
  void InitAllAds();
  void SceneLoad();
  void InitializeGoogleMobileAds() { admobAds.Initialize(); }
  void CreateChartboost() { chartboostAds.Create(); }
  void Cache_ChartBoostAds() { chartboostAds.CacheFirst(); }
  void InitApplovin() { applovinAds.Initialize(); }
  void InitKorvoAd() { korvoAds.Initialize(); }
  admob::AdRequest AdRequestBuild() const { return {}; }
  void RateUs();
  void MoreApps();
  void PrivacyPolicy();
  void InAppReview();
  void KorvoAnalytics_levelStart(int levelnum);
  void KorvoAnalytics_levelComplete(int levelnum);

  // Interstitials: each shows its network's ad when one is ready, else passes on along a fixed chain.
  // A moment the pacing holds back logs why and enters no chain.
  void ShowInterstitial_Admob() { ShowPacedInterstitial(AdNetworkPriorities::Admob); }
  void ShowAppLovin() { ShowPacedInterstitial(AdNetworkPriorities::applovin); }
  void ShowChartBoost() { ShowPacedInterstitial(AdNetworkPriorities::chartboost); }
  void ShowKorvoAd() { ShowPacedInterstitial(AdNetworkPriorities::Korvo); }
  void ShowInterstitial_FB() { ShowPacedInterstitial(AdNetworkPriorities::facebook); }
  void Show_Priority_InterStitialAd(AdNetworkPriorities priorityNetwork);
  void RequestInterstitial_Admob() { admobAds.LoadInterstitial(); }
  void LoadInterstitial_FB() { fbAds.LoadInterstitial(); }

  // Banners from the first source switched on (FB, AdMob, Korvo), and the native ad panel.
  void InitializeBanner();
  void ShowBanner(float delay);
  Routine ShowBanner_Delay(float delay);
  void HideBanner();
  void RequestBanner_Admob() { admobAds.RequestBanner(); }
  void ShowAdmob_Banner() { admobAds.ShowBanner(); }
  void HideAdmob_Banner() { admobAds.HideBanner(); }
  void LoadBanner_FB() { fbAds.LoadBanner(); }
  void Show_Banner_FB(bool isShow) { fbAds.SetBannerShown(isShow); }
  void Show_KorvoBanner(bool isShow) { korvoAds.SetBannerShown(isShow); }
  Routine Show_Korvo_BannerWhenReady();
  // The first banner source after `network` starts its banner (a failed banner's fallback).
  void StartBannerAfter(const NetworkAds& network);
  void RequestNativeAd() { admobAds.RequestNative(); }
  void HandleOnUnifiedNativeAdLoaded(std::shared_ptr<admob::NativeAd> ad);
  void ShowNativeAd_Admob(bool isShow);

  // Rewarded videos: the availability check asks AppLovin first, the show prefers FB.
  bool CheckRewardedVideoIsAvailable();
  void ShowRewardedVideo();
  bool Check_ApplovinRewardedVideo() { return applovinAds.CheckRewarded(); }
  bool Check_Admob_RewardAd() { return admobAds.CheckRewarded(); }
  bool Check_Korvo_RewardAd() { return korvoAds.CheckRewarded(); }
  bool Check_FB_RewardedVideo() { return fbAds.CheckRewarded(); }
  void Show_FB_RewardedVideo() { fbAds.ShowRewarded(); }
  void ShowApplovinRewardedVideo() { applovinAds.ShowRewarded(); }
  void ShowAdmob_RewardAd() { admobAds.ShowRewarded(); }
  void ShowKorvo_RewardAd() { korvoAds.ShowRewarded(); }
  void InitApplovinRewardedVideo() { applovinAds.LoadRewarded(); }
  void Request_Admob_RewardAdVideo() { admobAds.LoadRewarded(); }
  void LoadRewardedVideo_FB() { fbAds.LoadRewarded(); }

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  NetworkAds& Network(AdNetworkPriorities network);
  // The first banner source from place `from` on, in the order FB, AdMob, Korvo.
  NetworkAds* FirstBannerSource(size_t from);
  void ShowPacedInterstitial(AdNetworkPriorities first);
  // The fall-through chain that starts at `network`.
  void ShowInterstitialFrom(AdNetworkPriorities network);
  bool ApplySettingsFile();
  void ScheduleHandOver();
  void FillNativePanel();

  bool reviewingConsent_ = false;
  bool handOverScheduled_ = false;
  bool madeOnDemand_ = false;
  // The scene the hand-over was asked from; it hands over only while that scene is still open.
  std::string handOverScene_;
};

}  // namespace mm
