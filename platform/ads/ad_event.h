#pragma once
// A network event that any number of handlers subscribe to, in the order they were added.
#include <functional>
#include <vector>

namespace mm {

template <class... Args>
class AdEvent {
 public:
  void operator+=(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
  // A handler may release the ad object that owns this event, so the list is copied first.
  void Fire(Args... args) const {
    for (const auto& handler : std::vector(handlers_)) handler(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace mm
