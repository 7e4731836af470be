#include "platform/ads/ad_backend.h"

#include <mutex>
#include <vector>

#include "platform/ads/ad_dispatch.h"
#include "platform/ads/simulated_ad.h"
#include "platform/core/log.h"

namespace mm {

namespace {

struct Queued {
  std::weak_ptr<AdBackend> ad;
  AdBackend::Event event;
  std::string detail;
};

struct Queue {
  std::mutex mutex;
  std::vector<Queued> reports;
};

Queue& Reports() {
  static Queue queue;
  return queue;
}

AdBackend::Factory& CurrentFactory() {
  static AdBackend::Factory factory;
  return factory;
}

}  // namespace

std::shared_ptr<AdBackend> AdBackend::Create(AdNetwork network, AdFormat format, std::string unit) {
  AdDispatch::Get();  // the hand-over that delivers the queued reports runs from now on
  if (CurrentFactory()) return CurrentFactory()(network, format, std::move(unit));
  return SimulatedAd::Create(network, format, std::move(unit));
}

void AdBackend::SetFactory(Factory factory) { CurrentFactory() = std::move(factory); }

void AdBackend::ReportFromAnyThread(Event event, std::string detail) {
  Queue& queue = Reports();
  std::lock_guard lock(queue.mutex);
  queue.reports.push_back({weak_from_this(), event, std::move(detail)});
}

void AdBackend::DeliverQueuedReports() {
  std::vector<Queued> batch;
  {
    Queue& queue = Reports();
    std::lock_guard lock(queue.mutex);
    batch.swap(queue.reports);
  }
  // A receiver may release other ad objects: each is locked only when its turn comes.
  for (Queued& report : batch) {
    if (std::shared_ptr<AdBackend> ad = report.ad.lock()) {
      ad->Receive(report.event, report.detail);
    } else {
      Log::Info("an ad report from another thread dropped: its ad object is gone");
    }
  }
}

void AdBackend::DropQueuedReports() {
  std::vector<Queued> dropped;
  Queue& queue = Reports();
  std::lock_guard lock(queue.mutex);
  dropped.swap(queue.reports);
}

}  // namespace mm
