#pragma once
// Ties a slider or a toggle on its object to one of the player's settings by its stored key: it shows
// the setting's value (a slider takes the setting's range) and a change sets it at once. A value text
// beside it reads the value as a player does ("80 %", "60 fps").
#include <string>

#include "game/state/settings.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Text;

class SettingControl : public Component {
 public:
  std::string key;
  Handle<Text> valueText;

  void OnStart() override;
  void OnEnable() override;
  // The control shows the setting as it is now (another screen, a script or the language may have changed).
  void Show();
  // A value of the setting as the value text reads it.
  static std::string ValueText(SettingId id, float value);

 private:
  void Changed(float value);
  bool listening_ = false;
  bool showing_ = false;
};

}  // namespace mm
