#pragma once
// The level in play has one owner. The level's parts report what happened (a target or a character
// down, a spent weapon, the clock run out, a hit animal, the player dead) and the session decides: it
// counts, credits the coins, fails the level with its reason or completes it, and hands out the shots
// and seconds the mode allows. It keeps the game state's fields (killCounter, totalEnemies,
// failureMessage, timeUp, GameFailed, GameCompleted, numberofBullets, time) and the hub's GameFailed and
// GameCompleted in step, since scene bindings, scripts and dumps know those, and tells the game's own
// code what happened through typed events that carry the data.
#include <optional>
#include <string>
#include <string_view>

#include "game/state/typed_event.h"

namespace mm {

class TextKey;

// A counted target brought down, with the coins it paid (0 for one that pays nothing).
struct TargetDown {
  int worth = 0;
  int down = 0;
  int total = 0;
};
// `reason` is the line the player reads; `cause` names it for the game's records: "out_of_bullets",
// "animal_shot", "bottle_fell", "time_up", or "player_down" for a player killed with no reason before.
struct LevelFailed {
  std::string reason;
  bool timeUp = false;
  std::string_view cause;
};
struct LevelCompleted {
  int targets = 0;
  int coinsEarned = 0;
};

class LevelSession {
 public:
  static inline TypedEvent<TargetDown> targetDown;
  static inline TypedEvent<LevelFailed> failed;
  static inline TypedEvent<LevelCompleted> completed;

  // ---- setting up a level
  // Nothing down, earned or failed yet.
  static void Begin();
  static void ResetCount();
  // The outcome of the level before comes off the game state.
  static void ClearOutcome();
  static void SetTargets(int total);
  // What the mode allows: bullets, seconds, and in the bullet challenge at most 8 in the magazine.
  static void GrantAllowance(int totalTargets);
  static int BulletsAllowed();
  static std::optional<int> MagazineLimit();

  // ---- reports of play
  // A bottle or a metal plate (worth nothing) or a counted animal, which has paid already.
  static void CountTarget(int worth = 0);
  // A soldier killed by the player: it pays its bounty and counts, and another may come.
  static void CharacterKilled();
  // Coins into the player's balance; the one place play pays them.
  static void Earn(int coins);
  // Whether a soldier died since the last call: the spawner sends one more for each call it takes.
  static bool TakeReinforcementCall();
  // The player's shots, for the level's stars: one fired, and a fired one that struck something counted.
  static void ShotFired();
  static void ShotOnTarget();
  static void OutOfBullets();
  // The weapon's last bullet is spent: in the bullet challenge, with targets left, the level cannot be won.
  static void LastBulletSpent();
  static void AnimalShot();
  static void BottleFell();
  static void TimeRanOut();
  // The player's health reached 0: the level fails, keeping a reason given before.
  static void PlayerDown();
  static void Complete();

  // ---- the screens settle the outcome once they show it
  static void SettleFailed();
  static void SettleCompleted();

  static int CoinsEarned() { return coinsEarned_; }

 private:
  // The level lost, with the line the player reads and its cause; none keeps the ones given before.
  static void Fail(const TextKey* line = nullptr, std::string_view cause = {});
  static inline int coinsEarned_ = 0;
  static inline std::string_view cause_;
};

}  // namespace mm
