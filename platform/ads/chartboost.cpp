/*
 * Caches one interstitial per location and lets each be shown once. Caching fills the slot of a
 * location, a successful show erases it, and with automatic caching on the same location starts
 * loading again at once. No listener is attached, so callers learn how a load ended by asking
 * whether an interstitial is there.
 */
#include "platform/ads/chartboost.h"

#include <map>
#include <memory>

#include "platform/ads/ad_factory.h"
#include "platform/ads/simulated_ad.h"
#include "platform/core/process_state.h"

namespace mm::chartboost {

namespace {
struct State {
  std::map<std::string, std::shared_ptr<AdBackend>> cached;
  bool autoCache = false;
};
State& S() {
  static State s;
  return s;
}
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { S() = State{}; });

const char* ConsentName(Consent consent) {
  switch (consent) {
    case Consent::GdprBehavioral: return "gdpr_behavioral";
    case Consent::GdprNonBehavioral: return "gdpr_non_behavioral";
    case Consent::CcpaOptInSale: return "ccpa_opt_in_sale";
    case Consent::CcpaOptOutSale: return "ccpa_opt_out_sale";
  }
  return "";
}
}  // namespace

void Start(const std::string& appId, const std::string& appSignature) {
  // The signature is a credential of the app: it goes into no trace.
  TraceAdCall(AdNetwork::Chartboost, "start", {{"app_id", appId}, {"signature_set", !appSignature.empty()}});
}

void CacheInterstitial(const std::string& location) {
  TraceAdCall(AdNetwork::Chartboost, "cache_interstitial", {{"location", location}});
  // A first use creates an empty slot, which is filled below; the other functions therefore use a
  // found slot without a null check.
  auto& slot = S().cached[location];
  // An ad that is loaded or on its way is kept. A failed one is neither, so it is replaced and
  // requested anew.
  if (slot && (slot->IsLoaded() || slot->IsLoading())) return;
  slot = AdFactory::Create(AdNetwork::Chartboost, AdFormat::Interstitial, location);
  slot->Load();
}

bool HasInterstitial(const std::string& location) {
  auto it = S().cached.find(location);
  return it != S().cached.end() && it->second->IsLoaded();
}

void ShowInterstitial(const std::string& location) {
  TraceAdCall(AdNetwork::Chartboost, "show_interstitial", {{"location", location}});
  auto it = S().cached.find(location);
  // A refused show leaves the slot alone, so an ad that is still loading stays cached.
  if (it == S().cached.end() || !it->second->Show()) return;
  S().cached.erase(it);
  if (S().autoCache) CacheInterstitial(location);
}

void SetAutoCacheAds(bool on) {
  TraceAdCall(AdNetwork::Chartboost, "set_auto_cache", {{"on", on}});
  S().autoCache = on;
}

void AddDataUseConsent(Consent consent) {
  TraceAdCall(AdNetwork::Chartboost, "add_data_use_consent", {{"consent", ConsentName(consent)}});
}

}  // namespace mm::chartboost
