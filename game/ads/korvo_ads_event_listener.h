#pragma once
// Korvo's listener: placement readiness, errors, starts and finishes. The banner flag and the
// re-initialisation after every finished ad are its only effects.
#include <string>

#include "platform/ads/korvo.h"
#include "platform/engine/component.h"

namespace mm {

class KorvoAdsEventListener : public Component, public korvo::Listener {
 public:
  void OnKorvoAdsReady(const std::string& placementId) override;
  void OnKorvoAdsDidError(const std::string& message) override;
  void OnKorvoAdsDidStart(const std::string& placementId) override;
  void OnKorvoAdsDidFinish(const std::string& placementId, korvo::ShowResult result) override;
};

}  // namespace mm
