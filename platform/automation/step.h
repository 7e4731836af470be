#pragma once
// A step of an automation script and the registry of step kinds. Subsystems add their own kinds (the
// simulated ad networks, for one) by registering a factory beside their code:
//
//   [[maybe_unused]] const bool kAdsStep = StepKinds::Register("ads", [](StepArgs& args) { ... });
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/named_registry.h"
#include "platform/engine/value.h"

namespace mm {

// A script that cannot run as written; the script reader adds file and line.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct StepResult {
  enum class State { Running, Done, Failed };
  State state = State::Done;
  std::string reason;

  static StepResult Running() { return {State::Running, {}}; }
  static StepResult Done() { return {State::Done, {}}; }
  static StepResult Failed(std::string reason) { return {State::Failed, std::move(reason)}; }
};

class Step {
 public:
  virtual ~Step() = default;
  // Called before each frame until it is done or failed; the first call starts it.
  virtual StepResult Update() = 0;
};

// The fields of one script line, read by a factory. Reading a field marks it used; Finish refuses
// whatever was not read, so a misspelt field is an error and never a silent default.
class StepArgs {
 public:
  explicit StepArgs(const nlohmann::json& line);

  std::string String(const char* key);
  std::optional<std::string> OptionalString(const char* key);
  // An object path from the scene root, "/Canvas/Play".
  std::string Path(const char* key);
  int Count(const char* key);
  double Number(const char* key);
  double OptionalNumber(const char* key, double fallback);
  // A positive number of seconds.
  double Seconds(const char* key, std::optional<double> fallback = std::nullopt);
  // An operation argument: a whole number, a number, a text or true/false; absent is no argument.
  Value Argument(const char* key);
  // A field holding a JSON object, for steps that hand a settings document on.
  const nlohmann::json& Object(const char* key);
  // A field of any JSON type, for steps whose target decides what fits.
  const nlohmann::json& Any(const char* key) { return Field(key); }
  bool Has(const char* key) const { return line_.contains(key); }
  void Finish() const;

 private:
  const nlohmann::json& Field(const char* key);

  const nlohmann::json& line_;
  std::set<std::string, std::less<>> used_;
};

// "a, b, c" for an error message that lists what is known.
std::string JoinNames(const std::vector<std::string>& names);

using StepFactory = std::function<std::unique_ptr<Step>(StepArgs&)>;

class StepKinds : public NamedRegistry<StepKinds, StepFactory> {};

// A step that does its work at once, before the next frame.
class InstantStep : public Step {
 public:
  explicit InstantStep(std::function<StepResult()> action) : action_(std::move(action)) {}
  StepResult Update() override { return action_(); }

 private:
  std::function<StepResult()> action_;
};

}  // namespace mm
