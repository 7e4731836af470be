/*
 * Maps the AdMob-style classes onto a generic AdBackend obtained from AdFactory. Calls go down as
 * a JSON request, a show or a position; backend events come back through one listener per object,
 * which fires the matching AdEvent for the game's handlers. Ad serves banners, interstitials and
 * rewarded ads, while AdLoader has its own listener and produces native ads.
 */
#include "platform/ads/admob.h"

#include "platform/ads/ad_factory.h"
#include "platform/engine/object.h"

namespace mm::admob {

namespace {
nlohmann::json ToJson(const AdRequest& request) { return {{"extras", request.extras}}; }

// Left and right are dropped, as the backend knows only three edges: BottomLeft becomes Bottom.
// Custom and the top positions fall to Top.
BannerEdge EdgeOf(AdPosition position) {
  switch (position) {
    case AdPosition::Bottom:
    case AdPosition::BottomLeft:
    case AdPosition::BottomRight: return BannerEdge::Bottom;
    case AdPosition::Center: return BannerEdge::Centre;
    default: return BannerEdge::Top;
  }
}
}  // namespace

void Initialize(const std::string& appId) { TraceAdCall(AdNetwork::Admob, "initialize", {{"app_id", appId}}); }

// The listener captures a bare this, so ~Ad must detach it before the events it fires are
// destroyed.
Ad::Ad(AdFormat format, std::string unit) : ad_(AdFactory::Create(AdNetwork::Admob, format, std::move(unit))) {
  // The listener lives in the ad object, so an event of a released ad object is never delivered.
  ad_->SetListener([this](AdBackend::Event event, const std::string& detail) {
    switch (event) {
      case AdBackend::Event::Loaded: OnAdLoaded.Fire(); break;
      case AdBackend::Event::FailedToLoad: OnAdFailedToLoad.Fire(detail); break;
      case AdBackend::Event::Opened: OnAdOpening.Fire(); break;
      case AdBackend::Event::Closed: OnAdClosed.Fire(); break;
      // The reward is fixed at 1 "coins", whatever the unit or the event's detail.
      case AdBackend::Event::Rewarded: OnUserEarnedReward.Fire(Reward{"coins", 1}); break;
      case AdBackend::Event::Impression: break;
    }
  });
}

void Ad::LoadAd(const AdRequest& request) {
  ad_->Load(ToJson(request));
}

BannerView::BannerView(std::string unit, AdSize, AdPosition position)
    : Ad(AdFormat::Banner, std::move(unit)), position_(position) {
  ad_->SetPosition(kAdPositionNames.Name(position));
  // A banner view shows as soon as it has loaded, until hidden.
  OnAdLoaded += [this] { ad_->Show(EdgeOf(position_)); };
}

void BannerView::Show() { ad_->Show(EdgeOf(position_)); }

// Only writes a trace line: the object is not kept, and the result is true for every asset.
bool NativeAd::Register(const char* asset, Object& o) {
  TraceAdCall(AdNetwork::Admob, "native_register", {{"asset", asset}, {"object", o.Path()}});
  return true;
}

AdLoader::AdLoader(std::string unit) : ad_(AdFactory::Create(AdNetwork::Admob, AdFormat::Native, std::move(unit))) {
  ad_->SetListener([this](AdBackend::Event event, const std::string& detail) {
    // Each load that fills hands out a new NativeAd, shared by the handlers that keep it.
    if (event == AdBackend::Event::Loaded) OnNativeAdLoaded.Fire(std::make_shared<NativeAd>());
    if (event == AdBackend::Event::FailedToLoad) OnAdFailedToLoad.Fire(detail);
  });
}

void AdLoader::LoadAd(const AdRequest& request) { ad_->Load(ToJson(request)); }

}  // namespace mm::admob
