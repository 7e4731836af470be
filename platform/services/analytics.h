#pragma once
// The analytics service: standard level events with their data, written as JSON lines to a file in the
// player's data folder (one object a line, so a game maker can read the funnel with any line tool) and
// to the automation trace. Without a file the events reach the trace only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mm {

class Analytics {
 public:
  enum class Event { LevelStart, LevelComplete };
  static const char* EventName(Event event);

  // analytics.jsonl in the player's data folder; none when there is no home folder.
  static std::optional<std::filesystem::path> DefaultFile();
  // Later events are appended to `file` (its folder is made when missing); an empty path stops writing.
  static void UseFile(std::filesystem::path file);

  // A file that cannot be written is reported once with a log line; the event still reaches the trace.
  static void Record(Event event, std::string_view levelName, const nlohmann::json& data);
};

}  // namespace mm
