#pragma once
// The simulated Chartboost SDK: start, interstitials cached per location, data-use consents.
#include <string>

namespace mm::chartboost {

inline constexpr const char* kDefaultLocation = "Default";

enum class Consent { GdprBehavioral, GdprNonBehavioral, CcpaOptInSale, CcpaOptOutSale };

void Start(const std::string& appId, const std::string& appSignature);
void CacheInterstitial(const std::string& location);
bool HasInterstitial(const std::string& location);
void ShowInterstitial(const std::string& location);
// With automatic caching on, a shown interstitial is replaced by a new cache at once.
void SetAutoCacheAds(bool on);
void AddDataUseConsent(Consent consent);

}  // namespace mm::chartboost
