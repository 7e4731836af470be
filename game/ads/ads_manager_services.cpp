// The store's in-app review and the analytics of level starts and completions.
#include "game/ads/ads_manager.h"
#include "platform/services/review.h"
#include "platform/services/analytics.h"

namespace mm {

void AdsManager::InAppReview() {
  // The manager is held by its own answer, for as long as the request runs.
  auto manager = review::ReviewManager::Create();
  manager->RequestReviewFlow([manager](const review::RequestResult& result) {
    if (!result.error.empty()) return;
    manager->LaunchReviewFlow(result.info);
  });
}

void AdsManager::KorvoAnalytics_levelStart(int levelnum) { Analytics::Record(Analytics::Event::LevelStart, levelnum); }

void AdsManager::KorvoAnalytics_levelComplete(int levelnum) {
  Analytics::Record(Analytics::Event::LevelComplete, levelnum);
}

}  // namespace mm
