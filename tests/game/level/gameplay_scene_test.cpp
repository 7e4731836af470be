#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "game/body/smooth_mouse_look.h"
#include "game/enemies/wave_manager.h"
#include "game/frontend/ui_manager.h"
#include "game/level/bottle_explosion.h"
#include "game/level/game_ui_manager.h"
#include "game/level/level_objective.h"
#include "game/player/player_weapons.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/core/process_state.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class GamePlaySceneTest : public testing::EngineTest {
 protected:
  // Any object at a path, active or not.
  Object& At(const std::string& path) {
    auto found = engine().FindByPath(path);
    EXPECT_EQ(found.size(), 1u) << path;
    return *found.at(0);
  }
};

// The solid collider of a target: its own, or an animal's hit box below it.
const Collider* SolidColliderOf(const Object& target) {
  for (const Collider* c : target.GetComponentsInChildren<Collider>())
    if (!c->isTrigger) return c;
  return nullptr;
}

// Where a shot from the player's start at the centre of the target's collider lands first.
Object* FirstHitFrom(Vec3 eyes, const Object& target) {
  const Collider* collider = SolidColliderOf(target);
  if (!collider) return nullptr;
  const Vec3 centre = collider->transform().LocalToWorld().MultiplyPoint(collider->center);
  const Vec3 along = (centre - eyes).Normalized();
  RaycastHit hit;
  // From a step ahead of the eyes, past the player's own body.
  if (!Physics::Raycast(eyes + along * 0.5f, along, hit, 2000, kShotLayers)) return nullptr;
  return hit.object();
}

int BottlesIn(const Object& group) {
  int n = 0;
  for (const Object* b : Engine::Get().FindAllWithTag("Bottle"))
    n += b->GetComponent<BottleExplosion>() && b->transform().IsChildOf(group.transform());
  return n;
}

// The first run of three words that comes twice, in any case; "" when none does.
std::string RepeatedPhrase(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  std::set<std::string> seen;
  for (size_t i = 0; i + 2 < words.size(); ++i)
    if (!seen.insert(words[i] + " " + words[i + 1] + " " + words[i + 2]).second)
      return words[i] + " " + words[i + 1] + " " + words[i + 2];
  return "";
}

// The shipped level scene: every level of every mode sets up from its own group, with its own targets,
// each of which the player can see from the start, animals that stand on the navigation mesh once it is
// cut, and its own objective.
struct Mode {
  std::string mode, folder;
};

