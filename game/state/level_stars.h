#pragma once
// How well a won level was won: one star for the win, one for its pace (enough of the time left; in the
// bullet challenge enough bullets to spare or enough time left) and one for its aim (hits per shot). A
// level's best is stored under a key of its own and pays a coin bonus on top of the level's reward.
#include <string>
#include <string_view>

namespace mm {

struct WonLevel {
  std::string_view mode;
  float timeLeft = 0, timeGranted = 0;
  int bulletsGranted = 0;
  int shotsFired = 0, shotsOnTarget = 0;
};

// The thresholds, by mode: the share of the time granted left, or of the bullets granted to spare, that
// earns the pace star (either one reaching its share earns it); and the hits per shot that earn the aim
// star. A bullet challenge won with one bullet a target leaves none to spare whatever the pace, so its
// seconds count too.
struct StarRule {
  std::string_view mode;
  float timeShare;
  // 0: the bullets to spare earn nothing (the time modes grant more bullets than any level needs).
  float spareBulletShare;
};
inline constexpr StarRule kStarRules[] = {{"easymode", 0.5f, 0}, {"bulletmode", 0.5f, 0.1f}, {"timemode", 0.25f, 0}};
inline constexpr float kAimShare = 0.75f;
// Each star past the first adds this share of the level's reward.
inline constexpr float kBonusPerStar = 0.2f;

// 1 to 3; a mode none of the three has only the win's star.
int StarsFor(const WonLevel& won);
int StarBonus(int reward, int stars);

// "LevelStars_easymode_12": the best stars of a level, 0 when never won.
std::string StarsKey(std::string_view mode, int level);
int BestStars(std::string_view mode, int level);
// Stores `stars` when they beat the level's best; returns the best.
int KeepBestStars(std::string_view mode, int level, int stars);

}  // namespace mm
