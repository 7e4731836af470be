/*
 * Checks a preference store kept in an SQLite file by opening it, changing it, closing it and
 * opening it again, with the open status, the log lines and the bytes on disk as evidence. The
 * fixture gives each test a folder of its own. Tests that need a crash, another user or a full
 * disk fork a child, which suffers the condition and reports through a pipe while the parent
 * examines the file afterwards. Others plant damaged or foreign files, or hold the write lock
 * through a raw connection. A store has to be destroyed before its file is opened again, because
 * an opening that meets a live store reports it as in use.
 */
#include "platform/prefs/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/core/log.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, PrefValue>>;

// Binary mode keeps the bytes exact for later comparison. A file that can't be opened gives an
// empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file through a connection of the test's own.
void RawExec(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves this helper only; the calling test carries on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class SqlitePrefsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name contains a slash, as in "ASetThatReturnedIsThereOnReopen/Exits",
    // which would otherwise be taken for a subfolder.
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps test processes running side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("mm_prefs_" + std::to_string(getpid()) + "_" + name);
    // Clears what a run that died with the same process id and test name may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "prefs.db";
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(dir_);
  }
  // The caller owns the store, and destroying it closes it. In a chained call such as
  // Open(...)->Set(...) that happens at the end of the statement, so the file can be opened again
  // on the next line.
  std::unique_ptr<PrefsBackend> Open(PrefsOpenStatus expected) {
    auto result = OpenSqlitePrefs(path_);
    EXPECT_EQ(result.status, expected);
    return std::move(result.backend);
  }

  fs::path dir_, path_;
};

TEST_F(SqlitePrefsTest, ValuesSurviveAReopen) {
  // All() is compared position by position, so the entries stand in byte order of their keys. The
  // "nul" value is built with an explicit length of 3 to keep the zero byte inside it, and 1e-40f
  // is below the smallest normal float.
  Entries expected = {{"", "empty key"},         {"coins", INT_MAX},         {"debt", INT_MIN},
                      {"empty", std::string()},  {"nul", std::string("a\0b", 3)}, {"sens", 0.3f},
                      {"tiny", 1e-40f},          {"type", "was an int"},    {"unicode", "Größe ✓"}};
  {
    auto store = Open(PrefsOpenStatus::Created);
    // The key starts as an integer and is overwritten by a string below, so the stored type must
    // follow the latest set.
    store->Set("type", 5);
    store->Set("gone", 1);
    for (auto& [key, value] : expected) store->Set(key, value);
    store->Delete("gone");
  }
  // The first store was closed at the end of its block, so these values come from the file and not
  // from memory.
  auto store = Open(PrefsOpenStatus::Opened);
  EXPECT_EQ(store->All(), expected);
  EXPECT_EQ(store->Get("sens"), PrefValue(0.3f));
  EXPECT_FALSE(store->Get("gone"));
}

TEST_F(SqlitePrefsTest, NotANumberAndDeleteAllSurviveAReopen) {
  {
    auto store = Open(PrefsOpenStatus::Created);
    store->Set("a", 1);
    store->DeleteAll();
    store->Set("nan", std::numeric_limits<float>::quiet_NaN());
  }
  auto store = Open(PrefsOpenStatus::Opened);
  // One entry shows that DeleteAll removed "a" and that the set after it was kept.
  ASSERT_EQ(store->All().size(), 1u);
  auto nan = store->Get("nan");
  // NaN isn't equal to itself, so it can't be checked through an expected list. SQLite also turns
  // a NaN bound as a double into NULL, hence the check that a float comes back at all.
  ASSERT_TRUE(nan && std::holds_alternative<float>(*nan));
  EXPECT_TRUE(std::isnan(std::get<float>(*nan)));
}

TEST_F(SqlitePrefsTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
  Entries expected = {
      {"\"", "\"\""},
      {"%", "_"},
      {"'", "''"},
      {"');DELETE FROM prefs;--", "x"},
      {"Robert'); DROP TABLE prefs;--", "'; DROP TABLE prefs; --"},
      {"_", "%"},
      {"a", "plain"},
      {"a\nb", "line\nbreak"},
      {"a; PRAGMA user_version=9", "?1"},
  };
  {
    auto store = Open(PrefsOpenStatus::Created);
    for (auto& [key, value] : expected) store->Set(key, value);
    // As LIKE patterns, "%" would match every key and "_" each key of one character. Deleting "%"
    // must take that one key, and the comparison below would miss any other that went with it.
    store->Delete("%");
    store->Set("%", "_");
  }
  auto store = Open(PrefsOpenStatus::Opened);
  EXPECT_EQ(store->All(), expected);
  for (auto& [key, value] : expected) EXPECT_EQ(store->Get(key), value) << key;
}

