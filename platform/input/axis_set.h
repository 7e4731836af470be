#pragma once
// Named axes, each with the value it was set to (raw) and a smoothed value that follows it at a rate in
// units per second, so a stick or key ramps instead of jumping.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mm {

// Lets maps keyed by std::string be searched with a std::string_view, without a copy.
struct StringViewHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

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
  std::unordered_map<std::string, SmoothedAxis, StringViewHash, std::equal_to<>> axes_;
};

}  // namespace mm
