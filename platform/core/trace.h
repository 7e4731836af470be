#pragma once
// Structured events for the automation trace (hub raises, ad calls, scene loads, dumps). Producers emit
// only while a sink listens, so a normal run pays nothing.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mm {

class Trace {
 public:
  using Sink = std::function<void(std::string_view kind, const nlohmann::json& data)>;
  static bool Active();
  static void Emit(std::string_view kind, const nlohmann::json& data = nlohmann::json::object());
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

}  // namespace mm
