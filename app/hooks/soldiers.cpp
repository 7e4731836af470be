// The level's soldiers in scripts: the "soldiers" dump, each soldier with where it stands, how far it is
// from the player, its hit points, what it is doing, the clip that poses it and the shots it has fired.
#include <cmath>

#include "game/enemies/npc_attack.h"
#include "game/enemies/soldier_ai.h"
#include "game/weapons/character_damage.h"
#include "platform/anim/animation.h"
#include "platform/automation/dumps.h"
#include "platform/engine/engine.h"

namespace mm::app {

namespace {

double Round(float v) { return std::round(static_cast<double>(v) * 1e3) / 1e3; }

// The clip that weighs most: several blend while a cross-fade lasts.
std::string PlayingClip(Object& soldier) {
  auto* anim = soldier.GetComponent<Animation>();
  if (!anim) return "";
  std::string best;
  float weight = 0;
  for (const auto& clip : anim->clips) {
    const AnimationState* state = (*anim)[clip.name];
    if (state && anim->IsPlaying(clip.name) && state->weight > weight) {
      weight = state->weight;
      best = clip.name;
    }
  }
  return best;
}

nlohmann::json DumpSoldiers() {
  const Object* player = Find("FPS Player");
  nlohmann::json out = nlohmann::json::array();
  for (SoldierAI* mind : FindComponents<SoldierAI>()) {
    Object& soldier = mind->object();
    const Vec3 at = soldier.transform().position();
    nlohmann::json s = {{"path", soldier.Path()},
                        {"position", {Round(at.x), Round(at.y), Round(at.z)}},
                        {"state", mind->StateName()},
                        {"noticed", mind->noticed()},
                        {"clip", PlayingClip(soldier)}};
    if (player) s["distance"] = Round(Distance(at, player->transform().position()));
    if (const auto* life = soldier.GetComponent<CharacterDamage>()) s["hitPoints"] = Round(life->hitPoints);
    if (const auto* rifle = soldier.GetComponent<NPCAttack>()) {
      s["shotsFired"] = rifle->shotsFired;
      s["shotsHit"] = rifle->shotsHit;
    }
    out.push_back(std::move(s));
  }
  return out;
}

[[maybe_unused]] const bool kRegistered = Dumps::Register("soldiers", DumpSoldiers);

}  // namespace

}  // namespace mm::app
