// Steps that let frames pass: a number of frames, game seconds, or until a condition holds. Every wait
// has a limit in frame time (unscaled), so a game that stands still at time scale 0 cannot hang a run.
#include <cstdio>
#include <functional>
#include <memory>

#include "platform/automation/object_paths.h"
#include "platform/automation/script_runner.h"
#include "platform/automation/state_fields.h"
#include "platform/automation/step.h"
#include "platform/core/trace.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace mm {

namespace {

// Seconds of frame time; the whole limit for wait_until, and the allowance on top of the requested
// time for wait_seconds.
constexpr double kDefaultTimeout = 10.0;

double UnscaledNow() { return Engine::Get().clock().unscaledNow; }

// %g keeps six significant digits and drops trailing zeros, so 10.0 reads "10" and 0.25 reads
// "0.25" in messages.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string SecondsText(double s) { return Number(s) + " s"; }

class WaitFrames : public Step {
 public:
  explicit WaitFrames(int frames) : frames_(frames) {}
  StepResult Update() override {
    // Counting starts at the first Update, not at construction. With frames_ = 3 and a first
    // Update in frame 100, the step runs through frame 102 and is done in 103; with 0 it is done
    // at once.
    if (start_ < 0) start_ = Time::FrameCount();
    return Time::FrameCount() - start_ >= frames_ ? StepResult::Done() : StepResult::Running();
  }

 private:
  int frames_;
  int start_ = -1;
};

// Measures the wait on the game clock and the limit on the unscaled one, both from the first
// Update.
class WaitSeconds : public Step {
 public:
  WaitSeconds(double seconds, double timeout) : seconds_(seconds), timeout_(timeout) {}
  StepResult Update() override {
    if (!started_) {
      started_ = true;
      gameStart_ = Time::NowPrecise();
      realStart_ = UnscaledNow();
    }
    double waited = Time::NowPrecise() - gameStart_;
    // The small tolerance keeps rounding in the clock difference from costing one more frame.
    // Success is tested before the limit, so a wait that ends in the same frame as its timeout
    // still passes.
    if (waited >= seconds_ - 1e-9) return StepResult::Done();
    if (UnscaledNow() - realStart_ >= timeout_)
      return StepResult::Failed("timed out after " + SecondsText(timeout_) + ": only " + SecondsText(waited) +
                                " of game time passed (time scale " + Number(Time::Scale()) + ")");
    return StepResult::Running();
  }

 private:
  double seconds_, timeout_;
  bool started_ = false;
  double gameStart_ = 0, realStart_ = 0;
};

// Holds when `check` is done; while it runs, its reason says what is still missing.
class WaitUntil : public Step {
 public:
  using Check = std::function<StepResult()>;
  WaitUntil(Check check, double timeout) : check_(std::move(check)), timeout_(timeout) {}
  StepResult Update() override {
    if (!started_) {
      started_ = true;
      realStart_ = UnscaledNow();
    }
    // The check runs before the limit is looked at, so even a timeout of 0 gives the condition one
    // chance. A failed check ends the step at once instead of waiting for the limit.
    StepResult r = check_();
    if (r.state != StepResult::State::Running) return r;
    if (UnscaledNow() - realStart_ >= timeout_)
      return StepResult::Failed("timed out after " + SecondsText(timeout_) + ": " + r.reason);
    return StepResult::Running();
  }

