#include "platform/ads/simulated_ad.h"

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/engine/engine.h"

namespace mm {

namespace {
std::string_view EventName(SimulatedAd::Event event) {
  switch (event) {
    case SimulatedAd::Event::Loaded: return "loaded";
    case SimulatedAd::Event::FailedToLoad: return "failed_to_load";
    case SimulatedAd::Event::Opened: return "opened";
    case SimulatedAd::Event::Impression: return "impression";
    case SimulatedAd::Event::Closed: return "closed";
    case SimulatedAd::Event::Rewarded: return "rewarded";
  }
  return "unknown";
}
}  // namespace

void TraceAdCall(AdNetwork network, std::string_view call, nlohmann::json args) {
  if (!Trace::Active()) return;
  args["network"] = AdNetworkName(network);
  args["call"] = call;
  Trace::Emit("ad_call", args);
}

std::shared_ptr<SimulatedAd> SimulatedAd::Create(AdNetwork network, AdFormat format, std::string unit) {
  return std::make_shared<SimulatedAd>(network, format, std::move(unit));
}

SimulatedAd::SimulatedAd(AdNetwork network, AdFormat format, std::string unit)
    : network_(network), format_(format), unit_(std::move(unit)) {}

// Releasing the last reference is enough to take a banner off the screen.
SimulatedAd::~SimulatedAd() { Hide(); }

void SimulatedAd::Trace(std::string_view call, nlohmann::json args) const {
  args["format"] = AdFormatName(format_);
  args["unit"] = unit_;
  if (!position_.empty()) args["position"] = position_;
  TraceAdCall(network_, call, std::move(args));
}

void SimulatedAd::Load(nlohmann::json request) {
  Trace("load", {{"request", request}});
  if (disposed_) return;
  // Stays set until Fire sees the answer; callers test it to avoid a second request.
  loading_ = true;
  // The fill settings in force now travel with the request; the network decides, waits and answers on
  // its own thread.
  Send([rule = AdFill::Rule(network_, format_)](AdWork& network) {
    const Event answer = rule.fill ? Event::Loaded : Event::FailedToLoad;
    network.After(rule.delay, [answer, error = rule.fill ? "" : rule.error](AdWork& network) {
      network.Report(static_cast<int>(answer), error);
    });
  });
}

void SimulatedAd::Send(AdDispatch::Work work) {
  AdDispatch::Get().Post(0, std::move(work),
                         [weak = Weak(), network = network_, format = format_](const AdReport& report) {
                           Deliver(weak, network, format, static_cast<Event>(report.event), report.detail);
                         });
}

bool SimulatedAd::Show(BannerEdge edge, std::shared_ptr<const void> owner) {
  Trace("show");
  if (disposed_ || !loaded_) return false;
  if (format_ == AdFormat::Banner) {
    // Removes an earlier strip first, so one ad has at most one. loaded_ stays true, which lets a
    // hidden banner be shown again.
    Hide();
    banner_ = AdStandIn::ShowBanner(network_, edge);
    return true;
  }
  // A show uses up a full-screen ad: Show returns false from now on until another load has
  // succeeded.
  loaded_ = false;
  // The stand-in keeps the ad and its owner until the close has been delivered.
  AdStandIn::ShowFullScreen(
      network_, format_,
      [self = std::static_pointer_cast<SimulatedAd>(shared_from_this()), owner = std::move(owner)](bool watched) {
        // The reward must precede the close, because listeners judge at the close whether the
        // video was finished. A watched rewarded ad gives Rewarded then Closed, a watched
        // interstitial only Closed.
        if (watched && self->format_ == AdFormat::Rewarded)
          Deliver(self, self->network_, self->format_, Event::Rewarded, "");
        Deliver(self, self->network_, self->format_, Event::Closed, "");
      });
  Send([](AdWork& network) {
    network.Report(static_cast<int>(Event::Opened));
    network.Report(static_cast<int>(Event::Impression));
  });
  return true;
}

void SimulatedAd::Hide() {
  if (Object* strip = banner_.Get()) Engine::Get().Destroy(*strip);
  banner_ = {};
}

void SimulatedAd::Dispose() {
  Trace("dispose");
  Hide();
  // Load and Show are refused from here on, and Deliver drops answers still under way.
  disposed_ = true;
  loaded_ = false;
}

void SimulatedAd::Deliver(const std::weak_ptr<SimulatedAd>& weak, AdNetwork network, AdFormat format, Event event,
                          const std::string& detail) {
  // The locked pointer is held to the end of the call, so a listener may release the ad without
  // destroying it while Fire is running.
  auto ad = weak.lock();
  nlohmann::json data{{"network", AdNetworkName(network)}, {"format", AdFormatName(format)},
                      {"event", EventName(event)}};
  if (!detail.empty()) data["detail"] = detail;
  if (!ad || ad->disposed_ || ad->detached_) {
    data["dropped"] = true;
    Trace::Emit("ad_callback", data);
    Log::Info(std::string(AdNetworkTitle(network)) + " " + std::string(EventName(event)) +
              " dropped: its ad object is gone");
    return;
  }
  data["unit"] = ad->unit_;
  Trace::Emit("ad_callback", data);
  ad->Fire(event, detail);
}

void SimulatedAd::Receive(Event event, const std::string& detail) { Deliver(Weak(), network_, format_, event, detail); }

void SimulatedAd::Fire(Event event, const std::string& detail) {
  // The flags change before the listener runs, so IsLoaded already gives the new answer inside it.
  if (event == Event::Loaded || event == Event::FailedToLoad) {
    loaded_ = event == Event::Loaded;
    loading_ = false;
  }
  if (listener_) listener_(event, detail);
}

}  // namespace mm
