#include "game/level/game_controller.h"

#include <string>

#include "game/body/smooth_mouse_look.h"
#include "game/enemies/wave_manager.h"
#include "game/state/constants.h"
#include "game/state/execution_order.h"
#include "game/state/level_session.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"

namespace mm {

void GameController::OnStart() {
  LevelSession::Begin();
  if (const auto* groups = GroupsOfMode()) {
    if (Object* group = ChosenGroup(*groups)) {
      group->SetActive(true);
      PlacePlayer(*group);
    }
  }
  // The look takes its rest orientation when it starts, so only once the camera faces the level's way.
  if (fpsCamera)
    if (auto* look = fpsCamera->GetComponent<SmoothMouseLook>()) look->SetEnabled(true);
  LevelSession::SetTargets(static_cast<int>(FindAllWithTag("Bottle").size()) + SoldiersToCome());
  LevelSession::GrantAllowance(Constants::totalEnemies);
}

// The soldiers the level's waves will send count among its targets from the start, so that the
// allowances of the bullet and time modes cover them.
int GameController::SoldiersToCome() {
  int n = 0;
  for (const WaveManager* waves : FindComponents<WaveManager>()) n += waves->SoldiersInAllWaves();
  return n;
}

const std::vector<Handle<Object>>* GameController::GroupsOfMode() const {
  const std::string& mode = Constants::ModeSelected;
  if (mode == kEasyMode) return &levelEasyMode;
  if (mode == kBulletMode) return &levelBulletMode;
  if (mode == kTimeMode) return &levelTimeMode;
  return nullptr;
}

Object* GameController::ChosenGroup(const std::vector<Handle<Object>>& groups) const {
  const int level = Constants::level;
  // A stale or hand-set level must not reach outside the list.
  if (level < 1 || level > static_cast<int>(groups.size()) || !groups[static_cast<size_t>(level - 1)]) {
    Log::Error("GameController: " + Constants::ModeSelected + " has no level group " + std::to_string(level) +
               " (levels 1 to " + std::to_string(groups.size()) + "); no level activated");
    return nullptr;
  }
  // Levels count from 1, so level 3 reads entry 2. The test above has already turned away an empty
  // entry.
  return groups[static_cast<size_t>(level - 1)].Get();
}

void GameController::PlacePlayer(Object& group) {
  Transform* start = group.transform().FindChild("PlayerPosition");
  if (!start) {
    Log::Error("GameController: " + group.Path() + " has no PlayerPosition");
    return;
  }
  if (fps) fps->transform().SetPosition(start->position());
  if (fpsCamera) fpsCamera->transform().SetRotation(start->rotation());
}

MM_REGISTER(GameController) {
  type.Order(order::kLevelSetup);
  type.Field("levelAnimies", &GameController::levelEasyMode);
  type.Field("levelBulletMode", &GameController::levelBulletMode);
  type.Field("levelTimeMode", &GameController::levelTimeMode);
  type.Field("fps", &GameController::fps);
  type.Field("fpsCamera", &GameController::fpsCamera);
}

}  // namespace mm
