#pragma once
// Named axes, each with the value it was set to (raw) and a smoothed value that follows it at a rate in
// units per second, so a stick or key ramps instead of jumping.
#include <string>
#include <string_view>
#include <unordered_map>

namespace mm {

struct SmoothedAxis {
  float raw = 0;
  float smoothed = 0;
  float rate = 3;  // units per second
};

class AxisSet {
 public:
  SmoothedAxis* Find(std::string_view name);
  SmoothedAxis& Add(const std::string& name) { return axes_[name]; }
  void Advance(float dt);
  void Clear() { axes_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, SmoothedAxis, Hash, std::equal_to<>> axes_;
};

}  // namespace mm
