#include "platform/prefs/sqlite_prefs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/user_folders.h"
#include "platform/prefs/checkpointer.h"
#include "platform/prefs/file_hold.h"
#include "platform/prefs/sqlite_handles.h"

namespace mm {

namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
// Pages (4 KB each) the write-ahead log may gather before the worker folds it into the file.
constexpr int kCheckpointPages = 1000;
// Only another process holding the file makes a set wait.
constexpr int kBusyTimeoutMs = 200;
constexpr std::chrono::seconds kRetryEvery{1};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL.
  sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
  if (auto* i = std::get_if<int>(&value))
    sqlite3_bind_int(statement, index, *i);
  else if (auto* f = std::get_if<float>(&value))
    sqlite3_bind_double(statement, index, *f);
  else
    BindText(statement, index, std::get<std::string>(value));
}

// With its length: a text may hold zero bytes.
std::string ReadText(sqlite3_stmt* statement, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int(statement, column);
    case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: return ReadText(statement, column);
    // SQLite keeps a NaN as NULL; nothing else writes NULL.
    case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
    default: return std::nullopt;
  }
}

// Only these say the file itself is bad; a file that cannot be opened or read now may be fine later.
bool Damaged(const sqlite::Failure& failure) { return failure.code == SQLITE_NOTADB || failure.code == SQLITE_CORRUPT; }

// What opening found: a store (writable, or a read-only copy in memory), or why there is none.
struct Attempt {
  std::unique_ptr<PrefsBackend> store;
  PrefsOpenStatus status = PrefsOpenStatus::Unavailable;
  sqlite::Failure failure;
  int newerVersion = 0;
  FileHold hold;  // a damaged file stays held while it is moved aside

  static Attempt Without(PrefsOpenStatus status, sqlite::Failure failure, int newerVersion = 0) {
    return {nullptr, status, std::move(failure), newerVersion, {}};
  }
};

using Changes = std::map<std::string, std::optional<PrefValue>, std::less<>>;

class SqlitePrefs final : public PrefsBackend {
 public:
  static Attempt Open(const std::string& path);
  // Opens a store this process holds already; a failed attempt hands the hold back, and the store's entries
  // when they can be read but not written, if asked for.
  static Attempt OpenHeld(const std::string& path, FileHold hold, bool readOnlyCopy = true);

  // Changes made while the store could not be written: written together, or kept and written at the next
  // chance like any set that failed.
  void Adopt(Changes changes) {
    unsaved_ = std::move(changes);
    if (Unsaved() && !SaveUnsaved())
      Log::Error("Preference store " + path_ + ": saving the " + std::to_string(unsaved_.size()) +
                 " changes of this run failed: " + lastFailure_ + "; kept in memory, to be saved at the next chance");
  }

  ~SqlitePrefs() override {
    if (!db_) return;
    sqlite3_wal_hook(db_.get(), nullptr, nullptr);
    if (transactions_.empty() && Unsaved() && !SaveUnsaved())
      Log::Error("Preference store " + path_ + ": " + std::to_string(unsaved_.size() + unsavedDeleteAll_) +
                 " changes kept in memory could not be saved at close (" + lastFailure_ + "); they are lost");
  }

  std::optional<PrefValue> Get(std::string_view key) const override {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    if (unsavedDeleteAll_) return std::nullopt;
    sqlite::StatementUse use(get_.get());
    BindText(get_.get(), 1, key);
    int rc = sqlite3_step(get_.get());
    if (rc == SQLITE_ROW) return ReadValue(get_.get(), 0);
    if (rc != SQLITE_DONE) Report("reading", key);
    return std::nullopt;
  }

  void Set(std::string_view key, const PrefValue& value) override { Change(key, value); }
  void Delete(std::string_view key) override { Change(key, std::nullopt); }

  void DeleteAll() override {
    if (!transactions_.empty()) {
      if (!transactions_.back().opened || !StoreDeleteAll()) WriteFailed("deleting", "every key");
      return;
    }
    unsaved_.clear();  // whatever was kept is deleted with the rest
    unsavedDeleteAll_ = false;
    if (!StoreDeleteAll()) Keep("deleting", "every key", [this] { unsavedDeleteAll_ = true; });
  }

