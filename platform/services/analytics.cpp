/*
 * Builds one JSON object for each level event, emits it to the trace and then appends it to the
 * file in use. The file's path and its failure flag sit together in one process-wide Sink, which
 * UseFile replaces and a process reset empties.
 */
#include "platform/services/analytics.h"

#include <fstream>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/trace.h"
#include "platform/core/user_folders.h"

namespace mm {

namespace {

struct Sink {
  std::filesystem::path file;
  bool failureReported = false;
};

Sink& Current() {
  static Sink sink;
  return sink;
}
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { Current() = {}; });

bool Append(const std::filesystem::path& file, const std::string& line) {
  // A failure to make the folder is not handled here, because opening the file then fails too and
  // shows in the result.
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::app);
  out << line << '\n';
  // Flushing before the state is read lets a failed write, such as on a full disk, show in the
  // result.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

const char* Analytics::EventName(Event event) {
  return event == Event::LevelStart ? "level_start" : "level_complete";
}

std::optional<std::filesystem::path> Analytics::DefaultFile() {
  std::filesystem::path folder = UserFolders::Data();
  if (folder.empty()) return std::nullopt;
  return folder / "analytics.jsonl";
}

// The flag starts down again, so a new file gets its own failure report.
void Analytics::UseFile(std::filesystem::path file) { Current() = {std::move(file), false}; }

void Analytics::Record(Event event, std::string_view levelName, const nlohmann::json& data) {
  nlohmann::json entry = {{"event", EventName(event)}, {"level", levelName}, {"data", data}};
  Trace::Emit("analytics", entry);
  Sink& sink = Current();
  if (sink.file.empty() || Append(sink.file, entry.dump())) return;
  if (!sink.failureReported) Log::Error("analytics: cannot write " + sink.file.string() + "; events reach the trace only");
  sink.failureReported = true;
}

}  // namespace mm
