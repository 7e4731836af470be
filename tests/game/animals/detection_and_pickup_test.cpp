/*
 * Covers three things that react to where the player is or looks: the volumes that set an animal's
 * follow and attack flags, the arrow that points to a shooter, and the health kit used by aiming
 * at it. Small JSON builders supply the HUD, the kit and the sound player. The tests then move the
 * player, call the arrow or tap Use, and run frames before checking, because flags, sight and
 * timers are brought up to date as frames pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/body/fps_player.h"
#include "game/body/health_pickup.h"
#include "game/player/hit_direction.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "tests/game/animals/animal_fixture.h"

namespace mm {
namespace {

using nlohmann::json;
using testing::AnimalSpec;

class DetectionAndPickupTest : public testing::AnimalTest {
 protected:
  static json Hud() {
    return {{"name", "Hud"},
            {"components", {{{"type", "Canvas"}}, {{"type", "hitDirection"}, {"direction", "/Hud/Arrow"}}}},
            {"children",
             {{{"name", "Arrow"}, {"active", false}, {"components", {{{"type", "Image"}, {"raycastTarget", false}}}}}}}};
  }
  // Callers add fields such as removeOnUse; the type, sounds and reticle are then written over
  // whatever they passed. fields is a copy, so the caller's json stays as it was.
  static json Kit(Vec3 at, json fields = json::object()) {
    fields["type"] = "HealthPickup";
    fields["pickupSound"] = "health_pickup";
    fields["fullSound"] = "empty_click";
    fields["healthPickupReticle"] = "sprites/coin.png";
    return {{"name", "Medkit"},
            {"tag", "Usable"},
            {"position", {at.x, at.y, at.z}},
            {"components", {{{"type", "BoxCollider"}, {"size", {0.4, 0.3, 0.4}}}, fields}}};
  }
  static json Sounds() { return {{"name", "Sounds"}, {"components", {{{"type", "PlayAudioAtPos"}}}}}; }
  Object& Arrow() { return *engine().FindByPath("/Hud/Arrow").at(0); }
  float ArrowTurn() { return Arrow().transform().localEulerAngles().z; }
  Object* TempAudio() {
    Object* found = nullptr;
    engine().VisitActive([&](Object& o) {
      if (o.name() == "TempAudio") found = &o;
      return !found;
    });
    return found;
  }
  // Holds Use for one frame and releases it for another, so a later tap counts as a new press.
  void TapUse() {
    Input::SetButton("Use", true);
    Frames(1);
    Input::SetButton("Use", false);
    Frames(1);
  }
};

// An attack volume also makes the animal follow and raises its own alert.
TEST_F(DetectionAndPickupTest, TheVolumesSetFollowAndAttackAndEachAlertsOnce) {
  AnimalSpec bear;
  bear.name = "BEAR";
  bear.at = {0, 0, 20};
  bear.behaviour = {{"type", "AnimalAiCollider"}};
  bear.volumes = {{6, false}, {2, true}};
  LoadAnimals({bear});
  testing::TraceLines trace;
  auto& b = Behaviour("BEAR");
  // The bear stands at z 20 with volumes of radius 6 and 2. At z 15 the player is 5 m away, inside
  // the larger one; z 19 is inside both, z 16 is back in the larger one alone, and z 0 is outside.
  auto place = [&](float z) {
    PlayerObject().transform().SetPosition({0, 1.65f, z});
    Steps(1);
  };
  place(0);
  EXPECT_FALSE(b.follow);
  place(15);
  EXPECT_TRUE(b.follow);
  EXPECT_FALSE(b.attack);
  EXPECT_EQ(trace.Count("event", "name", "AlertMessageShow"), 1);
  place(19);
  EXPECT_TRUE(b.follow);
  EXPECT_TRUE(b.attack);
  EXPECT_EQ(trace.Count("event", "name", "AlertMessageShow"), 2);
  // Out of the attack volume, still in the other: the detection volume keeps it following.
  place(16);
  EXPECT_FALSE(b.attack);
  // One more step before follow is checked, which leaves room for the detection volume to set it
  // again after the attack volume is left.
  Steps(1);
  EXPECT_TRUE(b.follow);
  place(19);
  place(0);
  EXPECT_FALSE(b.follow);
  EXPECT_EQ(trace.Count("event", "name", "AlertMessageShow"), 2) << "once in each volume's life";
}

TEST_F(DetectionAndPickupTest, TheArrowTurnsTowardsTheShooterFromItsScreenPointAndHidesHalfASecondLater) {
  LoadPlayer({Hud(), {{"name", "Ahead"}, {"position", {6, 1, 20}}}, {{"name", "Behind"}, {"position", {-4, 2, -15}}}});
  Frames(1);
  const Camera& camera = *Camera::main();
  for (const char* enemy : {"Ahead", "Behind"}) {
    SCOPED_TRACE(enemy);
    Vec3 p = camera.WorldToScreenPoint(Find(enemy)->transform().position());
    const bool behind = p.z < 0;
    EXPECT_EQ(behind, std::string(enemy) == "Behind");
    // Depth is negative behind the camera, and negating the point flips x and y too. The expected
    // turn is the point's angle less 25, wrapped into 0 to 360 like the angle read back: a point
    // at (800, 300) gives 20.6 - 25 = -4.4, hence 355.6.
    if (behind) p = p * -1.0f;
    float expected = std::atan2(p.y, p.x) * kRad2Deg - 25;
    if (expected < 0) expected += 360;
    HitDirectionArrow::instance->directedArrow(Find(enemy)->transform());
    EXPECT_TRUE(Arrow().activeSelf());
    EXPECT_NEAR(ArrowTurn(), expected, 0.01f);
    Seconds(0.45f);
    EXPECT_TRUE(Arrow().activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(Arrow().activeSelf());
  }
  // A burst: the first shot's half second hides the arrow.
  HitDirectionArrow::instance->directedArrow(Find("Ahead")->transform());
  Seconds(0.3f);
  HitDirectionArrow::instance->directedArrow(Find("Ahead")->transform());
  Seconds(0.25f);
  // It is 0.55 s since the first hit but only 0.25 s since the second, so a new hit does not
  // extend the time shown.
  EXPECT_FALSE(Arrow().activeSelf());
}

TEST_F(DetectionAndPickupTest, AimedAtWithinReachAKitHealsWhenUsedAndStaysAtFullHealth) {
  // A kit gives 25: 60 becomes 85, and 90 stops at 100. At full health the kit is not used up,
  // even with removeOnUse set.
  struct Case {
    const char* name;
    float hitPoints;
    bool removeOnUse;
    float healed;
    bool stays;
    const char* sound;
  } cases[] = {
      {"hurt", 60, true, 85, false, "health_pickup"},
      {"nearly full", 90, true, 100, false, "health_pickup"},
      {"hurt, a kit that stays", 60, false, 85, true, "health_pickup"},
      {"full", 100, true, 100, true, "empty_click"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    LoadPlayer({Sounds(), Kit({0, 1.5f, 1.8f}, {{"removeOnUse", c.removeOnUse}})});
    Frames(1);
    Player().hitPoints = c.hitPoints;
    Frames(1);
    ASSERT_NE(Player().UsableInSight(), nullptr);
    Image& reticle = *Find("/FPS Main/ViewEffects/UseReticle")->GetComponent<Image>();
    EXPECT_TRUE(reticle.enabled());
    EXPECT_EQ(reticle.sprite, "sprites/coin.png");
    EXPECT_FALSE(Player().crosshairInstance->activeSelf());
    TapUse();
    EXPECT_FLOAT_EQ(Player().hitPoints, c.healed);
    EXPECT_EQ(Find("Medkit") != nullptr, c.stays);
    // The sound plays from an object of its own at the kit's position, so it can be found after
    // the kit is gone.
    Object* sound = TempAudio();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetComponent<AudioSource>()->clip->name(), c.sound);
    EXPECT_LT(Distance(sound->transform().position(), Vec3(0, 1.5f, 1.8f)), 1e-4f);
  }
}

TEST_F(DetectionAndPickupTest, AKitOutOfReachOrNotMarkedUsableIsNotUsed) {
  // Each case changes one thing about the kit that works at 1.8 m in the test above: its distance
  // or its tag.
  for (bool far : {true, false}) {
    SCOPED_TRACE(far ? "out of reach" : "not marked usable");
    FreshProcess();
    json kit = Kit({0, 1.5f, far ? 3.2f : 1.8f});
    if (!far) kit["tag"] = "Untagged";
    LoadPlayer({Sounds(), kit});
    Frames(1);
    Player().hitPoints = 50;
    Frames(1);
    EXPECT_EQ(Player().UsableInSight(), nullptr);
    EXPECT_FALSE(Find("/FPS Main/ViewEffects/UseReticle")->GetComponent<Image>()->enabled());
    TapUse();
    EXPECT_FLOAT_EQ(Player().hitPoints, 50);
    EXPECT_NE(Find("Medkit"), nullptr);
  }
}

}  // namespace
}  // namespace mm
