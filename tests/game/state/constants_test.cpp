/*
 * Exercises the process-wide game state kept in static fields, the names under which progress is
 * stored, and the component that sets the level. The reset test runs one shared helper before and
 * after overwriting the fields, so a value that survives a reset is caught. Tests write the static
 * fields and the preference store directly, with ResetProcessState taking both back to their
 * starting state. The component test goes through a loaded scene and a frame instead, because the
 * level changes only when the component starts.
 */
#include "game/state/constants.h"

#include <gtest/gtest.h>

#include "platform/prefs/prefs.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class ConstantsTest : public testing::EngineTest {};

// The reset test calls this twice. The checks are EXPECT and not ASSERT, so one run reports each
// field that differs. A field added here also needs a differing value in the test below, or its
// reset goes unproved.
void ExpectFirstRunValues() {
  EXPECT_FALSE(Constants::timeUp);
  EXPECT_FALSE(Constants::GameCompleted);
  EXPECT_FALSE(Constants::GameFailed);
  EXPECT_EQ(Constants::level, 5);
  EXPECT_EQ(Constants::numberofBullets, 4);
  EXPECT_EQ(Constants::killCounter, 0);
  EXPECT_EQ(Constants::totalEnemies, 5);
  EXPECT_EQ(Constants::ModeSelected, "timemode");
  EXPECT_EQ(Constants::time, 60.0f);
  EXPECT_EQ(Constants::failureMessage, "");
  EXPECT_EQ(Constants::constSelectedGunType, GunType::Pistol);
  EXPECT_FALSE(Constants::regenerateEnemy);
  EXPECT_EQ(Constants::constSelectedGunNumber, 0);
}

TEST_F(ConstantsTest, AResetBringsBackTheFirstRunValues) {
  ExpectFirstRunValues();
  // Each value written from here on differs from its first-run one, such as level 12 against 5 and
  // time 27 against 60. A field the reset skipped would therefore fail the second check.
  Constants::timeUp = Constants::GameCompleted = Constants::GameFailed = Constants::regenerateEnemy = true;
  Constants::level = 12;
  Constants::numberofBullets = 150;
  Constants::killCounter = 3;
  Constants::totalEnemies = 9;
  Constants::ModeSelected = "easymode";
  Constants::time = 27;
  Constants::failureMessage = "lost";
  Constants::constSelectedGunType = GunType::Rifle;
  Constants::constSelectedGunNumber = 3;
  ResetProcessState();
  ExpectFirstRunValues();
}

TEST_F(ConstantsTest, KeyNameFieldsHoldTheirOwnNames) {
  // The string on the right is what the store is keyed by, so Sensitivity is kept under
  // "Senstivity". Changing a string would leave values saved under the old one unread.
  const std::vector<std::pair<std::string_view, std::string_view>> keys = {
      {Constants::LastLevelUnLockEasyMode, "LastLevelUnLockEasyMode"},
      {Constants::LastLevelUnLockBulletChallengeMode, "LastLevelUnLockBulletChallengeMode"},
      {Constants::LastLevelUnLockTimeMode, "LastLevelUnLockTimeMode"},
      {Constants::Sensitivity, "Senstivity"},
      {Constants::RateUs, "RateUs"},
      {Constants::playTime, "playTime"},
      {Constants::totalCoins, "totalCoins"},
  };
  for (const auto& [field, name] : keys) EXPECT_EQ(field, name);
}

// Nothing is stored before a screen writes it, and an absent key reads 0, through the key-name fields.
TEST_F(ConstantsTest, AFreshStoreReadsZeroForEveryKey) {
  // One int and one float are stored first, so the reset has something to remove and the zeros
  // below are not true merely because nothing was written.
  Prefs::SetInt(Constants::totalCoins, 250);
  Prefs::SetFloat(Constants::Sensitivity, 0.5f);
  ResetProcessState();
  const std::vector<std::string> intKeys = {std::string(Constants::totalCoins),
                                            std::string(Constants::LastLevelUnLockEasyMode),
                                            std::string(Constants::LastLevelUnLockBulletChallengeMode),
                                            std::string(Constants::LastLevelUnLockTimeMode),
                                            std::string(Constants::RateUs),
                                            std::string(Constants::playTime),
                                            "Level0",
                                            WeaponOwnershipKey(GunType::Sniper, 0),
                                            "GDPRPolicy"};
  for (const auto& key : intKeys) {
    // HasKey is checked apart from the value, since a stored 0 would read the same as an absent
    // key.
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(Prefs::GetInt(key), 0) << key;
  }
  EXPECT_FALSE(Prefs::HasKey(Constants::Sensitivity));
  EXPECT_EQ(Prefs::GetFloat(Constants::Sensitivity), 0.0f);
}

TEST_F(ConstantsTest, OwnershipKeyIsTheCategoryNameAndTheNumber) {
  // The number follows the category name with no separator or padding, so Sniper with 10 gives
  // "Sniper10".
  const std::vector<std::tuple<GunType, int, std::string>> cases = {{GunType::Sniper, 0, "Sniper0"},
                                                                    {GunType::Rifle, 2, "Rifle2"},
                                                                    {GunType::Pistol, 0, "Pistol0"},
                                                                    {GunType::Sniper, 10, "Sniper10"}};
  for (const auto& [type, number, key] : cases) EXPECT_EQ(WeaponOwnershipKey(type, number), key);
}

TEST_F(ConstantsTest, AConstantsComponentSetsTheLevelOnStart) {
  LoadScene({{"objects", {{{"name", "Given"}, {"components", {{{"type", "_Constants"}, {"levelnumber", 7}}}}}}}});
  EXPECT_EQ(Constants::level, 5) << "not before its start";
  Frames(1);
  EXPECT_EQ(Constants::level, 7);

  // The level is still 7 from the first scene, so reading 1 shows that a component given no
  // levelnumber writes a default of its own and does not leave the level alone.
  LoadScene({{"objects", {{{"name", "Default"}, {"components", {{{"type", "_Constants"}}}}}}}}, "Other");
  Frames(1);
  EXPECT_EQ(Constants::level, 1);
}

}  // namespace
}  // namespace mm
