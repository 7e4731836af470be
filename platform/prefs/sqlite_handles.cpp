/*
 * Wraps SQLite calls so that each reports a Failure, empty on success, and hands its handle to an
 * owner before the result is checked.
 */
#include "platform/prefs/sqlite_handles.h"

namespace mm::sqlite {

Failure FailureOf(sqlite3* db, int code) {
  if (code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW) return {};
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  // The low byte is the primary code: SQLITE_IOERR_READ, 266, becomes SQLITE_IOERR, 10.
  return {code & 0xff, std::move(reason)};
}

Failure Open(const std::string& path, int flags, Db& db) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // SQLite can return a handle even when opening fails; owning it first closes it on the early
  // return, after FailureOf has read its message.
  Db opened(raw);
  if (Failure f = FailureOf(raw, rc)) return f;
  db = std::move(opened);
  return {};
}

Failure Prepare(sqlite3* db, const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  return FailureOf(db, rc);
}

Failure Exec(sqlite3* db, const char* sql) { return FailureOf(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

Failure QueryText(sqlite3* db, const char* sql, std::string& text) {
  Statement statement;
  if (Failure f = Prepare(db, sql, statement)) return f;
  int rc = sqlite3_step(statement.get());
  // SQLITE_DONE means no row came back, which FailureOf would count as success.
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? Failure{SQLITE_ERROR, "no result"} : FailureOf(db, rc);
  auto* value = sqlite3_column_text(statement.get(), 0);
  // Copied before the statement is finalized, which frees the column text; SQL NULL becomes empty.
  text = value ? reinterpret_cast<const char*>(value) : "";
  return {};
}

}  // namespace mm::sqlite
