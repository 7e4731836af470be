/*
 * Listens for the win and loss events while enabled and sends both to Play, where one flag lets
 * the first of them through.
 */
#include "game/level/result_sting.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace mm {

std::vector<EventBinding> ResultSting::Bindings() {
  return {{EventManager::GameCompleted, {*this, &ResultSting::Won}}, {EventManager::GameFailed, {*this, &ResultSting::Lost}}};
}

void ResultSting::OnEnable() { SubscribeAll(Bindings()); }
void ResultSting::OnDisable() { UnsubscribeAll(Bindings()); }

void ResultSting::Won() { Play(wonSting); }
void ResultSting::Lost() { Play(lostSting); }

void ResultSting::Play(const AudioClipRef& sting) {
  if (played_) return;
  // Set before the source and clip are checked, so a result without a sting still uses up the
  // level's one turn and a later event stays silent.
  played_ = true;
  if (auto* source = object().GetComponent<AudioSource>(); source && sting) source->PlayOneShot(sting);
}

MM_REGISTER(ResultSting) {
  type.Field("wonSting", &ResultSting::wonSting);
  type.Field("lostSting", &ResultSting::lostSting);
  type.Op("Won", &ResultSting::Won);
  type.Op("Lost", &ResultSting::Lost);
}

}  // namespace mm
