#include "game/state/level_session.h"

#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/level_shots.h"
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

// The coins a killed soldier pays, both ends included.
constexpr int kBountyMin = 50;
constexpr int kBountyMax = 99;
// The bullet challenge's magazine holds at most this many of the level's bullets.
constexpr int kBulletModeMagazine = 8;

[[maybe_unused]] const bool kReset = ProcessState::OnReset([] {
  LevelSession::targetDown.Clear();
  LevelSession::failed.Clear();
  LevelSession::completed.Clear();
  LevelSession::Begin();
});

}  // namespace

void LevelSession::Begin() {
  Constants::failureMessage.clear();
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

void LevelSession::GrantAllowance(int totalTargets) {
  const std::string& mode = Constants::ModeSelected;
  Random& random = Random::Global();
  if (mode == kBulletMode) {
    Constants::numberofBullets = totalTargets;
    Constants::time = static_cast<float>(random.Range(60, 120));
  } else if (mode == kEasyMode) {
    Constants::time = static_cast<float>(random.Range(60, 120));
    Constants::numberofBullets = random.Range(100, 200);
  } else if (mode == kTimeMode) {
    Constants::numberofBullets = random.Range(100, 150);
    Constants::time = 3.0f * static_cast<float>(totalTargets);
  }
}

int LevelSession::BulletsAllowed() { return Constants::numberofBullets; }

std::optional<int> LevelSession::MagazineLimit() {
  if (Constants::ModeSelected == kBulletMode) return kBulletModeMagazine;
  return std::nullopt;
}

// The level is complete at the moment the counter reaches the number of targets; a counter that goes
// past it never completes the level again.
void LevelSession::CountTarget(int worth) {
  Constants::killCounter += 1;
  targetDown.Raise({worth, Constants::killCounter, Constants::totalEnemies});
  if (Constants::killCounter == Constants::totalEnemies) Complete();
}

void LevelSession::CharacterKilled() {
  Constants::regenerateEnemy = true;
  const int bounty = Random::Global().Range(kBountyMin, kBountyMax + 1);
  Earn(bounty);
  CountTarget(bounty);
}

void LevelSession::Earn(int coins) {
  coinsEarned_ += coins;
  Prefs::SetInt(Constants::totalCoins, Prefs::GetInt(Constants::totalCoins) + coins);
}

bool LevelSession::TakeReinforcementCall() {
  const bool called = Constants::regenerateEnemy;
  Constants::regenerateEnemy = false;
  return called;
}

void LevelSession::ShotFired() { ++LevelShots::fired; }

void LevelSession::ShotOnTarget() { ++LevelShots::onTarget; }

void LevelSession::OutOfBullets() {
  if (Constants::GameFailed) return;
  Fail(&kOutOfBullets);
}

void LevelSession::LastBulletSpent() {
  if (Constants::ModeSelected != kBulletMode || Constants::GameCompleted) return;
  if (Constants::killCounter >= Constants::totalEnemies) return;
  OutOfBullets();
}

void LevelSession::AnimalShot() { Fail(&kAnimalShot); }

void LevelSession::BottleFell() { Fail(&kBottleFell); }

void LevelSession::TimeRanOut() {
  Constants::timeUp = true;
  Fail(&kTimeRanOut);
}

void LevelSession::PlayerDown() {
  if (!Constants::GameFailed) Fail(nullptr);
}

void LevelSession::Fail(const TextKey* reason) {
  if (reason) Constants::failureMessage = reason->Get();
  EventManager::GameFailed.Raise();
  failed.Raise({Constants::failureMessage, Constants::timeUp});
}

void LevelSession::Complete() {
  EventManager::GameCompleted.Raise();
  completed.Raise({Constants::totalEnemies, coinsEarned_});
}

void LevelSession::SettleFailed() { Constants::GameFailed = true; }

void LevelSession::SettleCompleted() { Constants::GameCompleted = true; }

}  // namespace mm
