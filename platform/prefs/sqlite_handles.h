#pragma once
// Owners of SQLite handles, so that every early return closes what it opened.
#include <sqlite3.h>

#include <memory>
#include <string>

namespace mm::sqlite {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// What went wrong, with SQLite's primary result code to tell a damaged file from a passing fault.
struct Failure {
  int code = SQLITE_OK;
  std::string reason;
  explicit operator bool() const { return code != SQLITE_OK; }
};

Failure FailureOf(sqlite3* db, int code);
// Opens `path`; on failure `db` stays null.
Failure Open(const std::string& path, int flags, Db& db);
Failure Prepare(sqlite3* db, const char* sql, Statement& statement);
// Runs statements that return no rows.
Failure Exec(sqlite3* db, const char* sql);
// Runs a statement that returns one text row, e.g. a pragma.
Failure QueryText(sqlite3* db, const char* sql, std::string& text);

// Resets a statement after use and drops its bound parameters.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace mm::sqlite
