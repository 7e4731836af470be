#pragma once
// Scene loads as the game asks for them: at the end of the frame, in the background (landing on a later
// frame), or at once. A load reads and builds the whole tree before the running scene is touched; a bad
// scene leaves it as it was, with a log line.
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mm {

class Engine;

// A scene load in the background; done on a later frame.
struct SceneLoadOperation {
  std::string scene;
  std::atomic<bool> done{false};
  bool failed = false;
};

class SceneLoads {
 public:
  explicit SceneLoads(Engine& engine) : engine_(engine) {}

  // False (with a log line) for an unknown scene.
  bool AtFrameEnd(std::string_view name);
  bool AtFrameEnd(int buildIndex);
  std::shared_ptr<SceneLoadOperation> InBackground(std::string_view name, int frame);
  bool Now(std::string_view name);
  bool FromJson(const std::string& name, const nlohmann::json& doc, const std::string& file);
  static int BuildIndexOf(std::string_view name);
  void SetBackgroundLoadsWait(bool wait) { backgroundLoadsWait_ = wait; }

  // The background load asked for before `frame`, once its file is read (or at once when loads wait).
  void FinishBackgroundLoad(int frame);
  void FinishFrameEndLoad();
  void Reset();

 private:
  Engine& engine_;
  std::string atFrameEnd_;
  std::shared_ptr<SceneLoadOperation> background_;
  std::future<nlohmann::json> backgroundDoc_;
  int backgroundAskedFrame_ = 0;
  bool backgroundLoadsWait_ = false;
};

}  // namespace mm