class EveryLevelTest : public GamePlaySceneTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(EveryLevelTest, SetsUpFromItsGroup) {
  const auto& [mode, folder] = GetParam();
  for (int level = 1; level <= GameUIManager::kLastLevel; ++level) {
    SCOPED_TRACE(mode + " level " + std::to_string(level));
    Constants::ModeSelected = mode;
    Constants::level = level;
    ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
    Frames(1);
    const std::string group = "/Levels/" + folder + "/Level" + std::to_string(level);
    Object* chosen = Find(group);
    ASSERT_NE(chosen, nullptr);
    // The soldiers its waves will send count from the start.
    int soldiers = 0;
    for (const WaveManager* waves : FindComponents<WaveManager>()) {
      EXPECT_TRUE(waves->transform().IsChildOf(chosen->transform()));
      soldiers += waves->SoldiersInAllWaves();
    }
    EXPECT_EQ(static_cast<int>(FindAllWithTag("Bottle").size()) + soldiers, Constants::totalEnemies);
    EXPECT_GT(Constants::totalEnemies, 0);
    // The player stands on the ground under its start marker, its eyes at eye height.
    Vec3 start = Find(group + "/PlayerPosition")->transform().position();
    Vec3 eyes = Find("FPS Player")->transform().position();
    EXPECT_EQ(eyes.x, start.x);
    EXPECT_EQ(eyes.z, start.z);
    EXPECT_NEAR(eyes.y, 1.65f, 1e-4f);
    std::vector<Object*> targets = FindAllWithTag("Bottle");
    for (Object* plate : FindAllWithTag("Metal")) targets.push_back(plate);
    for (Object* target : targets) {
      EXPECT_TRUE(target->transform().IsChildOf(chosen->transform())) << target->Path();
      Object* hit = FirstHitFrom(start, *target);
      EXPECT_TRUE(hit && hit->transform().IsChildOf(target->transform()))
          << target->Path() << " is hidden behind " << (hit ? hit->Path() : "nothing");
    }
    std::vector<NavMeshAgent*> agents = FindComponents<NavMeshAgent>();
    // The mesh cut at the scene's first frame start has the level not yet set up; the level's own follows.
    if (!agents.empty()) Frames(2 * NavigationSystem::kBuildFrames + 2);
    for (NavMeshAgent* agent : agents) EXPECT_TRUE(agent->isOnNavMesh()) << agent->object().Path();
    const std::string& objective = Find("/GameCanvas/ObjectiveDialogue/Panel/Objective")->GetComponent<Text>()->text;
    EXPECT_EQ(objective, Strings::Get(chosen->GetComponent<LevelObjective>()->objectiveKey));
    EXPECT_EQ(objective.find('#'), std::string::npos);
    // The dialogue's lines speak only of what the level holds and never say a thing twice.
    const std::string& hint = Find("/GameCanvas/ObjectiveDialogue/Panel/Hint")->GetComponent<Text>()->text;
    bool spared = false;
    for (Object* animal : FindAllWithTag("Animal"))
      spared = spared || animal->transform().IsChildOf(chosen->transform());
    if (spared) {
      EXPECT_NE((objective + " " + hint).find("spare"), std::string::npos)
          << "an animal to spare that the player is not told of: " << objective << " / " << hint;
    } else {
      EXPECT_EQ(hint.find("spare"), std::string::npos) << hint;
    }
    if (BottlesIn(*chosen) == 0) {
      EXPECT_EQ(hint.find("bottle"), std::string::npos) << hint;
    }
    EXPECT_EQ(RepeatedPhrase(objective + " " + hint), "") << objective << " / " << hint;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryLevelTest,
                         ::testing::Values(Mode{"easymode", "EasyMode"}, Mode{"bulletmode", "BulletMode"},
                                           Mode{"timemode", "TimeMode"}),
                         [](const auto& info) { return info.param.folder; });

TEST_F(GamePlaySceneTest, TheTimerShowsTheTimeThatTheSetupGranted) {
  Constants::ModeSelected = "timemode";
  Constants::level = 3;
  ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
  Time::SetScale(0);
  Frames(1);
  ASSERT_EQ(Constants::totalEnemies, 6);
  EXPECT_EQ(Find("/GameCanvas/ObjectiveDialogue/Panel/TimeTile/Value")->GetComponent<Text>()->text, "0:18 min.");
  EXPECT_EQ(Find("/GameCanvas/TopBar/Clock")->GetComponent<Text>()->text, "0 : 18");
}

TEST_F(GamePlaySceneTest, TheObjectsOthersFindByNameAndTag) {
  ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
  ASSERT_NE(Find("FPS Player"), nullptr);
  EXPECT_EQ(FindWithTag("Player"), Find("FPS Player"));
  EXPECT_NE(Find("Main Camera"), nullptr);
}

// The settings dialogue's slider and the player's look are one setting, kept in the store.
TEST_F(GamePlaySceneTest, TheSettingsSliderAndTheLookShareTheStoredSensitivity) {
  Constants::ModeSelected = "easymode";
  Constants::level = 1;
  ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
  Frames(1);
  Slider& slider = *At("/GameCanvas/SettingsDialogue/Pages/Aim/SensitivitySlider").GetComponent<Slider>();
  SmoothMouseLook& look = *At("/FPS Main/FPS Camera").GetComponent<SmoothMouseLook>();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(Constants::Sensitivity), 0.007f);
  EXPECT_FLOAT_EQ(slider.Value(), 0.007f);
  EXPECT_FLOAT_EQ(look.sensitivity, 0.007f);
  slider.SetValue(0.02f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(Constants::Sensitivity), 0.02f);
  EXPECT_FLOAT_EQ(look.sensitivity, 0.02f);
  EXPECT_NEAR(slider.minValue * 4, 0.007f, 1e-6f);
  EXPECT_NEAR(slider.maxValue / 4, 0.007f, 1e-6f);
}

