#pragma once
// The one component through which the game uses advertising: the settings of the five networks, their
// start-up, the consent question, and the hand-over from the first scene to the next. Every scene
// reaches it through `instance()`.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/admob.h"
#include "platform/ads/audience_network.h"
#include "platform/ads/korvo.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class KorvoAdsEventListener;
class Object;
class RawImage;
class Text;

enum class AdNetworkPriorities { Admob = 0, Korvo = 1, chartboost = 2, facebook = 3, applovin = 4 };

class AdsManager : public Component {
 public:
  // The stored consent: -1 not decided, 0 refused, 1 agreed.
  static constexpr std::string_view kGDPRPolicy = "GDPRPolicy";
  static constexpr const char* kTemplateName = "Adsmanager";

  float sceneLoadDelayTime = 3;
  fan::AdPosition FB_BannerAdViewPosition = fan::AdPosition::Top;
  admob::AdPosition Admob_BannerPosition = admob::AdPosition::Top;
  korvo::BannerPosition korvo_BannerPosition = korvo::BannerPosition::TopCenter;
  bool Enable_FaceBookAdNetwork = true;
  bool Enable_AdmobAdNetwork = true;
  bool Enable_AdmobAdNetwork_NativeAd = true;
  bool Enable_KorvoAdNetwork = true;
  bool Enable_ApplovinAdNetwork = true;
  bool Enable_ChartboostAdNetwork = true;
  bool EnableFaceBook_Banner = true;
  bool EnableAdmob_Banner = true;
  bool EnableKorvo_Banner = true;
  std::string admob_Android_appId;
  std::string AdmobBanner_Android_Id;
  std::string admob_Interstitial_AndroidId;
  std::string admob_Rewarded_AndroidId;
  std::string admob_Native_AndroidId;
  std::string chartboost_Android_Appid;
  std::string chartboost_Android_App_Signature;
  std::string KorvoAd_AndroidId;
  std::string Korvo_Android_Banner_PlacementId = "Banner";
  std::string Korvo_Android_Video_PlacementId = "video";
  std::string Korvo_Android_RewardVideo_PlacementId = "rewardedVideo";
  std::string FB_Banner_AndroidID;
  std::string FB_Interstitial_AndroidID;
  std::string FB_RewardedVideo_AndroidID;
  // Read from the settings file only: no scene data, no dump and no log line carries it.
  std::string applovinAndroidKey;
  std::string rateUsLink_Android;
  std::string moreAppsLink_Android;
  std::string PrivacyPloicyURL_Android = "https://marksman.example/privacy-policy.html";
  Handle<Object> GDPRDialoge;
  bool RewardedVideoActive = false;
  bool TestAdsEnable = false;
  bool debugLogEnable = false;
  Handle<Object> adNativePanel;
  Handle<RawImage> adIcon, adChoices;
  Handle<Text> adHeadline, adCallToAction, adAdvertiser;
  // A settings file under assets/ whose values replace the fields above when the manager is created.
  std::string settingsFile;

  bool FaceBookBannerLoaded = false, AdmobBannerLoaded = false, KorvoBannerLoaded = false;
  std::shared_ptr<admob::NativeAd> adNative;
  bool nativeLoaded = false;
  Handle<KorvoAdsEventListener> korvoAdEventListener;
  bool isLoaded_Interstitial_FB = false, didClose = false;
  bool isLoaded_RewardAd_FB = false, didClose_Reward = false;
  std::shared_ptr<admob::AdLoader> adLoader;

  static inline std::shared_ptr<admob::BannerView> admob_BannerView;
  static inline std::shared_ptr<admob::InterstitialAd> admob_Interstitial;
  static inline std::shared_ptr<admob::RewardedAd> admob_RewardAd;
  static inline std::shared_ptr<fan::InterstitialAd> interstitialAd_FB;
  static inline std::shared_ptr<fan::AdView> adView_FBbanner;
  static inline std::shared_ptr<fan::RewardedVideoAd> rewardedVideoAd_FB;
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
  void InitializeGoogleMobileAds();
  void CreateChartboost();
  void Cache_ChartBoostAds();
  void InitApplovin();
  void InitKorvoAd();
  admob::AdRequest AdRequestBuild() const { return {}; }
  void RateUs();
  void MoreApps();
  void PrivacyPolicy();
  void InAppReview();
  void KorvoAnalytics_levelStart(int levelnum);
  void KorvoAnalytics_levelComplete(int levelnum);

  void RequestInterstitial_Admob();
  void LoadInterstitial_FB();
  void RequestNativeAd();
  void HandleOnUnifiedNativeAdLoaded(std::shared_ptr<admob::NativeAd> ad);
  void InitApplovinRewardedVideo();
  void Request_Admob_RewardAdVideo();
  void LoadRewardedVideo_FB();
  void InitializeBanner();
  void LoadBanner_FB();
  void RequestBanner_Admob();
  Routine Show_Korvo_BannerWhenReady();

  // Interstitials: each shows its network's ad when one is ready, else passes on along a fixed chain.
  void ShowInterstitial_Admob();
  void ShowAppLovin();
  void ShowChartBoost();
  void ShowKorvoAd();
  void ShowInterstitial_FB();
  void Show_Priority_InterStitialAd(AdNetworkPriorities priorityNetwork);

  // Banners and the native ad panel.
  void ShowBanner(float delay);
  Routine ShowBanner_Delay(float delay);
  void HideBanner();
  void ShowAdmob_Banner();
  void HideAdmob_Banner();
  void Show_Banner_FB(bool isShow);
  void Show_KorvoBanner(bool isShow);
  void ShowNativeAd_Admob(bool isShow);

  // Rewarded videos: the availability check asks AppLovin first, the show prefers FB.
  bool CheckRewardedVideoIsAvailable();
  void ShowRewardedVideo();
  bool Check_ApplovinRewardedVideo();
  bool Check_Admob_RewardAd();
  bool Check_Korvo_RewardAd();
  bool Check_FB_RewardedVideo();
  void Show_FB_RewardedVideo();
  void ShowApplovinRewardedVideo();
  void ShowAdmob_RewardAd();
  void ShowKorvo_RewardAd();

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  admob::AdRequest NpaRequest() const;
  bool reviewingConsent_ = false;
  bool ApplySettingsFile();
  void ScheduleHandOver();
  void FillNativePanel();
  template <class F>
  auto Guarded(F handler);
};

}  // namespace mm
