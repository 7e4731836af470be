#pragma once
// Which of the player's on-screen controls are shown: they are for fingers, so they show from the first
// touch and hide while keys, mouse or a pad are used; the gun-change button only while there is another
// weapon to change to, and the zoom slider only while a scoped weapon is zoomed. Where they sit, how big
// and how see-through is the player's touch layout, placed at the start, again the moment it changes
// (the settings over a paused level) and when the screen turns or changes its shape.
#include <vector>

#include "game/player/touch_layout.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/input/input.h"

namespace mm {

class Object;
class PlayerWeapons;

class TouchControls : public Component {
 public:
  struct Shown {
    bool controls = false;
    bool gunChange = false;
    bool zoomSlider = false;
    bool operator==(const Shown&) const = default;
  };
  static Shown Decide(InputDevice lastUsed, int weaponsCarried, bool zoomedWithScope);

  // The sticks and buttons that only fingers work.
  std::vector<Handle<Object>> controls;
  Handle<Object> gunChange;
  Handle<Object> zoomSlider;
  // When the scene leaves it empty, the scene's weapon rig.
  Handle<PlayerWeapons> weapons;

  void OnStart() override;
  // Late, so the zoom and the weapons of this frame's steps count.
  void OnLateFrame() override;

 private:
  bool ZoomedWithScope() const;
  void PlaceWhenChanged();

  TouchPlacer placer_;
  int placedGeneration_ = -1;
  Vec2 placedUnits_;
};

}  // namespace mm
