/*
 * Checks the static Prefs calls and the transactions on top of them, through whichever store is in
 * use. Plain reads, writes and deletes run on the store the fixture provides. The transaction
 * tests run twice, once in memory and once on an SQLite file, and expect the same results. The
 * last tests swap the store itself and look for keys that should have gone with the old one.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/prefs/sqlite_prefs.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/scratch_dir.h"

namespace mm {
namespace {

using PrefsTest = testing::EngineTest;

TEST_F(PrefsTest, AbsentKeysReadAsZeroOrEmptyOrTheFallback) {
  EXPECT_FALSE(Prefs::HasKey("coins"));
  EXPECT_EQ(Prefs::GetInt("coins"), 0);
  EXPECT_EQ(Prefs::GetFloat("sens"), 0.0f);
  EXPECT_EQ(Prefs::GetString("name"), "");
  EXPECT_EQ(Prefs::GetInt("coins", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("sens", 0.5f), 0.5f);
  EXPECT_EQ(Prefs::GetString("name", "x"), "x");
}

TEST_F(PrefsTest, SetOverwritesAcrossTypesAndAnotherTypeReadsAsTheFallback) {
  Prefs::SetInt("k", 3);
  EXPECT_EQ(Prefs::GetInt("k"), 3);
  // A key holds one value of one type. Reading it as another type neither converts nor fails: it
  // gives the fallback, or zero when none is passed, as with GetInt further down.
  EXPECT_EQ(Prefs::GetFloat("k", -1.0f), -1.0f);
  Prefs::SetFloat("k", 2.5f);
  EXPECT_EQ(Prefs::GetFloat("k"), 2.5f);
  EXPECT_EQ(Prefs::GetInt("k", -1), -1);
  Prefs::SetString("k", "hi");
  EXPECT_EQ(Prefs::GetString("k"), "hi");
  EXPECT_EQ(Prefs::GetInt("k"), 0);
  EXPECT_TRUE(Prefs::HasKey("k"));
}

TEST_F(PrefsTest, DeleteRemovesOneKeyAndDeleteAllEverything) {
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::DeleteKey("a");
  // Deleting a key that does not exist is allowed and leaves the others alone.
  Prefs::DeleteKey("never-set");
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("b"), 2);
  Prefs::DeleteAll();
  EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(PrefsTest, AllIsSortedByKey) {
  Prefs::SetInt("b", 2);
  Prefs::SetString("a", "x");
  Prefs::SetFloat("c", 1.5f);
  std::vector<std::pair<std::string, PrefValue>> expected = {{"a", "x"}, {"b", 2}, {"c", 1.5f}};
  EXPECT_EQ(Prefs::All(), expected);
}

// Both stores behave alike.
class TransactionTest : public testing::EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The "Memory" run keeps the store that the fixture set up.
    if (std::string(GetParam()) != "Sqlite") return;
    auto path = testing::ScratchDir() / "transactions.db";
    // The path is the same for each test here, so a file left by an earlier one would bring its
    // keys along.
    std::filesystem::remove(path);
    Prefs::Use(OpenSqlitePrefs(path.string()).backend);
  }
};

TEST_P(TransactionTest, KeepsAllItsSetsOnCommitAndNoneWithout) {
  Prefs::SetInt("totalCoins", 6000);
  Prefs::SetInt("kept", 1);
  {
    // Goes out of scope without a commit, which undoes both sets and the delete.
    PrefsTransaction dropped;
    Prefs::SetInt("Sniper1", 1);
    Prefs::SetInt("totalCoins", 0);
    Prefs::DeleteKey("kept");
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 0);  // seen inside before the commit
  }
  std::vector<std::pair<std::string, PrefValue>> before = {{"kept", 1}, {"totalCoins", 6000}};
  EXPECT_EQ(Prefs::All(), before);
  {
    PrefsTransaction kept;
    Prefs::SetInt("Sniper1", 1);
    Prefs::SetInt("totalCoins", 0);
    EXPECT_TRUE(kept.Commit());
  }
  // Keys sort by byte value, so the capital S comes before the lower-case names.
  std::vector<std::pair<std::string, PrefValue>> after = {{"Sniper1", 1}, {"kept", 1}, {"totalCoins", 0}};
  EXPECT_EQ(Prefs::All(), after);
}

TEST_P(TransactionTest, AnInnerOneIsKeptOnlyWithTheOuterOne) {
  {
    PrefsTransaction outer;
    Prefs::SetInt("a", 1);
    {
      PrefsTransaction inner;
      Prefs::SetInt("b", 2);
      // True here means only that the outer transaction has taken the set over. It can still be
      // dropped with the outer one.
      EXPECT_TRUE(inner.Commit());
    }
    {
      // Undoes its own set and nothing else: "b", set earlier in the same outer transaction,
      // stays.
      PrefsTransaction innerDropped;
      Prefs::SetInt("c", 3);
    }
    EXPECT_TRUE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
  }
  // The outer transaction was never committed, so the inner commit is lost too.
  EXPECT_TRUE(Prefs::All().empty());
}

// The parameter both selects the store in SetUp and names the test.
INSTANTIATE_TEST_SUITE_P(Stores, TransactionTest, ::testing::Values("Memory", "Sqlite"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(PrefsTest, NoStoreGivenMeansAFreshInMemoryOne) {
  Prefs::SetInt("coins", 5);
  Prefs::Use(nullptr);
  EXPECT_FALSE(Prefs::HasKey("coins"));
  Prefs::SetInt("coins", 6);
  EXPECT_EQ(Prefs::GetInt("coins"), 6);
}

TEST_F(PrefsTest, ResetPutsAFreshInMemoryStoreBack) {
  auto replaced = MakeMemoryPrefs();
  PrefsBackend* raw = replaced.get();
  Prefs::Use(std::move(replaced));
  Prefs::SetInt("coins", 50);
  ResetProcessState();
  EXPECT_NE(&Prefs::Backend(), raw);
  EXPECT_FALSE(Prefs::HasKey("coins"));
}

}  // namespace
}  // namespace mm
