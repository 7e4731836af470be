#pragma once
// One ad object of a simulated network, the desktop's AdBackend: it loads (taking time, filling or failing as the fill
// settings say), reports readiness, shows as a stand-in and is disposed. The network does its work on the ads' worker
// thread; the events reach the ad object's listener on the main thread at a frame start. An event whose ad object was
// disposed, or released by its owner, is dropped with a log line: it never reaches a listener that may be gone. A shown
// full-screen ad is the exception: the network holds it, and the owner passed to Show, until its close has been
// delivered.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_backend.h"
#include "platform/ads/ad_dispatch.h"
#include "platform/ads/ad_fill.h"
#include "platform/ads/ad_stand_in.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;

// Records a call into a network in the automation trace.
void TraceAdCall(AdNetwork network, std::string_view call, nlohmann::json args = nlohmann::json::object());

class SimulatedAd : public AdBackend {
 public:
  static std::shared_ptr<SimulatedAd> Create(AdNetwork network, AdFormat format, std::string unit);
  SimulatedAd(AdNetwork network, AdFormat format, std::string unit);
  ~SimulatedAd() override;

  void SetListener(Listener listener) override { listener_ = std::move(listener); }
  void Load(nlohmann::json request = nlohmann::json::object()) override;
  bool IsLoaded() const override { return loaded_; }
  bool IsLoading() const override { return loading_; }
  bool Show(BannerEdge edge = BannerEdge::Top, std::shared_ptr<const void> owner = nullptr) override;
  void Hide() override;
  void Dispose() override;
  bool IsDisposed() const override { return disposed_; }
  void Detach() override {
    listener_ = nullptr;
    detached_ = true;
  }
  void SetPosition(std::string position) override { position_ = std::move(position); }
  const std::string& unit() const override { return unit_; }

 protected:
  void Receive(Event event, const std::string& detail) override;

 private:
  std::weak_ptr<SimulatedAd> Weak() { return std::static_pointer_cast<SimulatedAd>(shared_from_this()); }
  // Runs `work` on the network's thread at once; its reports reach this ad object, if it is still there.
  void Send(AdDispatch::Work work);
  static void Deliver(const std::weak_ptr<SimulatedAd>& ad, AdNetwork network, AdFormat format, Event event,
                      const std::string& detail);
  void Fire(Event event, const std::string& detail);
  void Trace(std::string_view call, nlohmann::json args = nlohmann::json::object()) const;

  AdNetwork network_;
  AdFormat format_;
  std::string unit_;
  std::string position_;
  Listener listener_;
  bool loaded_ = false;
  bool loading_ = false;
  bool disposed_ = false;
  bool detached_ = false;
  Handle<Object> banner_;
};

}  // namespace mm
