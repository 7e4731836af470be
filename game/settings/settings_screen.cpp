/*
 * Shows one page of settings at a time and lights its tab, with `page` as the single record of
 * which one. Tabs, the next and previous ops and the buttons polled in OnFrame all end in
 * ShowPage. Opening and closing only switch the object on and off; OnEnable then does the real
 * preparation, so it also runs when something else activates the screen.
 */
#include "game/settings/settings_screen.h"

#include <algorithm>

#include "game/ads/ads_manager.h"
#include "game/settings/touch_layout_editor.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/input/input.h"
#include "platform/render/display.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace mm {
namespace {

constexpr Color kLitTab{0.941f, 0.541f, 0.141f, 1};  // the orange of the Done button
constexpr Color kOtherTab{0.29f, 0.345f, 0.4f, 1};

}  // namespace

void SettingsScreen::Open() { object().SetActive(true); }

void SettingsScreen::Close() {
  // Switched off first, so IsOpen is already false when the onClose bindings run.
  object().SetActive(false);
  InvokeAll(onClose);
}

void SettingsScreen::Back() {
  if (TouchLayoutEditor* editor = touchEditor.Get(); editor && editor->IsOpen())
    editor->Cancel();
  else
    Close();
}

// A screen under an inactive parent counts as closed, even if its own switch is on.
bool SettingsScreen::IsOpen() const { return object().activeInHierarchy(); }

void SettingsScreen::ShowPage(int index) {
  if (pages.empty()) return;
  // An index outside the range goes to the nearest page: with four pages, 9 shows 3 and -1 shows
  // 0. The check for no pages comes first because clamp needs an upper limit not below the lower.
  page = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
  for (size_t i = 0; i < pages.size(); ++i)
    if (Object* p = pages[i].Get()) p->SetActive(static_cast<int>(i) == page);
  for (size_t i = 0; i < tabs.size(); ++i)
    if (Object* t = tabs[i].Get())
      if (auto* image = t->GetComponent<Image>()) image->color = static_cast<int>(i) == page ? kLitTab : kOtherTab;
}

// The shoulders go round the pages.
void SettingsScreen::NextPage() {
  const int n = static_cast<int>(pages.size());
  // The check keeps the remainder from dividing by zero.
  if (n) ShowPage((page + 1) % n);
}

void SettingsScreen::PreviousPage() {
  const int n = static_cast<int>(pages.size());
  // Adding n keeps the sum from going negative: from page 0 of 4, (0 + 4 - 1) % 4 is 3.
  if (n) ShowPage((page + n - 1) % n);
}

void SettingsScreen::FullscreenChanged() {
  const Toggle* toggle = fullscreenToggle.Get();
  if (!toggle) return;
  // Starts from the current choice so that its other fields are kept.
  DisplayChoice choice = Display::Choice();
  choice.fullscreen = toggle->isOn;
  Display::Set(choice);
}

void SettingsScreen::PrivacyChoices() {
  if (AdsManager* ads = AdsManager::instance()) ads->ReviewConsent();
}

void SettingsScreen::OnFrame() {
  // A name the input does not know is never asked for as a button.
  auto pressed = [](std::string_view name) { return Input::Knows(name) && Input::GetButtonDown(name); };
  if (pressed("NextPage")) NextPage();
  if (pressed("PreviousPage")) PreviousPage();
}

void SettingsScreen::OnEnable() {
  // Closed behind an open editor (a level resumed): it opens again on its pages.
  if (TouchLayoutEditor* editor = touchEditor.Get(); editor && editor->IsOpen()) editor->Cancel();
  // The last page shown comes back, clamped again in case the stored index does not fit.
  ShowPage(page);
  if (Toggle* toggle = fullscreenToggle.Get()) toggle->SetIsOn(Display::Choice().fullscreen);
}

MM_REGISTER(SettingsScreen) {
  type.Field("pages", &SettingsScreen::pages);
  type.Field("tabs", &SettingsScreen::tabs);
  type.Field("fullscreenToggle", &SettingsScreen::fullscreenToggle);
  type.Field("touchEditor", &SettingsScreen::touchEditor);
  type.Field("onClose", &SettingsScreen::onClose);
  type.Field("page", &SettingsScreen::page);
  type.Op("Open", &SettingsScreen::Open);
  type.Op("Close", &SettingsScreen::Close);
  type.Op("Back", &SettingsScreen::Back);
  type.Op("ShowPage", &SettingsScreen::ShowPage);
  type.Op("NextPage", &SettingsScreen::NextPage);
  type.Op("PreviousPage", &SettingsScreen::PreviousPage);
  type.Op("FullscreenChanged", &SettingsScreen::FullscreenChanged);
  type.Op("PrivacyChoices", &SettingsScreen::PrivacyChoices);
}

}  // namespace mm