class KilledProcessTest : public SqlitePrefsTest, public ::testing::WithParamInterface<bool> {};

// The child sets a value and dies without closing the store, either at once or killed from outside
// while it waits.
TEST_P(KilledProcessTest, ASetThatReturnedIsThereOnReopen) {
  bool killFromOutside = GetParam();
  // Closed before the fork, so the child opens a connection of its own: an SQLite connection must
  // not be carried into a child. The 10 is what a lost write would show later.
  Open(PrefsOpenStatus::Created)->Set("coins", 10);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = OpenSqlitePrefs(path_).backend;
    store->Set("coins", 1234);
    // _exit runs no destructors, so the store isn't closed and its log stays behind.
    if (!killFromOutside) _exit(0);
    char done = 1;
    // The byte is sent after Set has returned, so the parent can't kill the child before the write
    // it wants to find.
    if (write(pipeFds[1], &done, 1) != 1) _exit(1);
    for (;;) pause();
  }
  if (killFromOutside) {
    char done = 0;
    ASSERT_EQ(read(pipeFds[0], &done, 1), 1);
    kill(child, SIGKILL);
  }
  int status = 0;
  // The child has to be gone before the file is opened again, since its locks last as long as it
  // does.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(pipeFds[0]);
  close(pipeFds[1]);
  // Makes sure the child ended in the way this case is about, and not by an early failure.
  EXPECT_EQ(killFromOutside ? WIFSIGNALED(status) : WIFEXITED(status), true);
  // The log was never folded into the file by a clean close: the value comes back from it.
  EXPECT_TRUE(fs::exists(path_.string() + "-wal"));
  EXPECT_EQ(Open(PrefsOpenStatus::Opened)->Get("coins"), PrefValue(1234));
}

INSTANTIATE_TEST_SUITE_P(ExitOrKill, KilledProcessTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "KilledFromOutside" : "Exits"); });

// A purchase: the weapon's key and the new balance. The child dies without closing the store, between
// the two sets or once the commit returned.
struct KillPoint {
  const char* name;
  bool afterCommit;
};

class KilledTransactionTest : public SqlitePrefsTest, public ::testing::WithParamInterface<KillPoint> {};