 private:
  Check check_;
  double timeout_;
  bool started_ = false;
  double realStart_ = 0;
};

StepResult SceneIsActive(const std::string& name) {
  const std::string& now = Engine::Get().ActiveScene().name();
  if (now == name) return StepResult::Done();
  return {StepResult::State::Running, "the active scene is \"" + now + "\", not \"" + name + "\""};
}

StepResult ObjectIsActive(const std::string& path) {
  auto found = Engine::Get().FindByPath(path);
  // More than one match fails right away, with the wording of the unique lookup; no match keeps
  // waiting, as the object may still appear.
  if (found.size() > 1) return StepResult::Failed(FindUniqueObject(path).error);
  if (found.empty()) return {StepResult::State::Running, "no object at " + path};
  if (!found.front()->activeInHierarchy()) return {StepResult::State::Running, path + " is not active"};
  return StepResult::Done();
}

// Hub raises of one event, as the trace sees them, stamped with the runner's pause they fall in.
class RaiseWatch {
 public:
  explicit RaiseWatch(std::string event) : event_(std::move(event)) {
    // The sink holds this object's address, hence the deleted copies and the removal in the
    // destructor.
    sink_ = Trace::AddSink([this](std::string_view kind, const nlohmann::json& data) {
      if (kind == "event" && data.value("name", "") == event_) lastRaise_ = ScriptRunner::Pauses();
    });
  }
  ~RaiseWatch() { Trace::RemoveSink(sink_); }
  RaiseWatch(const RaiseWatch&) = delete;
  RaiseWatch& operator=(const RaiseWatch&) = delete;

  // A raise by the steps of this pause counts; one in the frames before it does not.
  StepResult Check() {
    // Fixed at the first Check, while the sink listens from construction. If that Check falls in
    // pause 7, a raise stamped 7 counts and one stamped 6 does not.
    if (!since_) since_ = ScriptRunner::Pauses();
    if (lastRaise_ && *lastRaise_ >= *since_) return StepResult::Done();
    return {StepResult::State::Running, event_ + " was not raised"};
  }

 private:
  std::string event_;
  int sink_ = 0;
  std::optional<unsigned long long> lastRaise_, since_;
};

StepResult StateHolds(const StateValue& wanted) {
  nlohmann::json now = wanted.field->read();
  // JSON equality compares numbers by value, so 3 matches 3.0, but the text "3" does not match the
  // number 3.
  if (now == wanted.value) return StepResult::Done();
  return {StepResult::State::Running, wanted.name + " is " + now.dump() + ", not " + wanted.value.dump()};
}

WaitUntil::Check ConditionOf(StepArgs& args) {
  // Each Has adds 0 or 1, so exactly one condition must be given; "equals" must come with "state"
  // and with nothing else.
  int given = args.Has("scene") + args.Has("active") + args.Has("event") + args.Has("state");
  if (given != 1 || args.Has("equals") != args.Has("state"))
    throw ScriptError("wait_until takes one of \"scene\", \"active\", \"event\" or \"state\" with \"equals\"");
  if (args.Has("scene")) return [name = args.String("scene")] { return SceneIsActive(name); };
  if (args.Has("active")) return [path = args.Path("active")] { return ObjectIsActive(path); };
  // std::function needs a copyable callable and RaiseWatch is not one, so copies share a single
  // watch, whose sink goes when the last copy does.
  if (args.Has("event")) return [watch = std::make_shared<RaiseWatch>(args.String("event"))] { return watch->Check(); };
  return [wanted = ReadStateValue(args, "state", "equals")] { return StateHolds(wanted); };
}

std::unique_ptr<Step> MakeWaitUntil(StepArgs& args) {
  WaitUntil::Check check = ConditionOf(args);
  return std::make_unique<WaitUntil>(std::move(check), args.Seconds("timeout", kDefaultTimeout));
}

// Runs while statics are made. The && chain registers in order and would stop at the first false
// result.
[[maybe_unused]] const bool kRegistered =
    StepKinds::Register("wait_frames", [](StepArgs& a) { return std::make_unique<WaitFrames>(a.Count("frames")); }) &&
    StepKinds::Register("wait_seconds",
                        [](StepArgs& a) {
                          double s = a.Seconds("seconds");
                          // A wait of 5 s gets a limit of 15 s: enough at time scale 0.5, where it
                          // takes 10 s, but not at 0.25, where it would take 20 s.
                          return std::make_unique<WaitSeconds>(s, a.Seconds("timeout", s + kDefaultTimeout));
                        }) &&
    StepKinds::Register("wait_until", MakeWaitUntil);

}  // namespace

}  // namespace mm
