#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>

#include "tests/testing/engine_fixture.h"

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
