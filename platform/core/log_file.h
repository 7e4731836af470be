#pragma once
// The log of a run in a file: every line with its time and severity, written as it comes so that a
// crash loses nothing. A new run moves the earlier files along (marksman.log.1, .2) and drops the
// oldest, so the last few runs are there to read. A running copy holds a lock on its file: while it
// runs, another copy leaves that file alone and writes marksman-<pid>.log beside it; of those, once their
// copies have ended, the newest few are kept like earlier runs and older ones go. A folder where the
// last run's log cannot be moved aside gets no log: the caller stays on the terminal.
#include <filesystem>
#include <string>

namespace mm {

class LogFile {
 public:
  static constexpr int kEarlierRuns = 2;

  // Takes every log line from now on; false with the reason in `error` when the file cannot be made.
  static bool Open(const std::filesystem::path& file, std::string& error);
  static void Close();
  // -1 when none is open; for the crash report, which writes to it from a signal handler.
  static int Descriptor();
  static const std::filesystem::path& Path();
};

}  // namespace mm
