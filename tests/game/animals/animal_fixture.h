#pragma once
// Animals on the shipped player rig's floor: a small animal of primitives with the four clips, its agent,
// its behaviour and its life, and whatever volumes a test gives it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/animals/animal_ai.h"
#include "game/animals/animal_ai_collider.h"
#include "game/animals/animal_damage.h"
#include "tests/game/body/player_fixture.h"

namespace mm::testing {

struct AnimalSpec {
  std::string name = "Wolf";
  Vec3 at{0, 0, 10};
  float yaw = 180;  // facing the player at the origin
  // "AnimalAiCollider" or "AnimalAi", with its fields.
  nlohmann::json behaviour = {{"type", "AnimalAiCollider"}};
  nlohmann::json damage = {{"type", "AnimalDamage"}, {"animalLife", 50}, {"animalKillReward", 120}};
  // Trigger volumes under the animal: {radius, attack volume?}.
  std::vector<std::pair<float, bool>> volumes;
};

nlohmann::json AnimalObject(const AnimalSpec& spec);

// The trace lines emitted while it lives.
class TraceLines {
 public:
  TraceLines();
  ~TraceLines();
  TraceLines(const TraceLines&) = delete;
  TraceLines& operator=(const TraceLines&) = delete;
  // How many lines of `kind` carry `value` under `key`.
  int Count(const std::string& kind, const std::string& key, const std::string& value) const;

 private:
  int id_;
  std::vector<std::pair<std::string, nlohmann::json>> lines_;
};

class AnimalTest : public PlayerTest {
 protected:
  // The player stands with its eyes at `eyes`; `more` adds any other objects.
  void LoadAnimals(const std::vector<AnimalSpec>& animals, std::vector<nlohmann::json> more = {},
                   Vec3 eyes = {0, 1.65f, 0});
  void WaitForMesh();
  // Game time and every process-wide record back to a fresh start, for the next case of a table.
  void FreshProcess();
  Object& Animal(const std::string& name = "Wolf");
  AnimalAiCollider& Behaviour(const std::string& name = "Wolf");
  AnimalAi& DistanceBehaviour(const std::string& name = "Wolf");
  AnimalDamage& Life(const std::string& name = "Wolf");
  NavMeshAgent& Agent(const std::string& name = "Wolf");
  // The clip that poses the animal now, or "" when none plays.
  std::string Clip(const std::string& name = "Wolf");
  // Physics steps of 0.02 s, one a frame.
  void Steps(int count);
};

}  // namespace mm::testing