  std::vector<std::pair<std::string, PrefValue>> All() const override {
    std::map<std::string, PrefValue, std::less<>> entries;
    if (!unsavedDeleteAll_) {
      sqlite::StatementUse use(all_.get());
      int rc;
      while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW)
        if (auto value = ReadValue(all_.get(), 1)) entries.emplace(ReadText(all_.get(), 0), std::move(*value));
      if (rc != SQLITE_DONE) Report("reading", "every key");
    }
    for (const auto& [key, value] : unsaved_)
      if (value) entries.insert_or_assign(key, *value);
      else entries.erase(key);
    return {entries.begin(), entries.end()};
  }

  // Savepoints rather than BEGIN, so that transactions nest; the outermost release commits.
  void Begin() override {
    int failuresAtBegin = failures_;
    // Changes kept from earlier failures go first: written later, they would land over this transaction's.
    if (transactions_.empty() && Unsaved() && !SaveUnsaved())
      TransactionFailed("starting", "earlier changes are not saved yet");
    auto f = sqlite::Exec(db_.get(), "SAVEPOINT tx");
    if (f) TransactionFailed("starting", f.reason);
    transactions_.push_back({failuresAtBegin, !f});
  }

  bool Commit() override {
    if (failures_ == transactions_.back().failuresAtBegin) {
      auto f = sqlite::Exec(db_.get(), "RELEASE tx");
      if (!f) {
        transactions_.pop_back();
        return true;
      }
      TransactionFailed("committing", f.reason);
    }
    Rollback();
    return false;
  }

  void Rollback() override {
    bool opened = transactions_.back().opened;
    transactions_.pop_back();
    if (!opened) return;
    if (auto f = sqlite::Exec(db_.get(), "ROLLBACK TO tx; RELEASE tx")) TransactionFailed("dropping", f.reason);
  }

  std::string SaveTrouble() const override {
    if (!Unsaved()) return {};
    return std::to_string(unsaved_.size() + unsavedDeleteAll_) + " changes are kept in memory only (" + lastFailure_ +
           ")";
  }

  void Maintain() override {
    if (transactions_.empty() && Unsaved()) SaveUnsaved();
    checkpointer_->Request();
    if (int rc = checkpointer_->TakeFailure())
      Log::Warning("Preference store " + path_ + ": folding the log into the file failed: " + sqlite3_errstr(rc));
  }

 private:
  // Once per kCheckpointPages new pages, not on every commit: each checkpoint syncs the disk and
  // shares SQLite's file locks with this thread, and a worker asked too often would keep them busy.
  static int OnCommit(void* self, sqlite3*, const char*, int pages) {
    auto& store = *static_cast<SqlitePrefs*>(self);
    if (pages < store.pagesAtRequest_) store.pagesAtRequest_ = 0;  // the log started over
    if (pages - store.pagesAtRequest_ >= kCheckpointPages) {
      store.pagesAtRequest_ = pages;
      store.checkpointer_->Request();
    }
    return SQLITE_OK;
  }

  sqlite::Failure Connect(int version);
  sqlite::Failure Prepare();

  bool Unsaved() const { return unsavedDeleteAll_ || !unsaved_.empty(); }

  // A set (a value) or a delete (none).
  void Change(std::string_view key, const std::optional<PrefValue>& value) {
    const char* action = value ? "saving" : "deleting";
    if (!transactions_.empty()) {
      // A transaction whose savepoint was never made would write each change on its own.
      if (!transactions_.back().opened || !Store(key, value)) WriteFailed(action, key);
      return;
    }
    // While older changes wait, a newer one waits behind them, or they would land over it. A locked file
    // makes each try wait, so sets try again at most once a second; upkeep and close always do.
    if (Unsaved() && (std::chrono::steady_clock::now() < nextTry_ || !SaveUnsaved())) {
      unsaved_.insert_or_assign(std::string(key), value);
      return;
    }
    if (!Store(key, value)) Keep(action, key, [&] { unsaved_.insert_or_assign(std::string(key), value); });
  }

  bool Store(std::string_view key, const std::optional<PrefValue>& value) {
    sqlite3_stmt* statement = value ? set_.get() : delete_.get();
    sqlite::StatementUse use(statement);
    BindText(statement, 1, key);
    if (value) BindValue(statement, 2, *value);
    return Stepped(statement);
  }

  bool StoreDeleteAll() {
    sqlite::StatementUse use(deleteAll_.get());
    return Stepped(deleteAll_.get());
  }

  // Keeps SQLite's words for a failure while they are fresh: after the rollback they read "not an error".
  bool Stepped(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    lastFailure_ = sqlite3_errmsg(db_.get());
    return false;
  }

  // Said once per run of failures, not on every set that waits behind the first.
  template <class Remember>
  void Keep(std::string_view action, std::string_view key, Remember remember) {
    if (!Unsaved()) {
      nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
      Log::Error("Preference store " + path_ + ": " + std::string(action) + " \"" + std::string(key) +
                 "\" failed: " + lastFailure_ + "; kept in memory, to be saved at the next chance");
      Prefs::TellSaveTrouble(SaveProblem::WriteFailed);
    }
    remember();
  }

  // All kept changes in one transaction: either all are in the file afterwards, or all are still kept.
  bool SaveUnsaved() {
    nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
    if (auto f = sqlite::Exec(db_.get(), "SAVEPOINT unsaved")) {
      lastFailure_ = f.reason;
      return false;
    }
    bool stored = !unsavedDeleteAll_ || StoreDeleteAll();
    for (auto it = unsaved_.begin(); stored && it != unsaved_.end(); ++it) stored = Store(it->first, it->second);
    auto released = stored ? sqlite::Exec(db_.get(), "RELEASE unsaved") : sqlite::Failure{SQLITE_ERROR, lastFailure_};
    if (released) lastFailure_ = released.reason;
    if (!released) {
      Log::Info("Preference store " + path_ + ": the " + std::to_string(unsaved_.size() + unsavedDeleteAll_) +
                " changes kept in memory are saved");
      unsaved_.clear();
      unsavedDeleteAll_ = false;
      return true;
    }
    sqlite::Exec(db_.get(), "ROLLBACK TO unsaved; RELEASE unsaved");
    return false;
  }

  void WriteFailed(std::string_view action, std::string_view key) {
    ++failures_;
    Report(action, key, lastFailure_);
  }
  void TransactionFailed(std::string_view action, const std::string& reason) {
    ++failures_;
    Log::Error("Preference store " + path_ + ": " + std::string(action) + " a transaction failed: " + reason);
  }
  void Report(std::string_view action, std::string_view key) const { Report(action, key, sqlite3_errmsg(db_.get())); }
  void Report(std::string_view action, std::string_view key, const std::string& reason) const {
    Log::Error("Preference store " + path_ + ": " + std::string(action) + " \"" + std::string(key) +
               "\" failed: " + reason);
  }

  FileHold hold_;  // released last, after every connection to the file is closed
  std::string path_;
  sqlite::Db db_;
  sqlite::Statement get_, set_, delete_, deleteAll_, all_;
  std::unique_ptr<Checkpointer> checkpointer_;
  int pagesAtRequest_ = 0;
  struct OpenTransaction {
    int failuresAtBegin;  // a failure since then drops the whole transaction
    bool opened;          // its savepoint was made
  };
  int failures_ = 0;
  std::vector<OpenTransaction> transactions_;
  // Changes that could not be written yet: a value, or none for a delete; and a delete of every key
  // that comes before them.
  Changes unsaved_;
  bool unsavedDeleteAll_ = false;
  std::chrono::steady_clock::time_point nextTry_;
  std::string lastFailure_;
};

