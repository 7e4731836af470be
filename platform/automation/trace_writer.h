#pragma once
// Writes the automation trace: one JSON line per event, with the frame number and the game time,
//   {"frame":12,"time":0.2,"kind":"log","data":{"level":"info","text":"..."}}
// for log lines, scene loads and every event producers emit through Trace (hub raises, ad calls,
// dumps, script steps). Each line is flushed, so a run that crashes keeps its trace up to the crash.
// It runs on the main thread only (the log and the trace call their sinks nowhere else), so it reads the
// engine's clock and writes its file without a lock.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/engine_system.h"

namespace mm {

class TraceWriter : public EngineSystem {
 public:
  // Throws std::runtime_error when the file cannot be written.
  explicit TraceWriter(const std::filesystem::path& file);
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void OnSceneLoaded(Scene& scene) override;
  // Empty while every line got out; else why the first one did not (a full disk), and nothing more is written.
  const std::string& Fault() const { return fault_; }

 private:
  void Write(std::string_view kind, const nlohmann::json& data);

  std::filesystem::path file_;
  std::FILE* out_;
  std::string fault_;
  int logSink_ = 0;
  int traceSink_ = 0;
};

}  // namespace mm
