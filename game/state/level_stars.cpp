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

float PaceShare(const WonLevel& won, const StarRule& rule) {
  if (rule.bySpareBullets)
    return won.bulletsGranted > 0 ? static_cast<float>(won.bulletsGranted - won.shotsFired) / won.bulletsGranted : 0;
  return won.timeGranted > 0 ? won.timeLeft / won.timeGranted : 0;
}
}  // namespace

int StarsFor(const WonLevel& won) {
  const StarRule* rule = RuleOf(won.mode);
  if (!rule) return 1;
  const bool pace = PaceShare(won, *rule) >= rule->paceShare;
  // A level won without a shot (soldiers that fell to others) missed nothing.
  const bool aim = won.shotsFired == 0 || won.shotsOnTarget >= kAimShare * static_cast<float>(won.shotsFired);
  return 1 + (pace ? 1 : 0) + (aim ? 1 : 0);
}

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
