#include "game/body/smooth_mouse_look.h"

#include "game/body/input_control.h"
#include "game/state/constants.h"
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
  // Whatever the iron sights put here is dropped: zoomed, the look keeps its speed.
  sensitivityAmt = sensitivity;
  Turn();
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
