#pragma once
// What the screen shows, box by box, and the faults of its layout that a player would see: an element beyond
// the safe area, one sticking out of the panel it sits on, letters covered by something drawn over them, and
// the elements of two canvases (a screen and a banner, the HUD and a dialogue) on top of each other.
#include <string>
#include <vector>

#include "platform/ui/screen_rect.h"

namespace mm {

struct DrawnBox {
  std::string path;       // "/Canvas/MenuCard/Exit"
  int canvas = 0;         // the root canvas, in drawing order
  ScreenRect rect;        // pixels
  ScreenRect ink;         // what it paints: the letters of a text, the rect of anything else
  ScreenRect canvasRect;  // the room its root canvas lays out in (the safe area, or the whole screen)
  bool text = false;
  bool control = false;   // a button, slider, toggle...: what the player presses
  bool backdrop = false;  // fills its canvas (a dialogue's dimming): meant to lie under everything
  int parent = -1;        // the nearest box among its ancestors, or -1
};

// The visible graphics of the active canvases in drawing order (a fully transparent one shows nothing and is
// left out). Texts are measured as the drawer lays out their letters (Text::SetInkMeasure).
std::vector<DrawnBox> CollectDrawnBoxes();

// One line a fault, naming the boxes and by how many pixels; empty when the layout is sound. Overlaps of a
// pixel or less are rounding and pass.
std::vector<std::string> LayoutFaults(const std::vector<DrawnBox>& boxes);

}  // namespace mm
