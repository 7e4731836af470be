/*
 * Turns a save problem into a line on a strip that shows until its time runs out. A new problem
 * replaces the line showing, whichever problem that told.
 */
#include "platform/services/player_notice.h"

#include "platform/engine/engine.h"
#include "platform/ui/strings.h"

namespace mm {

namespace {
const TextKey kWriteFailed{"notice.save_write_failed"}, kReadOnly{"notice.save_read_only"};
const TextKey kInUse{"notice.save_in_use"};
// Over the link notice, which sits in the same place, should both show.
const NoticeLook kLook{"PlayerNotice", "Panel", 30002, {960, 84}, 48, {0.45f, 0.12f, 0.08f, 0.94f}, {930, 80}, 22};
}  // namespace

const TextKey& PlayerNotice::TextOf(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::ReadOnly: return kReadOnly;
    case SaveProblem::InUse: return kInUse;
    case SaveProblem::WriteFailed: break;
  }
  // WriteFailed lands here, as would a value the switch does not name, so some line is returned.
  return kWriteFailed;
}

void PlayerNotice::Show(SaveProblem problem) {
  Build(kLook, TextOf(problem).key(), FindComponent<PlayerNotice>()).AddComponent<PlayerNotice>();
}

MM_REGISTER(PlayerNotice) {}

}  // namespace mm
