// The level's animals in scripts: the "animals" dump, each active animal with where it stands, how far it
// is from the player, its life, its flags, the clip that poses it and what it does while at rest.
#include <cmath>

#include "game/animals/animal_ai_collider.h"
#include "game/animals/animal_damage.h"
#include "game/animals/animal_idle.h"
#include "platform/anim/animation.h"
#include "platform/automation/dumps.h"
#include "platform/engine/engine.h"

namespace mm::app {

namespace {

double Round(float v) { return std::round(static_cast<double>(v) * 1e3) / 1e3; }

std::string PlayingClip(const Object& animal) {
  const auto* anim = animal.GetComponent<Animation>();
  if (!anim) return "";
  for (const auto& clip : anim->clips)
    if (anim->IsPlaying(clip.name)) return clip.name;
  return "";
}

nlohmann::json DumpAnimals() {
  const Object* player = Find("FPS Player");
  nlohmann::json out = nlohmann::json::array();
  for (AnimalDamage* life : FindComponents<AnimalDamage>()) {
    const Object& animal = life->object();
    const Vec3 at = animal.transform().position();
    nlohmann::json a = {{"path", animal.Path()},
                        {"position", {Round(at.x), Round(at.y), Round(at.z)}},
                        {"animalLife", Round(life->animalLife)},
                        {"clip", PlayingClip(animal)}};
    if (player) a["distance"] = Round(Distance(at, player->transform().position()));
    if (const auto* behaviour = animal.GetComponent<AnimalAiCollider>()) {
      a["follow"] = behaviour->follow;
      a["attack"] = behaviour->attack;
      a["hitted"] = behaviour->wasHit;
      a["animalDie"] = behaviour->animalDie;
    }
    if (const auto* idle = animal.GetComponent<AnimalIdle>()) a["doing"] = AnimalIdle::Name(idle->doing());
    out.push_back(std::move(a));
  }
  return out;
}

[[maybe_unused]] const bool kRegistered = Dumps::Register("animals", DumpAnimals);

}  // namespace

}  // namespace mm::app