constexpr const char* kQueries[] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, value FROM prefs ORDER BY key",
};

std::string UriOf(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

// A read-only connection, which never folds a log into the file nor removes one. Reading a logged store
// needs a shared index file beside it: where that cannot be made (a folder this process may not write, a
// full disk, a file-size limit), the index is kept in this process's memory instead, which an exclusive
// lock allows; a store closed cleanly has no log to miss, and is then read as it lies.
bool CannotMakeIndex(const sqlite::Failure& f) {
  return f.code == SQLITE_READONLY || f.code == SQLITE_CANTOPEN || f.code == SQLITE_IOERR || f.code == SQLITE_FULL;
}

sqlite::Failure OpenToRead(const std::string& path, sqlite::Db& db, std::string& version) {
  if (auto f = sqlite::Open(path, SQLITE_OPEN_READONLY, db)) return f;
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  auto f = sqlite::QueryText(db.get(), "PRAGMA user_version", version);
  if (!CannotMakeIndex(f)) return f;
  db.reset();
  if (auto g = sqlite::Open(path, SQLITE_OPEN_READONLY, db)) return g;
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string mode;
  if (!sqlite::QueryText(db.get(), "PRAGMA locking_mode=EXCLUSIVE", mode) &&
      !sqlite::QueryText(db.get(), "PRAGMA user_version", version))
    return {};
  std::error_code ec;
  if (fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0) return f;
  db.reset();
  if (auto g = sqlite::Open(UriOf(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db)) return g;
  return sqlite::QueryText(db.get(), "PRAGMA user_version", version);
}

// Looks at an existing file without changing it, so a file found damaged is kept exactly as it was.
// Finds its schema version.
sqlite::Failure Inspect(const std::string& path, int& version) {
  sqlite::Db probe;
  std::string text;
  if (auto f = OpenToRead(path, probe, text)) return f;
  version = std::atoi(text.c_str());
  if (version > kSchemaVersion) return {};
  if (auto f = sqlite::QueryText(probe.get(), "PRAGMA quick_check", text)) return f;
  if (text != "ok") {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return {SQLITE_CORRUPT, text};
  }
  if (version == 0) {
    // A store is made in one transaction with its version: version 0 is an empty file or not ours.
    if (auto f = sqlite::QueryText(probe.get(), "SELECT count(*) FROM sqlite_master", text)) return f;
    return text == "0" ? sqlite::Failure{} : sqlite::Failure{SQLITE_CORRUPT, "tables of another program"};
  }
  for (const char* sql : kQueries) {
    sqlite::Statement statement;
    if (auto f = sqlite::Prepare(probe.get(), sql, statement)) return {SQLITE_CORRUPT, f.reason};
  }
  return {};
}

sqlite::Failure SetUpFile(sqlite3* db, int version) {
  std::string text;
  if (sqlite3_db_readonly(db, "main") == 1) return {SQLITE_READONLY, "the file is read-only"};
  if (auto f = sqlite::QueryText(db, "PRAGMA journal_mode=WAL", text)) return f;
  if (text != "wal") return {SQLITE_IOERR, "no write-ahead log here (journal mode " + text + ")"};
  if (auto f = sqlite::Exec(db, "PRAGMA synchronous=NORMAL")) return f;
  if (version != 0) return {};
  std::string schema = "BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                       " PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
  return sqlite::Exec(db, schema.c_str());
}

// The worker's own connection; it must see the log once before it can fold it.
sqlite::Failure OpenWorker(const std::string& path, sqlite::Db& worker) {
  if (auto f = sqlite::Open(path, SQLITE_OPEN_READWRITE, worker)) return f;
  std::string mode;
  return sqlite::QueryText(worker.get(), "PRAGMA journal_mode", mode);
}

sqlite::Failure SqlitePrefs::Prepare() {
  sqlite::Statement* statements[] = {&get_, &set_, &delete_, &deleteAll_, &all_};
  for (size_t i = 0; i < std::size(kQueries); ++i)
    if (auto f = sqlite::Prepare(db_.get(), kQueries[i], *statements[i])) return f;
  return {};
}

// SQLite gives the log and its index the mode of the store when it makes them: made while the store was
// read-only, they would keep a store made writable again from being written. Ours get the store's mode back.
void MatchLogModes(const std::string& path) {
  struct stat store {};
  if (stat(path.c_str(), &store) != 0 || store.st_uid != geteuid() || !(store.st_mode & S_IWUSR)) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    struct stat log {};
    const std::string file = path + suffix;
    if (stat(file.c_str(), &log) == 0 && log.st_uid == store.st_uid && !(log.st_mode & S_IWUSR))
      chmod(file.c_str(), store.st_mode & 0777);
  }
}

sqlite::Failure SqlitePrefs::Connect(int version) {
  MatchLogModes(path_);
  if (auto f = sqlite::Open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db_)) return f;
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  if (auto f = SetUpFile(db_.get(), version)) return f;
  if (auto f = Prepare()) return f;
  sqlite::Db worker;
  if (auto f = OpenWorker(path_, worker)) return f;
  checkpointer_ = std::make_unique<Checkpointer>(std::move(worker));
  sqlite3_wal_hook(db_.get(), OnCommit, this);
  return {};
}

