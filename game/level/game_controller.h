#pragma once
// Sets the chosen level up when the level scene starts: resets the level's counters, activates the
// level group of the mode and level, places the player at the group's "PlayerPosition", counts the
// active "Bottle" targets and the soldiers its waves will send, and grants the mode's time and bullets; then it lets the player look around.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;

class GameController : public Component {
 public:
  // Level groups per mode; entry n - 1 is level n.
  std::vector<Handle<Object>> levelEasyMode;
  std::vector<Handle<Object>> levelBulletMode;
  std::vector<Handle<Object>> levelTimeMode;
  Handle<Object> fps;
  Handle<Object> fpsCamera;

  void OnStart() override;

 private:
  // The groups of the selected mode, or nullptr for an unknown mode.
  static int SoldiersToCome();
  const std::vector<Handle<Object>>* GroupsOfMode() const;
  // The group of the selected level, or nullptr (with a log line) when the list has none there.
  Object* ChosenGroup(const std::vector<Handle<Object>>& groups) const;
  void PlacePlayer(Object& group);
};

}  // namespace mm
