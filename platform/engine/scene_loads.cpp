/*
 * Carries out scene loads requested by name or build index, and all of them end in FromJson, which
 * builds the new tree and only then has the engine replace the scene. A frame-end request is just
 * a stored name, while a background request reads its JSON on another thread and builds it later
 * in FinishBackgroundLoad. Each kind has one pending slot.
 */
#include "platform/engine/scene_loads.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"

namespace mm {

namespace {
std::string SceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

bool Known(std::string_view name) {
  if (Assets::Exists(SceneFile(name))) return true;
  Log::Error("no scene named \"" + std::string(name) + "\"");
  return false;
}
}  // namespace

int SceneLoads::BuildIndexOf(std::string_view name) {
  try {
    const auto& order = Assets::BuildOrder();
    auto it = std::find(order.begin(), order.end(), name);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
  } catch (const AssetError&) {
    return -1;
  }
}

// A second request before the frame ends replaces the first.
bool SceneLoads::AtFrameEnd(std::string_view name) {
  if (!Known(name)) return false;
  atFrameEnd_ = name;
  return true;
}

bool SceneLoads::AtFrameEnd(int buildIndex) {
  std::vector<std::string> order;
  try {
    order = Assets::BuildOrder();
  } catch (const AssetError& e) {
    Log::Error(e.what());
    return false;
  }
  if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) {
    Log::Error("no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  return AtFrameEnd(order[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<SceneLoadOperation> SceneLoads::InBackground(std::string_view name, int frame) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->scene = name;
  if (!Known(name)) {
    op->failed = true;
    op->done = true;
    return op;
  }
  // Blocks until an earlier read has ended, so at most one runs at a time.
  if (backgroundDoc_.valid()) backgroundDoc_.wait();
  background_ = op;
  backgroundAskedFrame_ = frame;
  // The task owns its file name, as the caller's view may be gone by then. An exception from the
  // read is kept in the future and rethrown by get().
  backgroundDoc_ = std::async(std::launch::async, [file = SceneFile(name)] { return Assets::ReadJson(file); });
  return op;
}

void SceneLoads::FinishBackgroundLoad(int frame) {
  // A load asked for in frame 10 lands in frame 11 at the earliest, even if its file is read
  // sooner.
  if (!background_ || frame <= backgroundAskedFrame_) return;
  if (!backgroundLoadsWait_ && backgroundDoc_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  auto op = std::move(background_);
  background_.reset();
  try {
    auto doc = backgroundDoc_.get();
    op->failed = !FromJson(op->scene, doc, SceneFile(op->scene));
  } catch (const AssetError& e) {
    Log::Error(e.what());
    op->failed = true;
  }
  // Set last, so whoever sees done also finds the final value of failed.
  op->done = true;
}

void SceneLoads::FinishFrameEndLoad() {
  if (atFrameEnd_.empty()) return;
  // The slot is emptied before loading, so a request made during the load is kept for the next
  // call.
  std::string name = std::move(atFrameEnd_);
  atFrameEnd_.clear();
  Now(name);
}

bool SceneLoads::Now(std::string_view name) {
  std::string file = SceneFile(name);
  try {
    return FromJson(std::string(name), Assets::ReadJson(file), file);
  } catch (const AssetError& e) {
    Log::Error(e.what());
    return false;
  }
}

bool SceneLoads::FromJson(const std::string& name, const nlohmann::json& doc, const std::string& file) {
  BuiltTree built;
  try {
    built = SceneLoader::Build(doc, file);
  } catch (const LoadError& e) {
    Log::Error(std::string("scene \"") + name + "\" not loaded: " + e.what());
    return false;
  }
  engine_.ReplaceScene(name, BuildIndexOf(name), doc.value("environment", nlohmann::json::object()), built);
  return true;
}

void SceneLoads::Reset() {
  if (backgroundDoc_.valid()) backgroundDoc_.wait();
  backgroundDoc_ = {};
  background_.reset();
  backgroundLoadsWait_ = false;
  atFrameEnd_.clear();
}

}  // namespace mm