// The entries of a store this run may not write, in memory: every change to them is one not saved. A store
// this process holds but could not write at start (a full disk, a read-only file) is tried again at upkeep
// and, at most once a second, at a change; once it opens, what this run changed is written to it and it
// takes over.
class UnsavedCopy final : public PrefsBackend {
 public:
  explicit UnsavedCopy(std::unique_ptr<PrefsBackend> entries) : entries_(std::move(entries)) {}
  ~UnsavedCopy() override {
    if (!store_ && !path_.empty()) TryWriting();
    if (!store_ && !path_.empty() && changes_ > 0)
      Log::Error("Preference store " + path_ + ": " + std::to_string(changes_) +
                 " changes of this run could not be saved at close (" + why_ + "); they are lost");
  }
  void Why(std::string why) { why_ = std::move(why); }
  void RetryWriting(std::string path, FileHold hold) {
    path_ = std::move(path);
    hold_ = std::move(hold);
    nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
  }

  std::optional<PrefValue> Get(std::string_view key) const override { return Current().Get(key); }
  void Set(std::string_view key, const PrefValue& value) override {
    Changed([&](PrefsBackend& to) { to.Set(key, value); });
  }
  void Delete(std::string_view key) override {
    Changed([&](PrefsBackend& to) { to.Delete(key); });
  }
  void DeleteAll() override {
    Changed([](PrefsBackend& to) { to.DeleteAll(); });
  }
  std::vector<std::pair<std::string, PrefValue>> All() const override { return Current().All(); }
  void Begin() override { ++depth_, Current().Begin(); }
  bool Commit() override { return --depth_, Current().Commit(); }
  void Rollback() override { --depth_, Current().Rollback(); }
  void Maintain() override {
    if (!store_ && depth_ == 0 && !path_.empty()) TryWriting();
    if (store_) store_->Maintain();
  }
  std::string SaveTrouble() const override {
    if (store_) return store_->SaveTrouble();
    return changes_ == 0 ? "" : std::to_string(changes_) + " changes of this run are not saved (" + why_ + ")";
  }

