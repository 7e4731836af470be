#pragma once
// The texts of the rewards a player sees (the video offer, stars, the shop's help), in the player's
// language.
#include <string>

#include "platform/ui/strings.h"

namespace mm::texts {

inline const TextKey kWatchVideoToUnlock{"levels.watch_video_to_unlock"};
inline const TextKey kStarBonus{"game.star_bonus"};
inline const TextKey kMissingCoin{"shop.missing_coin"};
inline const TextKey kMissingCoins{"shop.missing_coins"};
inline const TextKey kCoinsForVideo{"shop.coins_for_video"};

inline std::string WatchVideoToUnlock(int level) {
  return kWatchVideoToUnlock.Format({{"level", std::to_string(level)}});
}

// Three places, filled for the stars earned: "\u2605\u2605\u2606".
inline std::string Stars(int earned) {
  std::string out;
  for (int i = 0; i < 3; ++i) out += i < earned ? "\u2605" : "\u2606";
  return out;
}

// The completed screen's line under the reward; empty when only the win's star was earned.
inline std::string StarBonus(int coins, int stars) {
  if (stars <= 1) return "";
  return kStarBonus.Format({{"stars", std::to_string(stars)}, {"coins", std::to_string(coins)}});
}

// A price or a balance, shown beside the coin picture.
inline std::string Coins(int coins) { return std::to_string(coins); }

inline std::string MissingCoins(int missing) {
  return (missing == 1 ? kMissingCoin : kMissingCoins).Format({{"missing", std::to_string(missing)}});
}

inline std::string CoinsForVideo(int coins) { return kCoinsForVideo.Format({{"coins", std::to_string(coins)}}); }

}  // namespace mm::texts
