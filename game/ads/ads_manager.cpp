#include "game/ads/ads_manager.h"

#include "game/ads/admob_event.h"
#include "game/ads/korvo_ads_event_listener.h"
#include "platform/ads/applovin.h"
#include "platform/ads/chartboost.h"
#include "platform/services/links.h"
#include "platform/services/run_mode.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace mm {

namespace {
constexpr const char* kApplovinReceiver = "ApplovinCustomEvents";

[[maybe_unused]] const bool kReset = ProcessState::OnReset([] {
  AdsManager::admob_BannerView.reset();
  AdsManager::admob_Interstitial.reset();
  AdsManager::admob_RewardAd.reset();
  AdsManager::interstitialAd_FB.reset();
  AdsManager::adView_FBbanner.reset();
  AdsManager::rewardedVideoAd_FB.reset();
  AdsManager::Instance = {};
});

// A network handler that reaches the current ad manager when it runs, or is dropped with a log line:
// it may arrive after the manager that asked for the ad is gone.
template <class... A, class F>
std::function<void(A...)> ToCurrent(const char* what, F handler) {
  return [what, handler = std::move(handler)](A... args) {
    if (AdsManager* manager = AdsManager::Instance.Get())
      handler(*manager, args...);
    else
      Log::Info(std::string(what) + " dropped: there is no ad manager");
  };
}

// The settings file holds values only; a reference there is an error.
class SettingsContext : public LoadContext {
 public:
  Object* ResolvePath(std::string_view) override { throw FieldError("the ad settings hold no object references"); }
};
}  // namespace

AdsManager* AdsManager::instance() {
  if (!Instance) {
    Handle<Object> made = Engine::Get().Instantiate(TemplateRef{kTemplateName});
    Log::Info("instance created********");
    if (Object* o = made.Get()) Engine::Get().KeepAcrossLoads(*o);
  } else {
    Log::Info("instance not created********");
  }
  return Instance.Get();
}

void AdsManager::Line(std::string_view line) const {
  if (debugLogEnable) Log::Info(line);
}

// ---- lifecycle

void AdsManager::OnCreate() {
  ApplySettingsFile();
  Line("Adsmanager Awaked");
  if (!Instance) {
    Instance = Self<AdsManager>();
    Engine::Get().KeepAcrossLoads(object());
  } else {
    // Removed at once, so a second manager never starts the networks or hands over a scene again.
    Engine::Get().DestroyNow(object());
  }
  if (!Prefs::HasKey(kGDPRPolicy)) Prefs::SetInt(kGDPRPolicy, -1);
  if (Prefs::GetInt(kGDPRPolicy) == -1)
    if (Object* dialog = GDPRDialoge.Get()) dialog->SetActive(true);
  if (Enable_KorvoAdNetwork)
    if (Object* holder = Find("KorvoAdsEventListener")) korvoAdEventListener = holder->GetHandle<KorvoAdsEventListener>();
}

void AdsManager::OnEnable() { Line("Adsmanager Enabled"); }

void AdsManager::OnStart() {
  Line("Adsmanager Started");
  int policy = Prefs::GetInt(kGDPRPolicy);
  if (policy == 0 || policy == 1) {
    if (Object* dialog = GDPRDialoge.Get()) dialog->SetActive(false);
    ScheduleHandOver();
  }
  InitAllAds();
}

void AdsManager::OnFrame() {
  if (nativeLoaded && Enable_AdmobAdNetwork && Enable_AdmobAdNetwork_NativeAd) FillNativePanel();
}

void AdsManager::OnDestroy() {
  if (Instance.Get() == this) Instance = {};
}

void AdsManager::ScheduleHandOver() {
  Invoke("SceneLoad", sceneLoadDelayTime);
  Invoke("InitializeBanner", 0.3f);
}

