/*
 * Carries reports from other threads to the main thread through one process-wide queue behind a
 * mutex. Reporting appends under the lock. Delivery swaps the whole list out and calls the
 * receivers unlocked, so one of them may report again, and that report waits for the next
 * delivery.
 */
#include "platform/ads/ad_backend.h"

#include <mutex>
#include <vector>

#include "platform/core/log.h"

namespace mm {

namespace {

struct Queued {
  // Weak, so a waiting report does not keep its ad object alive.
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

}  // namespace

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
  // Declared before the lock, so the discarded reports are destroyed after the mutex is released.
  std::vector<Queued> dropped;
  Queue& queue = Reports();
  std::lock_guard lock(queue.mutex);
  dropped.swap(queue.reports);
}

}  // namespace mm
