#pragma once
// The engine: objects and scenes, the frame loop, the lifecycle of components and removals.
//
// A frame: physics steps (fixed 0.02 s of game time, none at time scale 0) with their trigger and
// collision callbacks, then frame steps, then resumed routines and due delayed calls, then late frame
// steps, then the label pass and drawing, then the removals of the frame and any requested scene load.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/component.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_loads.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/scratch_lists.h"
#include "platform/engine/step_list.h"
#include "platform/engine/system_list.h"
#include "platform/engine/time.h"

namespace mm {

struct BuiltTree;

class Engine {
 public:
  // Rounds of starts one start point runs when starts create objects with starts of their own; a
  // deeper chain is a runaway (a start that copies its own object) and goes on at the next start point.
  static constexpr int kMaxStartRounds = 32;

  static Engine& Get();

  // A block of creation order for the components of children built later: they step as if they had
  // been built at the moment the block was taken.
  static constexpr unsigned long long kDeferredSeqs = 1ull << 20;
  unsigned long long ReserveSeqs() {
    const unsigned long long first = nextSeq_;
    nextSeq_ += kDeferredSeqs;
    return first;
  }

  // Runs one frame of `unscaledDelta` real seconds.
  void Frame(float unscaledDelta);

  // ---- objects
  // A new, active object in the active scene (or under `parent`).
  Object& CreateObject(std::string name, Transform* parent = nullptr);
  // A copy of a template or of a live object, with its components and field values.
  Handle<Object> Instantiate(const TemplateRef& templ, Transform* parent = nullptr);
  Handle<Object> Instantiate(const TemplateRef& templ, Vec3 position, Quat rotation, Transform* parent = nullptr);
  Handle<Object> Instantiate(Object& original, Transform* parent = nullptr);
  Handle<Object> Instantiate(Object& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Removes at the end of this frame, or `delay` game seconds from now.
  void Destroy(Object& object, float delay = 0);
  void Destroy(Component& component);
  // Removes at once: disable, then destroy callbacks; memory is freed at the end of the frame.
  void DestroyNow(Object& object);
  // The object (a root) survives scene loads.
  void KeepAcrossLoads(Object& object);

  // ---- find (only active objects, in scene order; persistent objects after the scene's)
  Object* Find(std::string_view nameOrPath);
  Object* FindWithTag(std::string_view tag);
  std::vector<Object*> FindAllWithTag(std::string_view tag);
  template <class T>
  T* FindComponent() {
    T* found = nullptr;
    VisitActive([&](Object& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindComponents() {
    std::vector<T*> out;
    VisitActive([&](Object& o) {
      for (auto* c : o.GetComponents<T>())
        if (c->enabled()) out.push_back(c);
      return true;
    });
    return out;
  }
  // Every object, active or not, at a path "/Canvas/ExitDialogue/Yes" of the active or persistent scene.
  std::vector<Object*> FindByPath(std::string_view path);
  // Visits active objects depth first until the visitor returns false.
  template <class F>
  void VisitActive(F&& visit) {
    for (Scene* s : {scene_.get(), persistent_.get()})
      if (s)
        for (Object* root : std::vector<Object*>(s->roots()))
          if (!VisitActiveTree(*root, visit)) return;
  }

  // ---- scenes
  Scene& ActiveScene() { return *scene_; }
  Scene& PersistentScene() { return *persistent_; }
  // Loads at the end of this frame; false (with a log line) for an unknown scene.
  bool LoadScene(std::string_view name) { return loads_.AtFrameEnd(name); }
  bool LoadScene(int buildIndex) { return loads_.AtFrameEnd(buildIndex); }
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name) {
    return loads_.InBackground(name, clock_.frame);
  }
  // Loads now; false (with a log line) when the scene is unknown or its data is bad, and the current
  // scene is then untouched.
  bool LoadSceneNow(std::string_view name) { return loads_.Now(name); }
  // Loads a scene from a document (tests, tools); `file` names it in error messages.
  bool LoadSceneFromJson(const std::string& name, const nlohmann::json& doc, const std::string& file) {
    return loads_.FromJson(name, doc, file);
  }
  int BuildIndexOf(std::string_view name) const { return SceneLoads::BuildIndexOf(name); }
  // A background load then finishes on the frame after it was asked for, waiting for the read when it
  // is not done: a headless run goes faster than the disk and must repeat frame for frame.
  void SetBackgroundLoadsWait(bool wait) { loads_.SetBackgroundLoadsWait(wait); }

  // ---- backends
  void AddSystem(EngineSystem* system, SystemPhase phase) { systems_.Add(system, phase); }
  void RemoveSystem(EngineSystem* system) { systems_.Remove(system); }

  // Back to the state of a fresh process: every object removed, time and queues cleared.
  void Reset();

  // ---- time (read through Time)
  const FrameClock& clock() const { return clock_; }

 private:
  friend class Component;   // enabling, routines and delayed calls
  friend class Object;      // attaching components, activation
  friend class Transform;   // roots of scenes, activation by re-parenting
  friend class SceneLoads;  // puts in place the scenes it built
  friend class Time;        // the time scale

  struct DelayedRemoval {
    std::weak_ptr<Object> object;
    double due;
  };

  Engine();

  template <class F>
  bool VisitActiveTree(Object& o, F& visit) {
    if (!o.activeInHierarchy()) return true;
    if (!visit(o)) return false;
    for (Transform* child : std::vector<Transform*>(o.transform().children()))
      if (!VisitActiveTree(child->object(), visit)) return false;
    return true;
  }

  // ---- lifecycle
  void Attach(Object& object, Component& c);
  void BuildDeferred(Object& o);
  void OnActiveChanged(Object& root, bool nowActive);
  void OnEnabledChanged(Component& c);
  void Activate(Object& root);
  void Activate(const std::vector<Object*>& roots);
  void Activate(Object* const* roots, size_t count);
  void Deactivate(Object& root);
  void Enable(Component& c);
  void Disable(Component& c, bool objectDeactivated);
  void RunStarts();
  void DeferStarts();
  void RunPhysicsSteps();
  void UpdateClock(float unscaledDelta);

  // ---- object trees and scenes
  void AddRoot(Object& object, Scene& scene);
  void RemoveRoot(Object& object);
  void Adopt(const std::vector<std::shared_ptr<Object>>& objects);
  void SetSceneOfTree(Object& root, Scene* scene);
  void CollectTree(Object& root, std::vector<Object*>& out);
  Handle<Object> PlaceCopy(std::shared_ptr<Object> copy, Transform* parent, const Vec3* position, const Quat* rotation);
  void ReplaceScene(const std::string& name, int buildIndex, nlohmann::json environment, const BuiltTree& built);
  void UnloadScene(Scene& scene);
  void RemoveComponentNow(Component& c);
  void RunRemovals();

  FrameClock& clock_ = Time::clock_;  // the one clock of the process
  SceneLoads loads_{*this};
  SystemList systems_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> persistent_;
  std::unordered_map<Object*, std::shared_ptr<Object>> owned_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  std::vector<std::shared_ptr<Component>> removedComponents_;
  StepList frameSteps_{StepKind::Frame}, physicsSteps_{StepKind::PhysicsStep}, lateSteps_{StepKind::LateFrame},
      labelSteps_{StepKind::Labels};
  ScratchLists<Component*> activationBatches_;
  ScratchLists<Object*> deactivationTrees_;
  ScratchLists<std::shared_ptr<Component>> deactivationComponents_;
  std::vector<Component*> pendingStarts_;
  bool startsDeferred_ = false;
  std::vector<Object*> removals_;
  std::vector<std::weak_ptr<Component>> componentRemovals_;
  std::vector<DelayedRemoval> delayedRemovals_;
  unsigned long long nextSeq_ = 1;
  // Last, so at exit the frames of routines still waiting go before the objects they belong to.
  Scheduler scheduler_{clock_};
};

// Fresh-process state for tests and automated runs: the engine and every registered process record.
void ResetProcessState();

// Shorthands for game code.
inline Object* Find(std::string_view nameOrPath) { return Engine::Get().Find(nameOrPath); }
inline Object* FindWithTag(std::string_view tag) { return Engine::Get().FindWithTag(tag); }
inline std::vector<Object*> FindAllWithTag(std::string_view tag) { return Engine::Get().FindAllWithTag(tag); }
template <class T>
T* FindComponent() {
  return Engine::Get().FindComponent<T>();
}
template <class T>
std::vector<T*> FindComponents() {
  return Engine::Get().FindComponents<T>();
}
inline void Destroy(Object& o, float delay = 0) { Engine::Get().Destroy(o, delay); }
inline void Destroy(Component& c) { Engine::Get().Destroy(c); }

}  // namespace mm