 private:
  PrefsBackend& Current() const { return store_ ? *store_ : *entries_; }

  template <class Change>
  void Changed(Change change) {
    if (store_) return change(*store_);
    ++changes_;
    change(*entries_);
    if (depth_ == 0 && !path_.empty() && std::chrono::steady_clock::now() >= nextTry_) TryWriting();
  }

  // Quietly, as often as asked: only the moment the store opens is worth a line.
  void TryWriting() {
    nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
    Attempt attempt = SqlitePrefs::OpenHeld(path_, std::move(hold_), false);
    if (attempt.status != PrefsOpenStatus::Opened) {
      hold_ = std::move(attempt.hold);
      // Without the hold another copy may take the store: this one stays read-only.
      if (!hold_.Held()) path_.clear();
      return;
    }
    auto& store = static_cast<SqlitePrefs&>(*attempt.store);
    Log::Info("Preference store " + path_ + " can be written again; the changes of this run go to it");
    store.Adopt(ChangesTo(store));
    store_ = std::move(attempt.store);
    entries_.reset();
  }

  // What turns the file's entries into this run's: a value for each key set or changed, none for each gone.
  Changes ChangesTo(const PrefsBackend& file) const {
    Changes changes;
    for (const auto& [key, value] : file.All())
      if (!entries_->Get(key)) changes.emplace(key, std::nullopt);
    for (const auto& [key, value] : entries_->All())
      if (file.Get(key) != value) changes.insert_or_assign(key, value);
    return changes;
  }

