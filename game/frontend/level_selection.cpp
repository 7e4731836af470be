/*
 * OnStart sets the screen up from stored progress: it reads the unlock counter of the chosen mode,
 * opens the buttons that the counter or a video has unlocked, and highlights the furthest level
 * the counter allows. A press goes through LevelSelected, which keeps the choice in
 * Constants::level before Play counts up and loads the level scene. A locked level goes through
 * AskToWatchVideo and WatchVideo to WatchVideoToUnlock, which stores a key that IsOpen reads.
 * Levels count from 1 in Constants::level and the counter, but from 0 in the video keys and the
 * levels list.
 */
#include "game/frontend/level_selection.h"

#include <algorithm>

#include "game/ads/ads_manager.h"
#include "game/buttons/back_key.h"
#include "game/state/constants.h"
#include "game/state/level_stars.h"
#include "game/state/reward_texts.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm {

namespace {

constexpr int kLevelsPerPage = 15;
constexpr int kLoadingEnd = 100;
constexpr float kLoadingStep = 0.02f;

// The index counts from 0, so "Level4" belongs to the fifth button. The key names no mode: a level
// opened by a video is open in all three.
std::string VideoKey(int index) { return "Level" + std::to_string(index); }

const TextKey kEasyTitle{"levels.mode_easy"}, kBulletTitle{"levels.mode_bullet"}, kTimeTitle{"levels.mode_time"};

// Any text other than the two tested gives the time title, which matches the mode ReadCounter
// falls back to.
const std::string& ModeTitle(std::string_view mode) {
  if (mode == kEasyMode) return kEasyTitle.Get();
  if (mode == kBulletMode) return kBulletTitle.Get();
  return kTimeTitle.Get();
}

// A null object or one without children gives null, so calls can be nested to reach the badge
// inside the overlay.
Object* FirstChild(Object* o) {
  if (!o || o->transform().children().empty()) return nullptr;
  return &o->transform().children().front()->object();
}

void SetActive(Object* o, bool active) {
  if (o) o->SetActive(active);
}

Object* Hover(Object* button) {
  Transform* hover = button ? button->transform().FindChild("hover") : nullptr;
  return hover ? &hover->object() : nullptr;
}

}  // namespace

void LevelSelection::OnStart() {
  SetActive(loading.Get(), false);
  SetActive(watchVideoDialogue.Get(), false);
  aud = object().GetHandle<AudioSource>();
  // Every button starts unlit and cannot be pressed; the later loop enables just the open ones.
  for (const auto& level : levels) {
    SetActive(Hover(level.Get()), false);
    if (auto* button = level ? level->GetComponent<Button>() : nullptr) button->interactable = false;
  }
  // The counters have to exist before one is read, and ReadCounter may correct the mode that the
  // title and the stars depend on.
  InitialiseCounters();
  ReadCounter();
  if (Text* title = modeTitle.Get()) title->text = ModeTitle(Constants::ModeSelected);
  for (int k = 0; k < LevelCount(); ++k) {
    if (IsOpen(k)) SetOpen(k, true);
    ShowStars(k);
  }
  // After the last level of a mode is won the counter is one past the buttons: the last one is chosen.
  const int chosen = std::min(lastunlock, LevelCount());
  Constants::level = chosen;
  Highlight(chosen);
  Log::Info(std::to_string(chosen));
  // With 15 levels to a page, level 15 is on page 0, level 16 on page 1 and level 31 on page 2.
  ShowPage(chosen <= kLevelsPerPage ? 0 : (chosen - 1) / kLevelsPerPage);
  if (AdsManager* ads = AdsManager::instance()) ads->ShowAppLovin();
}

void LevelSelection::InitialiseCounters() {
  // The easy counter stands for all of them: once it exists nothing is written, so later visits do
  // not reset the progress.
  if (Prefs::HasKey(Constants::LastLevelUnLockEasyMode)) return;
  Prefs::SetInt(VideoKey(0), 1);
  Prefs::SetInt(Constants::LastLevelUnLockEasyMode, 1);
  Prefs::SetInt(Constants::LastLevelUnLockBulletChallengeMode, 1);
  Prefs::SetInt(Constants::LastLevelUnLockTimeMode, 1);
}

