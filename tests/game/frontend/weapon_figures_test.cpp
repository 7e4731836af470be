/*
 * Checks the weapon bars in two steps: the shares that Bars works out from made-up figures, and
 * the real figures that ReadWeaponFigures takes from a weapon's template.
 */
#include "game/frontend/weapon_figures.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/engine/assets.h"

namespace mm {
namespace {

TEST(WeaponFigures, EachBarIsAShareOfTheBestWithSpreadAndZoomOnALogScale) {
  WeaponFigures scope{60, 1, 0.06f, 12, 5, true};
  WeaponFigures rifle{30, 10, 0.6f, 40, 30, false};
  WeaponFigures shotgun{96, 1.2f, 6, 120, 6, false};
  const std::vector<WeaponFigures> all = {scope, rifle, shotgun};
  const FigureBars s = Bars(scope, all), r = Bars(rifle, all), g = Bars(shotgun, all);
  EXPECT_FLOAT_EQ(g[0], 1);
  EXPECT_FLOAT_EQ(s[0], 60.0f / 96);
  EXPECT_FLOAT_EQ(r[1], 1);
  EXPECT_FLOAT_EQ(s[1], 0.1f);
  EXPECT_FLOAT_EQ(s[2], 1) << "the tightest aims best";
  EXPECT_FLOAT_EQ(g[2], 0) << "the widest worst";
  // From 0.06 to 6 is a factor of 100, and 0.6 lies a factor of 10 from either end, so the bar is
  // 1 - log 10 / log 100 = 0.5.
  EXPECT_NEAR(r[2], 0.5f, 1e-5) << "a tenth of the way in factors is half way";
  // For zoom the smallest figure is best: 12 fills the bar and 120 empties it.
  EXPECT_FLOAT_EQ(s[3], 1);
  EXPECT_FLOAT_EQ(g[3], 0);
  EXPECT_FLOAT_EQ(r[4], 1);
  EXPECT_FLOAT_EQ(Bars(scope, {scope})[2], 1) << "alone, a weapon is its own best";
}

TEST(WeaponFigures, AreReadFromTheWeaponsTemplateAndAMissingOneIsSaidAndShowsNone) {
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  const auto shotgun = ReadWeaponFigures("Shotgun");
  ASSERT_TRUE(shotgun);
  EXPECT_GT(shotgun->damage, 12) << "every pellet counts";
  EXPECT_FALSE(shotgun->scoped);
  const auto hunter = ReadWeaponFigures("Sniper");
  ASSERT_TRUE(hunter);
  EXPECT_TRUE(hunter->scoped);
  LogCapture log;
  EXPECT_FALSE(ReadWeaponFigures("NoSuchWeapon"));
  EXPECT_EQ(log.Count("the weapon shows no figures"), 1);
}

}  // namespace
}  // namespace mm
