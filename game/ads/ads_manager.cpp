/*
 * Keeps one ad manager for the whole game, which reads its settings, asks for consent, starts the
 * ad networks and moves the player on from the start scene. OnCreate applies the settings file and
 * claims the shared Instance; OnStart starts the networks and, if consent is already stored,
 * schedules the hand-over, which otherwise waits for SetGDPRActivation. The stored consent is -1
 * while unanswered, 0 for no and 1 for yes. The registration at the end gives settings and
 * operations their names, and the settings file is read through those names.
 */
#include "game/ads/ads_manager.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"
#include "platform/prefs/prefs.h"
#include "platform/services/links.h"
#include "platform/services/run_mode.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace mm {

namespace {
// Instance is static and would outlive a process reset, leaving the next run with the old handle.
// The constant exists for the side effect of its initializer.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { AdsManager::Instance = {}; });

// The settings file holds values only; a reference there is an error.
class SettingsContext : public LoadContext {
 public:
  // A reference in the file thus becomes an error that ApplySettingsFile logs, not a handle that
  // points nowhere.
  Object* ResolvePath(std::string_view) override { throw FieldError("the ad settings hold no object references"); }
};
}  // namespace

AdsManager* AdsManager::instance() {
  if (!Instance) {
    // Nothing is assigned to Instance here: the new manager's OnCreate does that, which is why
    // Instance is read again below.
    Handle<Object> made = Engine::Get().Instantiate(TemplateRef{kTemplateName});
    Log::Info("instance created********");
    if (Object* o = made.Get()) Engine::Get().KeepAcrossLoads(*o);
    // Made for a scene the run began in, not the start scene: that scene is where the player is to stay.
    if (AdsManager* m = Instance.Get()) m->madeOnDemand_ = true;
  } else {
    Log::Info("instance not created********");
  }
  // Null when the template yielded no manager, so callers must check.
  return Instance.Get();
}

void AdsManager::Line(std::string_view line) const {
  if (debugLogEnable) Log::Info(line);
}

NetworkAds& AdsManager::Network(AdNetworkPriorities network) {
  switch (network) {
    case AdNetworkPriorities::Admob: return admobAds;
    case AdNetworkPriorities::Korvo: return korvoAds;
    case AdNetworkPriorities::chartboost: return chartboostAds;
    case AdNetworkPriorities::facebook: return fbAds;
    // Shares the return below the switch, so the function has a result on every path. Without a
    // default case the compiler can warn when a new network is added to the enum.
    case AdNetworkPriorities::applovin: break;
  }
  return applovinAds;
}

// ---- lifecycle

void AdsManager::OnCreate() {
  // Has to come before the consent dialog is looked up and before OnStart starts the networks,
  // since both use these settings.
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
  // An unanswered question is stored as -1, so the dialog opens again in the next run until it
  // gets an answer.
  if (Prefs::GetInt(kGDPRPolicy) == -1)
    if (Object* dialog = GDPRDialoge.Get()) dialog->SetActive(true);
  korvoAds.FindListener();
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
  // The ad arrives some time after its request, so the flag is polled each frame. Both switches
  // are asked again because they may have been turned off in between.
  if (admobAds.nativeLoaded && admobAds.Enable_AdmobAdNetwork && admobAds.Enable_AdmobAdNetwork_NativeAd)
    FillNativePanel();
}

void AdsManager::OnDestroy() {
  // A surplus manager is destroyed while the first one holds Instance; without this check its
  // removal would clear the handle of the one that stays.
  if (Instance.Get() == this) Instance = {};
}

void AdsManager::ScheduleHandOver() {
  // An answer given before the first frame would otherwise hand over twice, skipping a scene.
  if (handOverScheduled_ || madeOnDemand_) return;
  handOverScheduled_ = true;
  // Remembered so that SceneLoad can tell, after the delay, whether the player has already gone
  // elsewhere.
  handOverScene_ = Engine::Get().ActiveScene().name();
  // Both delayed calls go by name, and both names are registered as operations below; renaming a
  // method means changing the text here too.
  Invoke("SceneLoad", sceneLoadDelayTime);
  Invoke("InitializeBanner", 0.3f);
}

