// What the screen tells of a shot, read as scripts read it (the tree dump): the hit marker, the kill
// marker and the coin pop-up after a hit, a kill and a miss, through the weapon as a player fires it.
#include <gtest/gtest.h>

#include <cmath>

#include "game/state/constants.h"
#include "game/state/settings.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/automation/dumps.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "tests/game/weapons/weapon_fixture.h"

namespace mm {
namespace {

using nlohmann::json;
using testing::Target;

// The object at a path of names in a tree dump, or null.
const json* DumpedAt(const json& objects, std::initializer_list<std::string_view> path) {
  const json* level = &objects;
  const json* found = nullptr;
  for (std::string_view name : path) {
    found = nullptr;
    for (const json& o : *level)
      if (o["name"] == name) found = &o;
    if (!found) return nullptr;
    // A leaf has no "children" key: reading a missing key of a const object is undefined.
    static const json kNone = json::array();
    level = found->contains("children") ? &(*found)["children"] : &kNone;
  }
  return found;
}

struct Screen {
  bool hit = false;
  bool kill = false;
  bool popup = false;
  std::string coins;
};

Screen ReadScreen() {
  const json tree = DumpSceneTree();
  const json& objects = tree["objects"];
  Screen s;
  const json* hit = DumpedAt(objects, {"HitMarker", "Hit"});
  const json* kill = DumpedAt(objects, {"HitMarker", "Kill"});
  const json* popup = DumpedAt(objects, {"HitMarker", "CoinPopup"});
  const json* label = DumpedAt(objects, {"HitMarker", "CoinPopup", "Label"});
  EXPECT_TRUE(hit && kill && popup && label) << "the marker's parts are in the tree";
  if (!hit || !kill || !popup || !label) return s;
  s.hit = (*hit)["active"];
  s.kill = (*kill)["active"];
  s.popup = (*popup)["active"];
  for (const json& c : (*label)["components"])
    if (c["type"] == "Text") s.coins = c["text"];
  return s;
}

class HitFeedbackTest : public testing::WeaponTest {
 protected:
  void LoadRange(json target, float damage) {
    LoadArmed({{"shotSpread", 0}, {"bulletsLeft", 30}, {"bulletsPerClip", 30}, {"fireRate", 50}, {"damage", damage}},
              {std::move(target), {{"template", "HitMarker"}}});
  }
  // A soldier 8 m ahead: its body on the characters' layer, its model apart.
  static json Soldier() {
    return {
        {"name", "Soldier"},
        {"position", {0, 1.65f, 8}},
        {"components", {{{"type", "CharacterDamage"}, {"hitPoints", 100}}}},
        {"children", {Target("Body", {0, 0, 0}, {0.6f, 1, 0.4f}, "Untagged", json::array(), 13), {{"name", "Model"}}}}};
  }
};

TEST_F(HitFeedbackTest, AHitAKillAndAMissEachShowTheirOwnAnswer) {
  struct Case {
    const char* name;
    json target;
    float damage;
    bool hit, kill, popup;
  } cases[] = {
      {"a wall is a miss", Target("Wall", {0, 1.65f, 8}, {2, 2, 0.2f}), 10, false, false, false},
      {"a soldier hit and standing", Soldier(), 10, true, false, false},
      {"a bottle brought down pays nothing",
       Target("Bottle", {0, 1.65f, 8}, {0.3f, 0.6f, 0.3f}, "Bottle",
              json::array({{{"type", "BottleExplosion"}, {"bottleExplosion", "BottleShatter"}}})),
       10, false, true, false},
      {"a soldier killed pays", Soldier(), 200, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProcessState();
    Constants::totalEnemies = 5;
    LoadRange(c.target, c.damage);
    const Screen before = ReadScreen();
    EXPECT_FALSE(before.hit || before.kill || before.popup) << "nothing shows before a shot";
    const int coinsBefore = Prefs::GetInt(Constants::totalCoins);
    HoldFire(true);
    Frames(2);
    HoldFire(false);
    const Screen after = ReadScreen();
    EXPECT_EQ(after.hit, c.hit);
    EXPECT_EQ(after.kill, c.kill);
    EXPECT_EQ(after.popup, c.popup);
    if (c.popup) {
      std::string paid = std::to_string(Prefs::GetInt(Constants::totalCoins) - coinsBefore);
      paid.insert(paid.begin(), '+');
      EXPECT_EQ(after.coins, paid);
    }
    Seconds(1.3f);
    const Screen later = ReadScreen();
    EXPECT_FALSE(later.hit || later.kill || later.popup) << "each answer lasts a moment";
  }
}

// The crosses take the palette the player chose when they show: a hit in the rest colour, a kill in the
// hit colour, both told apart in either palette.
TEST_F(HitFeedbackTest, TheMarkersTakeThePlayersPalette) {
  auto tickColour = [&](const char* mark) {
    const Color c = Find(std::string("/HitMarker/") + mark + "/Ticks/UpperRight")->GetComponent<Image>()->color;
    return Color{c.r, c.g, c.b, 1};
  };
  for (bool colourBlind : {false, true}) {
    SCOPED_TRACE(colourBlind);
    ResetProcessState();
    Settings::Set(SettingId::ColourBlind, colourBlind ? 1 : 0);
    LoadRange(Soldier(), 10);
    Tap();
    EXPECT_EQ(tickColour("Hit"), Settings::RestColor());
    Weapon().damage = 200;
    Tap();
    EXPECT_EQ(tickColour("Kill"), Settings::HitColor());
    EXPECT_NE(Settings::HitColor(), Settings::RestColor());
  }
  EXPECT_NE(Settings::HitColor(), Color::Red()) << "the colour-blind palette was in use last";
}

// A struck creature starts away from the shot and settles back to the pose it had; the body that
// takes the damage is the creature's, its model the part that moves.
TEST_F(HitFeedbackTest, AStruckSoldierOrAnimalFlinchesAwayFromTheShotAndSettles) {
  const json animal = {{"name", "Fox"},
                       {"position", {0, 1.2f, 8}},
                       {"components", {{{"type", "AnimalDamage"}, {"animalLife", 100}}}},
                       {"children",
                        {Target("HitBox", {0, 0.4f, 0}, {0.6f, 0.8f, 0.6f}, "Flesh", json::array(), 14),
                         {{"name", "Model"}, {"position", {0, 0.05f, 0}}}}}};
  for (const auto& [name, creature] : {std::pair{"soldier", Soldier()}, std::pair{"animal", animal}}) {
    SCOPED_TRACE(name);
    ResetProcessState();
    LoadRange(creature, 10);
    Transform& model = Find(std::string("/") + creature["name"].get<std::string>() + "/Model")->transform();
    const Vec3 restPosition = model.localPosition();
    const Quat restRotation = model.localRotation();
    const Vec3 restTop = model.TransformPoint({0, 1, 0});
    HoldFire(true);
    Frames(2);
    HoldFire(false);
    Frames(2);
    const Vec3 top = model.TransformPoint({0, 1, 0});
    EXPECT_GT(top.z - restTop.z, 0.05f) << "the top tips away from the player, along the shot";
    EXPECT_LT(std::abs(top.x - restTop.x), 0.01f);
    Seconds(0.4f);
    EXPECT_EQ(model.localPosition(), restPosition);
    EXPECT_EQ(model.localRotation(), restRotation);
  }
}

}  // namespace
}  // namespace mm
