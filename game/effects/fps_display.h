#pragma once
// Shows the smoothed frame time and rate in a text element ("16.7 ms (60 fps)"); its label draws the
// scene's own `text` in the top-left corner.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Text;

class FPSDisplay : public Component {
 public:
  float deltaTime = 0;
  float msec = 0;
  float fps = 0;
  std::string text;
  Handle<Text> fpsText;

  void OnFrame() override;
  void OnLabels() override;
};

}  // namespace mm