bool AdsManager::ApplySettingsFile() {
  // Having no file is no failure: the fields keep the values they already have.
  if (settingsFile.empty()) return true;
  // Declared outside the try block so that the handlers can name the setting that was being read.
  std::string key;
  try {
    nlohmann::json doc = Assets::ReadJson(settingsFile);
    if (!doc.is_object()) throw FieldError("the settings must be an object of setting names");
    // Everything is read into a scratch manager first, so a bad file changes nothing.
    AdsManager scratch;
    SettingsContext ctx;
    // The order matters: scratch comes first. If a file holds a valid TestAdsEnable and an unknown
    // name, scratch takes the one and throws at the other before the loop reaches this manager.
    for (AdsManager* target : {&scratch, this}) {
      for (auto& [name, value] : doc.items()) {
        key = name;
        // This key is not among the registered fields, so it is read by hand; the lookup below
        // would call it unknown.
        if (name == "applovinAndroidKey") {
          if (!value.is_string()) throw FieldError("must be a text");
          target->applovinAds.applovinAndroidKey = value.get<std::string>();
          continue;
        }
        // settingsFile is registered, but inside the file it is refused as unknown, so one
        // settings file cannot point to another.
        const FieldInfo* field = name == "settingsFile" ? nullptr : type().FindField(name);
        if (!field) throw FieldError("unknown setting");
        field->read(*target, value, ctx);
      }
      // Cleared so that a pacing fault, whose text names its own setting, is not blamed on the
      // last key read.
      key.clear();
      // Ranges are checked once all values are in. A levelsBeforeFirstInterstitial of -5 reads
      // well as a number but throws here, still in the scratch pass.
      if (std::optional<std::string> fault = target->pacing.Fault()) throw FieldError(*fault);
    }
    return true;
  } catch (const AssetError& e) {
    Log::Error(std::string(e.what()) + "; the ad manager keeps its own settings");
    return false;
  } catch (const std::runtime_error& e) {
    // With a key the line reads: file name, at "TestAdsEnable", then the reason. Without one, the
    // place is left out.
    std::string where = key.empty() ? "" : " at \"" + key + "\"";
    Log::Error(settingsFile + where + ": " + e.what() + "; the ad manager keeps its own settings");
    return false;
  }
}

// ---- consent and hand-over

void AdsManager::SetGDPRActivation(bool isAgree) {
  Prefs::SetInt(kGDPRPolicy, isAgree ? 1 : 0);
  // These three networks are told at once; AdMob gets the answer with its requests, as their "npa"
  // extra.
  chartboostAds.TellConsent(isAgree);
  applovinAds.TellConsent(isAgree);
  korvoAds.TellConsent(isAgree);
  if (Object* dialog = GDPRDialoge.Get()) dialog->SetActive(false);
  // An answer changed through ReviewConsent updates the networks but must not pull the player out
  // of the current scene.
  if (!reviewingConsent_) ScheduleHandOver();
  reviewingConsent_ = false;
}

void AdsManager::ReviewConsent() {
  if (Object* dialog = GDPRDialoge.Get()) {
    // Set only when there is a dialog to answer. Otherwise the flag would linger and a later first
    // answer would skip the hand-over.
    reviewingConsent_ = true;
    dialog->SetActive(true);
  }
}

void AdsManager::SceneLoad() {
  Line("splash deactive");
  // When called directly as an operation, with no hand-over scheduled, handOverScene_ can be
  // empty; the name check is then skipped and the active scene counts as the one to leave.
  const Scene& active = Engine::Get().ActiveScene();
  // The manager outlives the start scene, and so does its delayed call: a scene the player already
  // went on to is not handed over again.
  if (!handOverScene_.empty() && active.name() != handOverScene_)
    return Log::Info("SceneLoad: " + handOverScene_ + " was left before its hand-over; staying in " + active.name());
  // A scene opened outside the build order (the ad test screen) has no next scene: it stays.
  if (active.buildIndex() < 0) return Log::Info("SceneLoad: " + active.name() + " is not in the build order; staying here");
  // From the start scene at build index 0 this loads index 1.
  Engine::Get().LoadScene(active.buildIndex() + 1);
}

void AdsManager::RateUs() { Links::Open(rateUsLink_Android); }
void AdsManager::MoreApps() { Links::Open(moreAppsLink_Android); }
void AdsManager::PrivacyPolicy() { Links::Open(PrivacyPloicyURL_Android); }

// ---- start-up of the networks

void AdsManager::InitAllAds() {
  Line("Initialization of All ads");
  InitializeGoogleMobileAds();
  // The editor has no Audience Network to start; its switch is not asked.
  if (!RunMode::IsEditor()) fbAds.Initialize();
  CreateChartboost();
  Cache_ChartBoostAds();
  RequestInterstitial_Admob();
  RequestNativeAd();
  InitApplovin();
  if (!RunMode::IsEditor()) LoadInterstitial_FB();
  korvoAds.Start();
  // Covers the rewarded requests made here for Facebook, AppLovin and AdMob; Korvo is started
  // above whatever this switch says.
  if (RewardedVideoActive) {
    if (!RunMode::IsEditor()) LoadRewardedVideo_FB();
    InitApplovinRewardedVideo();
    Request_Admob_RewardAdVideo();
  }
}