  std::unique_ptr<PrefsBackend> entries_;
  std::unique_ptr<PrefsBackend> store_;
  int changes_ = 0;
  int depth_ = 0;
  std::string why_;
  std::string path_;
  FileHold hold_;
  std::chrono::steady_clock::time_point nextTry_;
};

// A store that can be read but not written: its entries, in memory for this run.
std::unique_ptr<PrefsBackend> ReadCopy(const std::string& path) {
  sqlite::Db db;
  sqlite::Statement all;
  std::string version;
  if (OpenToRead(path, db, version) || sqlite::Prepare(db.get(), kQueries[4], all)) return nullptr;
  auto copy = MakeMemoryPrefs();
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW)
    if (auto value = ReadValue(all.get(), 1)) copy->Set(ReadText(all.get(), 0), *value);
  if (rc != SQLITE_DONE) return nullptr;
  return std::make_unique<UnsavedCopy>(std::move(copy));
}

Attempt SqlitePrefs::Open(const std::string& path) {
  FileHold hold;
  std::string reason;
  switch (FileHold::Take(path, hold, reason)) {
    case FileHold::Result::Held: break;
    case FileHold::Result::InUse: {
      // The other copy writes; this one shows the player's progress as it is now and writes nothing.
      auto copy = ReadCopy(path);
      return {std::move(copy), PrefsOpenStatus::InUse, {SQLITE_BUSY, reason}, 0, {}};
    }
    case FileHold::Result::CannotOpen:
    case FileHold::Result::NotAFile: return Attempt::Without(PrefsOpenStatus::Unavailable, {SQLITE_CANTOPEN, reason});
  }
  return OpenHeld(path, std::move(hold));
}

Attempt SqlitePrefs::OpenHeld(const std::string& path, FileHold hold, bool readOnlyCopy) {
  int version = 0;
  if (auto f = Inspect(path, version))
    return {nullptr, Damaged(f) ? PrefsOpenStatus::MovedAside : PrefsOpenStatus::Unavailable, f, 0, std::move(hold)};
  if (version > kSchemaVersion) return Attempt::Without(PrefsOpenStatus::RefusedNewer, {}, version);

  auto store = std::unique_ptr<SqlitePrefs>(new SqlitePrefs);
  store->path_ = path;
  store->hold_ = std::move(hold);
  if (auto f = store->Connect(version)) {
    // The hold outlives the failed connections: this process keeps the store for a later try.
    hold = std::move(store->hold_);
    store.reset();
    // A store of ours that only cannot be written (a read-only file or folder, a full disk) still shows its
    // progress; a new one (a first run on a full disk) has none yet.
    auto copy = !readOnlyCopy  ? nullptr
                : version == 0 ? std::make_unique<UnsavedCopy>(MakeMemoryPrefs())
                               : ReadCopy(path);
    if (!copy) return {nullptr, PrefsOpenStatus::Unavailable, f, 0, std::move(hold)};
    return {std::move(copy), PrefsOpenStatus::ReadOnly, f, 0, std::move(hold)};
  }
  return {std::move(store), PrefsOpenStatus::Opened, {}, 0, {}};
}

// Keeps a damaged store, with its write-ahead log, under the first free name beside it.
bool MoveAside(const std::string& path, std::string& target, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = "it is not a file";
    return false;
  }
  target = path + ".corrupt";
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
    target = path + ".corrupt-" + std::to_string(n);
  for (const char* suffix : {"-wal", "-shm", ""}) {
    if (*suffix && !fs::exists(path + suffix, ec)) continue;
    fs::rename(path + suffix, target + suffix, ec);
    if (ec) {
      error = ec.message();
      return false;
    }
  }
  return true;
}

