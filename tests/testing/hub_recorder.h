#pragma once
// The hub's events as they are raised, in order, for as long as the recorder lives.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/trace.h"

namespace mm::testing {

class HubRecorder {
 public:
  HubRecorder()
      : sink_(Trace::AddSink([this](std::string_view kind, const nlohmann::json& data) {
          if (kind == "event") heard_.push_back(data.at("name").get<std::string>());
        })) {}
  ~HubRecorder() { Trace::RemoveSink(sink_); }
  HubRecorder(const HubRecorder&) = delete;
  HubRecorder& operator=(const HubRecorder&) = delete;

  int Count(std::string_view event) const { return static_cast<int>(std::count(heard_.begin(), heard_.end(), event)); }
  const std::vector<std::string>& Heard() const { return heard_; }
  void Clear() { heard_.clear(); }

 private:
  std::vector<std::string> heard_;
  int sink_;
};

}  // namespace mm::testing
