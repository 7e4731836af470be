#pragma once
// One ad object of a network, as the networks' wrappers see it, whatever fills it: the simulated network on the
// desktop, an SDK's ad object behind a JNI adapter on a phone. The wrappers only ever hold an AdBackend, so an
// adapter replaces the simulated network through AdFactory::Set without touching them or the ad manager.
//
// Events reach the listener on the main thread at a frame start. An SDK reports on threads of its own: its adapter
// hands each report to ReportFromAnyThread, which queues it for the next frame start; a report for an ad object
// released, disposed or detached by then is dropped with a log line.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_fill.h"

namespace mm {

enum class BannerEdge { Top, Bottom, Centre };

class AdBackend : public std::enable_shared_from_this<AdBackend> {
 public:
  enum class Event { Loaded, FailedToLoad, Opened, Impression, Closed, Rewarded };
  using Listener = std::function<void(Event, const std::string& detail)>;

  // Main thread, at a frame start: hands the reports queued from other threads to their ad objects, in the order
  // they came.
  static void DeliverQueuedReports();
  // A reset of the engine: what was queued belongs to the game that is gone.
  static void DropQueuedReports();

  virtual ~AdBackend() = default;
  virtual void SetListener(Listener listener) = 0;
  // The owner's listener is going away: later events are dropped.
  virtual void Detach() = 0;
  virtual void Load(nlohmann::json request = nlohmann::json::object()) = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsLoading() const = 0;
  // A loaded full-screen ad covers the screen until closed, holding `owner` until its close is delivered; a banner
  // shows its strip. False when there is nothing loaded to show.
  virtual bool Show(BannerEdge edge = BannerEdge::Top, std::shared_ptr<const void> owner = nullptr) = 0;
  virtual void Hide() = 0;
  virtual void Dispose() = 0;
  virtual bool IsDisposed() const = 0;
  // Where a banner goes, in the network's own words ("BottomCenter").
  virtual void SetPosition(std::string position) = 0;
  virtual const std::string& unit() const = 0;

  // Any thread: the event waits for the next frame start, then reaches Receive on the main thread.
  void ReportFromAnyThread(Event event, std::string detail = {});

 protected:
  // Main thread: a report queued from another thread has arrived.
  virtual void Receive(Event event, const std::string& detail) = 0;
};

}  // namespace mm
