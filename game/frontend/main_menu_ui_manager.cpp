/*
 * Runs the main menu from hub events, subscribed while the component is enabled, and from the back
 * key, polled in OnFrame. Both end in the same methods, so the key and the buttons act alike. Play
 * does not change the scene itself; it sets a timer for LoadLevel. The dialogue's own active flag
 * is the record of whether the exit question is open. The ads manager and the scene objects are
 * looked up at each use and skipped when absent.
 */
#include "game/frontend/main_menu_ui_manager.h"

#include "game/ads/ads_manager.h"
#include "game/settings/settings_screen.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace mm {

namespace {
constexpr float kPlayDelay = 2;
constexpr float kBannerDelay = 0.5f;
}  // namespace

// Enabling and disabling build the same list from here, so what is subscribed is also what gets
// unsubscribed; a new event needs adding in this place alone.
std::vector<EventBinding> MainMenuUIManager::Bindings() {
  using E = EventManager;
  return {{E::Next, {*this, &MainMenuUIManager::Play}}, {E::MoreApps, {*this, &MainMenuUIManager::MoreApps}},
          {E::RateUs, {*this, &MainMenuUIManager::RateUs}}, {E::Yes, {*this, &MainMenuUIManager::Yes}},
          {E::No, {*this, &MainMenuUIManager::No}},         {E::Exit, {*this, &MainMenuUIManager::ExitNow}}};
}

void MainMenuUIManager::OnEnable() { SubscribeAll(Bindings()); }
void MainMenuUIManager::OnDisable() { UnsubscribeAll(Bindings()); }

void MainMenuUIManager::OnStart() {
  if (Object* dialogue = _exitDialogue.Get()) dialogue->SetActive(false);
  audioSource = object().GetHandle<AudioSource>();
  if (AdsManager* ads = AdsManager::instance()) ads->ShowBanner(kBannerDelay);
}

void MainMenuUIManager::OnFrame() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  Object* dialogue = _exitDialogue.Get();
  // One branch runs per press, so a press that closes the settings leaves an exit dialogue that is
  // also showing for the next one.
  if (SettingsScreen* settings = settingsScreen.Get(); settings && settings->IsOpen())
    settings->Back();
  else if (dialogue && dialogue->activeSelf())
    No();
  else
    ExitNow();
}

void MainMenuUIManager::OpenSettings() {
  Click();
  if (SettingsScreen* settings = settingsScreen.Get()) settings->Open();
}

void MainMenuUIManager::Click() {
  if (AudioSource* source = audioSource.Get()) source->PlayOneShot(buttonSound);
}

void MainMenuUIManager::Play() {
  Click();
  if (Object* button = playButton.Get())
    if (auto* animation = button->GetComponent<Animation>()) animation->Play();
  // The 2 s leave room for the click and the button's animation before the scene goes. The method
  // is named by text, so a rename has to change this string and the registered one.
  Invoke("LoadLevel", kPlayDelay);
}

void MainMenuUIManager::LoadLevel() {
  Engine::Get().LoadScene("GunSelection");
  if (AdsManager* ads = AdsManager::instance()) ads->ShowInterstitial_Admob();
}

void MainMenuUIManager::MoreApps() {
  Click();
  if (AdsManager* ads = AdsManager::instance()) ads->MoreApps();
}

void MainMenuUIManager::RateUs() {
  Click();
  if (AdsManager* ads = AdsManager::instance()) ads->RateUs();
}

void MainMenuUIManager::openprivacy() {
  if (AdsManager* ads = AdsManager::instance()) ads->PrivacyPolicy();
}

// Reached from the Exit event and from the back key; the dialogue is raised even without an ads
// manager.
void MainMenuUIManager::ExitNow() {
  if (AdsManager* ads = AdsManager::instance()) ads->ShowAppLovin();
  if (Object* dialogue = _exitDialogue.Get()) dialogue->SetActive(true);
}

// Confirming the exit ends the game; the app closes the store on its way out.
void MainMenuUIManager::Yes() {
  Click();
  Application::Quit();
}

void MainMenuUIManager::No() {
  Click();
  if (Object* dialogue = _exitDialogue.Get()) dialogue->SetActive(false);
}

MM_REGISTER(MainMenuUIManager) {
  type.Field("_exitDialogue", &MainMenuUIManager::_exitDialogue);
  type.Field("buttonSound", &MainMenuUIManager::buttonSound);
  type.Field("audioSource", &MainMenuUIManager::audioSource);
  type.Field("playButton", &MainMenuUIManager::playButton);
  type.Field("settingsScreen", &MainMenuUIManager::settingsScreen);
  type.Op("Play", &MainMenuUIManager::Play);
  type.Op("LoadLevel", &MainMenuUIManager::LoadLevel);
  type.Op("MoreApps", &MainMenuUIManager::MoreApps);
  type.Op("RateUs", &MainMenuUIManager::RateUs);
  type.Op("openprivacy", &MainMenuUIManager::openprivacy);
  type.Op("OpenSettings", &MainMenuUIManager::OpenSettings);
  type.Op("ExitNow", &MainMenuUIManager::ExitNow);
  type.Op("Yes", &MainMenuUIManager::Yes);
  type.Op("No", &MainMenuUIManager::No);
}

}  // namespace mm
