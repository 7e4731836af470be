#pragma once
// Feeds a script's steps to the game, one call before each frame, in any frame loop:
//
//   while (runner.BeforeFrame() == ScriptRunner::State::Running) Engine::Get().Frame(frameTime);
//
// Each step is traced ("step") as it starts; the end of the script is traced ("end") with its result.
#include <string>

#include "platform/automation/script.h"

namespace mm {

class ScriptRunner {
 public:
  enum class State { Running, Passed, Failed };
  explicit ScriptRunner(Script script) : script_(std::move(script)) {}

  State BeforeFrame();
  // Counts the runners' calls between frames, across runners: what a step sees happen is stamped with
  // it, so a wait can tell a raise by the steps just before it from one in an earlier frame.
  static unsigned long long Pauses();
  // Which step failed and why: "line 4 (click): /Canvas/Play is not interactable".
  const std::string& failure() const { return failure_; }

 private:
  State Finish(State state);

  Script script_;
  size_t next_ = 0;
  bool started_ = false;
  State state_ = State::Running;
  std::string failure_;
  static inline unsigned long long pauses_ = 0;
};

}  // namespace mm