// Settings are registered in the order the makers know them; each network keeps its own in its group.
MM_REGISTER(AdsManager) {
  // The quoted names are what data files use, so renaming one breaks those files although the code
  // still compiles.
  type.Field("sceneLoadDelayTime", &AdsManager::sceneLoadDelayTime);
  // The form with two member pointers reaches into a network's group, so a file writes the flat
  // name and the value lands in fbAds.
  type.Field("FB_BannerAdViewPosition", &AdsManager::fbAds, &FacebookAds::FB_BannerAdViewPosition);
  type.Field("Admob_BannerPosition", &AdsManager::admobAds, &AdmobAds::Admob_BannerPosition);
  type.Field("korvo_BannerPosition", &AdsManager::korvoAds, &KorvoAds::korvo_BannerPosition);
  type.Field("Enable_FaceBookAdNetwork", &AdsManager::fbAds, &FacebookAds::Enable_FaceBookAdNetwork);
  type.Field("Enable_AdmobAdNetwork", &AdsManager::admobAds, &AdmobAds::Enable_AdmobAdNetwork);
  type.Field("Enable_AdmobAdNetwork_NativeAd", &AdsManager::admobAds, &AdmobAds::Enable_AdmobAdNetwork_NativeAd);
  type.Field("Enable_KorvoAdNetwork", &AdsManager::korvoAds, &KorvoAds::Enable_KorvoAdNetwork);
  type.Field("Enable_ApplovinAdNetwork", &AdsManager::applovinAds, &ApplovinAds::Enable_ApplovinAdNetwork);
  type.Field("Enable_ChartboostAdNetwork", &AdsManager::chartboostAds, &ChartboostAds::Enable_ChartboostAdNetwork);
  type.Field("EnableFaceBook_Banner", &AdsManager::fbAds, &FacebookAds::EnableFaceBook_Banner);
  type.Field("EnableAdmob_Banner", &AdsManager::admobAds, &AdmobAds::EnableAdmob_Banner);
  type.Field("EnableKorvo_Banner", &AdsManager::korvoAds, &KorvoAds::EnableKorvo_Banner);
  type.Field("admob_Android_appId", &AdsManager::admobAds, &AdmobAds::admob_Android_appId);
  type.Field("AdmobBanner_Android_Id", &AdsManager::admobAds, &AdmobAds::AdmobBanner_Android_Id);
  type.Field("admob_Interstitial_AndroidId", &AdsManager::admobAds, &AdmobAds::admob_Interstitial_AndroidId);
  type.Field("admob_Rewarded_AndroidId", &AdsManager::admobAds, &AdmobAds::admob_Rewarded_AndroidId);
  type.Field("admob_Native_AndroidId", &AdsManager::admobAds, &AdmobAds::admob_Native_AndroidId);
  type.Field("chartboost_Android_Appid", &AdsManager::chartboostAds, &ChartboostAds::chartboost_Android_Appid);
  type.Field("chartboost_Android_App_Signature", &AdsManager::chartboostAds,
             &ChartboostAds::chartboost_Android_App_Signature)
      .Secret();
  type.Field("KorvoAd_AndroidId", &AdsManager::korvoAds, &KorvoAds::KorvoAd_AndroidId);
  type.Field("Korvo_Android_Banner_PlacementId", &AdsManager::korvoAds, &KorvoAds::Korvo_Android_Banner_PlacementId);
  type.Field("Korvo_Android_Video_PlacementId", &AdsManager::korvoAds, &KorvoAds::Korvo_Android_Video_PlacementId);
  type.Field("Korvo_Android_RewardVideo_PlacementId", &AdsManager::korvoAds,
             &KorvoAds::Korvo_Android_RewardVideo_PlacementId);
  type.Field("FB_Banner_AndroidID", &AdsManager::fbAds, &FacebookAds::FB_Banner_AndroidID);
  type.Field("FB_Interstitial_AndroidID", &AdsManager::fbAds, &FacebookAds::FB_Interstitial_AndroidID);
  type.Field("FB_RewardedVideo_AndroidID", &AdsManager::fbAds, &FacebookAds::FB_RewardedVideo_AndroidID);
  type.Field("rateUsLink_Android", &AdsManager::rateUsLink_Android);
  type.Field("moreAppsLink_Android", &AdsManager::moreAppsLink_Android);
  type.Field("PrivacyPloicyURL_Android", &AdsManager::PrivacyPloicyURL_Android);
  // An object reference: a scene or template can set it, while the settings file is refused by
  // SettingsContext.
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
  // Registration checks no ranges; for values from the settings file, AdPacing::Fault does.
  type.Field("minSecondsBetweenFullScreenAds", &AdsManager::pacing, &AdPacing::minSecondsBetweenFullScreenAds);
  type.Field("levelsBeforeFirstInterstitial", &AdsManager::pacing, &AdPacing::levelsBeforeFirstInterstitial);
  type.Field("noPauseAdSecondsIntoLevel", &AdsManager::pacing, &AdPacing::noPauseAdSecondsIntoLevel);
  type.Field("settingsFile", &AdsManager::settingsFile);
  // Operations can be called by name, as ScheduleHandOver does with SceneLoad and
  // InitializeBanner.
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
  type.Op("Show_Priority_InterStitialAd", &AdsManager::Show_Priority_InterStitialAd);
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
