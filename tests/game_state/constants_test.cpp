/*
 * Checks the static values and preference keys that the game's screens share. Static values are
 * overwritten and must return to their starting state after a process reset, and stored
 * preferences must be gone after one. The remaining tests fix the text of the keys, the way a
 * weapon's ownership key is built, and the moment at which a component placed in a scene changes
 * the current level.
 */
#include "game/state/constants.h"

#include <gtest/gtest.h>

#include "platform/prefs/prefs.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class ConstantsTest : public testing::EngineTest {};

// Used before and after the reset, so both states are held to the same list. The checks do not
// stop at the first mismatch, so one run shows each field that differs.
void ExpectFirstRunValues() {
  EXPECT_FALSE(_Constants::timeUp);
  EXPECT_FALSE(_Constants::GameCompleted);
  EXPECT_FALSE(_Constants::GameFailed);
  EXPECT_EQ(_Constants::level, 5);
  EXPECT_EQ(_Constants::numberofBullets, 4);
  EXPECT_EQ(_Constants::killCounter, 0);
  EXPECT_EQ(_Constants::totalEnemies, 5);
  EXPECT_EQ(_Constants::ModeSelected, "timemode");
  EXPECT_EQ(_Constants::time, 60.0f);
  EXPECT_EQ(_Constants::gameOverMessgae, "");
  EXPECT_EQ(_Constants::constSelectedGunType, GunType::Pistol);
  EXPECT_FALSE(_Constants::regenerateEnemy);
  EXPECT_EQ(_Constants::constSelectedGunNumber, 0);
}

TEST_F(ConstantsTest, AResetBringsBackTheFirstRunValues) {
  ExpectFirstRunValues();
  // This and the lines below give each field a value other than its starting one, such as level 12
  // against 5, so a field the reset forgets is noticed.
  _Constants::timeUp = _Constants::GameCompleted = _Constants::GameFailed = _Constants::regenerateEnemy = true;
  _Constants::level = 12;
  _Constants::numberofBullets = 150;
  _Constants::killCounter = 3;
  _Constants::totalEnemies = 9;
  _Constants::ModeSelected = "easymode";
  _Constants::time = 27;
  _Constants::gameOverMessgae = "lost";
  _Constants::constSelectedGunType = GunType::Rifle;
  _Constants::constSelectedGunNumber = 3;
  ResetProcessState();
  ExpectFirstRunValues();
}

TEST_F(ConstantsTest, KeyNameFieldsHoldTheirOwnNames) {
  const std::vector<std::pair<std::string_view, std::string_view>> keys = {
      {_Constants::LastLevelUnLockEasyMode, "LastLevelUnLockEasyMode"},
      {_Constants::LastLevelUnLockBulletChallengeMode, "LastLevelUnLockBulletChallengeMode"},
      {_Constants::LastLevelUnLockTimeMode, "LastLevelUnLockTimeMode"},
      {_Constants::Senstivity, "Senstivity"},
      {_Constants::RateUs, "RateUs"},
      {_Constants::playTime, "playTime"},
      {_Constants::totalCoins, "totalCoins"},
  };
  // Preferences are looked up by this text, odd spellings included. Changing one would make values
  // already stored under the old key read as absent.
  for (const auto& [field, name] : keys) EXPECT_EQ(field, name);
}

// Nothing is stored before a screen writes it, and an absent key reads 0, through the key-name fields.
TEST_F(ConstantsTest, AFreshStoreReadsZeroForEveryKey) {
  // Two values are written first so the reset has something to erase: the 250 must read as 0
  // afterwards.
  Prefs::SetInt(_Constants::totalCoins, 250);
  Prefs::SetFloat(_Constants::Senstivity, 0.5f);
  ResetProcessState();
  const std::vector<std::string> intKeys = {std::string(_Constants::totalCoins),
                                            std::string(_Constants::LastLevelUnLockEasyMode),
                                            std::string(_Constants::LastLevelUnLockBulletChallengeMode),
                                            std::string(_Constants::LastLevelUnLockTimeMode),
                                            std::string(_Constants::RateUs),
                                            std::string(_Constants::playTime),
                                            "Level0",
                                            WeaponOwnershipKey(GunType::Sniper, 0),
                                            "GDPRPolicy"};
  for (const auto& key : intKeys) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(Prefs::GetInt(key), 0) << key;
  }
  // Checked apart from the list because this key is read as a float.
  EXPECT_FALSE(Prefs::HasKey(_Constants::Senstivity));
  EXPECT_EQ(Prefs::GetFloat(_Constants::Senstivity), 0.0f);
}

// The number follows the name with no separator or padding, and counting starts at 0: Sniper with
// 10 gives "Sniper10".
TEST_F(ConstantsTest, OwnershipKeyIsTheCategoryNameAndTheNumber) {
  const std::vector<std::tuple<GunType, int, std::string>> cases = {{GunType::Sniper, 0, "Sniper0"},
                                                                    {GunType::Rifle, 2, "Rifle2"},
                                                                    {GunType::Pistol, 0, "Pistol0"},
                                                                    {GunType::Sniper, 10, "Sniper10"}};
  for (const auto& [type, number, key] : cases) EXPECT_EQ(WeaponOwnershipKey(type, number), key);
}

TEST_F(ConstantsTest, AConstantsComponentSetsTheLevelOnStart) {
  LoadScene({{"objects", {{{"name", "Given"}, {"components", {{{"type", "_Constants"}, {"levelnumber", 7}}}}}}}});
  // Loading the scene is not enough, as the value is taken over in the first frame.
  EXPECT_EQ(_Constants::level, 5) << "not before its start";
  Frames(1);
  EXPECT_EQ(_Constants::level, 7);

  LoadScene({{"objects", {{{"name", "Default"}, {"components", {{{"type", "_Constants"}}}}}}}}, "Other");
  Frames(1);
  // Without a levelnumber the component still writes its own default of 1. The level neither keeps
  // the 7 nor goes back to 5.
  EXPECT_EQ(_Constants::level, 1);
}

}  // namespace
}  // namespace mm
