#include "platform/core/trace.h"

#include <map>

#include "platform/core/main_thread.h"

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

// Producers and sinks are main-thread code; the sinks read its state without a lock.
void Trace::Emit(std::string_view kind, const nlohmann::json& data) {
  MainThread::Expect("Trace::Emit");
  for (auto& [id, sink] : State().sinks) sink(kind, data);
}

int Trace::AddSink(Sink sink) {
  MainThread::Expect("Trace::AddSink");
  auto& s = State();
  s.sinks.emplace(s.next, std::move(sink));
  return s.next++;
}

void Trace::RemoveSink(int id) {
  MainThread::Expect("Trace::RemoveSink");
  State().sinks.erase(id);
}

}  // namespace mm
