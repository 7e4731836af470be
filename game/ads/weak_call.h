#pragma once
// A network's callback may arrive after what asked for it is gone. A call on a weakly held target runs
// while the target is there, and is dropped with a log line once it has gone.
#include <functional>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/engine/handle.h"

namespace mm {

// A callback of `A...` that calls `call(target, args...)` (a function or a member function of T), or
// writes `dropped` to the log when the target is gone.
template <class... A, class T, class F>
std::function<void(A...)> WeakCall(Handle<T> target, std::string dropped, F call) {
  return [target, dropped = std::move(dropped), call = std::move(call)](A... args) {
    if (T* t = target.Get())
      std::invoke(call, *t, args...);
    else
      Log::Info(dropped);
  };
}

}  // namespace mm
