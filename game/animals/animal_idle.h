#pragma once
// What an animal does while its behaviour leaves it be (not hurt, not dead, the player outside its
// senses): it grazes, looks about, and now and then walks slowly to another spot of its area on the
// navigation mesh. Gunfire and shots that pass close startle it: prey bolt away from the shooter, and an
// animal that bites bolts from a shot at its feet and turns to face gunfire it hears. Its choices come
// from a generator of its own, seeded from the run's seed and where it starts, so a run repeats exactly.
#include <string>

#include "platform/core/random.h"
#include "platform/engine/component.h"

namespace mm {

class Animation;
class NavMeshAgent;

class AnimalIdle : public Component {
 public:
  enum class Doing { Graze, Look, Walk, Flee, Alert };

  std::string walkAnim = "walk";
  std::string grazeAnim = "graze";
  float area = 6;       // metres from where it started that it roams
  float walkSpeed = 1;  // metres per second
  float hearing = 60;   // gunfire within this many metres reaches it
  float nearMiss = 3;   // a shot passing this close to its body is a shot at it
  float flight = 10;    // metres a prey animal bolts

  // What the animal's behaviour lends for a step: its agent, its clips, its running speed, and whether
  // it bites.
  struct Lent {
    NavMeshAgent* agent;
    Animation* anim;
    const std::string& idleAnim;
    const std::string& runAnim;
    float runSpeed;
    bool bites;
  };

  void OnStart() override;
  // One physics step while resting; the behaviour calls it.
  void Rest(const Lent& b);
  // The behaviour has taken over: lets go of the agent, and of shots heard meanwhile.
  void Release(const Lent& b);

  Doing doing() const { return doing_; }
  static const char* Name(Doing d);

 private:
  void Listen(const Lent& b);
  void Startle(const Lent& b, bool nearMissed);
  void Next(const Lent& b);
  void Stand(const Lent& b, Doing d, float seconds);
  bool WalkTo(const Lent& b, Vec3 target, float speed, Doing d);
  bool WalkSomewhere(const Lent& b);
  bool Bolt(const Lent& b, float distance);
  bool Arrived(const Lent& b) const;
  void FaceThreat(float dt);
  Vec3 BodyCentre() const;
  const std::string& ClipOf(const Lent& b, Doing d) const;

  Random random_;
  Vec3 home_;
  Vec3 threat_;  // where the gunfire came from
  Doing doing_ = Doing::Look;
  float until_ = 0;  // game time the current doing ends at the latest
  unsigned heard_ = 0;
  bool moving_ = false;  // its agent walks to a spot of its choosing
};

}  // namespace mm
