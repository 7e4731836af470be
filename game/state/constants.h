#pragma once
// The game state: process-wide fields that screens hand to each other, kept across scene loads until
// the process ends (or ResetProcessState). Read and written in place; no accessors.
#include <string>
#include <string_view>

#include "game/state/weapons.h"
#include "platform/engine/component.h"

namespace mm {

// The mode names; comparisons are exact and case-sensitive.
inline constexpr std::string_view kEasyMode = "easymode";
inline constexpr std::string_view kBulletMode = "bulletmode";
inline constexpr std::string_view kTimeMode = "timemode";

// Also a component: a scene that carries one sets `level` from its `levelnumber` when it starts.
class Constants : public Component {
 public:
  static inline bool timeUp = false;
  static inline bool GameCompleted = false;
  static inline bool GameFailed = false;
  static inline int level = 5;
  static inline int numberofBullets = 4;
  static inline int killCounter = 0;
  static inline int totalEnemies = 5;
  static constexpr std::string_view LastLevelUnLockEasyMode = "LastLevelUnLockEasyMode";
  static constexpr std::string_view LastLevelUnLockBulletChallengeMode = "LastLevelUnLockBulletChallengeMode";
  static constexpr std::string_view LastLevelUnLockTimeMode = "LastLevelUnLockTimeMode";
  static inline std::string ModeSelected = "timemode";
  static inline float time = 60;
  static constexpr std::string_view Sensitivity = "Senstivity";
  static constexpr std::string_view RateUs = "RateUs";
  static constexpr std::string_view playTime = "playTime";
  static constexpr std::string_view totalCoins = "totalCoins";
  // Why the level was lost, shown on the failed and time-up screens.
  static inline std::string failureMessage;
  static inline GunType constSelectedGunType = GunType::Pistol;
  static inline bool regenerateEnemy = false;
  static inline int constSelectedGunNumber = 0;

  int levelnumber = 1;

  void OnStart() override;
};

}  // namespace mm