bool AdsManager::ApplySettingsFile() {
  if (settingsFile.empty()) return true;
  std::string key;
  try {
    nlohmann::json doc = Assets::ReadJson(settingsFile);
    if (!doc.is_object()) throw FieldError("the settings must be an object of setting names");
    // Everything is read into a scratch manager first, so a bad file changes nothing.
    AdsManager scratch;
    SettingsContext ctx;
    for (AdsManager* target : {&scratch, this})
      for (auto& [name, value] : doc.items()) {
        key = name;
        if (name == "applovinAndroidKey") {
          if (!value.is_string()) throw FieldError("must be a text");
          target->applovinAndroidKey = value.get<std::string>();
          continue;
        }
        const FieldInfo* field = name == "settingsFile" ? nullptr : type().FindField(name);
        if (!field) throw FieldError("unknown setting");
        field->read(*target, value, ctx);
      }
    return true;
  } catch (const std::runtime_error& e) {
    std::string where = key.empty() ? "" : " at \"" + key + "\"";
    Log::Error(settingsFile + where + ": " + e.what() + "; the ad manager keeps its own settings");
    return false;
  }
}

// ---- consent and hand-over

void AdsManager::SetGDPRActivation(bool isAgree) {
  Prefs::SetInt(kGDPRPolicy, isAgree ? 1 : 0);
  if (Enable_ChartboostAdNetwork) {
    chartboost::AddDataUseConsent(isAgree ? chartboost::Consent::GdprBehavioral : chartboost::Consent::GdprNonBehavioral);
    chartboost::AddDataUseConsent(isAgree ? chartboost::Consent::CcpaOptInSale : chartboost::Consent::CcpaOptOutSale);
  }
  if (Enable_ApplovinAdNetwork) applovin::SetHasUserConsent(isAgree ? "true" : "false");
  if (Enable_KorvoAdNetwork) {
    korvo::MetaData meta{"gdpr", {}};
    meta.Set("consent", isAgree ? "true" : "false");
    korvo::SetMetaData(meta);
  }
  if (Object* dialog = GDPRDialoge.Get()) dialog->SetActive(false);
  if (!reviewingConsent_) ScheduleHandOver();
  reviewingConsent_ = false;
}

void AdsManager::ReviewConsent() {
  if (Object* dialog = GDPRDialoge.Get()) {
    reviewingConsent_ = true;
    dialog->SetActive(true);
  }
}

void AdsManager::SceneLoad() {
  Line("splash deactive");
  const Scene& active = Engine::Get().ActiveScene();
  // A scene opened outside the build order (the ad test screen) has no next scene: it stays.
  if (active.buildIndex() < 0) return Log::Info("SceneLoad: " + active.name() + " is not in the build order; staying here");
  Engine::Get().LoadScene(active.buildIndex() + 1);
}

void AdsManager::RateUs() { Links::Open(rateUsLink_Android); }
void AdsManager::MoreApps() { Links::Open(moreAppsLink_Android); }
void AdsManager::PrivacyPolicy() { Links::Open(PrivacyPloicyURL_Android); }

// ---- start-up of the networks

void AdsManager::InitAllAds() {
  Line("Initialization of All ads");
  InitializeGoogleMobileAds();
  if (!RunMode::IsEditor()) fan::Initialize();
  CreateChartboost();
  Cache_ChartBoostAds();
  RequestInterstitial_Admob();
  RequestNativeAd();
  InitApplovin();
  if (!RunMode::IsEditor()) LoadInterstitial_FB();
  if (Enable_KorvoAdNetwork) {
    if (KorvoAdsEventListener* listener = korvoAdEventListener.Get())
      korvo::AddListener(std::dynamic_pointer_cast<korvo::Listener>(listener->shared_from_this()));
    InitKorvoAd();
  }
  if (RewardedVideoActive) {
    if (!RunMode::IsEditor()) LoadRewardedVideo_FB();
    InitApplovinRewardedVideo();
    Request_Admob_RewardAdVideo();
  }
}

void AdsManager::InitializeGoogleMobileAds() {
  if (!Enable_AdmobAdNetwork) return;
  Line("InitializeGoogleMobileAds At Adsmanager");
  admob::Initialize(admob_Android_appId);
}

