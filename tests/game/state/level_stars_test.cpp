/*
 * Checks how many stars a won level earns, the coins they add, and how the best result is stored.
 * The rating and the bonus are tested purely by their arguments and results. Only the last test
 * uses the preference store, and with no engine fixture here it resets the process state itself.
 */
#include "game/state/level_stars.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace mm {
namespace {

struct Case {
  const char* name;
  // Filled in the order mode, time left, time granted, bullets granted, shots fired, hits.
  WonLevel won;
  int stars;
};

TEST(LevelStars, PaceAndAimEachEarnAStarFromTheirThresholdOn) {
  // The win gives one star, with pace and aim adding one each. For aim, 3 hits in 4 shots (0.75)
  // is enough and 2 in 3 (0.67) is not, while no shots at all still earns it. Zero time or bullets
  // granted earns no pace star, so neither may be used as a divisor unchecked. An unknown mode
  // gets neither extra star, even with full time and perfect aim.
  const Case cases[] = {
      // Easy: half the time left.
      {"easy: half the time left, 3 hits in 4 shots", {"easymode", 30, 60, 150, 4, 3}, 3},
      {"easy: just under half the time left", {"easymode", 29.9f, 60, 150, 4, 3}, 2},
      {"easy: 2 hits in 3 shots misses the aim star", {"easymode", 30, 60, 150, 3, 2}, 2},
      {"easy: slow and wild", {"easymode", 10, 60, 150, 10, 1}, 1},
      {"easy: won without a shot", {"easymode", 50, 60, 150, 0, 0}, 3},
      // Time challenge: a quarter of the time left.
      {"time: a quarter of the time left", {"timemode", 3, 12, 120, 4, 4}, 3},
      {"time: under a quarter", {"timemode", 2.9f, 12, 120, 4, 4}, 2},
      {"time: no time granted counts as none left", {"timemode", 5, 0, 120, 4, 4}, 2},
      // Bullet challenge: a tenth of the bullets to spare or half the time left, whichever reaches its share.
      {"bullets: one of ten to spare, little time left", {"bulletmode", 1, 100, 10, 9, 9}, 3},
      {"bullets: none to spare, half the time left", {"bulletmode", 50, 100, 10, 10, 10}, 3},
      {"bullets: none to spare, just under half the time left", {"bulletmode", 49.9f, 100, 10, 10, 10}, 2},
      {"bullets: one of eleven to spare is under a tenth, little time left", {"bulletmode", 10, 100, 11, 10, 10}, 2},
      {"bullets: shotgun, two of twelve to spare (two bottles a shot)", {"bulletmode", 5, 100, 12, 10, 10}, 3},
      {"bullets: shotgun, four of twelve to spare but 5 hits in 8 shots", {"bulletmode", 5, 100, 12, 8, 5}, 2},
      {"bullets: no bullets granted, no time granted", {"bulletmode", 99, 0, 0, 0, 0}, 2},
      {"easy: bullets to spare earn no pace star", {"easymode", 10, 60, 150, 4, 4}, 2},
      {"time: bullets to spare earn no pace star", {"timemode", 1, 12, 120, 4, 4}, 2},
      {"no mode of the three: the win's star only", {"hardmode", 60, 60, 10, 1, 1}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(StarsFor(c.won), c.stars) << c.name;
}

TEST(LevelStars, TheBonusPaysAFifthOfTheRewardForEachStarPastTheFirst) {
  EXPECT_EQ(StarBonus(500, 1), 0);
  EXPECT_EQ(StarBonus(500, 2), 100);
  EXPECT_EQ(StarBonus(500, 3), 200);
  // A fifth of 360 is 72, paid twice for the two stars past the first.
  EXPECT_EQ(StarBonus(360, 3), 144);
}

TEST(LevelStars, ALevelKeepsItsBestUnderItsOwnKeyAndTouchesNoOther) {
  ResetProcessState();
  EXPECT_EQ(BestStars("easymode", 3), 0) << "never won";
  // The return value is the best after the call, not the stars passed in: keeping 1 over a stored
  // 2 gives back 2.
  EXPECT_EQ(KeepBestStars("easymode", 3, 2), 2);
  EXPECT_EQ(KeepBestStars("easymode", 3, 1), 2) << "a worse win keeps the best";
  EXPECT_EQ(Prefs::GetInt("LevelStars_easymode_3"), 2);
  EXPECT_EQ(KeepBestStars("easymode", 3, 3), 3);
  EXPECT_EQ(BestStars("easymode", 3), 3);
  EXPECT_EQ(BestStars("timemode", 3), 0) << "modes apart";
  EXPECT_EQ(BestStars("easymode", 4), 0) << "levels apart";
  // The reads of another mode and another level above must not create entries, so one key is left
  // in the store.
  ASSERT_EQ(Prefs::All().size(), 1u) << "the stars' key only";
  EXPECT_EQ(Prefs::All().front().first, "LevelStars_easymode_3");
}

}  // namespace
}  // namespace mm
