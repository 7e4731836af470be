/*
 * Keeps one interstitial and one rewarded ad in a process-wide state and turns their backend
 * events into fixed texts for a named scene object. A load fills its slot with a fresh ad whose
 * listener carries the texts of its format. A show empties the slot once the backend accepts it,
 * so the next show needs another load first. The receiver is looked up by name at each event, so
 * it can be set or changed while a load is under way.
 */
#include "platform/ads/applovin.h"

#include <memory>

#include "platform/ads/ad_factory.h"
#include "platform/ads/simulated_ad.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"

namespace mm::applovin {

namespace {
struct State {
  std::string receiver;
  std::shared_ptr<AdBackend> interstitial, rewarded;
};
State& S() {
  static State s;
  return s;
}
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { S() = State{}; });

void Send(const std::string& text) {
  Object* receiver = S().receiver.empty() ? nullptr : Find(S().receiver);
  // A result of 0 counts as undelivered and is logged just like a missing object.
  if (!receiver || receiver->SendMessage(kReceiverOperation, text) == 0)
    Log::Info("AppLovin event \"" + text + "\" dropped: no receiver named \"" + S().receiver + "\"");
}

// The event texts of one format: loaded, failed, shown, hidden, reward.
struct Texts {
  const char *loaded, *failed, *shown, *hidden;
};
constexpr Texts kInterTexts{"LOADEDINTER", "LOADINTERFAILED", "DISPLAYEDINTER", "HIDDENINTER"};
constexpr Texts kRewardTexts{"LOADEDREWARDED", "LOADREWARDEDFAILED", "DISPLAYEDREWARDED", "HIDDENREWARDED"};

std::shared_ptr<AdBackend> LoadNew(AdFormat format, const Texts& texts) {
  auto ad = AdFactory::Create(AdNetwork::AppLovin, format, "default_zone");
  // The listener copies pointers to string literals, so it stays valid after this call returns. It
  // is set before Load so that no answer can arrive without it.
  ad->SetListener([texts](AdBackend::Event event, const std::string&) {
    switch (event) {
      case AdBackend::Event::Loaded: return Send(texts.loaded);
      case AdBackend::Event::FailedToLoad: return Send(texts.failed);
      case AdBackend::Event::Opened: return Send(texts.shown);
      case AdBackend::Event::Closed: return Send(texts.hidden);
      case AdBackend::Event::Rewarded: return Send("REWARDAPPROVEDINFO|1|coins");
      case AdBackend::Event::Impression: return;
    }
  });
  ad->Load();
  return ad;
}

bool Ready(const std::shared_ptr<AdBackend>& ad) { return ad && ad->IsLoaded(); }

void Show(std::shared_ptr<AdBackend>& ad) {
  // A refused ad stays in its slot for a later try. An accepted one can be let go here, because
  // the simulated network holds it until its close has been delivered.
  if (ad && ad->Show()) ad.reset();
}
}  // namespace

void InitializeSdk() { TraceAdCall(AdNetwork::AppLovin, "initialize"); }

void SetUnityAdListener(const std::string& objectName) {
  TraceAdCall(AdNetwork::AppLovin, "set_event_receiver", {{"object", objectName}});
  S().receiver = objectName;
}

void SetHasUserConsent(const std::string& consent) {
  TraceAdCall(AdNetwork::AppLovin, "set_has_user_consent", {{"consent", consent}});
}

void PreloadInterstitial() {
  TraceAdCall(AdNetwork::AppLovin, "preload_interstitial");
  S().interstitial = LoadNew(AdFormat::Interstitial, kInterTexts);
}

bool HasPreloadedInterstitial() { return Ready(S().interstitial); }

void ShowInterstitial() {
  TraceAdCall(AdNetwork::AppLovin, "show_interstitial");
  Show(S().interstitial);
}

void LoadRewardedInterstitial() {
  TraceAdCall(AdNetwork::AppLovin, "load_rewarded");
  S().rewarded = LoadNew(AdFormat::Rewarded, kRewardTexts);
}

bool IsIncentInterstitialReady() { return Ready(S().rewarded); }

void ShowRewardedInterstitial() {
  TraceAdCall(AdNetwork::AppLovin, "show_rewarded");
  Show(S().rewarded);
}

}  // namespace mm::applovin
