#include "platform/services/review.h"

#include "platform/ads/simulated_ad.h"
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
  RequestResult result{Current().error, {Current().error.empty() ? "review-flow" : ""}};
  DeliverLater(Current().delay, [weak = weak_from_this(), done = std::move(done), result] {
    if (weak.expired()) return Log::Info("review answer dropped: its manager is gone");
    TraceReview("ad_callback", result.error.empty() ? "review_flow_ready" : "review_flow_failed",
                {{"error", result.error}});
    done(result);
  });
}

void ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
  TraceReview("ad_call", "launch_review_flow", {{"token", info.token}});
}

}  // namespace mm::review
