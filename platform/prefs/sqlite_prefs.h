#pragma once
// The preference store in one SQLite file. Every set is committed to the write-ahead log before it
// returns, so a killed process loses nothing that was set; the log is folded into the file off the
// frame loop. A file that cannot be used never stops the game: it runs on an in-memory store instead.
// One process holds the file at a time. A set that fails (a full disk, another program's lock) is kept
// in memory, read back as set, and written at the next set, upkeep or close that succeeds.
#include <memory>
#include <string>

#include "platform/prefs/prefs.h"

namespace mm {

enum class PrefsOpenStatus {
  Opened,        // an existing store
  Created,       // there was no file: a new, empty store
  MovedAside,    // SQLite found the file damaged or no database: kept under `movedTo`, a new store took its place
  RefusedNewer,  // written by a newer version: left untouched, in memory for this run
  ReadOnly,      // could be read but not written: its values in memory for this run, nothing is saved
  InUse,         // another copy of the game holds it: left to that copy, in memory for this run
  Unavailable,   // the file could not be read or made: left where it is, in memory for this run
};

struct PrefsOpenResult {
  std::unique_ptr<PrefsBackend> backend;  // never null
  PrefsOpenStatus status;
  std::string movedTo;
};

// Opens or creates the store at `path`; anything but Opened and Created is also said in one log line.
PrefsOpenResult OpenSqlitePrefs(const std::string& path);

}  // namespace mm
