/*
 * Remembers the one caption said last and shows it while it is fresh. Say overwrites the cue and
 * its time, with no queue, and a CaptionLine polls them through Said on its own frame step, so the
 * two need no link to each other.
 */
#include "game/state/captions.h"

#include <optional>

#include "game/state/settings.h"
#include "platform/core/process_state.h"
#include "platform/core/trace.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm {
namespace {

struct Spoken {
  CaptionCue cue;
  float at;
};
// Empty until the first Say, which keeps "nothing said" apart from a caption said at time 0.
std::optional<Spoken> last;
const TextKey kAnimalCharging{"captions.animal_charging"};
const TextKey kSoldierFiring{"captions.soldier_firing"};
const TextKey kLowTime{"captions.low_time"};
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { last.reset(); });

}  // namespace

void Captions::Say(CaptionCue cue) {
  last = Spoken{cue, Time::Now()};
  if (Trace::Active()) Trace::Emit("caption", {{"text", TextOf(cue)}});
}

std::string_view Captions::TextOf(CaptionCue cue) {
  switch (cue) {
    case CaptionCue::AnimalCharging: return kAnimalCharging.Get();
    case CaptionCue::SoldierFiring: return kSoldierFiring.Get();
    case CaptionCue::LowTime: return kLowTime.Get();
  }
  return "";
}

// Leaves cue and at untouched when it returns false.
bool Captions::Said(CaptionCue& cue, float& at) {
  if (!last) return false;
  cue = last->cue;
  at = last->at;
  return true;
}

// With holdSeconds at 3, a caption 2 seconds old shows in a scene that has run for 5 seconds, but
// not in one that has run for 1.
void CaptionLine::OnFrame() {
  CaptionCue cue{};
  float at = 0;
  // A caption said before this scene began (the last level's) is not this level's.
  const bool showing = Settings::On(SettingId::Captions) && Captions::Said(cue, at) && Time::Now() - at < holdSeconds &&
                       Time::SinceSceneLoad() >= Time::Now() - at;
  // Switches the panel only when its state differs from the one wanted.
  if (Object* p = panel.Get(); p && p->activeSelf() != showing) p->SetActive(showing);
  if (Text* t = line.Get(); t && showing) t->text = Captions::TextOf(cue);
}

MM_REGISTER(CaptionLine) {
  type.Field("panel", &CaptionLine::panel);
  type.Field("line", &CaptionLine::line);
  type.Field("holdSeconds", &CaptionLine::holdSeconds);
}

}  // namespace mm