void AdsManager::CreateChartboost() {
  if (!Enable_ChartboostAdNetwork) return;
  Line("Create Chartboost At Adsmanager");
  chartboost::Start(chartboost_Android_Appid, chartboost_Android_App_Signature);
}

void AdsManager::Cache_ChartBoostAds() {
  if (!Enable_ChartboostAdNetwork) return;
  Line("Cache_ChartBoostAds At Adsmanager");
  chartboost::CacheInterstitial(chartboost::kDefaultLocation);
  chartboost::SetAutoCacheAds(true);
}

void AdsManager::InitApplovin() {
  if (!Enable_ApplovinAdNetwork || RunMode::IsEditor()) return;
  Line("InitApplovin Interstitial At Adsmanager");
  applovin::InitializeSdk();
  applovin::SetUnityAdListener(kApplovinReceiver);
  applovin::PreloadInterstitial();
}

void AdsManager::InitKorvoAd() {
  if (!Enable_KorvoAdNetwork) return;
  Line("InitKorvoAd At AdsManager");
  korvo::Initialize(KorvoAd_AndroidId, TestAdsEnable);
}

admob::AdRequest AdsManager::NpaRequest() const {
  return admob::AdRequest{}.AddExtra("npa", Prefs::GetInt(kGDPRPolicy) == 1 ? "0" : "1");
}

// ---- first requests

void AdsManager::RequestInterstitial_Admob() {
  if (!Enable_AdmobAdNetwork) return;
  Line("Request Interstitial At Adsmanager");
  admob_Interstitial = std::make_shared<admob::InterstitialAd>(TestAdsEnable ? admob::kTestInterstitialUnit
                                                                               : admob_Interstitial_AndroidId);
  admob::AdRequest request = NpaRequest();
  if (AdmobEvent* events = AdmobEvent::instance.Get()) events->RegisterAdmob_InterstitialEvent();
  admob_Interstitial->LoadAd(request);
}

void AdsManager::LoadInterstitial_FB() {
  if (!Enable_FaceBookAdNetwork) return;
  Line("Loading interstitial ad At Adsmanager");
  interstitialAd_FB = std::make_shared<fan::InterstitialAd>(FB_Interstitial_AndroidID);
  interstitialAd_FB->Register(object());
  auto& ad = *interstitialAd_FB;
  ad.AdDidLoad = ToCurrent("Interstitial ad loaded", [](AdsManager& m) {
    m.isLoaded_Interstitial_FB = true;
    m.didClose = false;
    m.Line("Interstitial ad loaded.");
  });
  ad.AdDidFailWithError = ToCurrent<const std::string&>("Interstitial ad failed",
      [](AdsManager& m, const std::string& error) { m.Line("Interstitial ad failed to load with error: " + error); });
  ad.AdWillLogImpression = ToCurrent("Interstitial ad impression",
      [](AdsManager& m) { m.Line("Interstitial ad logged impression."); });
  ad.AdDidClick = ToCurrent("Interstitial ad click",
      [](AdsManager& m) { m.Line("Interstitial ad clicked."); });
  // The closed interstitial is disposed, not whichever one has been loaded since it was shown.
  ad.AdDidClose = ToCurrent("Interstitial ad close", [closed = std::weak_ptr(interstitialAd_FB)](AdsManager& m) {
    m.Line("Interstitial ad did close.");
    m.didClose = true;
    if (auto ad = closed.lock()) ad->Dispose();
    m.LoadInterstitial_FB();
  });
  ad.AdActivityDestroyed = ToCurrent("Interstitial activity destroyed", [](AdsManager& m) {
    if (m.didClose) return;
    m.Line("Interstitial activity destroyed without being closed first.");
    m.Line("Game should resume.");
  });
  ad.LoadAd();
}

