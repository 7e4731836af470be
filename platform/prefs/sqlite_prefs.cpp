#include "platform/prefs/sqlite_prefs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/checkpointer.h"
#include "platform/prefs/sqlite_handles.h"

namespace mm {

namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
// Pages (4 KB each) the write-ahead log may gather before the worker folds it into the file.
constexpr int kCheckpointPages = 1000;
// Only another process holding the file makes a set wait.
constexpr int kBusyTimeoutMs = 200;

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

// The failures that say the file itself is damaged or unreadable, not that the moment is bad.
bool Damaged(const sqlite::Failure& failure) {
  return failure.code == SQLITE_NOTADB || failure.code == SQLITE_CORRUPT || failure.code == SQLITE_CANTOPEN;
}

class SqlitePrefs final : public PrefsBackend {
 public:
  struct Attempt {
    std::unique_ptr<SqlitePrefs> store;
    sqlite::Failure failure;
    int newerVersion = 0;
    bool damaged = false;  // the file itself, not the moment: worth moving aside
  };
  static Attempt Failed(sqlite::Failure failure, bool damaged = false) {
    return {nullptr, std::move(failure), 0, damaged};
  }
  static Attempt Open(const std::string& path);

  ~SqlitePrefs() override {
    if (db_) sqlite3_wal_hook(db_.get(), nullptr, nullptr);
  }

  std::optional<PrefValue> Get(std::string_view key) const override {
    sqlite::StatementUse use(get_.get());
    BindText(get_.get(), 1, key);
    int rc = sqlite3_step(get_.get());
    if (rc == SQLITE_ROW) return ReadValue(get_.get(), 0);
    if (rc != SQLITE_DONE) Report("reading", key);
    return std::nullopt;
  }

  void Set(std::string_view key, const PrefValue& value) override {
    sqlite::StatementUse use(set_.get());
    BindText(set_.get(), 1, key);
    BindValue(set_.get(), 2, value);
    if (sqlite3_step(set_.get()) != SQLITE_DONE) WriteFailed("saving", key);
  }

  void Delete(std::string_view key) override {
    sqlite::StatementUse use(delete_.get());
    BindText(delete_.get(), 1, key);
    if (sqlite3_step(delete_.get()) != SQLITE_DONE) WriteFailed("deleting", key);
  }

  void DeleteAll() override {
    sqlite::StatementUse use(deleteAll_.get());
    if (sqlite3_step(deleteAll_.get()) != SQLITE_DONE) WriteFailed("deleting", "every key");
  }

  std::vector<std::pair<std::string, PrefValue>> All() const override {
    sqlite::StatementUse use(all_.get());
    std::vector<std::pair<std::string, PrefValue>> entries;
    int rc;
    while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW)
      if (auto value = ReadValue(all_.get(), 1)) entries.emplace_back(ReadText(all_.get(), 0), std::move(*value));
    if (rc != SQLITE_DONE) Report("reading", "every key");
    return entries;
  }

  // Savepoints rather than BEGIN, so that transactions nest; the outermost release commits.
  void Begin() override {
    auto f = sqlite::Exec(db_.get(), "SAVEPOINT tx");
    if (f) TransactionFailed("starting", f.reason);
    transactions_.push_back({failures_, !f});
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

  void Maintain() override {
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

  sqlite::Failure Prepare();
  void WriteFailed(std::string_view action, std::string_view key) {
    ++failures_;
    Report(action, key);
  }
  void TransactionFailed(std::string_view action, const std::string& reason) {
    ++failures_;
    Log::Error("Preference store " + path_ + ": " + std::string(action) + " a transaction failed: " + reason);
  }
  void Report(std::string_view action, std::string_view key) const {
    Log::Error("Preference store " + path_ + ": " + std::string(action) + " \"" + std::string(key) +
               "\" failed: " + sqlite3_errmsg(db_.get()));
  }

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
};

constexpr const char* kQueries[] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, value FROM prefs ORDER BY key",
};

// Looks at an existing file through a read-only connection, which never folds a log into the file
// nor removes one, so a file found damaged is kept exactly as it was. Finds its schema version.
sqlite::Failure Inspect(const std::string& path, int& version) {
  sqlite::Db probe;
  if (auto f = sqlite::Open(path, SQLITE_OPEN_READONLY, probe)) return f;
  sqlite3_db_config(probe.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string text;
  if (auto f = sqlite::QueryText(probe.get(), "PRAGMA user_version", text)) return f;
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

SqlitePrefs::Attempt SqlitePrefs::Open(const std::string& path) {
  std::error_code ec;
  int version = 0;
  if (fs::exists(path, ec))
    if (auto f = Inspect(path, version)) return Failed(f, Damaged(f));
  if (version > kSchemaVersion) return {nullptr, {}, version, false};

  auto store = std::unique_ptr<SqlitePrefs>(new SqlitePrefs);
  store->path_ = path;
  if (auto f = sqlite::Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, store->db_)) return Failed(f);
  sqlite3_busy_timeout(store->db_.get(), kBusyTimeoutMs);
  if (auto f = SetUpFile(store->db_.get(), version)) return Failed(f);
  if (auto f = store->Prepare()) return Failed(f);
  sqlite::Db worker;
  if (auto f = OpenWorker(path, worker)) return Failed(f);
  store->checkpointer_ = std::make_unique<Checkpointer>(std::move(worker));
  sqlite3_wal_hook(store->db_.get(), OnCommit, store.get());
  return {std::move(store), {}, 0, false};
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
  if (!fresh.store) {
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
  if (!existed && fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  auto attempt = SqlitePrefs::Open(path);
  if (attempt.store) return {std::move(attempt.store), existed ? PrefsOpenStatus::Opened : PrefsOpenStatus::Created, {}};
  if (attempt.newerVersion) {
    Log::Error("Preference store " + path + " was written by a newer version (schema " +
               std::to_string(attempt.newerVersion) + ", this build reads up to " + std::to_string(kSchemaVersion) +
               "); left it untouched, running on an in-memory store");
    return InMemory(PrefsOpenStatus::RefusedNewer);
  }
  if (attempt.damaged) return Recover(path, attempt.failure);
  Log::Error("Preference store " + path + " could not be " + (existed ? "opened" : "created") + " (" +
             attempt.failure.reason + "); running on an in-memory store");
  return InMemory(PrefsOpenStatus::Unavailable);
}

}  // namespace mm
