#pragma once
// Captions for the sounds that carry meaning: said where the sound starts, shown on the game screen's
// caption line for a few seconds when the player has turned captions on (and always traced).
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;
class Text;

enum class CaptionCue { AnimalCharging, SoldierFiring, LowTime };

class Captions {
 public:
  static void Say(CaptionCue cue);
  static std::string_view TextOf(CaptionCue cue);
  // The cue said last and the game time it was said; nothing said yet reads as never.
  static bool Said(CaptionCue& cue, float& at);
};

// Shows the latest caption in `line`, on `panel`, for `holdSeconds` of game time.
class CaptionLine : public Component {
 public:
  Handle<Object> panel;
  Handle<Text> line;
  float holdSeconds = 3;

  void OnFrame() override;
};

}  // namespace mm