void AdsManager::RequestNativeAd() {
  if (!Enable_AdmobAdNetwork) return;
  Line("Request Native Admob At Adsmanager");
  adLoader = std::make_shared<admob::AdLoader>(TestAdsEnable ? admob::kTestNativeUnit : admob_Native_AndroidId);
  adLoader->OnNativeAdLoaded += ToCurrent<std::shared_ptr<admob::NativeAd>>("Native ad loaded",
      [](AdsManager& m, std::shared_ptr<admob::NativeAd> ad) { m.HandleOnUnifiedNativeAdLoaded(std::move(ad)); });
  adLoader->LoadAd(AdRequestBuild());
}

void AdsManager::HandleOnUnifiedNativeAdLoaded(std::shared_ptr<admob::NativeAd> ad) {
  adNative = std::move(ad);
  nativeLoaded = true;
}

void AdsManager::FillNativePanel() {
  nativeLoaded = false;
  if (!adNative) return;
  if (RawImage* icon = adIcon.Get()) icon->texture = adNative->GetIconTexture();
  if (RawImage* logo = adChoices.Get()) logo->texture = adNative->GetAdChoicesLogoTexture();
  if (Text* headline = adHeadline.Get()) headline->text = adNative->GetHeadlineText();
  if (Text* advertiser = adAdvertiser.Get()) advertiser->text = adNative->GetAdvertiserText();
  if (Text* action = adCallToAction.Get()) action->text = adNative->GetCallToActionText();
  if (RawImage* icon = adIcon.Get()) adNative->RegisterIconImageGameObject(icon->object());
  if (RawImage* logo = adChoices.Get()) adNative->RegisterAdChoicesLogoGameObject(logo->object());
  if (Text* headline = adHeadline.Get()) adNative->RegisterHeadlineTextGameObject(headline->object());
  if (Text* action = adCallToAction.Get()) adNative->RegisterCallToActionGameObject(action->object());
  if (Text* advertiser = adAdvertiser.Get()) adNative->RegisterAdvertiserTextGameObject(advertiser->object());
}

void AdsManager::InitApplovinRewardedVideo() {
  if (!Enable_ApplovinAdNetwork || RunMode::IsEditor()) return;
  Line("InitApplovin RewardedVideo At Adsmanager");
  applovin::InitializeSdk();
  applovin::SetUnityAdListener(kApplovinReceiver);
  applovin::LoadRewardedInterstitial();
}

void AdsManager::Request_Admob_RewardAdVideo() {
  if (!Enable_AdmobAdNetwork) return;
  Line("Request_Admob_RewardAdVideo At Adsmanager");
  admob_RewardAd = std::make_shared<admob::RewardedAd>(TestAdsEnable ? admob::kTestRewardedUnit : admob_Rewarded_AndroidId);
  admob::AdRequest request = NpaRequest();
  if (AdmobEvent* events = AdmobEvent::instance.Get()) events->RegisterAdmob_RewardAdEvent();
  admob_RewardAd->LoadAd(request);
}

void AdsManager::LoadRewardedVideo_FB() {
  if (!Enable_FaceBookAdNetwork) return;
  Line("Loading rewardedVideo ad At Adsmanager");
  rewardedVideoAd_FB = std::make_shared<fan::RewardedVideoAd>(FB_RewardedVideo_AndroidID);
  rewardedVideoAd_FB->Register(object());
  auto& ad = *rewardedVideoAd_FB;
  ad.AdDidLoad = ToCurrent("RewardedVideo ad loaded", [](AdsManager& m) {
    m.isLoaded_RewardAd_FB = true;
    m.didClose_Reward = false;
    m.Line("RewardedVideo ad loaded.");
    bool valid = rewardedVideoAd_FB && rewardedVideoAd_FB->IsValid();
    m.Line(std::string("Ad loaded and is ") + (valid ? "valid" : "invalid") + ". Click show to present!");
  });
  ad.AdDidFailWithError = ToCurrent<const std::string&>("RewardedVideo ad failed",
      [](AdsManager& m, const std::string& error) {
        m.Line("RewardedVideo ad failed to load with error: " + error);
        m.Line("RewardedVideo ad failed to load. Check console for details.");
      });
  ad.AdWillLogImpression = ToCurrent("RewardedVideo impression", [](AdsManager& m) { m.Line("RewardedVideo ad logged impression."); });
  ad.AdDidClick = ToCurrent("RewardedVideo click", [](AdsManager& m) { m.Line("RewardedVideo ad clicked."); });
  ad.AdDidSucceed = ToCurrent("RewardedVideo validated", [](AdsManager& m) { m.Line("Rewarded video ad validated by server"); });
  ad.AdDidFail = ToCurrent("RewardedVideo not validated", [](AdsManager& m) {
    m.Line("Rewarded video ad not validated, or no response from server");
  });
  ad.AdDidClose = ToCurrent("RewardedVideo close", [closed = std::weak_ptr(rewardedVideoAd_FB)](AdsManager& m) {
    m.Line("Rewarded video ad did close.");
    m.didClose_Reward = true;
    if (auto ad = closed.lock()) ad->Dispose();
  });
  ad.AdActivityDestroyed = ToCurrent("RewardedVideo activity destroyed", [](AdsManager& m) {
    if (m.didClose_Reward) return;
    m.Line("Rewarded video activity destroyed without being closed first.");
    m.Line("Game should resume. User should not get a reward.");
  });
  ad.LoadAd();
}

