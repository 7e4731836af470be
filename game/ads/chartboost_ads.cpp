/*
 * Starts Chartboost, fills its first interstitial cache and passes on the player's consent, each
 * only while the network is switched on.
 */
#include "game/ads/chartboost_ads.h"

#include "game/ads/ads_manager.h"

namespace mm {

void ChartboostAds::Create() {
  if (!On()) return;
  manager_.Line("Create Chartboost At Adsmanager");
  chartboost::Start(chartboost_Android_Appid, chartboost_Android_App_Signature);
}

void ChartboostAds::CacheFirst() {
  if (!On()) return;
  manager_.Line("Cache_ChartBoostAds At Adsmanager");
  LoadInterstitial();
  chartboost::SetAutoCacheAds(true);
}

void ChartboostAds::TellConsent(bool isAgree) {
  if (!On()) return;
  // One answer sets both privacy choices: a refusal gives GdprNonBehavioral and CcpaOptOutSale, an
  // agreement the other two.
  chartboost::AddDataUseConsent(isAgree ? chartboost::Consent::GdprBehavioral : chartboost::Consent::GdprNonBehavioral);
  chartboost::AddDataUseConsent(isAgree ? chartboost::Consent::CcpaOptInSale : chartboost::Consent::CcpaOptOutSale);
}

}  // namespace mm
