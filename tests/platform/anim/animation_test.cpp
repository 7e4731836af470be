/*
 * Plays clips built in code on a small Body with a Leg child and checks the pose, time and weight
 * that result. Most tests call Advance directly, so the elapsed time is exact and does not depend
 * on frames; the default-clip test runs the engine's frames to cover enabling and the time scale.
 * Swing turns the child and Lift moves the object itself, so LegAngle and Height each read one
 * clip's effect. The state that anim's index operator returns for a name is used to set or read
 * that clip's time, speed and weight.
 */
#include "platform/anim/animation.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/engine/transform.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// A swing of the part "Leg" about X: 0 degrees at the start, 40 in the middle, 0 at the end; and a
// clip that lifts the object itself by 2 over its length.
AnimationClip Swing(const char* name, WrapMode wrap, float length = 1) {
  // An empty value in a key is the zero vector, so the angle rises from 0 to 40 at length / 2 and
  // falls back to 0.
  return {name, length, wrap, {{"Leg", CurveProperty::Rotation, {{0, {}}, {length / 2, {40, 0, 0}}, {length, {}}}}}};
}
AnimationClip Lift(const char* name, WrapMode wrap) {
  // The empty path addresses the object that holds the Animation, not a child.
  return {name, 1, wrap, {{"", CurveProperty::Position, {{0, {}}, {1, {0, 2, 0}}}}}};
}

class AnimationTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the objects below are created in its engine.
    EngineTest::SetUp();
    Object& body = engine().CreateObject("Body");
    engine().CreateObject("Leg", &body.transform());
    anim = body.AddComponent<Animation>();
  }
  float LegAngle() {
    float x = anim->transform().FindChild("Leg")->localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }
  float Height() { return anim->transform().localPosition().y; }
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, PlayByNamePosesThePartsAlongTheKeys) {
  anim->AddClip(Swing("walk", WrapMode::Loop));
  ASSERT_TRUE(anim->Play("walk"));
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_TRUE(anim->IsPlaying("walk"));
  anim->Advance(0.25f);
  EXPECT_NEAR(LegAngle(), 20, 1e-3f);
  anim->Advance(0.25f);
  EXPECT_NEAR(LegAngle(), 40, 1e-3f);
}

TEST_F(AnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
  struct Case {
    WrapMode wrap;
    float after;
    bool playing;
    float height;
    float normalizedTime;
  };
  // Lift reaches height 2 at 1 s. Loop at 2.25 s poses as at 0.25 s, giving 0.5, while its
  // normalized time keeps counting the laps. PingPong at 1.25 s has turned back to 0.75 s, giving
  // 1.5. Once past its end stops with the final height kept and its time back at 0, whereas
  // ClampForever holds that height and still counts as playing.
  for (Case c : {Case{WrapMode::Once, 0.999f, true, 1.998f, 0.999f}, Case{WrapMode::Once, 1.25f, false, 2, 0},
                 Case{WrapMode::Loop, 2.25f, true, 0.5f, 2.25f}, Case{WrapMode::PingPong, 1.25f, true, 1.5f, 1.25f},
                 Case{WrapMode::ClampForever, 3, true, 2, 3}}) {
    // Each case needs a clip named "lift" with its own wrap mode, so the previous one is removed
    // first.
    anim->clips.clear();
    anim->AddClip(Lift("lift", c.wrap));
    anim->Play("lift");
    anim->Advance(c.after);
    EXPECT_EQ(anim->IsPlaying("lift"), c.playing) << static_cast<int>(c.wrap);
    EXPECT_NEAR(Height(), c.height, 1e-3f) << static_cast<int>(c.wrap);
    EXPECT_NEAR((*anim)["lift"]->normalizedTime(), c.normalizedTime, 1e-4f) << static_cast<int>(c.wrap);
    anim->Stop();
  }
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsFromWhereItIsSet) {
  anim->AddClip(Lift("lift", WrapMode::Once));
  AnimationState* s = (*anim)["lift"];
  // The time is set before Play, which must keep it. From 1 s at speed -2, a step of 0.25 s lands
  // on 0.5 s and height 1; a further 0.3 s would pass 0, so the clip ends there.
  s->SetNormalizedTime(1);
  s->speed = -2;
  anim->Play("lift");
  anim->Advance(0.25f);
  EXPECT_NEAR(Height(), 1, 1e-4f);
  EXPECT_NEAR(s->time, 0.5f, 1e-4f);
  anim->Advance(0.3f);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_NEAR(Height(), 0, 1e-4f) << "a clip that ends leaves its parts at its last pose";
}

