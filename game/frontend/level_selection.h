#pragma once
// The level screen: the levels of the chosen mode on pages of buttons, the open ones choosable, a
// rewarded video to open a locked one, and Play, which counts a loading panel to 100 and loads the
// level scene. A level button has a child "hover" (the highlight of the chosen level), its lock
// overlay as first child, and the overlay's video badge as the overlay's first child.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace mm {

class AudioSource;
class Object;
class Text;

class LevelSelection : public Component {
 public:
  Handle<Object> loading;
  AudioClipRef buttonSound;
  Handle<AudioSource> aud;
  // The mode's unlock counter as read on start: levels 1 to it are open.
  int lastunlock = 0;
  std::vector<Handle<Object>> levels;
  std::string levelNumber;
  std::vector<Handle<Object>> levelsPanel;
  Handle<Text> loadingText;
  int i = 0;
  int l = 0;
  // Shows the chosen mode's name, when set.
  Handle<Text> modeTitle;
  // Asks before a rewarded video starts: its question text, Watch and Cancel.
  Handle<Object> watchVideoDialogue;
  Handle<Text> watchVideoText;

  void LevelSelected(int lvl);
  void LeftPressed();
  void RightPressed();
  void Play();
  void Back();
  void WatchVideoToUnlock(int levelNumber);
  // A locked level's video badge: asks whether to watch; Watch unlocks as WatchVideoToUnlock does.
  void AskToWatchVideo(int levelNumber);
  void WatchVideo();
  void CancelWatchVideo();
  void LockingLevel();

  void OnStart() override;
  void OnFrame() override;

 private:
  void Click();
  void InitialiseCounters();
  void ReadCounter();
  // Open: counted by the mode's counter, or opened by a video.
  bool IsOpen(int index) const;
  void SetOpen(int index, bool open);
  void Highlight(int lvl);
  void ShowStars(int index);
  void ShowPage(int page);
  int LevelCount() const { return static_cast<int>(levels.size()); }
  Routine CountLoading();

  bool counting_ = false;
  // The button index the open question is about.
  int askedIndex_ = -1;
};

}  // namespace mm
