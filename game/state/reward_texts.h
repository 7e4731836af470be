#pragma once
// The English texts of the rewards a player sees (the video offer, stars, the shop's help), kept in one
// place so they can move into string tables.
#include <string>

namespace mm::texts {

inline std::string WatchVideoToUnlock(int level) {
  return "Watch a short video to unlock level " + std::to_string(level) + "?";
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
  return "Star bonus (" + std::to_string(stars) + " stars): +" + std::to_string(coins) + " coins";
}

// A price or a balance, shown beside the coin picture.
inline std::string Coins(int coins) { return std::to_string(coins); }

inline std::string MissingCoins(int missing) {
  return "You need " + std::to_string(missing) + (missing == 1 ? " more coin." : " more coins.");
}

inline std::string CoinsForVideo(int coins) { return "Watch a video: +" + std::to_string(coins) + " coins"; }

}  // namespace mm::texts
