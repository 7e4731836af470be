#include "game/weapons/weapon_effects.h"

#include <algorithm>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"

namespace mm {
namespace {

// Tags that stand for a surface besides the surfaces' own names.
constexpr std::pair<std::string_view, Surface> kTags[] = {
    {"Wood", Surface::Wood},    {"Glass", Surface::Glass}, {"Stone", Surface::Stone}, {"Metal", Surface::Metal},
    {"Flesh", Surface::Flesh},  {"Water", Surface::Water}, {"Dirt", Surface::Dirt},   {"Animal", Surface::Flesh},
    {"Bottle", Surface::Glass}, {"Ground", Surface::Dirt}, {"Head", Surface::Flesh}};

// Just off the surface, so the mark is not hidden in it.
constexpr float kMarkLift = 0.003f;
// Effects are made to be seen from this near; farther off they are set off larger, up to kMaxSeenScale
// times, so that a puff at the far end of a range still shows at a glance.
constexpr float kNearSight = 8;
constexpr float kMaxSeenScale = 8;

}  // namespace

Surface WeaponEffects::SurfaceOf(const Object& hit) {
  for (const auto& [tag, surface] : kTags)
    if (hit.CompareTag(tag)) return surface;
  return Surface::Stone;
}

float WeaponEffects::SeenScale(Vec3 point) {
  const Camera* camera = Camera::main();
  if (!camera) return 1;
  return Clamp((point - camera->transform().position()).Length() / kNearSight, 1.0f, kMaxSeenScale);
}

void WeaponEffects::SetOff(Object& effect, Vec3 point) {
  const float scale = SeenScale(point);
  for (ParticleSystem* particles : effect.GetComponentsInChildren<ParticleSystem>()) {
    // Stopped first, so a burst still emitting starts again here; its old particles fly on.
    particles->Stop();
    particles->emitScale = scale;
    particles->Play();
  }
}

const TemplateRef& WeaponEffects::TemplateOf(Surface surface) const {
  switch (surface) {
    case Surface::Wood: return woodImpact;
    case Surface::Glass: return glassImpact;
    case Surface::Stone: return stoneImpact;
    case Surface::Metal: return metalImpact;
    case Surface::Flesh: return fleshImpact;
    case Surface::Water: return waterImpact;
    case Surface::Dirt: return dirtImpact;
  }
  return stoneImpact;
}

void WeaponEffects::OnStart() {
  for (size_t i = 0; i < kSurfaceCount; ++i) Fill(impacts_[i], TemplateOf(static_cast<Surface>(i)), impactsPerSurface);
  Fill(marks_, bulletMark, maxBulletMarks);
  for (auto& mark : marks_.items)
    if (Object* m = mark.Get()) m->SetActive(false);
}

// The copies are roots of the level, so a burst and its sound stay where they were set off.
void WeaponEffects::Fill(Pool& pool, const TemplateRef& templ, int count) {
  if (!templ) return;
  pool.items.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i)
    if (Handle<Object> copy = Engine::Get().Instantiate(templ)) pool.items.push_back(copy);
}

Object* WeaponEffects::Pool::Take() {
  if (items.empty()) return nullptr;
  Object* o = items[next].Get();
  next = (next + 1) % items.size();
  return o;
}

void WeaponEffects::ImpactEffects(const Object& hit, Vec3 point, Vec3 normal) {
  Object* burst = impacts_[static_cast<size_t>(SurfaceOf(hit))].Take();
  if (!burst) return;
  Transform& t = burst->transform();
  t.SetPosition(point);
  t.SetRotation(Quat::LookRotation(normal.SqrLength() > 0 ? normal : Vec3::Up()));
  SetOff(*burst, point);
  if (auto* sound = burst->GetComponent<AudioSource>()) sound->Play();
}

void WeaponEffects::BulletMark(const Object& hit, Vec3 point, Vec3 normal) {
  const auto* collider = hit.GetComponent<Collider>();
  if (collider && collider->attachedRigidbody()) return;
  Object* mark = marks_.Take();
  if (!mark) return;
  Transform& t = mark->transform();
  t.SetPosition(point + normal * kMarkLift);
  t.SetRotation(Quat::FromToRotation(Vec3::Up(), normal));
  if (!mark->activeSelf()) mark->SetActive(true);
  marksLaid_ = std::min(marksLaid_ + 1, static_cast<int>(marks_.items.size()));
}

int WeaponEffects::BulletMarkCount() const { return marksLaid_; }

MM_REGISTER(WeaponEffects) {
  type.Field("woodImpact", &WeaponEffects::woodImpact);
  type.Field("glassImpact", &WeaponEffects::glassImpact);
  type.Field("stoneImpact", &WeaponEffects::stoneImpact);
  type.Field("metalImpact", &WeaponEffects::metalImpact);
  type.Field("fleshImpact", &WeaponEffects::fleshImpact);
  type.Field("waterImpact", &WeaponEffects::waterImpact);
  type.Field("dirtImpact", &WeaponEffects::dirtImpact);
  type.Field("bulletMark", &WeaponEffects::bulletMark);
  type.Field("impactsPerSurface", &WeaponEffects::impactsPerSurface);
  type.Field("maxBulletMarks", &WeaponEffects::maxBulletMarks);
}

}  // namespace mm