PrefsOpenResult InMemory(PrefsOpenStatus status, std::string movedTo = {}) {
  return {MakeMemoryPrefs(), status, std::move(movedTo)};
}

PrefsOpenResult Recover(const std::string& path, const sqlite::Failure& failure) {
  std::string head = "Preference store " + path + " could not be read (" + failure.reason + ")";
  std::string target, error;
  if (!MoveAside(path, target, error)) {
    Log::Error(head + " nor moved aside (" + error + "); running on an in-memory store");
    return InMemory(PrefsOpenStatus::Unavailable);
  }
  auto fresh = SqlitePrefs::Open(path);
  if (fresh.status != PrefsOpenStatus::Opened) {
    Log::Error(head + "; moved it to " + target + ", but no fresh store could be made (" + fresh.failure.reason +
               "); running on an in-memory store");
    return InMemory(PrefsOpenStatus::Unavailable, target);
  }
  Log::Error(head + "; moved it to " + target + " and started a fresh store");
  return {std::move(fresh.store), PrefsOpenStatus::MovedAside, target};
}

}  // namespace

PrefsOpenResult OpenSqlitePrefs(const std::string& path) {
  std::error_code ec;
  bool existed = fs::exists(path, ec);
  // On a first run the data folder may not be there yet.
  std::string ignored;  // a folder that cannot be made fails the open below, which says so
  if (!existed && fs::path(path).has_parent_path()) UserFolders::MakePrivate(fs::path(path).parent_path(), ignored);
  auto attempt = SqlitePrefs::Open(path);
  std::string head = "Preference store " + path;
  switch (attempt.status) {
    case PrefsOpenStatus::Opened:
    case PrefsOpenStatus::Created:
      return {std::move(attempt.store), existed ? PrefsOpenStatus::Opened : PrefsOpenStatus::Created, {}};
    case PrefsOpenStatus::MovedAside: return Recover(path, attempt.failure);
    case PrefsOpenStatus::RefusedNewer:
      Log::Error(head + " was written by a newer version (schema " + std::to_string(attempt.newerVersion) +
                 ", this build reads up to " + std::to_string(kSchemaVersion) +
                 "); left it untouched, running on an in-memory store");
      return InMemory(PrefsOpenStatus::RefusedNewer);
    case PrefsOpenStatus::ReadOnly: {
      Log::Warning(head + " cannot be " + (existed ? "written" : "made") + " (" + attempt.failure.reason + "); " +
                   (existed ? "its progress is read, and " : "") +
                   "this run's changes are kept in memory until it can be");
      auto& copy = static_cast<UnsavedCopy&>(*attempt.store);
      copy.Why("the store cannot be written: " + attempt.failure.reason);
      copy.RetryWriting(path, std::move(attempt.hold));
      Prefs::TellSaveTrouble(SaveProblem::ReadOnly);
      return {std::move(attempt.store), PrefsOpenStatus::ReadOnly, {}};
    }
    case PrefsOpenStatus::InUse:
      if (attempt.store) {
        Log::Warning(head + " is in use by another copy of the game; this copy shows the progress but saves nothing");
        static_cast<UnsavedCopy&>(*attempt.store).Why("another copy of the game holds the store");
        Prefs::TellSaveTrouble(SaveProblem::InUse);
        return {std::move(attempt.store), PrefsOpenStatus::InUse, {}};
      }
      Log::Warning(head +
                   " is in use by another copy of the game and cannot be read; this copy runs on an "
                   "in-memory store and saves nothing");
      return InMemory(PrefsOpenStatus::InUse);
    case PrefsOpenStatus::Unavailable: break;
  }
  Log::Error(head + " could not be " + (existed ? "opened" : "created") + " (" + attempt.failure.reason + "); " +
             (existed ? "left it where it is, " : "") + "running on an in-memory store");
  return InMemory(PrefsOpenStatus::Unavailable);
}

}  // namespace mm
