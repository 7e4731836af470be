/*
 * Listens to the trace for as long as the object lives, keeps the ad entries in arrival order, and
 * lets a test search them by network and by field values.
 */
#pragma once
// Records the ad calls and callbacks of the automation trace, for the ad tests.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/trace.h"

namespace mm::testing {

class AdTrace {
 public:
  AdTrace() {
    id_ = Trace::AddSink([this](std::string_view kind, const nlohmann::json& data) {
      if (kind == "ad_call" || kind == "ad_callback") events_.push_back({{"kind", kind}, {"data", data}});
    });
  }
  ~AdTrace() { Trace::RemoveSink(id_); }
  // The sink captures this, so a copy would share an id that both destructors remove. Deleting the
  // copy also rules out moving.
  AdTrace(const AdTrace&) = delete;
  AdTrace& operator=(const AdTrace&) = delete;

  // The calls (kind "ad_call") of a network that match every entry of `match`.
  std::vector<nlohmann::json> Calls(const std::string& network, const nlohmann::json& match = nlohmann::json::object()) const {
    return Find("ad_call", network, match);
  }
  std::vector<nlohmann::json> Callbacks(const std::string& network, const nlohmann::json& match = nlohmann::json::object()) const {
    return Find("ad_callback", network, match);
  }
  int CountCalls(const std::string& network, const std::string& call) const {
    return static_cast<int>(Calls(network, {{"call", call}}).size());
  }
  const std::vector<nlohmann::json>& All() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<nlohmann::json> Find(const std::string& kind, const std::string& network, const nlohmann::json& match) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events_) {
      const auto& d = e["data"];
      // An entry without a network counts as having an empty one, so it does not match a named
      // network.
      if (e["kind"] != kind || d.value("network", "") != network) continue;
      bool all = true;
      // The contains check must come first, because reading an absent key of a const json object
      // is undefined. An empty match accepts each entry of the network.
      for (auto& [k, v] : match.items()) all = all && d.contains(k) && d[k] == v;
      if (all) out.push_back(d);
    }
    return out;
  }
  int id_;
  std::vector<nlohmann::json> events_;
};

}  // namespace mm::testing
