#pragma once
// What a shot leaves where it strikes: a burst (debris and a puff) with its sound chosen by the tag of the object hit
// ("Wood", "Glass", "Stone", "Metal", "Flesh", "Water", "Dirt"; an "Animal" is flesh, in every use,
// the player's shots and the enemies' alike), and a bullet mark on standing surfaces. Both come from
// pools filled on start and reused oldest first, so a long level never grows.
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;

enum class Surface { Wood, Glass, Stone, Metal, Flesh, Water, Dirt };
inline constexpr size_t kSurfaceCount = 7;

class WeaponEffects : public Component {
 public:
  // One template per surface: a particle burst with an audio source that carries the surface's sound.
  TemplateRef woodImpact;
  TemplateRef glassImpact;
  TemplateRef stoneImpact;
  TemplateRef metalImpact;
  TemplateRef fleshImpact;
  TemplateRef waterImpact;
  TemplateRef dirtImpact;
  // A thin disc laid on the surface, its up axis along the surface's normal.
  TemplateRef bulletMark;
  // How many bursts of one surface can show at once, and how many marks the level keeps.
  int impactsPerSurface = 4;
  int maxBulletMarks = 48;

  // The surface of an object by its tag; tags of no surface of their own are stone.
  static Surface SurfaceOf(const Object& hit);

  // How many times its made size an effect at `point` is set off, seen from the main camera.
  static float SeenScale(Vec3 point);
  // Every particle burst of `effect` (its own and its children's) starts again at its place, sized for a
  // view of `point`.
  static void SetOff(Object& effect, Vec3 point);

  void ImpactEffects(const Object& hit, Vec3 point, Vec3 normal);
  // None on bodies that move: a mark stays where it was laid.
  void BulletMark(const Object& hit, Vec3 point, Vec3 normal);
  // Marks laid so far, at most maxBulletMarks.
  int BulletMarkCount() const;

  void OnStart() override;

 private:
  struct Pool {
    std::vector<Handle<Object>> items;
    size_t next = 0;
    Object* Take();
  };
  const TemplateRef& TemplateOf(Surface surface) const;
  static void Fill(Pool& pool, const TemplateRef& templ, int count);

  std::array<Pool, kSurfaceCount> impacts_;
  Pool marks_;
  int marksLaid_ = 0;
};

}  // namespace mm
