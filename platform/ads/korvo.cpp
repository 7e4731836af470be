/*
 * Runs a fixed set of ad placements and reports their progress to weakly held listeners.
 * Initialize starts a load for each placement, and the backend events pass through OnEvent, which
 * turns them into listener calls. A close becomes a finished or skipped result, depending on a
 * reward remembered in the placement since its show began. The banner position is shared state
 * that is read when a banner is prepared and when it is shown.
 */
#include "platform/ads/korvo.h"

#include <functional>
#include <vector>

#include "platform/ads/ad_factory.h"
#include "platform/ads/simulated_ad.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace mm::korvo {

namespace {
struct Placement {
  std::shared_ptr<AdBackend> ad;
  bool rewardEarned = false;
};
struct State {
  std::vector<std::weak_ptr<Listener>> listeners;
  std::map<std::string, Placement> placements;
  BannerPosition bannerPosition = BannerPosition::TopCenter;
};
State& S() {
  static State s;
  return s;
}
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { S() = State{}; });

constexpr const char* kPlacementIds[] = {"video", "rewardedVideo", "Banner"};

AdFormat FormatOf(const std::string& id) {
  if (id == "Banner") return AdFormat::Banner;
  // Other ids, "video" among them, count as interstitials.
  return id == "rewardedVideo" ? AdFormat::Rewarded : AdFormat::Interstitial;
}

void Notify(const std::function<void(Listener&)>& call) {
  // Iterates over a copy, so a listener may add another one during its call without breaking the
  // loop; the new one is first called for the next event.
  for (const auto& weak : std::vector(S().listeners)) {
    if (auto listener = weak.lock())
      call(*listener);
    else
      Log::Info("Korvo notification dropped: its listener is gone");
  }
}

void OnEvent(const std::string& id, AdBackend::Event event, const std::string& detail) {
  switch (event) {
    case AdBackend::Event::Loaded: return Notify([&](Listener& l) { l.OnKorvoAdsReady(id); });
    case AdBackend::Event::FailedToLoad:
      return Notify([&](Listener& l) { l.OnKorvoAdsDidError("placement " + id + ": " + detail); });
    case AdBackend::Event::Opened: return Notify([&](Listener& l) { l.OnKorvoAdsDidStart(id); });
    // The reward comes before the close and is only remembered here; listeners learn of it through
    // the result of the close.
    case AdBackend::Event::Rewarded: S().placements[id].rewardEarned = true; return;
    case AdBackend::Event::Closed: {
      // An interstitial finishes simply by closing. A "rewardedVideo" closed with no reward makes
      // this false, and the result is Skipped.
      bool finished = FormatOf(id) != AdFormat::Rewarded || S().placements[id].rewardEarned;
      ShowResult result = finished ? ShowResult::Finished : ShowResult::Skipped;
      return Notify([&](Listener& l) { l.OnKorvoAdsDidFinish(id, result); });
    }
    case AdBackend::Event::Impression: return;
  }
}

void Prepare(const std::string& id) {
  Placement& p = S().placements[id];
  // Calling Initialize again keeps ads that are loaded or loading; a failed or released one is
  // created anew.
  if (p.ad && (p.ad->IsLoaded() || p.ad->IsLoading())) return;
  p.ad = AdFactory::Create(AdNetwork::Korvo, FormatOf(id), id);
  if (FormatOf(id) == AdFormat::Banner) p.ad->SetPosition(kBannerPositionNames.Name(S().bannerPosition));
  // The listener holds the id by value and finds the placement through it, so it keeps no
  // reference into the map, which a reset empties.
  p.ad->SetListener([id](AdBackend::Event e, const std::string& detail) { OnEvent(id, e, detail); });
  p.ad->Load();
}

BannerEdge EdgeOf(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopLeft:
    case BannerPosition::TopCenter:
    case BannerPosition::TopRight: return BannerEdge::Top;
    case BannerPosition::Center: return BannerEdge::Centre;
    // Takes the three bottom positions.
    default: return BannerEdge::Bottom;
  }
}
}  // namespace

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "";
}

void AddListener(const std::weak_ptr<Listener>& listener) {
  TraceAdCall(AdNetwork::Korvo, "add_listener");
  // There is no check for duplicates: a listener added twice is called twice per event.
  S().listeners.push_back(listener);
}

void Initialize(const std::string& gameId, bool testMode) {
  TraceAdCall(AdNetwork::Korvo, "initialize", {{"game_id", gameId}, {"test_mode", testMode}});
  for (const char* id : kPlacementIds) Prepare(id);
}

bool IsReady(const std::string& placementId) {
  auto it = S().placements.find(placementId);
  // An entry can outlive its ad, after a show or a destroyed banner, so the pointer is tested as
  // well.
  return it != S().placements.end() && it->second.ad && it->second.ad->IsLoaded();
}

void Show(const std::string& placementId) {
  TraceAdCall(AdNetwork::Korvo, "show", {{"placement", placementId}});
  if (!IsReady(placementId)) {
    // Showing what is not ready ends at once in a failed result, reported like any other.
    AdDispatch::Get().Post(0, [](AdWork& network) { network.Report(static_cast<int>(ShowResult::Failed)); },
                           [placementId](const AdReport& report) {
                             // The result travels as an int and is cast back here. Listeners are
                             // called from the report and not from inside Show.
                             Notify([&](Listener& l) { l.OnKorvoAdsDidFinish(placementId, ShowResult(report.event)); });
                           });
    return;
  }
  Placement& p = S().placements[placementId];
  // Without this, the reward of an earlier video would make the next one count as finished even
  // when it is skipped.
  p.rewardEarned = false;
  p.ad->Show();
  p.ad.reset();
}

void SetMetaData(const MetaData& metaData) {
  TraceAdCall(AdNetwork::Korvo, "set_metadata", {{"category", metaData.category}, {"entries", metaData.entries}});
}

void SetBannerPosition(BannerPosition position) {
  TraceAdCall(AdNetwork::Korvo, "set_banner_position", {{"position", kBannerPositionNames.Name(position)}});
  S().bannerPosition = position;
  auto banner = S().placements.find("Banner");
  // The name serves the trace lines of the simulated ad; the screen edge is chosen when ShowBanner
  // runs.
  if (banner != S().placements.end() && banner->second.ad) banner->second.ad->SetPosition(kBannerPositionNames.Name(position));
}

void ShowBanner(const std::string& placementId) {
  TraceAdCall(AdNetwork::Korvo, "show_banner",
              {{"placement", placementId}, {"position", kBannerPositionNames.Name(S().bannerPosition)}});
  auto it = S().placements.find(placementId);
  if (it != S().placements.end() && it->second.ad) it->second.ad->Show(EdgeOf(S().bannerPosition));
}

void HideBanner(bool destroy) {
  TraceAdCall(AdNetwork::Korvo, "hide_banner",
              {{"destroy", destroy}, {"position", kBannerPositionNames.Name(S().bannerPosition)}});
  auto it = S().placements.find("Banner");
  if (it == S().placements.end() || !it->second.ad) return;
  it->second.ad->Hide();
  // Without destroy the loaded ad keeps its slot, so ShowBanner can bring it back without a new
  // load.
  if (destroy) it->second.ad.reset();
}

}  // namespace mm::korvo
