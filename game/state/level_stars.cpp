/*
 * Rates a won level at one to three stars, turns stars into a coin bonus and keeps each level's
 * best in Prefs. StarsFor starts from the win's star and adds one each for pace and aim by the
 * mode's thresholds. StarBonus and KeepBestStars take the star count from their caller and don't
 * rate the level themselves.
 */
#include "game/state/level_stars.h"

#include <algorithm>

#include "platform/prefs/prefs.h"

namespace mm {

namespace {
const StarRule* RuleOf(std::string_view mode) {
  for (const StarRule& rule : kStarRules)
    if (rule.mode == mode) return &rule;
  return nullptr;
}

// A share of 0 switches the test off, and a whole of 0 fails before the division.
bool ReachesShare(float part, float whole, float share) { return share > 0 && whole > 0 && part / whole >= share; }

bool Paced(const WonLevel& won, const StarRule& rule) {
  const float spare = static_cast<float>(won.bulletsGranted - won.shotsFired);
  return ReachesShare(won.timeLeft, won.timeGranted, rule.timeShare) ||
         ReachesShare(spare, static_cast<float>(won.bulletsGranted), rule.spareBulletShare);
}
}  // namespace

int StarsFor(const WonLevel& won) {
  const StarRule* rule = RuleOf(won.mode);
  if (!rule) return 1;
  const bool pace = Paced(won, *rule);
  // A level won without a shot (soldiers that fell to others) missed nothing.
  const bool aim = won.shotsFired == 0 || won.shotsOnTarget >= kAimShare * static_cast<float>(won.shotsFired);
  return 1 + (pace ? 1 : 0) + (aim ? 1 : 0);
}

// A reward of 500 with 3 stars adds 500 * 0.2 * 2 = 200; one star adds nothing.
int StarBonus(int reward, int stars) {
  return static_cast<int>(static_cast<float>(reward) * kBonusPerStar * static_cast<float>(std::clamp(stars, 1, 3) - 1));
}

std::string StarsKey(std::string_view mode, int level) {
  return "LevelStars_" + std::string(mode) + "_" + std::to_string(level);
}

int BestStars(std::string_view mode, int level) { return Prefs::GetInt(StarsKey(mode, level)); }

int KeepBestStars(std::string_view mode, int level, int stars) {
  const int best = BestStars(mode, level);
  if (stars <= best) return best;
  Prefs::SetInt(StarsKey(mode, level), stars);
  return stars;
}

}  // namespace mm
