#include "game/enemies/npc_attack.h"

#include "game/body/fps_player.h"
#include "game/player/hit_direction.h"
#include "game/state/captions.h"
#include "game/weapons/gunfire_noise.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"

namespace mm {
namespace {

// The animals' trigger volumes that look out for the player.
constexpr int kAnimalSensesLayer = 15;
// Shots see through the characters, the animals and their senses: only the level's solids stop them.
constexpr unsigned kSolids =
    Physics::kAllLayers &
    ~(Physics::LayerBit(kCharacterLayer) | Physics::LayerBit(kAnimalLayer) | Physics::LayerBit(kAnimalSensesLayer));
constexpr float kEyeHeight = 1.6f;

}  // namespace

void NPCAttack::OnStart() {
  if (Object* found = Find("FPS Player")) player_ = found->GetHandle<FPSPlayer>();
  voice_ = object().GetHandle<AudioSource>();
  if (auto* effects = FindComponent<WeaponEffects>()) effects_ = effects->Self<WeaponEffects>();
  // The flash stays active and shows by its parts: switching its object on and off for every shot would
  // rebuild the engine's lists of it.
  if (Object* flash = muzzleFlash.Get()) {
    flash->SetActive(true);
    for (auto* part : flash->GetComponentsInChildren<Component>(true)) flashParts_.push_back(part->Self());
    ShowFlashParts(false);
  }
}

void NPCAttack::ShowFlashParts(bool on) {
  for (const auto& part : flashParts_)
    if (Component* c = part.Get()) c->SetEnabled(on);
}

float NPCAttack::HitChance(float distance) const {
  if (distance <= sureDistance) return accuracy;
  if (distance >= maxDistance) return 0;
  return accuracy * (maxDistance - distance) / (maxDistance - sureDistance);
}

Vec3 NPCAttack::Muzzle() const {
  if (const Object* flash = muzzleFlash.Get()) return flash->transform().position();
  return transform().position() + Vec3{0, kEyeHeight, 0};
}

void NPCAttack::FireOneShot() {
  if (HitDirectionArrow* arrow = HitDirectionArrow::instance.Get()) arrow->directedArrow(transform());
  ++shotsFired;
  // Comrades within earshot hear it and turn to the fight.
  GunfireNoise::Shot(transform().position(), Time::Now());
  ShowFlash();
  if (AudioSource* voice = voice_.Get(); voice && fireSnd) voice->PlayOneShot(fireSnd, fireVolume);
  Captions::Say(CaptionCue::SoldierFiring);
  FPSPlayer* player = player_.Get();
  if (!player || player->IsDead()) return;
  const Vec3 from = Muzzle(), eyes = player->transform().position();
  // The player stands from the eyes down; a shot aims at the chest.
  const Vec3 chest = eyes - Vec3{0, 0.45f, 0};
  const bool hits = Random::Global().Value() < HitChance(Distance(from, chest)) && ClearLine(from, chest);
  if (!hits) return Miss(from, chest);
  ++shotsHit;
  player->ApplyDamage(damage);
}

bool NPCAttack::ClearLine(Vec3 from, Vec3 to) {
  RaycastHit hit;
  const Vec3 way = to - from;
  if (!Physics::Raycast(from, way, hit, way.Length(), kSolids)) return true;
  const Object* struck = hit.object();
  return struck && struck->CompareTag("Player");
}

// The bullet passes the player by up to a metre and a half and strikes whatever lies behind.
void NPCAttack::Miss(Vec3 from, Vec3 chest) {
  WeaponEffects* effects = effects_.Get();
  if (!effects) return;
  const Vec2 off = Random::Global().InsideUnitCircle() * 1.5f;
  const Vec3 aside = chest + Vec3{off.x, off.y - 0.6f, 0};
  RaycastHit hit;
  const Vec3 way = aside - from;
  if (!Physics::Raycast(from, way, hit, maxDistance * 1.5f, kSolids)) return;
  const Object* struck = hit.object();
  if (!struck || struck->CompareTag("Player")) return;
  effects->ImpactEffects(*struck, hit.point, hit.normal);
  effects->BulletMark(*struck, hit.point, hit.normal);
}

void NPCAttack::ShowFlash() {
  ShowFlashParts(true);
  flashLeft_ = flashTime;
}

void NPCAttack::OnFrame() {
  if (flashLeft_ <= 0) return;
  flashLeft_ -= Time::Delta();
  if (flashLeft_ <= 0) ShowFlashParts(false);
}

MM_REGISTER(NPCAttack) {
  type.Field("accuracy", &NPCAttack::accuracy, {0, 1, "of the shots at the sure distance"});
  type.Field("sureDistance", &NPCAttack::sureDistance, {0, 10000, "m"});
  type.Field("maxDistance", &NPCAttack::maxDistance, {0, 10000, "m"});
  type.Field("damage", &NPCAttack::damage, {0, 10000, "hit points a shot"});
  type.Field("fireSnd", &NPCAttack::fireSnd);
  type.Field("fireVolume", &NPCAttack::fireVolume, {0, 1, "of full volume"});
  type.Field("muzzleFlash", &NPCAttack::muzzleFlash);
  type.Field("flashTime", &NPCAttack::flashTime, {0, 10, "s"});
  type.Field("shotsFired", &NPCAttack::shotsFired);
  type.Field("shotsHit", &NPCAttack::shotsHit);
  type.Op("FireOneShot", &NPCAttack::FireOneShot);
}

}  // namespace mm
