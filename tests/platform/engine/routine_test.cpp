#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/routine.h"
#include "tests/platform/engine/probe.h"

namespace mm::testing {
namespace {

TEST(RoutineFramesTest, AFrameGivenBackIsTakenAgainOnlyByOneOfItsSize) {
  void* a = routine_frames::Take(100);
  void* b = routine_frames::Take(100);
  EXPECT_NE(a, b);
  routine_frames::Give(a, 100);
  void* other = routine_frames::Take(300);  // another size: not the freed block
  EXPECT_NE(other, a);
  void* again = routine_frames::Take(90);  // rounded to the same size
  EXPECT_EQ(again, a);
  // Frames beyond the kept sizes come from and go back to the heap, whole.
  auto* big = static_cast<unsigned char*>(routine_frames::Take(1 << 20));
  big[(1 << 20) - 1] = 1;
  routine_frames::Give(big, 1 << 20);
  for (void* p : {again, b}) routine_frames::Give(p, 100);
  routine_frames::Give(other, 300);
}

// Each routine logs its name when it resumes, for `frames` frames.
struct Logger : Probe {
  std::vector<std::string> log;
  Routine Run(std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await NextFrame();
      log.push_back(name);
    }
  }
};
MM_REGISTER(Logger) { type.Base<Probe>(); }

// Routines reuse what ended ones left: they must still resume in the order they started, and the id of an
// ended routine must not stop the one that took its place.
TEST_F(EngineDataTest, RoutinesTakingTheRoomOfEndedOnesKeepTheirOrderAndTheirOwnIds) {
  Logger& l = *engine().CreateObject("logger").AddComponent<Logger>();
  l.StartRoutine(l.Run("long", 6));
  const RoutineId ended = l.StartRoutine(l.Run("short", 1));
  Frames(2);
  l.StartRoutine(l.Run("b", 3));
  const RoutineId c = l.StartRoutine(l.Run("c", 3));
  l.StartRoutine(l.Run("d", 3));
  l.StopRoutine(ended);
  Frames(1);
  l.StopRoutine(c);
  Frames(3);
  const std::vector<std::string> expected{"long", "short", "long", "long", "b", "c", "d",
                                          "long", "b",     "d",    "long", "b", "d", "long"};
  EXPECT_EQ(l.log, expected);
}

}  // namespace
}  // namespace mm::testing
