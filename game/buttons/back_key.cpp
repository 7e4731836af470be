#include "game/buttons/back_key.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace mm {

void GoBackOnBackKey() {
  // At the first scene of the build order there is none before; the load refuses with a log line.
  if (Input::GetKeyDown(KeyCode::Escape)) Engine::Get().LoadScene(Engine::Get().ActiveScene().buildIndex() - 1);
}

}  // namespace mm
