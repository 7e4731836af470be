#pragma once
// Process-wide records (game state, event lists, singletons) register how to return to the state of a
// fresh process, so every test and every automated run starts clean.
#include <functional>

namespace mm {

class ProcessState {
 public:
  // Registers a reset step; returns true so it can initialise a static.
  static bool OnReset(std::function<void()> reset);
  // Runs every registered reset step, in registration order.
  static void Reset();
};

}  // namespace mm