// A screen started directly may find any text as the mode; it and the level that follows agree on
// the default mode then.
void LevelSelection::ReadCounter() {
  std::string& mode = Constants::ModeSelected;
  if (mode != kEasyMode && mode != kBulletMode && mode != kTimeMode) {
    Log::Warning("LevelSelection: \"" + mode + "\" is no mode; playing " + std::string(kTimeMode));
    mode = kTimeMode;
  }
  std::string_view key = mode == kEasyMode     ? Constants::LastLevelUnLockEasyMode
                         : mode == kBulletMode ? Constants::LastLevelUnLockBulletChallengeMode
                                               : Constants::LastLevelUnLockTimeMode;
  lastunlock = Prefs::GetInt(key);
}

// A counter of 3 opens indexes 0, 1 and 2; a later index is open only through its video key.
bool LevelSelection::IsOpen(int index) const { return index < lastunlock || Prefs::GetInt(VideoKey(index)) != 0; }

// An open level's overlay is hidden and its button can be pressed; a locked one shows its overlay.
void LevelSelection::SetOpen(int index, bool open) {
  Object* button = levels[static_cast<size_t>(index)].Get();
  SetActive(FirstChild(button), !open);
  if (auto* control = button ? button->GetComponent<Button>() : nullptr) control->interactable = open;
}

// A level's best stars on its button; nothing on one never won.
void LevelSelection::ShowStars(int index) {
  Object* button = levels[static_cast<size_t>(index)].Get();
  Transform* stars = button ? button->transform().FindChild("Stars") : nullptr;
  Text* text = stars ? stars->object().GetComponent<Text>() : nullptr;
  if (!text) return;
  const int best = BestStars(Constants::ModeSelected, index + 1);
  text->text = best > 0 ? texts::Stars(best) : "";
}

// Levels count from 1 here, so 3 lights levels[2]; a number outside the list leaves none lit.
void LevelSelection::Highlight(int lvl) {
  for (const auto& level : levels) SetActive(Hover(level.Get()), false);
  if (lvl >= 1 && lvl <= LevelCount()) SetActive(Hover(levels[static_cast<size_t>(lvl - 1)].Get()), true);
}

// This shows a page without hiding the others; LeftPressed and RightPressed hide them all first.
void LevelSelection::ShowPage(int page) {
  if (levelsPanel.empty()) return;
  i = std::clamp(page, 0, static_cast<int>(levelsPanel.size()) - 1);
  SetActive(levelsPanel[static_cast<size_t>(i)].Get(), true);
}

// The loading panel holds the screen until the level comes: the back key waits too.
// Back closes the video question first, as it closes any dialogue.
void LevelSelection::OnFrame() {
  if (counting_) return;
  // askedIndex_ also tells whether the question is open. Returning here keeps a single press from
  // closing it and leaving the screen too.
  if (askedIndex_ >= 0) {
    if (Input::GetKeyDown(KeyCode::Escape)) CancelWatchVideo();
    return;
  }
  GoBackOnBackKey();
}

void LevelSelection::Click() {
  if (AudioSource* source = aud.Get()) source->PlayOneShot(buttonSound);
}

void LevelSelection::LevelSelected(int lvl) {
  Click();
  Highlight(lvl);
  Constants::level = lvl;
  Log::Info(std::to_string(lvl));
}

void LevelSelection::LeftPressed() {
  if (levelsPanel.empty()) return;
  const int pages = static_cast<int>(levelsPanel.size());
  for (const auto& page : levelsPanel) SetActive(page.Get(), false);
  // Adding pages keeps the left side from going negative: with 3 pages, page 0 steps to (0 - 1 +
  // 3) % 3 = 2.
  ShowPage((i - 1 + pages) % pages);
}

void LevelSelection::RightPressed() {
  if (levelsPanel.empty()) return;
  const int pages = static_cast<int>(levelsPanel.size());
  for (const auto& page : levelsPanel) SetActive(page.Get(), false);
  ShowPage((i + 1) % pages);
}

// The loading panel covers the screen's buttons; a second Play (from code) must not count again.
void LevelSelection::Play() {
  if (counting_) return;
  counting_ = true;
  Click();
  SetActive(loading.Get(), true);
  StartRoutine(CountLoading());
}

Routine LevelSelection::CountLoading() {
  // From 0 this takes 100 waits of 0.02 s, about 2 s. The wait comes before the test, so 100% is
  // shown for a moment before the scene is asked for.
  for (;;) {
    ++l;
    if (Text* text = loadingText.Get()) text->text = std::to_string(l) + "%";  // a share loaded, not a countdown
    co_await Wait(kLoadingStep);
    if (l >= kLoadingEnd) {
      Engine::Get().LoadSceneAsync("GamePlay");
      co_return;
    }
  }
}

