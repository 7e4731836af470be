/*
 * Writes log lines, trace events and scene loads to a file as one JSON object per line, stamped
 * with the engine's frame and time. Construction opens the file and hooks into the log, the trace
 * and the engine; destruction undoes this. All three sources end in Write.
 */
#include "platform/automation/trace_writer.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace mm {

namespace {
// Microseconds are plenty for a trace, and keep the numbers short and readable.
double Rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }
}  // namespace

// "e": a program the game starts (the link opener) does not inherit the trace.
TraceWriter::TraceWriter(const std::filesystem::path& file) : file_(file), out_(std::fopen(file.c_str(), "wbe")) {
  // Thrown before anything is hooked up, because the destructor does not run for an object whose
  // constructor failed.
  if (!out_) throw std::runtime_error("cannot write the trace to " + file.string());
  logSink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    Write("log", {{"level", LogLevelName(level)}, {"text", text}});
  });
  traceSink_ = Trace::AddSink([this](std::string_view kind, const nlohmann::json& data) { Write(kind, data); });
  Engine::Get().AddSystem(this, SystemPhase::Trace);
}

// The hooks go before the file is closed, or a late message would be written to a closed stream.
TraceWriter::~TraceWriter() {
  Engine::Get().RemoveSystem(this);
  Trace::RemoveSink(traceSink_);
  Log::RemoveSink(logSink_);
  std::fclose(out_);
}

void TraceWriter::OnSceneLoaded(Scene& scene) {
  Write("scene", {{"name", scene.name()}, {"index", scene.buildIndex()}});
}

// Joined by hand to keep frame and time in front, as the JSON library would sort the keys. Invalid
// UTF-8 in data is replaced rather than thrown over.
void TraceWriter::Write(std::string_view kind, const nlohmann::json& data) {
  const auto& clock = Engine::Get().clock();
  std::string line = "{\"frame\":" + std::to_string(clock.frame) +
                     ",\"time\":" + nlohmann::json(Rounded(clock.now)).dump() +
                     ",\"kind\":" + nlohmann::json(kind).dump() + ",\"data\":" +
                     data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "}\n";
  // After the first failure nothing more is written and its reason is kept. Flushing each line
  // leaves the trace readable up to a crash.
  if (!fault_.empty()) return;
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0)
    fault_ = "cannot write the trace to " + file_.string() + ": " + std::strerror(errno);
}


}  // namespace mm
