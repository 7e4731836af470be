#pragma once
// The analytics service: standard level events, written as JSON lines to a file in the player's data
// folder (one object a line, so a game maker can read the funnel with any line tool) and to the
// automation trace. Each entry has its event, the mode, the level, a failure's reason and, in the file, the
// time. The file is the player's alone and bounded: past kMaxBytes it moves to analytics.jsonl.1, replacing
// the one before.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mm {

class Analytics {
 public:
  enum class Event { LevelStart, LevelComplete, LevelFail };
  static const char* EventName(Event event);
  static constexpr size_t kMaxBytes = 256 * 1024;  // about two thousand levels played

  // analytics.jsonl in the player's data folder; none when there is no home folder.
  static std::optional<std::filesystem::path> DefaultFile();
  // Later events are appended to `file` (its folder is made when missing); an empty path stops writing.
  static void UseFile(std::filesystem::path file);

  // The mode the player plays in ("easymode", ...), for the entries from now on.
  static void SetMode(std::string mode);
  // A file that cannot be written is reported once with a log line; the event still reaches the trace.
  static void Record(Event event, int level, std::string_view reason = {});
};

}  // namespace mm
