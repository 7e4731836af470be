/*
 * Imitates a store's review service. RequestReviewFlow posts work to AdDispatch, which reports the
 * configured error text after the delay; the second callback turns that text into a RequestResult
 * for the caller. An empty text means the flow was granted. LaunchReviewFlow only writes to the
 * trace.
 */
#include "platform/services/review.h"

#include "platform/ads/ad_dispatch.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/trace.h"

namespace mm::review {

namespace {
StandIn& Current() {
  static StandIn standIn;
  return standIn;
}
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { Current() = {}; });

void TraceReview(const char* kind, std::string_view what, nlohmann::json data = nlohmann::json::object()) {
  if (!Trace::Active()) return;
  data["network"] = "review";
  data[std::string_view(kind) == "ad_call" ? "call" : "event"] = what;
  Trace::Emit(kind, data);
}
}  // namespace

void SetStandIn(StandIn standIn) { Current() = std::move(standIn); }

void ReviewManager::RequestReviewFlow(std::function<void(const RequestResult&)> done) {
  TraceReview("ad_call", "request_review_flow");
  // The store's service answers from its own thread, after its delay.
  AdDispatch::Get().Post(0, [standIn = Current()](AdWork& service) {
    // The settings were copied when the request was made, so a later SetStandIn does not alter an
    // answer already on its way.
    service.After(standIn.delay, [error = standIn.error](AdWork& service) { service.Report(0, error); });
  }, [weak = weak_from_this(), done = std::move(done)](const AdReport& answer) {
    // The weak pointer does not keep the manager alive; once its last owner lets go, `done` is not
    // called for this request.
    if (weak.expired()) return Log::Info("review answer dropped: its manager is gone");
    TraceReview("ad_callback", answer.detail.empty() ? "review_flow_ready" : "review_flow_failed",
                {{"error", answer.detail}});
    done({answer.detail, {answer.detail.empty() ? "review-flow" : ""}});
  });
}

void ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
  TraceReview("ad_call", "launch_review_flow", {{"token", info.token}});
}

}  // namespace mm::review