// Bottles fall as bodies do: every level's stand bottles where they stay, the level in play.
TEST_F(GamePlaySceneTest, EveryLevelsBottlesStandStillOnceTheLevelIsPlayed) {
  const std::vector<std::pair<std::string, std::string>> modes = {
      {"easymode", "EasyMode"}, {"bulletmode", "BulletMode"}, {"timemode", "TimeMode"}};
  for (const auto& [mode, folder] : modes) {
    for (int level = 1; level <= GameUIManager::kLastLevel; ++level) {
      SCOPED_TRACE(mode + " level " + std::to_string(level));
      Constants::ModeSelected = mode;
      Constants::level = level;
      ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
      Frames(1);
      std::vector<std::pair<Object*, Vec3>> bottles;
      for (Object* bottle : FindAllWithTag("Bottle"))
        if (bottle->GetComponent<BottleExplosion>()) bottles.emplace_back(bottle, bottle->transform().position());
      Time::SetScale(1);
      Seconds(10);
      EXPECT_NE(Constants::failureMessage, "Bottle hit to the ground");
      // Bottles stand apart and only settle: touching ones push each other away, once woken, until one falls.
      for (const auto& [bottle, at] : bottles) EXPECT_LT(Distance(bottle->transform().position(), at), 0.03f) << bottle->Path();
    }
  }
}

// A player who runs at the bottles, jumping, is held at the firing line: no table is climbed, no
// bottle knocked over from behind, and the level goes on.
TEST_F(GamePlaySceneTest, TheFiringLineHoldsAgainstARunAndAJumpAtTheTable) {
  for (int level : {1, 6}) {  // the range, the farm
    SCOPED_TRACE("easy level " + std::to_string(level));
    ResetProcessState();
    Constants::ModeSelected = "easymode";
    Constants::level = level;
    ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
    Frames(1);
    EventManager::OK.Raise();
    const std::string group = "/Levels/EasyMode/Level" + std::to_string(level);
    ASSERT_NE(Find(group + "/FiringLine"), nullptr);
    const float line = Find(group + "/FiringLine")->transform().position().z;
    Seconds(2.1f);
    Input::SetButton("Forward", true);
    EventManager::RunPressed.Raise();
    for (int jump = 0; jump < 8; ++jump) {
      EventManager::JumpPressed.Raise();
      Seconds(0.3f);
      EventManager::JumpUnPressed.Raise();
      Seconds(0.5f);
    }
    const Vec3 at = Find("FPS Player")->transform().position();
    EXPECT_LT(at.z, line) << "held on the firing side";
    EXPECT_GT(at.z, line - 1.2f) << "it came right up to the rope";
    EXPECT_FALSE(Constants::GameFailed);
    EXPECT_NE(Constants::failureMessage, "Bottle hit to the ground");
    Input::SetButton("Forward", false);
  }
}

// What the shop sells as a category and a number is what the player carries into the level.
TEST_F(GamePlaySceneTest, EachWeaponOfTheShopIsTheRigsWeaponAtItsEntry) {
  ASSERT_TRUE(engine().LoadSceneNow("GunSelection"));
  const UIManager& shop = *FindComponent<UIManager>();
  std::vector<std::pair<GunType, std::vector<std::string>>> sold;
  for (const auto& [type, list] : {std::pair{GunType::Pistol, &shop.PistolsArray}, {GunType::Sniper, &shop.snipersArray},
                                   {GunType::Rifle, &shop.riflesArray}}) {
    sold.emplace_back(type, std::vector<std::string>{});
    for (const auto& weapon : *list) sold.back().second.push_back(weapon->name());
  }
  ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
  const PlayerWeapons& rig = *FindComponent<PlayerWeapons>();
  int weapons = 0;
  for (const auto& [type, names] : sold) {
    ASSERT_EQ(static_cast<int>(names.size()), WeaponCount(type));
    for (int n = 0; n < static_cast<int>(names.size()); ++n, ++weapons) {
      const int entry = WeaponOrderEntry(type, n);
      ASSERT_LT(entry, static_cast<int>(rig.weaponOrder.size()));
      EXPECT_EQ(rig.weaponOrder[static_cast<size_t>(entry)]->name(), names[static_cast<size_t>(n)]);
    }
  }
  EXPECT_EQ(static_cast<int>(rig.weaponOrder.size()), weapons + 1) << "the empty hands and every weapon";
}

}  // namespace
}  // namespace mm
