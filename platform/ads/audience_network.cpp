/*
 * Translates the events of an ad backend into optional handler calls on ad objects. The
 * constructor routes backend events into the virtual OnEvent, where the rewarded class takes the
 * reward, the full-screen class the close, and the base class loads, failures and impressions.
 * What a derived class does not treat it passes on to its base.
 */
#include "platform/ads/audience_network.h"

#include "platform/ads/ad_factory.h"
#include "platform/engine/object.h"

namespace mm::fan {

namespace {
template <class... A>
void Call(const std::function<void(A...)>& handler, A... args) {
  // A handler may release the ad object it belongs to; run a copy.
  if (auto copy = handler) copy(args...);
}
}  // namespace

void Initialize() { TraceAdCall(AdNetwork::AudienceNetwork, "initialize"); }

Ad::Ad(AdFormat format, std::string placement)
    : ad_(AdFactory::Create(AdNetwork::AudienceNetwork, format, std::move(placement))) {
  // The bare this holds because the destructor of Ad detaches the backend, which clears this
  // listener.
  ad_->SetListener([this](AdBackend::Event event, const std::string& detail) { OnEvent(event, detail); });
}

void Ad::Register(Object& owner) {
  TraceAdCall(AdNetwork::AudienceNetwork, "register", {{"unit", ad_->unit()}, {"object", owner.Path()}});
}

void Ad::OnEvent(AdBackend::Event event, const std::string& detail) {
  switch (event) {
    case AdBackend::Event::Loaded: Call(AdDidLoad); break;
    // The template argument must be spelled out: deduced from detail it would be std::string, in
    // conflict with the handler's const reference.
    case AdBackend::Event::FailedToLoad: Call<const std::string&>(AdDidFailWithError, detail); break;
    case AdBackend::Event::Impression: Call(AdWillLogImpression); break;
    default: break;
  }
}

void FullScreenAd::OnEvent(AdBackend::Event event, const std::string& detail) {
  if (event != AdBackend::Event::Closed) return Ad::OnEvent(event, detail);
  // The ad's screen goes away right after it reports the close.
  auto destroyed = AdActivityDestroyed;
  // This handler may release the ad, so no member may be touched after it; the copy taken above
  // still runs.
  Call(AdDidClose);
  Call(destroyed);
}

void RewardedVideoAd::OnEvent(AdBackend::Event event, const std::string& detail) {
  if (event == AdBackend::Event::Rewarded) return Call(AdDidSucceed);
  FullScreenAd::OnEvent(event, detail);
}

bool AdView::Show(AdPosition position) {
  ad_->SetPosition(kAdPositionNames.Name(position));
  return ad_->Show(position == AdPosition::Bottom ? BannerEdge::Bottom : BannerEdge::Top);
}

}  // namespace mm::fan
