// The enemy soldier as the levels send it: its shots, what it notices, how it fights and how it dies.
#include <gtest/gtest.h>

#include "game/body/fps_player.h"
#include "game/enemies/dead_body.h"
#include "game/enemies/npc_attack.h"
#include "game/enemies/soldier_ai.h"
#include "game/player/hit_direction.h"
#include "game/state/constants.h"
#include "game/weapons/character_damage.h"
#include "game/weapons/gunfire_noise.h"
#include "platform/anim/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "tests/game/body/player_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class SoldierTest : public testing::PlayerTest {
 protected:
  // The player at the origin facing +Z, the HUD's arrow, and whatever else the test puts in the level.
  void LoadRange(std::vector<json> more = {}) {
    more.push_back({{"template", "HitDirection"}});
    LoadPlayer(more);
    // Enough health that no soldier's fire ends a test early, yet small enough for a float to show
    // a loss of 7 exactly.
    Player().maximumHitPoints = Player().hitPoints = 1e6f;
  }
  // A soldier `distance` metres ahead of the player, turned `yaw` degrees from facing it.
  Object& Soldier(float distance, float yaw = 0, float x = 0) {
    // A soldier on the +Z side must turn 180 degrees to face the origin, so yaw 0 looks at the
    // player and yaw 180 looks away.
    Handle<Object> s = engine().Instantiate(TemplateRef("Soldier"), {x, 0, distance}, Quat::Euler(0, 180 + yaw, 0));
    return *s.Get();
  }
  NPCAttack& Rifle(Object& soldier) { return *soldier.GetComponent<NPCAttack>(); }
  SoldierAI& Mind(Object& soldier) { return *soldier.GetComponent<SoldierAI>(); }
  // Reads the arrow through its static instance, so LoadRange, which adds the HitDirection
  // template, has to run first.
  bool ArrowShown() { return HitDirectionArrow::instance->direction->object().activeSelf(); }
};

TEST_F(SoldierTest, HitChanceHoldsUpToTheSureDistanceThenFallsToNothing) {
  NPCAttack attack;
  attack.accuracy = 0.8f;
  attack.sureDistance = 10;
  attack.maxDistance = 50;
  // Past the sure distance the chance falls in a straight line: at 30 it is 0.8 * (50 - 30) / (50
  // - 10) = 0.4, at 45 it is 0.8 * 5 / 40 = 0.1. From 50 on it stays at 0 and does not go
  // negative.
  const struct { float distance, chance; } cases[] = {{0, 0.8f}, {10, 0.8f}, {30, 0.4f}, {45, 0.1f}, {50, 0}, {200, 0}};
  for (const auto& c : cases) EXPECT_NEAR(attack.HitChance(c.distance), c.chance, 1e-5f) << c.distance;
}

