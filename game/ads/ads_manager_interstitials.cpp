// The interstitial chains, read from one table. A switched-off network ends its chain at once; a network
// with nothing ready passes on to its fixed next one: AdMob -> AppLovin -> FB, Chartboost -> Korvo -> FB.
#include <array>
#include <optional>

#include "game/ads/ads_manager.h"
#include "platform/core/log.h"

namespace mm {

namespace {
// When a network of the chain fetches its next interstitial.
enum class Refill { Never, BeforePassingOn, AfterPassingOn, Always };

struct ChainStep {
  const char* line;
  std::optional<AdNetworkPriorities> next;
  Refill refill;
};

// By network, in the order of AdNetworkPriorities.
constexpr std::array<ChainStep, 5> kChain{{
    // AdMob requests after the rest of its chain, also when it has just shown one.
    {"ShowInterstitial_Admob At Adsmanager", AdNetworkPriorities::applovin, Refill::Always},
    // Korvo prepares its placements itself.
    {"Show Korvo Ad At Adsmanager", AdNetworkPriorities::facebook, Refill::Never},
    {"ShowChartBoost At Adsmanager", AdNetworkPriorities::Korvo, Refill::BeforePassingOn},
    {"ShowInterstitial_FB At Adsmanager", std::nullopt, Refill::BeforePassingOn},
    // FB acts before AppLovin preloads.
    {"ShowAppLovin Interstitial At Adsmanager", AdNetworkPriorities::facebook, Refill::AfterPassingOn},
}};
}  // namespace

void AdsManager::ShowPacedInterstitial(AdNetworkPriorities first) {
  if (std::optional<std::string> reason = pacing.HoldBack()) return Log::Info(*reason);
  ShowInterstitialFrom(first);
}

void AdsManager::ShowInterstitialFrom(AdNetworkPriorities first) {
  const ChainStep& step = kChain[static_cast<size_t>(first)];
  NetworkAds& network = Network(first);
  if (!network.On()) return;
  Line(step.line);
  if (network.InterstitialReady()) {
    network.ShowInterstitial();
    pacing.FullScreenShown();
  } else {
    if (step.refill == Refill::BeforePassingOn) network.LoadInterstitial();
    if (step.next) ShowInterstitialFrom(*step.next);
    if (step.refill == Refill::AfterPassingOn) network.LoadInterstitial();
  }
  if (step.refill == Refill::Always) network.LoadInterstitial();
}

void AdsManager::Show_Priority_InterStitialAd(AdNetworkPriorities priorityNetwork) {
  auto value = static_cast<size_t>(priorityNetwork);
  if (value < kChain.size()) ShowPacedInterstitial(priorityNetwork);
}

}  // namespace mm
