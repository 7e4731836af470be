#pragma once
// What the game screen's files share: setting the dialogues' objects and texts that a scene may leave out.
#include <string>

#include "game/state/settings.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace mm::game_screen {

// The player's sound switch of the settings, kept in the store.
inline bool SoundSwitchedOn() { return Settings::On(SettingId::SoundOn); }

inline void SetActive(const Handle<Object>& o, bool active) {
  if (Object* target = o.Get()) target->SetActive(active);
}

inline void SetText(const Handle<Text>& t, std::string text) {
  if (Text* target = t.Get()) target->text = std::move(text);
}

}  // namespace mm::game_screen
