// Script steps that set how the simulated ad networks and the store's review service answer.
//   {"do": "ad_fill", "networks": {"admob": {"interstitial": {"fill": false, "delay": 2, "error": "No fill"}}}}
//   {"do": "review", "delay": 1.5, "error": "Review quota exceeded"}
#include "platform/ads/ad_fill.h"
#include "platform/services/review.h"
#include "platform/automation/step.h"

namespace mm {
namespace {

std::unique_ptr<Step> MakeAdFill(StepArgs& args) {
  nlohmann::json networks = args.Object("networks");
  // Checked now, so a bad document is a script error before anything runs.
  std::string error;
  if (!AdFill::Check(networks, "ad_fill step", error)) throw ScriptError(error);
  return std::make_unique<InstantStep>([networks] {
    std::string unused;
    AdFill::Apply(networks, "ad_fill step", unused);
    return StepResult::Done();
  });
}

std::unique_ptr<Step> MakeReview(StepArgs& args) {
  review::StandIn standIn;
  standIn.delay = args.OptionalNumber("delay", standIn.delay);
  if (standIn.delay < 0) throw ScriptError("\"delay\" must be 0 or more seconds");
  if (auto error = args.OptionalString("error")) standIn.error = *error;
  return std::make_unique<InstantStep>([standIn] {
    review::SetStandIn(standIn);
    return StepResult::Done();
  });
}

[[maybe_unused]] const bool kRegistered =
    StepKinds::Register("ad_fill", MakeAdFill) && StepKinds::Register("review", MakeReview);

}  // namespace
}  // namespace mm