// ---- the first banner

void AdsManager::InitializeBanner() {
  Line("InitializeBanner At Adsmanager");
  if (EnableFaceBook_Banner)
    LoadBanner_FB();
  else if (EnableAdmob_Banner)
    RequestBanner_Admob();
  else if (EnableKorvo_Banner)
    StartRoutine(Show_Korvo_BannerWhenReady());
}

void AdsManager::LoadBanner_FB() {
  if (adView_FBbanner) adView_FBbanner->Dispose();
  adView_FBbanner.reset();
  if (!Enable_FaceBookAdNetwork) return;
  Line("Loading Banner At Adsmanager");
  adView_FBbanner = std::make_shared<fan::AdView>(FB_Banner_AndroidID, fan::AdSize::BannerHeight50);
  adView_FBbanner->Register(object());
  auto& view = *adView_FBbanner;
  view.AdDidLoad = ToCurrent("Banner loaded", [](AdsManager& m) {
    m.FaceBookBannerLoaded = true;
    m.Line("Banner loaded.");
    if (adView_FBbanner) adView_FBbanner->Show(m.FB_BannerAdViewPosition);
  });
  view.AdDidFailWithError = ToCurrent<const std::string&>("Banner failed",
      [](AdsManager& m, const std::string& error) {
        m.Line("Banner failed to load with error: " + error);
        m.FaceBookBannerLoaded = false;
        adView_FBbanner.reset();
        if (m.EnableAdmob_Banner)
          m.RequestBanner_Admob();
        else if (m.EnableKorvo_Banner)
          m.StartRoutine(m.Show_Korvo_BannerWhenReady());
      });
  view.AdWillLogImpression = ToCurrent("Banner impression", [](AdsManager& m) { m.Line("Banner logged impression."); });
  view.AdDidClick = ToCurrent("Banner click", [](AdsManager& m) { m.Line("Banner clicked."); });
  view.LoadAd();
}

void AdsManager::RequestBanner_Admob() {
  if (!Enable_AdmobAdNetwork) return;
  Line("RequestBanner Admob At Adsmanager");
  std::string unit = TestAdsEnable ? admob::kTestBannerUnit : AdmobBanner_Android_Id;
  if (admob_BannerView) admob_BannerView->Destroy();
  admob_BannerView = std::make_shared<admob::BannerView>(unit, admob::AdSize::SmartBanner, Admob_BannerPosition);
  admob::AdRequest request = NpaRequest();
  if (AdmobEvent* events = AdmobEvent::instance.Get()) events->RegisterAdmobBannerEvent();
  admob_BannerView->LoadAd(request);
  admob_BannerView->Show();
}

