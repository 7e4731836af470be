/*
 * Stores the pressed button's mode and moves on to the level screen or back to the weapon shop.
 */
#include "game/frontend/mode_selection.h"

#include "game/buttons/back_key.h"
#include "game/state/constants.h"
#include "platform/engine/engine.h"

namespace mm {

void ModeSelection::ModeSelect(std::string mode) {
  // Stored before the load, as the level screen reads it on start.
  Constants::ModeSelected = std::move(mode);
  Engine::Get().LoadScene("LevelSelection");
}

void ModeSelection::Back() { Engine::Get().LoadScene("GunSelection"); }

void ModeSelection::OnFrame() { GoBackOnBackKey(); }

MM_REGISTER(ModeSelection) {
  type.Op("ModeSelect", &ModeSelection::ModeSelect);
  type.Op("Back", &ModeSelection::Back);
}

}  // namespace mm