TEST_P(KilledTransactionTest, LeavesBothSetsOrNeither) {
  Open(PrefsOpenStatus::Created)->Set("totalCoins", 6000);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Puts the child's store behind the static Prefs calls. This comes before the transaction,
    // which together with the SetInt calls works on that store.
    Prefs::Use(OpenSqlitePrefs(path_).backend);
    PrefsTransaction purchase;
    Prefs::SetInt("Sniper1", 1);
    // In the other case the child stops with the weapon set but the transaction still open, and
    // that set must be gone afterwards.
    if (GetParam().afterCommit) {
      Prefs::SetInt("totalCoins", 0);
      if (!purchase.Commit()) _exit(1);
    }
    char reached = 1;
    if (write(pipeFds[1], &reached, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(pipeFds[1]);  // a child that exits early ends the read
  char reached = 0;
  bool arrived = read(pipeFds[0], &reached, 1) == 1;
  close(pipeFds[0]);
  // If the child has already exited, it still waits to be collected, so its id can't belong to
  // another process yet.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Judged after the child has been killed and collected, so a failure here leaves no process
  // behind.
  ASSERT_TRUE(arrived) << "the child stopped before the kill point";
  EXPECT_TRUE(WIFSIGNALED(status));
  auto store = Open(PrefsOpenStatus::Opened);
  // A commit that returned leaves the weapon and a balance of 0. Without one the old 6000 stands
  // alone, never a weapon without its price.
  Entries expected = GetParam().afterCommit ? Entries{{"Sniper1", 1}, {"totalCoins", 0}}
                                            : Entries{{"totalCoins", 6000}};
  EXPECT_EQ(store->All(), expected);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, KilledTransactionTest,
                         ::testing::Values(KillPoint{"BetweenTheSets", false}, KillPoint{"AfterCommit", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another process holds the write lock while the first set is tried: that set fails, so the commit
// keeps nothing, not even the second set that went through once the lock was free.
TEST_F(SqlitePrefsTest, ATransactionWithAFailedSetKeepsNothing) {
  auto store = Open(PrefsOpenStatus::Created);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without having to write anything.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  store->Begin();
  store->Set("Sniper1", 1);
  // The lock is freed between the two sets, so the first meets it and the second doesn't.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->Set("totalCoins", 0);
  EXPECT_FALSE(store->Commit());
  // Unlike a failed set outside a transaction, the refused one isn't held back for a later try.
  EXPECT_TRUE(store->All().empty());
  EXPECT_FALSE(log.Lines().empty());
  // The failed commit must not leave a transaction open: this set has to reach the file by itself.
  store->Set("totalCoins", 7);
  store.reset();
  EXPECT_EQ(Open(PrefsOpenStatus::Opened)->Get("totalCoins"), PrefValue(7));
}

// A store of ours, holding a few hundred keys, folded into the file by a clean close.
std::string StoreBytes(const fs::path& path) {
  {
    auto store = OpenSqlitePrefs(path.string()).backend;
    // Enough entries to spread over several pages, so that there is something behind the first
    // page to damage.
    for (int i = 0; i < 300; ++i) store->Set("key" + std::to_string(i), "value" + std::to_string(i));
  }
  // Read after the block has closed the store, when the log has been folded in and the main file
  // alone holds everything.
  std::string bytes = ReadBytes(path);
  fs::remove(path);
  return bytes;
}

std::string WithDamagedPages(const fs::path& path) {
  std::string bytes = StoreBytes(path);
  // Starts at 4096, SQLite's usual page size, to leave the first page with its header intact, so
  // the damage isn't visible from the header. From there every seventh byte changes: offset 4103,
  // for example, gets 0xD9.
  for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
  return bytes;
}

std::string MadeBy(const fs::path& path, const std::string& sql) {
  RawExec(path, sql);
  std::string bytes = ReadBytes(path);
  fs::remove(path);
  return bytes;
}

struct DamagedCase {
  const char* name;
  // Makes the file's content, using the given path as scratch space. The cases that write there
  // remove the file again.
  std::string (*bytes)(const fs::path& path);
};

class DamagedFileTest : public SqlitePrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsMovedAsideWithItsLogAndAFreshStoreTakesItsPlace) {
  std::string original = GetParam().bytes(dir_ / "fixture.db");
  WriteBytes(path_, original);
  // A log left in place would lie beside the fresh store under the name SQLite looks for, so it
  // has to move with its database.
  WriteBytes(path_.string() + "-wal", "not a log either");
  std::string aside = path_.string() + ".corrupt";
  {
    LogCapture log;
    auto result = OpenSqlitePrefs(path_);
    EXPECT_EQ(result.status, PrefsOpenStatus::MovedAside);
    EXPECT_EQ(result.movedTo, aside);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("moved it to " + aside), std::string::npos) << log.Lines()[0].text;
    // The report must stay on one line, whatever text it includes about the damage.
    EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
    EXPECT_TRUE(result.backend->All().empty());
    result.backend->Set("coins", 7);
  }
  // Moved, not repaired: the kept copy is byte for byte what was found.
  EXPECT_TRUE(ReadBytes(aside) == original);
  EXPECT_EQ(ReadBytes(aside + "-wal"), "not a log either");
  EXPECT_EQ(Open(PrefsOpenStatus::Opened)->Get("coins"), PrefValue(7));
}

// The cases fail at different depths: no SQLite header, fewer bytes than the 100-byte header,
// sound header with broken pages, a valid database with another table, and the right table name
// and version with other columns. The last shows that the version number alone isn't enough.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"NotADatabase", [](const fs::path&) { return std::string(5000, 'x'); }},
        DamagedCase{"TruncatedHeader", [](const fs::path& p) { return StoreBytes(p).substr(0, 60); }},
        DamagedCase{"DamagedPages", WithDamagedPages},
        DamagedCase{"TablesOfAnotherProgram",
                    [](const fs::path& p) { return MadeBy(p, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
        DamagedCase{"OurVersionButAnotherLayout",
                    [](const fs::path& p) {
                      return MadeBy(p, "CREATE TABLE prefs(name INTEGER, other BLOB); PRAGMA user_version=1;");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, ASecondDamagedFileDoesNotReplaceTheFirstOneKept) {
  WriteBytes(path_, "first");
  // The fresh store is a temporary and is closed at the end of the statement, which frees the path
  // for the next damaged file.
  EXPECT_EQ(OpenSqlitePrefs(path_).movedTo, path_.string() + ".corrupt");
  WriteBytes(path_, "second");
  EXPECT_EQ(OpenSqlitePrefs(path_).movedTo, path_.string() + ".corrupt-1");
  EXPECT_EQ(ReadBytes(path_.string() + ".corrupt"), "first");
  EXPECT_EQ(ReadBytes(path_.string() + ".corrupt-1"), "second");
}

TEST_F(SqlitePrefsTest, AStoreOfANewerVersionIsRefusedAndLeftUntouched) {
  // Here user_version is 2, while a store of version 1 is the known layout. The extra column
  // stands for a change this code doesn't know.
  RawExec(path_, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value, extra); INSERT INTO prefs VALUES('coins', 900, 1);"
                 "PRAGMA user_version=2;");
  std::string original = ReadBytes(path_);
  // The second round shows that the first refusal changed nothing: same status, same single line,
  // and again no "coins".
  for (int run = 0; run < 2; ++run) {
    LogCapture log;
    auto store = Open(PrefsOpenStatus::RefusedNewer);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("newer version"), std::string::npos) << log.Lines()[0].text;
    // The 900 in the file isn't shown, as its layout isn't understood. Sets work for the run, in
    // memory.
    EXPECT_FALSE(store->Get("coins"));
    store->Set("coins", 5);
    EXPECT_EQ(store->Get("coins"), PrefValue(5));
  }
  EXPECT_TRUE(ReadBytes(path_) == original);
  // Just prefs.db is in the folder: no log, no moved copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SqlitePrefsTest, AMissingFolderIsMadeForANewStore) {
  // Two folder levels are missing, so making the last one wouldn't be enough.
  path_ = dir_ / "first" / "run" / "prefs.db";
  Open(PrefsOpenStatus::Created)->Set("coins", 1);
  EXPECT_EQ(Open(PrefsOpenStatus::Opened)->Get("coins"), PrefValue(1));
}

TEST_F(SqlitePrefsTest, APlaceWhereNoStoreCanBeMadeRunsInMemoryAndMovesNothing) {
  struct Case {
    fs::path path;
    const char* said;
  };
  fs::create_directories(dir_ / "a-directory" / "inside");
  WriteBytes(dir_ / "a-file", "x");
  // The first path has a plain file where its folder should be. The second is itself a folder,
  // with content whose presence later shows that it wasn't moved or replaced.
  for (const auto& c : {Case{dir_ / "a-file" / "prefs.db", "could not be created"},
                        Case{dir_ / "a-directory", "could not be opened"}}) {
    LogCapture log;
    auto result = OpenSqlitePrefs(c.path);
    EXPECT_EQ(result.status, PrefsOpenStatus::Unavailable);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(c.said), std::string::npos) << log.Lines()[0].text;
    result.backend->Set("coins", 3);
    EXPECT_EQ(result.backend->Get("coins"), PrefValue(3));
  }
  EXPECT_TRUE(fs::exists(dir_ / "a-directory" / "inside"));
  EXPECT_EQ(ReadBytes(dir_ / "a-file"), "x");
}

std::string JournalMode(const fs::path& path) {
  sqlite3* db = nullptr;
  // Opened read-only, so that looking at the mode can't change it. WAL mode is recorded in the
  // file, so a second connection sees it.
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
  // The text belongs to the statement and is gone once that is finalized, so it is copied into a
  // string first.
  std::string mode = sqlite3_step(statement) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return mode;
}

// Sets only append to the log; the file itself grows only when the worker folds the log into it.
bool FileGrowsWithin(const fs::path& path, uintmax_t size, std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  // The folding happens on another thread, so the size is polled every 5 ms until it grows or the
  // time runs out.
  while (fs::file_size(path) <= size) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(SqlitePrefsTest, SetsGoToTheLogAndMaintainFoldsItIntoTheFile) {
  auto store = Open(PrefsOpenStatus::Created);
  EXPECT_EQ(JournalMode(path_), "wal");
  uintmax_t empty = fs::file_size(path_);
  for (int i = 0; i < 50; ++i) store->Set("key" + std::to_string(i), i);
  // Fifty sets leave the main file's size alone, so growth seen later comes from Maintain.
  EXPECT_EQ(fs::file_size(path_), empty);
  store->Maintain();
  EXPECT_TRUE(FileGrowsWithin(path_, empty, std::chrono::seconds(10)));
}

TEST_F(SqlitePrefsTest, ALongLogIsFoldedIntoTheFileWithoutAskingForIt) {
  auto store = Open(PrefsOpenStatus::Created);
  uintmax_t empty = fs::file_size(path_);
  // A set on its own adds at least one page to the log, so 1200 of them pass the 1000 pages at
  // which SQLite by default folds its log.
  for (int i = 0; i < 1200; ++i) store->Set("key" + std::to_string(i), i);
  EXPECT_TRUE(FileGrowsWithin(path_, empty, std::chrono::seconds(10)));
}


// Runs `body` in a child process and hands back what it returned. As another user, when the tests run as
// root: then the child runs as nobody, so that file modes keep it out as they keep out a player's other accounts.
std::string InChild(const std::function<std::string()>& body, bool asOtherUser = false) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    // The child only writes, so it drops its reading end.
    close(fds[0]);
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (asOtherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
    std::string out = body();
    bool written = write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
    // _exit keeps the child from returning into the test, where it would run the remaining checks
    // and delete the folder the parent still needs.
    _exit(written ? 0 : 1);
  }
  // The read below ends when no writing end is left open, so the parent must close its own.
  close(fds[1]);
  std::string out;
  char buffer[512];
  // Reads to the end before waiting: a child with more to say than the pipe holds would otherwise
  // block on its write while the parent waits for it to exit.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // The prefix makes sure that a child that broke down can't match an expected report.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed: " + out;
}

// What a child saw on opening: status, its log lines, what it read, and whether a set is read back.
std::string OpenAndReport(const fs::path& path) {
  LogCapture log;
  auto result = OpenSqlitePrefs(path.string());
  // A missing key is reported as -1. For a readable store holding 1000 the text begins "status N;
  // coins 1000; set 99", with N the number of the status.
  std::string out = "status " + std::to_string(static_cast<int>(result.status)) + "; coins " +
                    std::to_string(std::get<int>(result.backend->Get("coins").value_or(-1)));
  result.backend->Set("coins", 99);
  out += "; set " + std::to_string(std::get<int>(result.backend->Get("coins").value_or(-1)));
  for (const auto& line : log.Lines()) out += "\n" + line.text;
  return out;
}

struct BlockedCase {
  const char* name;
  fs::perms mode;
  PrefsOpenStatus status;
  // -1 where the file can't be read, as OpenAndReport writes for a missing key.
  int coinsSeen;
  const char* said;
};

class BlockedFileTest : public SqlitePrefsTest, public ::testing::WithParamInterface<BlockedCase> {};

// A file this process may not read, or only read: nothing is moved or changed, the run goes on in
// memory, and one line says so; a file it can read shows the player's progress.
TEST_P(BlockedFileTest, IsLeftAsItIsAndTheRunGoesOnInMemory) {
  Open(PrefsOpenStatus::Created)->Set("coins", 1000);
  std::string original = ReadBytes(path_);
  fs::permissions(path_, GetParam().mode);
  // The superuser isn't held back by file modes, so a test run as root needs the child to be
  // someone else.
  std::string report = InChild([&] { return OpenAndReport(path_); }, true);
  // Gives the owner access again, so the parent can compare the bytes and reopen the store.
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  std::string expected = "status " + std::to_string(static_cast<int>(GetParam().status)) + "; coins " +
                         std::to_string(GetParam().coinsSeen) + "; set 99\n";
  EXPECT_EQ(report.substr(0, expected.size()), expected) << report;
  // The report's own text has no line break and each log line adds one, so a single break means a
  // single log line.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
  EXPECT_NE(report.find(GetParam().said), std::string::npos) << report;
  EXPECT_TRUE(ReadBytes(path_) == original);
  EXPECT_FALSE(fs::exists(path_.string() + ".corrupt"));
  EXPECT_EQ(Open(PrefsOpenStatus::Opened)->Get("coins"), PrefValue(1000));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlockedFileTest,
    ::testing::Values(BlockedCase{"Unreadable", fs::perms::none, PrefsOpenStatus::Unavailable, -1,
                                  "could not be opened (Permission denied); left it where it is"},
                      BlockedCase{"ReadOnly", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                                  PrefsOpenStatus::ReadOnly, 1000,
                                  "its progress is read, and this run's changes are kept in memory until it can be"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first copy holds the store; a second one says so, shows the player's real progress, and saves
// nothing of its own (it says that too), leaving the first one's sets, which are all there afterwards.
TEST_F(SqlitePrefsTest, ASecondCopyShowsTheProgressAndSavesNothingWhileTheFirstHoldsTheStore) {
  // "ready" tells the parent that the first copy holds the store with coins at 1. "done" tells the
  // first copy that the second has finished.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    auto store = OpenSqlitePrefs(path_).backend;
    store->Set("coins", 1);
    char go = 1;
    if (write(ready[1], &go, 1) != 1 || read(done[0], &go, 1) != 1) _exit(1);
    store->Set("coins", 2);
    // Ends without closing the store, so its last set has to be recovered from the log.
    _exit(0);
  }
  char go = 0;
  ASSERT_EQ(read(ready[0], &go, 1), 1);
  {
    LogCapture log;
    std::vector<SaveProblem> told;
    Prefs::OnSaveTrouble([&](SaveProblem problem) { told.push_back(problem); });
    auto second = OpenSqlitePrefs(path_);
    // The callback refers to the local list, so it is taken off before that list goes out of
    // scope.
    Prefs::OnSaveTrouble(nullptr);
    EXPECT_EQ(second.status, PrefsOpenStatus::InUse);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(
        log.Lines()[0].text.find("in use by another copy of the game; this copy shows the progress but saves nothing"),
        std::string::npos)
        << log.Lines()[0].text;
    EXPECT_EQ(told, std::vector{SaveProblem::InUse});
    EXPECT_EQ(second.backend->Get("coins"), PrefValue(1)) << "the player's progress, not an empty store";
    // Opening as the second copy isn't yet a loss. Trouble is reported, with a count, once there
    // is a change that won't be saved.
    EXPECT_EQ(second.backend->SaveTrouble(), "");
    second.backend->Set("coins", 500);
    EXPECT_EQ(second.backend->SaveTrouble(),
              "1 changes of this run are not saved (another copy of the game holds the store)");
  }
  // Sent after the second store is closed, so the first copy held the file for the whole of the
  // second one's life.
  ASSERT_EQ(write(done[1], &go, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The first copy's 2 and not the second one's 500.
  EXPECT_EQ(Open(PrefsOpenStatus::Opened)->Get("coins"), PrefValue(2));
}

// A full disk (a file-size limit in a child) when the game starts: the intact store is read and shown,
// and nothing is changed in it.
TEST_F(SqlitePrefsTest, AStoreThatCannotBeWrittenAtStartIsReadAndShown) {
  Open(PrefsOpenStatus::Created)->Set("coins", 1000);
  std::string original = ReadBytes(path_);
  std::string report = InChild([&] {
    // A write past the file-size limit raises this signal, which kills the process by default.
    // Ignored, the write fails with an error instead, much as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // The limit applies to files, so the report still gets through the pipe.
    rlimit full{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    return OpenAndReport(path_);
  });
  // rfind with position 0 can match only at the start, so this asks whether the report begins with
  // the text.
  EXPECT_EQ(report.rfind(
                "status " + std::to_string(static_cast<int>(PrefsOpenStatus::ReadOnly)) + "; coins 1000; set 99\n", 0),
            0u)
      << report;
  EXPECT_NE(report.find("its progress is read, and this run's changes are kept in memory until it can be"),
            std::string::npos)
      << report;
  EXPECT_TRUE(ReadBytes(path_) == original);
  EXPECT_EQ(Open(PrefsOpenStatus::Opened)->Get("coins"), PrefValue(1000));
}

// A full disk for this process: no file may grow, and a write past the limit fails instead of killing it.
void FillTheDisk(const fs::path&) {
  signal(SIGXFSZ, SIG_IGN);
  // The soft limit is 0 but the hard one stays unlimited, which lets MakeRoom raise it again
  // without special rights.
  rlimit full{0, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &full);
}
void MakeRoom(const fs::path&) {
  rlimit room{RLIM_INFINITY, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &room);
}

struct BlockedAtStart {
  const char* name;
  bool firstRun;  // no store yet
  // Both run inside the child: block before the store is opened, unblock while it is still open.
  std::function<void(const fs::path&store)> block, unblock;
};

class BlockedAtStartTest : public SqlitePrefsTest, public ::testing::WithParamInterface<BlockedAtStart> {};

// A store that cannot be written when the game starts is shown, held, and written once it can be: what the
// run changed meanwhile (a purchase's two sets together, a delete) reaches the file, and later sets go straight
// to it.
TEST_P(BlockedAtStartTest, IsWrittenWithTheRunsChangesOnceItCanBe) {
  if (!GetParam().firstRun) {
    auto first = Open(PrefsOpenStatus::Created);
    first->Set("coins", 1000);
    first->Set("gone", 1);
  }
  // The child may run as another account: then the store and its folder are that account's.
  if (geteuid() == 0) {
    // A new store also needs files created in the folder, so owning the store file alone wouldn't
    // do.
    ASSERT_EQ(chown(dir_.c_str(), 65534, 65534), 0);
    if (!GetParam().firstRun) {
      ASSERT_EQ(chown(path_.c_str(), 65534, 65534), 0);
    }
  }
  std::string report = InChild(
      [&] {
        LogCapture log;
        GetParam().block(path_);
        auto opened = OpenSqlitePrefs(path_.string());
        std::string out = "status " + std::to_string(static_cast<int>(opened.status));
        PrefsBackend& store = *opened.backend;
        // The first store is still open here. That the second opening finds it in use shows that a
        // store which can't be written is held all the same.
        out += "; second copy " + std::to_string(static_cast<int>(OpenSqlitePrefs(path_.string()).status));
        store.Begin();
        store.Set("coins", 400);
        store.Set("Sniper1", 1);
        store.Commit();
        store.Delete("gone");
        // A try while still blocked must fail without losing or doubling the waiting changes.
        store.Maintain();
        out += "; blocked: " + store.SaveTrouble();
        GetParam().unblock(path_);
        // Same call, now with the obstacle gone: it writes the waiting changes, after which
        // SaveTrouble has nothing to say.
        store.Maintain();
        out += "; unblocked: " + store.SaveTrouble();
        store.Set("level", 3);
        out += log.Contains("can be written again") ? "; said" : "; not said";
        return out;
      },
      true);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  // Three changes are two sets and one delete. The delete counts on a first run too, where "gone"
  // was never there.
  EXPECT_EQ(report, "status " + std::to_string(static_cast<int>(PrefsOpenStatus::ReadOnly)) + "; second copy " +
                        std::to_string(static_cast<int>(PrefsOpenStatus::InUse)) +
                        "; blocked: 3 changes of this run are not saved (the store cannot be written: " +
                        (std::string(GetParam().name) == "ReadOnlyFile" ? "the file is read-only" : "disk I/O error") +
                        "); unblocked: ; said");
  // The balance is 400 and not the old 1000, "gone" is missing, and "level" was written after the
  // recovery. Capital letters sort before small ones, so "Sniper1" comes first.
  EXPECT_EQ(Open(PrefsOpenStatus::Opened)->All(), (Entries{{"Sniper1", 1}, {"coins", 400}, {"level", 3}}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BlockedAtStartTest,
    ::testing::Values(BlockedAtStart{"ReadOnlyFile", false,
                                     [](const fs::path& store) { fs::permissions(store, fs::perms::owner_read); },
                                     [](const fs::path& store) {
                                       fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
                                     }},
                      BlockedAtStart{"FullDisk", false, FillTheDisk, MakeRoom},
                      BlockedAtStart{"FullDiskOnAFirstRun", true, FillTheDisk, MakeRoom}),
    [](const auto& info) { return std::string(info.param.name); });

// What the closing line says when the disk is still full: SQLite's reason, never a stale "not an error".
TEST_F(SqlitePrefsTest, ChangesThatCannotBeSavedAtCloseAreNamedWithTheReason) {
  Open(PrefsOpenStatus::Created)->Set("coins", 1);
  std::string report = InChild([&] {
    auto store = OpenSqlitePrefs(path_).backend;
    signal(SIGXFSZ, SIG_IGN);
    // Reads once while files may still grow, as the store's first access may need to create its
    // log files.
    store->Get("coins");
    rlimit full{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    LogCapture log;
    store->Set("coins", 2);
    std::string out = store->SaveTrouble();
    // Closed while the capture is still alive, so that the line written at closing is caught too.
    store.reset();
    for (const auto& line : log.Lines()) out += "\n" + line.text;
    return out;
  });
  EXPECT_EQ(report.rfind("1 changes are kept in memory only (", 0), 0u) << report;
  EXPECT_NE(report.find("1 changes kept in memory could not be saved at close ("), std::string::npos) << report;
  EXPECT_EQ(report.find("not an error"), std::string::npos) << report;
}

// Another program holds the write lock: the sets wait in memory (read back as set, said once) and go
// to the file at the next chance, in order, a delete included.
TEST_F(SqlitePrefsTest, SetsThatFailAreKeptAndWrittenAtTheNextChance) {
  auto store = Open(PrefsOpenStatus::Created);
  // In the file before the lock is taken, so the later delete has something to remove there.
  store->Set("gone", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  store->Set("coins", 5);
  store->Delete("gone");
  store->Set("coins", 6);
  // Reads put the waiting changes over what the file holds: the newer 6 is seen, and "gone" is
  // hidden although its row is still there.
  EXPECT_EQ(store->Get("coins"), PrefValue(6));
  EXPECT_FALSE(store->Get("gone"));
  EXPECT_EQ(store->All(), (Entries{{"coins", 6}}));
  // Three changes failed but one line was written: the trouble is announced when it begins, not
  // per change.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("kept in memory"), std::string::npos) << log.Lines()[0].text;
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->Maintain();
  EXPECT_TRUE(log.Contains("changes kept in memory are saved"));
  store.reset();
  // 6 and not 5: had the waiting sets been written out of order, the older value could have won.
  EXPECT_EQ(Open(PrefsOpenStatus::Opened)->All(), (Entries{{"coins", 6}}));
}

// A full disk, made by a limit on file size in a child: the value is kept and saved once there is room.
TEST_F(SqlitePrefsTest, ASetOnAFullDiskIsKeptAndSavedWhenThereIsRoom) {
  Open(PrefsOpenStatus::Created)->Set("coins", 1);
  std::string report = InChild([&] {
    auto store = OpenSqlitePrefs(path_).backend;
    signal(SIGXFSZ, SIG_IGN);
    store->Get("coins");  // the log files are there before the disk fills
    rlimit limit{}, full{0, RLIM_INFINITY};
    // Remembers the limit the process started with, so that it can be put back below.
    getrlimit(RLIMIT_FSIZE, &limit);
    setrlimit(RLIMIT_FSIZE, &full);
    LogCapture log;
    int told = 0;
    Prefs::OnSaveTrouble([&](SaveProblem problem) { told += problem == SaveProblem::WriteFailed; });
    store->Set("coins", 2);
    // A second failure in the same spell of trouble must not call the callback again, hence "told
    // 1".
    store->Set("coins", 2);
    std::string out = "read " + std::to_string(std::get<int>(store->Get("coins").value_or(-1)));
    out += " told " + std::to_string(told);
    full.rlim_cur = limit.rlim_cur;
    setrlimit(RLIMIT_FSIZE, &full);
    // This set finds room and is the next chance: the waiting "coins" is written along with it.
    store->Set("level", 3);
    for (const auto& line : log.Lines()) out += "\n" + line.text;
    return out;
  });
  EXPECT_EQ(report.rfind("read 2 told 1\nPreference store ", 0), 0u) << report;
  EXPECT_NE(report.find("kept in memory, to be saved at the next chance"), std::string::npos) << report;
  EXPECT_EQ(Open(PrefsOpenStatus::Opened)->All(), (Entries{{"coins", 2}, {"level", 3}}));
}

}  // namespace
}  // namespace mm
