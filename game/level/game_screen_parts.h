#pragma once
// What the game screen's files share: the rules of the modes as the screen shows and pays them, and
// setting the dialogues' objects and texts that a scene may leave out.
#include <string>
#include <string_view>

#include "game/state/constants.h"
#include "game/state/settings.h"
#include "platform/engine/object.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm::game_screen {

// What a mode pays per target, how the reward line reads, which stored key holds its highest open
// level, how the objective dialogue names it and the rule it plays by.
struct ModeRule {
  std::string_view mode;
  int rewardPerTarget;
  const char* rewardText;
  std::string_view unlockKey;
  const TextKey* title;
  const TextKey* rule;
};

inline const TextKey kEasyTitle{"game.easy_mode"}, kEasyRule{"game.easy_rule"};
inline const TextKey kBulletTitle{"game.bullet_challenge"}, kBulletRule{"game.bullet_rule"};
inline const TextKey kTimeTitle{"game.time_challenge"}, kTimeRule{"game.time_rule"};

inline const ModeRule kModeRules[] = {
    {kEasyMode, 50, " X 50 = ", Constants::LastLevelUnLockEasyMode, &kEasyTitle, &kEasyRule},
    {kBulletMode, 100, " X 100 = ", Constants::LastLevelUnLockBulletChallengeMode, &kBulletTitle, &kBulletRule},
    {kTimeMode, 120, " X 120 = ", Constants::LastLevelUnLockTimeMode, &kTimeTitle, &kTimeRule},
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