TEST_F(AnimationTest, PlayStopsTheOthersAndKeepsAPlayingClipWhereItIs) {
  anim->AddClip(Swing("walk", WrapMode::Loop));
  anim->AddClip(Lift("lift", WrapMode::Loop));
  anim->Play("walk");
  anim->Advance(0.4f);
  anim->Play("walk");
  EXPECT_NEAR((*anim)["walk"]->time, 0.4f, 1e-5f);
  anim->Play("lift");
  EXPECT_FALSE(anim->IsPlaying("walk"));
  EXPECT_EQ((*anim)["walk"]->time, 0) << "a stopped clip starts again from its beginning";
  EXPECT_TRUE(anim->IsPlaying("lift"));
}

TEST_F(AnimationTest, CrossFadeBlendsThenHandsOver) {
  // A clip with one key holds a constant pose, so the blended angle below depends on the weights
  // alone.
  anim->AddClip({"up", 1, WrapMode::Loop, {{"Leg", CurveProperty::Rotation, {{0, {40, 0, 0}}}}}});
  anim->AddClip({"down", 1, WrapMode::Loop, {{"Leg", CurveProperty::Rotation, {{0, {-40, 0, 0}}}}}});
  anim->Play("up");
  anim->Advance(0.1f);
  anim->CrossFade("down", 0.5f);
  // Half of the 0.5 s fade gives each clip a weight of 0.5, and 0.5 * 40 + 0.5 * -40 is 0.
  anim->Advance(0.25f);
  EXPECT_TRUE(anim->IsPlaying("up")) << "still fading out";
  EXPECT_TRUE(anim->IsPlaying("down"));
  EXPECT_NEAR((*anim)["down"]->weight, 0.5f, 1e-4f);
  EXPECT_NEAR(LegAngle(), 0, 1e-3f);
  anim->Advance(0.25f);
  EXPECT_FALSE(anim->IsPlaying("up"));
  EXPECT_NEAR(LegAngle(), -40, 1e-3f);
}

TEST_F(AnimationTest, CrossFadeKeepsATimeSetBeforeIt) {
  anim->AddClip(Lift("sprint", WrapMode::Once));
  AnimationState* s = (*anim)["sprint"];
  s->time = 0;
  s->speed = 1.5f;
  // The fade is far shorter than the step after it, so the weight is already 1 when checked. The
  // time moves by 0.2 * 1.5 = 0.3.
  anim->CrossFade("sprint", 0.00025f);
  anim->Advance(0.2f);
  EXPECT_NEAR(s->normalizedTime(), 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(s->weight, 1);
}

TEST_F(AnimationTest, RewindAndUnknownNames) {
  anim->AddClip(Lift("lift", WrapMode::Loop));
  anim->Play("lift");
  anim->Advance(0.5f);
  anim->Rewind("lift");
  EXPECT_EQ((*anim)["lift"]->time, 0);
  EXPECT_TRUE(anim->IsPlaying("lift"));

  LogCapture log;
  EXPECT_FALSE(anim->Play("jump"));
  EXPECT_TRUE(log.Contains("Animation of /Body: no clip named \"jump\""));
  EXPECT_EQ((*anim)["jump"], nullptr);
  EXPECT_TRUE(anim->IsPlaying("lift")) << "a failed play changes nothing";
}

TEST_F(AnimationTest, TheDefaultClipPlaysOnEnableAndInFrames) {
  Object& door = engine().CreateObject("Door");
  // The object is inactive while its clip is added and named, so that activating it finds a
  // default clip to play.
  door.SetActive(false);
  auto* a = door.AddComponent<Animation>();
  a->AddClip(Lift("open", WrapMode::Once));
  a->clip = "open";
  door.SetActive(true);
  EXPECT_TRUE(a->IsPlaying("open"));
  Seconds(0.5f);
  EXPECT_NEAR(door.transform().localPosition().y, 1, 0.05f);
  Time::SetScale(0);
  Seconds(1);
  EXPECT_TRUE(a->IsPlaying("open")) << "clips wait in game time";
  Time::SetScale(1);
  // Only the 0.5 s before the freeze counts, so 0.6 s more brings the clip to 1.1 s, past its
  // length of 1 s.
  Seconds(0.6f);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_TRUE(a->Play());
}

TEST_F(AnimationTest, PlayWithoutADefaultClipSaysSo) {
  LogCapture log;
  EXPECT_FALSE(anim->Play());
  EXPECT_TRUE(log.Contains("no default clip to play"));
}

}  // namespace
}  // namespace mm
