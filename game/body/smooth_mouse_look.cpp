#include "game/body/smooth_mouse_look.h"

#include <cmath>

#include "game/body/input_control.h"
#include "game/state/constants.h"
#include "game/state/settings.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"

namespace mm {

void SmoothMouseLook::OnStart() {
  if (!Prefs::HasKey(Constants::Sensitivity)) Prefs::SetFloat(Constants::Sensitivity, kDefaultSensitivity);
  const float stored = Prefs::GetFloat(Constants::Sensitivity, kDefaultSensitivity);
  // Taken from the store directly as well: the slider tells only of a change, and a stored value equal
  // to the slider's scene value (or no slider) would leave the look at its scene default.
  sensitivity = stored;
  if (Slider* slider = senstivitySlider.Get()) slider->SetValue(stored);
  FindPlayer();
  const Camera* camera = Camera::main();
  const Vec3 e = (camera ? camera->transform() : transform()).rotation().EulerAngles();
  originalRotation = Quat::Euler(e.x, e.y, 0);
  sensitivityAmt = sensitivity;
}

void SmoothMouseLook::OnFrame() {
  sensitivityAmt = sensitivity * AimScale();
  invertY = Settings::On(SettingId::InvertY);
  Turn();
}

float SmoothMouseLook::AimScale() const {
  float scale = 1;
  if (const Camera* camera = Camera::main()) {
    const float hip = Settings::Get(SettingId::FieldOfView);
    const float width = std::tan(camera->fieldOfView * 0.5f * kDeg2Rad) / std::tan(hip * 0.5f * kDeg2Rad);
    if (width < 1) scale = std::pow(width, 1.0f / Settings::Get(SettingId::ZoomSensitivity));
  }
  if (Settings::On(SettingId::AimAssist) && OverTarget()) scale *= kAssistedShare;
  return scale;
}

// What the player is here to shoot: bottles and the animals counted with them, steel plates, soldiers.
bool SmoothMouseLook::OverTarget() {
  constexpr float kReach = 600;
  constexpr int kCharacters = 13;
  const Camera* camera = Camera::main();
  RaycastHit hit;
  if (!camera || !Physics::Raycast(camera->transform().position(), camera->transform().forward(), hit, kReach))
    return false;
  for (const Object* o = hit.object(); o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
    if (o->CompareTag("Bottle") || o->CompareTag("Metal") || o->layer() == kCharacters) return true;
  return false;
}

void SmoothMouseLook::ChangeSensitivity() {
  const Slider* slider = senstivitySlider.Get();
  if (!slider) return;
  sensitivity = slider->Value();
  Prefs::SetFloat(Constants::Sensitivity, sensitivity);
}

MM_REGISTER(SmoothMouseLook) {
  RegisterLookFields(type);
  type.Field("senstivitySlider", &SmoothMouseLook::senstivitySlider);
  type.Op("ChangeSenstivity", &SmoothMouseLook::ChangeSensitivity);
}

}  // namespace mm
