#pragma once
// The simulated in-app review service of the store: a review flow is requested, the answer arrives
// later on the main thread (at a frame start, from the networks' worker), and a granted flow can be
// launched. Whether requests fail, and after how long they answer, is a setting of the stand-in.
#include <functional>
#include <memory>
#include <string>

namespace mm::review {

struct ReviewInfo {
  std::string token;
};

struct RequestResult {
  std::string error;  // empty when the flow was granted
  ReviewInfo info;
};

class ReviewManager : public std::enable_shared_from_this<ReviewManager> {
 public:
  static std::shared_ptr<ReviewManager> Create() { return std::make_shared<ReviewManager>(); }
  // `done` runs later; the manager stays alive until then only if the caller holds it.
  void RequestReviewFlow(std::function<void(const RequestResult&)> done);
  void LaunchReviewFlow(const ReviewInfo& info);
};

struct StandIn {
  double delay = 0.5;
  std::string error;  // when set, every request fails with it
};
void SetStandIn(StandIn standIn);

}  // namespace mm::review
