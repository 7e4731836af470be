#pragma once
// The settings screen, the same in the main menu and over a paused level: pages of settings (sound,
// aim, display, accessibility) chosen by their tabs, each change in effect at once. Done (or the back
// key, through the screen that opened it) closes it and runs `onClose`.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/ui_binding.h"

namespace mm {

class Object;
class Toggle;
class TouchLayoutEditor;

class SettingsScreen : public Component {
 public:
  std::vector<Handle<Object>> pages;
  // One tab a page, in the same order; the shown page's tab is lit.
  std::vector<Handle<Object>> tabs;
  Handle<Toggle> fullscreenToggle;
  // Opened from the controls page, over the rest of the screen.
  Handle<TouchLayoutEditor> touchEditor;
  std::vector<UiBinding> onClose;
  int page = 0;

  void Open();
  void Close();
  // The back key: it leaves the touch layout editor when that is open, else the screen.
  void Back();
  bool IsOpen() const;
  void ShowPage(int index);
  void NextPage();
  void PreviousPage();
  // Bound to the fullscreen toggle: the window's choice, kept by the window for the next start.
  void FullscreenChanged();
  // The ad networks' consent dialogue again, where the player's answer can be changed.
  void PrivacyChoices();

  void OnEnable() override;
  // A pad's shoulders and Page Up / Page Down turn the pages.
  void OnFrame() override;
};

}  // namespace mm
