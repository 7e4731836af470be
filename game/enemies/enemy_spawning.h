#pragma once
// Sends the level's enemies: on start four, drawn from the first two templates, at the first four spawn
// points of the level's spawn object; then one more, drawn from all templates, each time a character
// dies, while fewer than the level's targets have come. A spawner serves one mode ("easymode", ...), or
// every mode when `mode` is empty. A level without a spawn object sends no enemies.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;

class EnemySpawning : public Component {
 public:
  // Entry n - 1 serves level n: an object whose children, in order, are the spawn points.
  std::vector<Handle<Object>> LevelBaseEnemies;
  std::vector<TemplateRef> enemyTemplates;
  int counter = 0;
  int r = 0;
  int i = 0;
  std::string mode;

  void OnStart() override;
  void OnFrame() override;

 private:
  bool ServesThisMode() const;
  // The spawn object of the running level, or null (with one log line when the list is too short).
  Object* SpawnObject();
  // False, with one log line, when the template or the spawn point is missing.
  bool Spawn(int templateIndex);

  bool stopped_ = false;
};

}  // namespace mm
