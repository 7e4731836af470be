#include "platform/core/trace.h"

#include <map>

namespace mm {

namespace {
struct TraceSinks {
  std::map<int, Trace::Sink> sinks;
  int next = 1;
};
TraceSinks& State() {
  static TraceSinks s;
  return s;
}
}  // namespace

bool Trace::Active() { return !State().sinks.empty(); }

void Trace::Emit(std::string_view kind, const nlohmann::json& data) {
  for (auto& [id, sink] : State().sinks) sink(kind, data);
}

int Trace::AddSink(Sink sink) {
  auto& s = State();
  s.sinks.emplace(s.next, std::move(sink));
  return s.next++;
}

void Trace::RemoveSink(int id) { State().sinks.erase(id); }

}  // namespace mm
