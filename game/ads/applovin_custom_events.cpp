/*
 * Turns AppLovin's event texts into progress lines, and requests the next ad when one is closed.
 * Each text is offered to the interstitial tests and then to the rewarded tests, and a text that
 * matches nothing is ignored.
 */
#include "game/ads/applovin_custom_events.h"

#include "game/ads/ads_manager.h"
#include "platform/ads/applovin.h"
#include "platform/engine/type_registry.h"

namespace mm {

namespace {
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

void Interstitials(AdsManager& m, const std::string& ev) {
  if (Has(ev, "DISPLAYEDINTER")) {
    m.Line("Applovin interstitial is shown now");
  } else if (Has(ev, "HIDDENINTER")) {
    m.Line("Applovin interstitial was closed");
    // The next interstitial is requested as soon as this one closes, so that one can be ready for
    // the next show.
    applovin::PreloadInterstitial();
  } else if (Has(ev, "LOADEDINTER")) {
    m.Line("Applovin interstitial ad was successfully loaded.");
  } else if (ev == "LOADINTERFAILED") {
    m.Line("Applovin interstitial ad failed to load.");
  }
}

// "LOADREWARDEDFAILED" does not contain "LOADEDREWARDED", so the earlier success test cannot catch
// a failure.
void RewardedVideos(AdsManager& m, const std::string& ev) {
  if (Has(ev, "REWARDAPPROVEDINFO")) {
    m.Line("Applovin Rewarded ad display");
  } else if (Has(ev, "LOADEDREWARDED")) {
    m.Line("Applovin rewarded video was successfully loaded.");
  } else if (Has(ev, "LOADREWARDEDFAILED")) {
    m.Line("Applovin rewarded video failed to load.");
  } else if (Has(ev, "HIDDENREWARDED")) {
    m.Line("Applovin rewarded video was closed");
    applovin::LoadRewardedInterstitial();
  }
}
}  // namespace

void ApplovinCustomEvents::onAppLovinEventReceived(std::string ev) {
  // May create the manager from its template; the event is dropped only when that fails.
  AdsManager* manager = AdsManager::instance();
  if (!manager) return;
  Interstitials(*manager, ev);
  RewardedVideos(*manager, ev);
}

MM_REGISTER(ApplovinCustomEvents) { type.Op("onAppLovinEventReceived", &ApplovinCustomEvents::onAppLovinEventReceived); }

}  // namespace mm
