#include "platform/ads/ad_factory.h"

#include "platform/ads/ad_dispatch.h"
#include "platform/ads/simulated_ad.h"

namespace mm {

namespace {
AdFactory::Make& Current() {
  static AdFactory::Make make;
  return make;
}
}  // namespace

std::shared_ptr<AdBackend> AdFactory::Create(AdNetwork network, AdFormat format, std::string unit) {
  AdDispatch::Get();  // the hand-over that delivers the queued reports runs from now on
  if (Current()) return Current()(network, format, std::move(unit));
  return SimulatedAd::Create(network, format, std::move(unit));
}

void AdFactory::Set(Make make) { Current() = std::move(make); }

}  // namespace mm
