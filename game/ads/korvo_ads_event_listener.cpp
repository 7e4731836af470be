/*
 * Turns Korvo's callbacks into log lines and into the banner flag that KorvoAds reads before it
 * shows a banner. Each callback looks the manager up afresh and does nothing when there is none. A
 * finished ad, whatever its result, ends in a new initialisation, which is also how KorvoAds loads
 * its next rewarded video.
 */
#include "game/ads/korvo_ads_event_listener.h"

#include "game/ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/engine/type_registry.h"

namespace mm {

void KorvoAdsEventListener::OnKorvoAdsReady(const std::string& placementId) {
  AdsManager* manager = AdsManager::instance();
  if (!manager) return;
  // The fixed placement names, not the settings.
  if (placementId == "rewardedVideo") {
    manager->Line("Korvo rewarded video is ready");
  } else if (placementId == "Banner") {
    manager->Line("Korvo Banner Ad is ready");
    manager->korvoAds.KorvoBannerLoaded = true;
  } else if (placementId == "video") {
    manager->Line("Korvo video Ad is ready");
  }
}

void KorvoAdsEventListener::OnKorvoAdsDidError(const std::string& message) {
  if (AdsManager* manager = AdsManager::instance()) manager->Line("OnKorvoAdsDidError : " + message);
}

void KorvoAdsEventListener::OnKorvoAdsDidStart(const std::string& placementId) {
  if (AdsManager* manager = AdsManager::instance()) manager->Line("OnKorvoAdsDidStart : " + placementId);
}

void KorvoAdsEventListener::OnKorvoAdsDidFinish(const std::string& placementId, korvo::ShowResult result) {
  AdsManager* manager = AdsManager::instance();
  if (!manager) return;
  std::string withResult = placementId + " with result : " + korvo::ShowResultName(result);
  switch (result) {
    case korvo::ShowResult::Failed:
      if (manager->debugLogEnable) Log::Warning("The ad did not finish due to an error.");
      // Cleared for whichever placement failed, not just the banner. Until "Banner" is reported
      // ready again, SetBannerShown(true) goes through the waiting routine instead of showing at
      // once.
      manager->korvoAds.KorvoBannerLoaded = false;
      break;
    case korvo::ShowResult::Skipped: manager->Line("Skipped korvo ad : " + withResult); break;
    case korvo::ShowResult::Finished: manager->Line("Finished korvo ad : " + withResult); break;
  }
  manager->InitKorvoAd();
}

MM_REGISTER(KorvoAdsEventListener) {}

}  // namespace mm