void LevelSelection::Back() {
  Click();
  Engine::Get().LoadScene("ModeSelection");
}

// Whatever the video's outcome, the level stays open while its video key is 1.
void LevelSelection::WatchVideoToUnlock(int levelNumber) {
  AdsManager* ads = AdsManager::instance();
  if (!ads || !ads->CheckRewardedVideoIsAvailable()) return;
  // The key has to be written before LockingLevel, which reads it to unlock the button. The
  // parameter hides the text member of the same name here.
  Prefs::SetInt(VideoKey(levelNumber), 1);
  LockingLevel();
  ads->ShowRewardedVideo();
}

// Without a video ready there is nothing to ask about; the check has asked the networks for one.
void LevelSelection::AskToWatchVideo(int levelNumber) {
  Click();
  AdsManager* ads = AdsManager::instance();
  if (!ads || !ads->CheckRewardedVideoIsAvailable()) return;
  askedIndex_ = levelNumber;
  if (Text* text = watchVideoText.Get()) text->text = texts::WatchVideoToUnlock(levelNumber + 1);
  SetActive(watchVideoDialogue.Get(), true);
}

void LevelSelection::WatchVideo() {
  // Cancelling resets askedIndex_ to -1, so the index is taken first.
  const int index = askedIndex_;
  CancelWatchVideo();
  if (index >= 0) WatchVideoToUnlock(index);
}

void LevelSelection::CancelWatchVideo() {
  askedIndex_ = -1;
  SetActive(watchVideoDialogue.Get(), false);
}

void LevelSelection::LockingLevel() {
  AdsManager* ads = AdsManager::instance();
  for (int k = 0; k < LevelCount(); ++k) {
    // The member serves as a scratch value here and ends up holding the last level's key.
    levelNumber = VideoKey(k);
    const int value = Prefs::GetInt(levelNumber);
    const bool video = ads && ads->CheckRewardedVideoIsAvailable();
    if (!video)
      Log::Info("Level " + levelNumber + "    " + std::to_string(value) + "  player preferances ");
    SetOpen(k, IsOpen(k));
    // The badge lies inside the lock overlay, so it is switched on just for a level that is still
    // locked, and while a video is ready.
    if (video && !IsOpen(k)) SetActive(FirstChild(FirstChild(levels[static_cast<size_t>(k)].Get())), true);
  }
}

MM_REGISTER(LevelSelection) {
  type.Field("loading", &LevelSelection::loading);
  type.Field("buttonSound", &LevelSelection::buttonSound);
  type.Field("aud", &LevelSelection::aud);
  type.Field("lastunlock", &LevelSelection::lastunlock);
  type.Field("levels", &LevelSelection::levels);
  type.Field("levelNumber", &LevelSelection::levelNumber);
  type.Field("levelsPanel", &LevelSelection::levelsPanel);
  type.Field("loadingText", &LevelSelection::loadingText);
  type.Field("i", &LevelSelection::i);
  type.Field("l", &LevelSelection::l);
  type.Field("modeTitle", &LevelSelection::modeTitle);
  type.Field("watchVideoDialogue", &LevelSelection::watchVideoDialogue);
  type.Field("watchVideoText", &LevelSelection::watchVideoText);
  // LevelSelected takes a level counted from 1, while WatchVideoToUnlock and AskToWatchVideo take
  // an index counted from 0.
  type.Op("LevelSelected", &LevelSelection::LevelSelected);
  type.Op("LeftPressed", &LevelSelection::LeftPressed);
  type.Op("RightPressed", &LevelSelection::RightPressed);
  type.Op("Play", &LevelSelection::Play);
  type.Op("Back", &LevelSelection::Back);
  type.Op("WatchVideoToUnlock", &LevelSelection::WatchVideoToUnlock);
  type.Op("LockingLevel", &LevelSelection::LockingLevel);
  type.Op("AskToWatchVideo", &LevelSelection::AskToWatchVideo);
  type.Op("WatchVideo", &LevelSelection::WatchVideo);
  type.Op("CancelWatchVideo", &LevelSelection::CancelWatchVideo);
}

}  // namespace mm