TEST_F(SoldierTest, EveryShotTurnsTheArrowHitOrMissAndOnlyHitsHurtThePlayer) {
  LoadRange({testing::SolidBox("Wall", {3, 1.5f, 10}, {3, 3, 0.3f})});
  Object& open = Soldier(12);
  // At (6, 20) the wall, centred on (3, 10), lies half way along the line to the player. The first
  // soldier's line runs along x = 0 and misses the wall, which begins at x = 1.5.
  Object& hidden = Soldier(20, 0, 6);
  // Only the test fires.
  for (Object* s : {&open, &hidden}) Mind(*s).SetEnabled(false);
  Frames(2);
  struct Case {
    const char* name;
    Object* soldier;
    float accuracy;
    bool hurts;
  } cases[] = {{"in the open, sure", &open, 1, true},
               {"in the open, never", &open, 0, false},
               {"behind the wall", &hidden, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets the arrow of the previous shot go out, otherwise it could not prove that this shot
    // turned it on.
    Seconds(0.6f);
    ASSERT_FALSE(ArrowShown());
    NPCAttack& rifle = Rifle(*c.soldier);
    rifle.accuracy = c.accuracy;
    rifle.damage = 7;
    const float before = Player().hitPoints;
    rifle.FireOneShot();
    EXPECT_TRUE(ArrowShown());
    EXPECT_FLOAT_EQ(before - Player().hitPoints, c.hurts ? 7 : 0);
  }
}

TEST_F(SoldierTest, AtMidRangeAboutTheChanceOfShotsHit) {
  LoadRange();
  Player().invulnerable = true;
  Object& soldier = Soldier(38);
  Frames(2);
  NPCAttack& rifle = Rifle(soldier);
  rifle.accuracy = 0.6f;
  // Aims the measurement where the shots go, a little below the eyes. The bounds that follow keep
  // the chance well under the accuracy of 0.6, so the test really works on the falling part of the
  // curve.
  const float chance = rifle.HitChance(Distance(rifle.Muzzle(), Eyes() - Vec3{0, 0.45f, 0}));
  ASSERT_GT(chance, 0.2f);
  ASSERT_LT(chance, 0.45f);
  // No frame runs inside this loop, so the soldier's own mind cannot add shots to the count.
  for (int i = 0; i < 600; ++i) rifle.FireOneShot();
  EXPECT_EQ(rifle.shotsFired, 600);
  // For 600 shots the standard deviation of the hit rate is about 0.02, so the tolerance is
  // roughly three of them.
  EXPECT_NEAR(rifle.shotsHit / 600.0f, chance, 0.06f);
}

// Sight within its cone and with a clear line, gunfire from anywhere within earshot, a wound.
TEST_F(SoldierTest, ASoldierNoticesThePlayerBySightBySoundOrWhenHurtAndNotOtherwise) {
  struct Case {
    const char* name;
    float yaw;
    bool wall;
    int cue;  // 0 none, 1 a shot of the player's, 2 a wound
    bool notices;
  } cases[] = {
      {"facing the player", 0, false, 0, true},     {"facing away", 180, false, 0, false},
      {"behind a wall", 0, true, 0, false},         {"facing away, hears a shot", 180, false, 1, true},
      {"behind a wall, shot at", 0, true, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Noise is global and would carry over from the previous case; a shot dated far in the past
    // puts it out of hearing.
    GunfireNoise::Shot({}, -1e9f);
    std::vector<json> level;
    if (c.wall) level.push_back(testing::SolidBox("Wall", {0, 1.5f, 8}, {6, 3, 0.4f}));
    LoadRange(level);
    Object& soldier = Soldier(20, c.yaw);
    Seconds(1);
    if (c.cue == 1) GunfireNoise::Shot(Eyes(), Time::Now());
    if (c.cue == 2) soldier.GetComponent<CharacterDamage>()->ApplyDamage(10);
    Seconds(0.2f);
    EXPECT_EQ(Mind(soldier).noticed(), c.notices);
    // The state must agree with the flag: a soldier is on patrol exactly as long as it has noticed
    // nothing.
    EXPECT_EQ(Mind(soldier).StateName() == "patrol", !c.notices);
  }
}

TEST_F(SoldierTest, ANoticedSoldierTakesItsReactionTimeThenFiresBurstsAtThePlayer) {
  LoadRange();
  Object& soldier = Soldier(15);
  Mind(soldier).reactionTime = 1;
  Frames(3);
  // With the three frames this is about 0.85 s, inside the reaction time of 1 s. The next half
  // second takes it to about 1.35 s, past it.
  Seconds(0.8f);
  EXPECT_EQ(Mind(soldier).StateName(), "alerted");
  EXPECT_EQ(Rifle(soldier).shotsFired, 0);
  Seconds(0.5f);
  EXPECT_EQ(Mind(soldier).StateName(), "engage");
  EXPECT_GE(Rifle(soldier).shotsFired, 1);
  EXPECT_TRUE(ArrowShown());
  Seconds(4);
  EXPECT_GE(Rifle(soldier).shotsFired, 6) << "bursts follow";
}

TEST_F(SoldierTest, OutOfRangeASoldierClosesInOnThePlayer) {
  LoadRange();
  Object& soldier = Soldier(44);
  Seconds(1.5f);
  EXPECT_EQ(Mind(soldier).StateName(), "advance");
  Seconds(5);
  // Starting at 44 m, it must have covered more than 12 m in the 6.5 s.
  EXPECT_LT(Distance(soldier.transform().position(), Feet()), 32) << "ran in to fire";
  EXPECT_GE(Rifle(soldier).shotsFired, 1);
}

TEST_F(SoldierTest, AHurtSoldierKneelsBehindCoverOutOfThePlayersSight) {
  // The sandbags stand 4 m beyond the soldier as the player sees it, so reaching cover means
  // falling back behind them. Their top is at 0.72 m, above the 0.5 m point tested below but too
  // low to hide a standing soldier.
  LoadRange({testing::SolidBox("Sandbags", {0, 0.36f, 18}, {2.3f, 0.72f, 0.42f})});
  Object& soldier = Soldier(14);
  Seconds(2);
  soldier.GetComponent<CharacterDamage>()->ApplyDamage(10);
  Seconds(0.1f);
  EXPECT_EQ(Mind(soldier).StateName(), "cover");
  Seconds(2.5f);
  EXPECT_EQ(Mind(soldier).StateName(), "cover");
  const Vec3 kneeling = soldier.transform().position() + Vec3{0, 0.5f, 0};
  EXPECT_FALSE(NPCAttack::ClearLine(Eyes(), kneeling)) << "the sandbags stand between";
  EXPECT_TRUE(soldier.GetComponent<Animation>()->IsPlaying("crouch"));
}

TEST_F(SoldierTest, AKilledSoldierFallsAsItsBodyOnceAndTheBodyGoes) {
  Constants::totalEnemies = 10;
  LoadRange();
  Object& soldier = Soldier(10);
  Frames(2);
  auto& life = *soldier.GetComponent<CharacterDamage>();
  // The first blow kills. The second and the direct Die call land in the same frame on a soldier
  // already dead, and must add neither a body nor a kill.
  life.ApplyDamage(150);
  life.ApplyDamage(150);
  life.Die();
  Frames(1);
  EXPECT_EQ(Find("Soldier"), nullptr);
  ASSERT_EQ(FindComponents<DeadBody>().size(), 1u);
  EXPECT_EQ(Constants::killCounter, 1);
  Seconds(2);
  // This reference is good only until the body is removed, so it is not touched after the next
  // wait.
  const Object& body = FindComponents<DeadBody>()[0]->object();
  // A dot product under 0.5 means the body leans more than 60 degrees from upright.
  EXPECT_LT(Dot(body.transform().up(), Vec3::Up()), 0.5f) << "it lies on the ground";
  Seconds(5);
  EXPECT_TRUE(FindComponents<DeadBody>().empty());
}

}  // namespace
}  // namespace mm
