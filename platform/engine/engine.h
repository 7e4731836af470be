#pragma once
// The engine: objects and scenes, the frame loop, timed routines, delayed calls and removals.
//
// A frame: physics steps (fixed 0.02 s of game time, none at time scale 0) with their trigger and
// collision callbacks, then frame steps, then resumed routines and due delayed calls, then late frame
// steps, then the label pass and drawing, then the removals of the frame and any requested scene load.
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/component.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

namespace mm {

// A scene load in the background; done on a later frame.
struct SceneLoadOperation {
  std::string scene;
  std::atomic<bool> done{false};
  bool failed = false;
};

class Engine {
 public:
  static Engine& Get();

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
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
  // Loads now; false (with a log line) when the scene is unknown or its data is bad, and the current
  // scene is then untouched.
  bool LoadSceneNow(std::string_view name);
  // Loads a scene from a document (tests, tools); `file` names it in error messages.
  bool LoadSceneFromJson(std::string name, const nlohmann::json& doc, const std::string& file);
  int BuildIndexOf(std::string_view name) const;
  // A background load then finishes on the frame after it was asked for, waiting for the read when it
  // is not done: a headless run goes faster than the disk and must repeat frame for frame.
  void SetBackgroundLoadsWait(bool wait) { backgroundLoadsWait_ = wait; }

  // ---- backends
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Back to the state of a fresh process: every object removed, time and queues cleared.
  void Reset();

  // ---- time (read through Time)
  struct Clock {
    float scale = 1, delta = 0, unscaledDelta = 0, smoothDelta = 0;
    double now = 0, unscaledNow = 0, sceneLoadedAt = 0, physicsAccumulator = 0;
    int frame = 0;
    bool inPhysicsStep = false;
  };
  const Clock& clock() const { return clock_; }
  Clock& mutableClock() { return clock_; }

  // ---- used by Object and Component
  void OnActiveChanged(Object& root, bool nowActive);
  void OnEnabledChanged(Component& c);
  void Attach(Object& object, Component& c);
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(Component& owner);
  void Invoke(Component& c, std::string_view op, float delay, float rate, Value arg);
  void CancelInvoke(Component& c, std::string_view op);
  bool IsInvoking(const Component& c, std::string_view op) const;
  void AddRoot(Object& object, Scene& scene);
  void RemoveRoot(Object& object);

  // Objects built by the loader, handed to the engine.
  void Adopt(const std::vector<std::shared_ptr<Object>>& objects);
  void Activate(Object& root);
  void Activate(const std::vector<Object*>& roots);

 private:
  Engine();
  ~Engine();
  struct ListEntry {
    int order;
    unsigned long long seq;
    Component* c;
  };
  struct StepList {
    std::vector<ListEntry> items;
    std::vector<Component*> pending;
    bool iterating = false;
    bool holes = false;
    void Add(Component* c);
    void Remove(Component* c);
    void Merge();
  };
  struct RoutineSlot {
    std::unique_ptr<RoutineState> state;
    Routine::Handle root;
    Component* owner;
    RoutineId id;
    bool dead = false;
  };
  struct InvokeEntry {
    std::weak_ptr<Component> target;
    Component* raw;
    std::string op;
    Value arg;
    double due;
    float rate;
    int frame;
    bool dead = false;
  };
  struct DelayedRemoval {
    std::weak_ptr<Object> object;
    double due;
  };

  template <class F>
  bool VisitActiveTree(Object& o, F& visit) {
    if (!o.activeInHierarchy()) return true;
    if (!visit(o)) return false;
    for (Transform* child : std::vector<Transform*>(o.transform().children()))
      if (!VisitActiveTree(child->object(), visit)) return false;
    return true;
  }
  template <class F>
  void RunList(StepList& list, F&& call);

  void Enable(Component& c);
  void Disable(Component& c, bool objectDeactivated);
  void RunStarts();
  void RunPhysicsSteps();
  void TickRoutines(WaitKind phase);
  bool RoutineReady(const RoutineState& s, WaitKind phase) const;
  void ResumeSlot(RoutineSlot& slot);
  void KillSlot(RoutineSlot& slot);
  void FinishSlot(RoutineSlot& slot);
  bool IsRunning(const RoutineSlot& slot) const;
  void CompactRoutines();
  void RunInvokes();
  void RunRemovals();
  void RunAsyncLoad();
  void RunPendingLoad();
  void Deactivate(Object& root);
  bool SwitchScene(const std::string& name, const nlohmann::json& doc, const std::string& file);
  void SetSceneOfTree(Object& root, Scene* scene);
  void UnloadScene(Scene& scene);
  void RemoveTree(Object& root);
  void CollectTree(Object& root, std::vector<Object*>& out);
  void RemoveComponentNow(Component& c);
  void UpdateClock(float unscaledDelta);
  void ForEachSystem(void (EngineSystem::*hook)());
  Handle<Object> PlaceCopy(std::shared_ptr<Object> copy, Transform* parent, const Vec3* position,
                           const Quat* rotation);

  Clock clock_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> persistent_;
  std::unordered_map<Object*, std::shared_ptr<Object>> owned_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  std::vector<std::shared_ptr<Component>> removedComponents_;
  StepList frameSteps_, physicsSteps_, lateSteps_, labelSteps_;
  std::vector<Component*> pendingStarts_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::vector<RoutineSlot*> runningRoutines_;
  bool routinesHaveDead_ = false;
  unsigned long long nextRoutineId_ = 1;
  std::vector<InvokeEntry> invokes_;
  std::vector<Object*> removals_;
  std::vector<std::weak_ptr<Component>> componentRemovals_;
  std::vector<DelayedRemoval> delayedRemovals_;
  std::vector<EngineSystem*> systems_;
  std::string pendingScene_;
  std::shared_ptr<SceneLoadOperation> asyncOp_;
  std::future<nlohmann::json> asyncDoc_;
  int asyncRequestedFrame_ = 0;
  bool backgroundLoadsWait_ = false;
  unsigned long long nextSeq_ = 1;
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
