#pragma once
// What the game screen's files share: the rules of the modes as the screen shows and pays them, and
// setting the dialogues' objects and texts that a scene may leave out.
#include <string>
#include <string_view>

#include "game/state/constants.h"
#include "game/state/settings.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace mm::game_screen {

// What a mode pays per target, how the reward line reads, which stored key holds its highest open
// level, how the objective dialogue names it and the rule it plays by.
struct ModeRule {
  std::string_view mode;
  int rewardPerTarget;
  const char* rewardText;
  std::string_view unlockKey;
  const char* title;
  const char* rule;
};

constexpr ModeRule kModeRules[] = {
    {kEasyMode, 50, " X 50 = ", Constants::LastLevelUnLockEasyMode, "EASY MODE",
     "Keep the bottles off the ground and never shoot a spared animal."},
    {kBulletMode, 100, " X 100 = ", Constants::LastLevelUnLockBulletChallengeMode, "BULLET CHALLENGE",
     "One bullet for each target: make every shot count."},
    {kTimeMode, 120, " X 120 = ", Constants::LastLevelUnLockTimeMode, "TIME CHALLENGE",
     "Three seconds for each target: shoot fast."},
};

inline const ModeRule* RuleOfSelectedMode() {
  for (const ModeRule& rule : kModeRules)
    if (rule.mode == Constants::ModeSelected) return &rule;
  return nullptr;
}

// The player's sound switch of the settings, kept in the store.
inline bool SoundSwitchedOn() { return Settings::On(SettingId::SoundOn); }

inline void SetActive(const Handle<Object>& o, bool active) {
  if (Object* target = o.Get()) target->SetActive(active);
}

inline void SetText(const Handle<Text>& t, std::string text) {
  if (Text* target = t.Get()) target->text = std::move(text);
}

}  // namespace mm::game_screen
