// Rewarded videos: the two operations the game uses ask the networks' checks in two fixed orders.
#include <array>

#include "game/ads/ads_manager.h"

namespace mm {

namespace {
// The availability check asks AppLovin first, and loads in the same order when nothing is ready.
constexpr std::array kAvailabilityOrder{AdNetworkPriorities::applovin, AdNetworkPriorities::Admob,
                                        AdNetworkPriorities::Korvo, AdNetworkPriorities::facebook};
// The show prefers FB.
constexpr std::array kShowOrder{AdNetworkPriorities::facebook, AdNetworkPriorities::applovin,
                                AdNetworkPriorities::Admob, AdNetworkPriorities::Korvo};
}  // namespace

bool AdsManager::CheckRewardedVideoIsAvailable() {
  Line("CheckRewardedVideoIsAvailable At Adsmanager");
  for (AdNetworkPriorities network : kAvailabilityOrder)
    if (Network(network).CheckRewarded()) return true;
  for (AdNetworkPriorities network : kAvailabilityOrder) Network(network).LoadRewarded();
  return false;
}

void AdsManager::ShowRewardedVideo() {
  Line("ShowRewardedVideo At Adsmanager");
  for (AdNetworkPriorities network : kShowOrder)
    if (Network(network).CheckRewarded()) {
      Network(network).ShowRewarded();
      pacing.FullScreenShown();
      return;
    }
}

}  // namespace mm
