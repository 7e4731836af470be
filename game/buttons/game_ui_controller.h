#pragma once
// The game screen's buttons (pause, result screens, dialogues): each raises a hub event.
#include "platform/engine/component.h"

namespace mm {

class GameUIController : public Component {
 public:
  void GamePaused();
  void GameFailed();
  // Registered as "GameCompleted", which scene buttons bind to: it shows the failed screen.
  void RaiseGameFailedAsCompleted();
  void Resume();
  void Home();
  void Restart();
  void Next();
  void OK();
  void RateUs();
};

}  // namespace mm
