#pragma once
// Where the networks' wrappers get their ad objects: the simulated network on the desktop, or whatever an adapter
// set in its place (an SDK's ad object behind JNI on a phone). The backend itself knows neither.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_backend.h"

namespace mm {

class AdFactory {
 public:
  using Make = std::function<std::shared_ptr<AdBackend>(AdNetwork, AdFormat, std::string unit)>;

  // A new ad object from the factory in use: the simulated network unless another was set.
  static std::shared_ptr<AdBackend> Create(AdNetwork network, AdFormat format, std::string unit);
  // Replaces the factory; an empty one brings the simulated network back. Ad objects made before keep theirs.
  static void Set(Make make);
};

}  // namespace mm