Routine AdsManager::Show_Korvo_BannerWhenReady() {
  // The routine may run on another object: every step reaches this manager through a handle.
  Handle<AdsManager> self = Self<AdsManager>();
  if (!Enable_KorvoAdNetwork) {
    co_await NextFrame();
    co_return;
  }
  Line("Show_Korvo_BannerWhenReady At Adsmanager");
  std::string placement = Korvo_Android_Banner_PlacementId;
  while (!korvo::IsReady(placement)) {
    co_await Wait(0.5f);
    if (!self) co_return;
  }
  korvo::SetBannerPosition(self->korvo_BannerPosition);
  // Korvo's own flag is set as soon as its placement is ready, so only another network's banner holds it back.
  if (!self->AdmobBannerLoaded && !self->FaceBookBannerLoaded) korvo::ShowBanner(placement);
}

MM_REGISTER(AdsManager) {
  type.Field("sceneLoadDelayTime", &AdsManager::sceneLoadDelayTime);
  type.Field("FB_BannerAdViewPosition", &AdsManager::FB_BannerAdViewPosition);
  type.Field("Admob_BannerPosition", &AdsManager::Admob_BannerPosition);
  type.Field("korvo_BannerPosition", &AdsManager::korvo_BannerPosition);
  type.Field("Enable_FaceBookAdNetwork", &AdsManager::Enable_FaceBookAdNetwork);
  type.Field("Enable_AdmobAdNetwork", &AdsManager::Enable_AdmobAdNetwork);
  type.Field("Enable_AdmobAdNetwork_NativeAd", &AdsManager::Enable_AdmobAdNetwork_NativeAd);
  type.Field("Enable_KorvoAdNetwork", &AdsManager::Enable_KorvoAdNetwork);
  type.Field("Enable_ApplovinAdNetwork", &AdsManager::Enable_ApplovinAdNetwork);
  type.Field("Enable_ChartboostAdNetwork", &AdsManager::Enable_ChartboostAdNetwork);
  type.Field("EnableFaceBook_Banner", &AdsManager::EnableFaceBook_Banner);
  type.Field("EnableAdmob_Banner", &AdsManager::EnableAdmob_Banner);
  type.Field("EnableKorvo_Banner", &AdsManager::EnableKorvo_Banner);
  type.Field("admob_Android_appId", &AdsManager::admob_Android_appId);
  type.Field("AdmobBanner_Android_Id", &AdsManager::AdmobBanner_Android_Id);
  type.Field("admob_Interstitial_AndroidId", &AdsManager::admob_Interstitial_AndroidId);
  type.Field("admob_Rewarded_AndroidId", &AdsManager::admob_Rewarded_AndroidId);
  type.Field("admob_Native_AndroidId", &AdsManager::admob_Native_AndroidId);
  type.Field("chartboost_Android_Appid", &AdsManager::chartboost_Android_Appid);
  type.Field("chartboost_Android_App_Signature", &AdsManager::chartboost_Android_App_Signature);
  type.Field("KorvoAd_AndroidId", &AdsManager::KorvoAd_AndroidId);
  type.Field("Korvo_Android_Banner_PlacementId", &AdsManager::Korvo_Android_Banner_PlacementId);
  type.Field("Korvo_Android_Video_PlacementId", &AdsManager::Korvo_Android_Video_PlacementId);
  type.Field("Korvo_Android_RewardVideo_PlacementId", &AdsManager::Korvo_Android_RewardVideo_PlacementId);
  type.Field("FB_Banner_AndroidID", &AdsManager::FB_Banner_AndroidID);
  type.Field("FB_Interstitial_AndroidID", &AdsManager::FB_Interstitial_AndroidID);
  type.Field("FB_RewardedVideo_AndroidID", &AdsManager::FB_RewardedVideo_AndroidID);
  type.Field("rateUsLink_Android", &AdsManager::rateUsLink_Android);
  type.Field("moreAppsLink_Android", &AdsManager::moreAppsLink_Android);
  type.Field("PrivacyPloicyURL_Android", &AdsManager::PrivacyPloicyURL_Android);
  type.Field("GDPRDialoge", &AdsManager::GDPRDialoge);
  type.Field("RewardedVideoActive", &AdsManager::RewardedVideoActive);
  type.Field("TestAdsEnable", &AdsManager::TestAdsEnable);
  type.Field("debugLogEnable", &AdsManager::debugLogEnable);
  type.Field("adNativePanel", &AdsManager::adNativePanel);
  type.Field("adIcon", &AdsManager::adIcon);
  type.Field("adChoices", &AdsManager::adChoices);
  type.Field("adHeadline", &AdsManager::adHeadline);
  type.Field("adCallToAction", &AdsManager::adCallToAction);
  type.Field("adAdvertiser", &AdsManager::adAdvertiser);
  type.Field("settingsFile", &AdsManager::settingsFile);
  type.Op("SetGDPRActivation", &AdsManager::SetGDPRActivation);
  type.Op("ReviewConsent", &AdsManager::ReviewConsent);
  type.Op("InitAllAds", &AdsManager::InitAllAds);
  type.Op("SceneLoad", &AdsManager::SceneLoad);
  type.Op("RateUs", &AdsManager::RateUs);
  type.Op("MoreApps", &AdsManager::MoreApps);
  type.Op("PrivacyPolicy", &AdsManager::PrivacyPolicy);
  type.Op("InAppReview", &AdsManager::InAppReview);
  type.Op("KorvoAnalytics_levelStart", &AdsManager::KorvoAnalytics_levelStart);
  type.Op("KorvoAnalytics_levelComplete", &AdsManager::KorvoAnalytics_levelComplete);
  type.Op("ShowInterstitial_Admob", &AdsManager::ShowInterstitial_Admob);
  type.Op("ShowAppLovin", &AdsManager::ShowAppLovin);
  type.Op("ShowChartBoost", &AdsManager::ShowChartBoost);
  type.Op("ShowKorvoAd", &AdsManager::ShowKorvoAd);
  type.Op("ShowInterstitial_FB", &AdsManager::ShowInterstitial_FB);
  type.Op("ShowBanner", &AdsManager::ShowBanner);
  type.Op("HideBanner", &AdsManager::HideBanner);
  type.Op("ShowAdmob_Banner", &AdsManager::ShowAdmob_Banner);
  type.Op("HideAdmob_Banner", &AdsManager::HideAdmob_Banner);
  type.Op("Show_Banner_FB", &AdsManager::Show_Banner_FB);
  type.Op("Show_KorvoBanner", &AdsManager::Show_KorvoBanner);
  type.Op("ShowNativeAd_Admob", &AdsManager::ShowNativeAd_Admob);
  type.Op("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
  type.Op("Show_FB_RewardedVideo", &AdsManager::Show_FB_RewardedVideo);
  type.Op("ShowApplovinRewardedVideo", &AdsManager::ShowApplovinRewardedVideo);
  type.Op("ShowAdmob_RewardAd", &AdsManager::ShowAdmob_RewardAd);
  type.Op("ShowKorvo_RewardAd", &AdsManager::ShowKorvo_RewardAd);
  type.Op("InitApplovinRewardedVideo", &AdsManager::InitApplovinRewardedVideo);
  type.Op("Request_Admob_RewardAdVideo", &AdsManager::Request_Admob_RewardAdVideo);
  type.Op("LoadRewardedVideo_FB", &AdsManager::LoadRewardedVideo_FB);
  type.Op("InitializeBanner", &AdsManager::InitializeBanner);
  type.Op("InitKorvoAd", &AdsManager::InitKorvoAd);
  type.Op("RequestInterstitial_Admob", &AdsManager::RequestInterstitial_Admob);
  type.Op("LoadInterstitial_FB", &AdsManager::LoadInterstitial_FB);
  type.Op("RequestNativeAd", &AdsManager::RequestNativeAd);
  type.Op("LoadBanner_FB", &AdsManager::LoadBanner_FB);
  type.Op("RequestBanner_Admob", &AdsManager::RequestBanner_Admob);
}

}  // namespace mm
