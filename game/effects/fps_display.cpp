/*
 * Keeps a running average of the frame time, writes it to a text element each frame and draws a
 * separate label.
 */
#include "game/effects/fps_display.h"

#include <cstdio>

#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/ui/label_pass.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

namespace mm {

void FPSDisplay::OnFrame() {
  // Moves a tenth of the way to the newest frame time: from 0, steady frames of 0.02 s give 0.002,
  // then 0.0038, so the first rates shown are too high.
  deltaTime += (Time::Delta() - deltaTime) * 0.1f;
  msec = deltaTime * 1000.0f;
  fps = 1.0f / deltaTime;
  if (Text* t = fpsText.Get()) {
    char line[64];
    std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", msec, fps);
    t->text.assign(line);
  }
}

void FPSDisplay::OnLabels() {
  const int w = Screen::Width(), h = Screen::Height();
  // Two percent of the screen height in whole pixels: 1080 gives 21.
  const int size = h * 2 / 100;
  LabelStyle style;
  style.fontSize = size;
  style.color = {0, 0, 0.5f, 1};
  style.alignment = TextAnchor::UpperLeft;
  LabelPass::Draw(ScreenRect::FromTopLeft(0, 0, static_cast<float>(w), static_cast<float>(size), static_cast<float>(h)),
                  text, style);
}

MM_REGISTER(FPSDisplay) {
  type.Field("text", &FPSDisplay::text);
  type.Field("fpsText", &FPSDisplay::fpsText);
}

}  // namespace mm
