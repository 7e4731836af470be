/*
 * Decides when the running level is won or lost from the reports that play sends in. Its state
 * lies partly in Constants, which screens read too, and partly in coinsEarned_ and cause_. A
 * counted target may lead to Complete and a loss goes through Fail; both raise the hub's event
 * first, then the typed one with the data. This code sets GameFailed and GameCompleted only in the
 * Settle calls, not when it announces the outcome.
 */
#include "game/state/level_session.h"

#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/level_shots.h"
#include "game/state/mode_rules.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/strings.h"

namespace mm {

namespace {
// The failure lines the player reads.
const TextKey kOutOfBullets{"game.out_of_bullets"};
const TextKey kAnimalShot{"game.animal_shot"};
const TextKey kBottleFell{"game.bottle_fell"};
const TextKey kTimeRanOut{"game.time_ran_out"};
constexpr std::string_view kPlayerDown = "player_down";

// Passes max + 1 so that max itself can be drawn: 3 to 5 becomes Range(3, 6).
int Draw(const WholeRange& range) { return Random::Global().Range(range.min, range.max + 1); }

// Begin writes the same killCounter and failureMessage as their initial values, so it may run
// before or after the reset in Constants.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] {
  LevelSession::targetDown.Clear();
  LevelSession::failed.Clear();
  LevelSession::completed.Clear();
  LevelSession::Begin();
});

}  // namespace

// Emptying the cause keeps a later PlayerDown from reporting the last level's; the outcome flags
// are left to ClearOutcome.
void LevelSession::Begin() {
  Constants::failureMessage.clear();
  cause_ = {};
  ResetCount();
  LevelShots::Clear();
}

void LevelSession::ResetCount() {
  Constants::killCounter = 0;
  coinsEarned_ = 0;
}

void LevelSession::ClearOutcome() {
  Constants::GameFailed = false;
  Constants::timeUp = false;
  Constants::GameCompleted = false;
}

void LevelSession::SetTargets(int total) { Constants::totalEnemies = total; }

// A mode that is none of the game's leaves the bullets and seconds as they were.
void LevelSession::GrantAllowance(int totalTargets) {
  const ModeRule* rule = RuleOfSelectedMode();
  if (!rule) return;
  // A range wins over a per-target amount, and a rule without the range must have the other, since
  // it is dereferenced unchecked. At 6 seconds per target, 5 targets give 30.
  if (rule->seconds)
    Constants::time = static_cast<float>(Draw(*rule->seconds));
  else
    Constants::time = *rule->secondsPerTarget * static_cast<float>(totalTargets);
  if (rule->bullets)
    Constants::numberofBullets = Draw(*rule->bullets);
  else
    Constants::numberofBullets = *rule->bulletsPerTarget * totalTargets;
}

int LevelSession::BulletsAllowed() { return Constants::numberofBullets; }

std::optional<int> LevelSession::MagazineLimit() {
  const ModeRule* rule = RuleOfSelectedMode();
  return rule ? rule->firstMagazine : std::nullopt;
}

// The level is complete at the moment the counter reaches the number of targets; a counter that goes
// past it never completes the level again.
void LevelSession::CountTarget(int worth) {
  Constants::killCounter += 1;
  targetDown.Raise({worth, Constants::killCounter, Constants::totalEnemies});
  if (Constants::killCounter == Constants::totalEnemies) Complete();
}

// The bounty is earned before the count, because the count may complete the level and the
// completed event carries coinsEarned_.
void LevelSession::CharacterKilled() {
  Constants::regenerateEnemy = true;
  const int bounty = Draw(ModeRules::Shipped().soldierBounty);
  Earn(bounty);
  CountTarget(bounty);
}

void LevelSession::Earn(int coins) {
  coinsEarned_ += coins;
  Prefs::SetInt(Constants::totalCoins, Prefs::GetInt(Constants::totalCoins) + coins);
}

// A flag, not a tally: two deaths before the next call give a single true.
bool LevelSession::TakeReinforcementCall() {
  const bool called = Constants::regenerateEnemy;
  Constants::regenerateEnemy = false;
  return called;
}

void LevelSession::ShotFired() { ++LevelShots::fired; }

void LevelSession::ShotOnTarget() { ++LevelShots::onTarget; }

void LevelSession::OutOfBullets() {
  if (Constants::GameFailed) return;
  Fail(&kOutOfBullets, "out_of_bullets");
}

// The last bullet may have brought down the last target before GameCompleted is settled, so the
// counter is checked as well.
void LevelSession::LastBulletSpent() {
  if (Constants::ModeSelected != kBulletMode || Constants::GameCompleted) return;
  if (Constants::killCounter >= Constants::totalEnemies) return;
  OutOfBullets();
}

void LevelSession::AnimalShot() { Fail(&kAnimalShot, "animal_shot"); }

void LevelSession::BottleFell() { Fail(&kBottleFell, "bottle_fell"); }

// Set before Fail, whose event carries timeUp.
void LevelSession::TimeRanOut() {
  Constants::timeUp = true;
  Fail(&kTimeRanOut, "time_up");
}

void LevelSession::PlayerDown() {
  if (!Constants::GameFailed) Fail();
}

// The message is stored before the raises because the hub's event carries no data. cause_ is only
// a view, so callers must pass text that outlives the level, such as a literal.
void LevelSession::Fail(const TextKey* line, std::string_view cause) {
  if (line) {
    Constants::failureMessage = line->Get();
    cause_ = cause;
  }
  EventManager::GameFailed.Raise();
  failed.Raise({Constants::failureMessage, Constants::timeUp, cause_.empty() ? kPlayerDown : cause_});
}

void LevelSession::Complete() {
  EventManager::GameCompleted.Raise();
  completed.Raise({Constants::totalEnemies, coinsEarned_});
}

void LevelSession::SettleFailed() { Constants::GameFailed = true; }

void LevelSession::SettleCompleted() { Constants::GameCompleted = true; }

}  // namespace mm
