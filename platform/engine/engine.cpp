/*
 * Runs the game frame by frame and owns its objects. Enabling a component enters it in the step
 * lists and queues its start; the frame runs starts between its stages, so new components start
 * before they step. Destruction asked for in play is queued and carried out near the end of the
 * frame, where DestroyNow moves ownership from owned_ to graveyard_. Trees, scene lists and queues
 * hold plain pointers, so the order of unlinking, parking and release matters throughout.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/process_state.h"
#include "platform/engine/assets.h"
#include "platform/engine/scene_loader.h"

namespace mm {

namespace {
// Bounds the catching up after a slow frame, so costly steps cannot make the following frames
// longer and longer.
constexpr int kMaxPhysicsStepsPerFrame = 8;
constexpr const char* kPersistentSceneName = "Persistent";
}  // namespace

Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

Engine::Engine()
    : scene_(std::make_unique<Scene>("", -1)), persistent_(std::make_unique<Scene>(kPersistentSceneName, -1)) {}

// ---- the frame

// Each line one step of the frame, in order.
void Engine::Frame(float unscaledDelta) {
  MainThread::Expect("Engine::Frame");
  Log::DeliverQueued();
  UpdateClock(unscaledDelta);
  systems_.ForEach([](EngineSystem& s) { s.OnFrameStart(); });
  loads_.FinishBackgroundLoad(clock_.frame);
  // Run again after physics and after the routines and due calls, since these may enable
  // components that have to start before the next stage steps them.
  RunStarts();
  RunPhysicsSteps();
  RunStarts();
  frameSteps_.Run();
  scheduler_.Resume(WaitKind::Frame);
  scheduler_.RunDueCalls();
  RunStarts();
  lateSteps_.Run();
  labelSteps_.Run();
  systems_.ForEach([](EngineSystem& s) { s.OnDraw(); });
  // After drawing, so an object destroyed during the frame keeps its place until the frame has
  // been drawn.
  RunRemovals();
  loads_.FinishFrameEndLoad();
  systems_.ForEach([](EngineSystem& s) { s.OnFrameEnd(); });
}

void Engine::UpdateClock(float unscaledDelta) {
  FrameClock& c = clock_;
  ++c.frame;
  c.unscaledDelta = unscaledDelta;
  c.delta = unscaledDelta * c.scale;
  c.now += c.delta;
  c.unscaledNow += unscaledDelta;
  // Closes a fifth of the gap a frame: from 0.010, a delta of 0.020 gives 0.012. The first frame
  // has nothing to blend with.
  c.smoothDelta = c.frame == 1 ? c.delta : c.smoothDelta + (c.delta - c.smoothDelta) * 0.2f;
}

// Round by round: the starts of components enabled by the previous round's starts come next, so a
// start that builds objects sees theirs run before any of them steps.
void Engine::RunStarts() {
  for (int round = 0; !pendingStarts_.empty(); ++round) {
    // The rest stay in pendingStarts_, and the next call carries on with them.
    if (round == kMaxStartRounds) return DeferStarts();
    // Taken out whole, so starts queued by the hooks below gather in an empty list for the next
    // round.
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return StepList::Before(*a, *b); });
    for (Component* c : batch) {
      // A component disabled and enabled again before its start is queued twice, and one may be
      // disabled or removed by an earlier start in this batch.
      if (c->started_ || !c->live_ || c->IsRemoved()) continue;
      c->started_ = true;
      c->OnStart();
    }
  }
  // Reached once the queue has run dry, so a later runaway chain gets a warning of its own.
  startsDeferred_ = false;
}

// One warning for a whole runaway chain, however many frames it goes on.
void Engine::DeferStarts() {
  if (!startsDeferred_)
    Log::Warning("starts keep creating objects with starts of their own: after " + std::to_string(kMaxStartRounds) +
                 " rounds the rest start later");
  startsDeferred_ = true;
}

void Engine::RunPhysicsSteps() {
  // A capped frame can leave a whole step in the accumulator; without this return it would run
  // while the clock stands still.
  if (clock_.scale <= 0) return;
  clock_.physicsAccumulator += clock_.delta;
  int steps = 0;
  // The tolerance lets a step run when rounding leaves the sum a hair short: for a step of 0.02, a
  // sum of 0.01999995 would do. The tiny debt carries over to the next frame.
  while (clock_.physicsAccumulator >= Time::kFixedStep - 1e-7 && steps < kMaxPhysicsStepsPerFrame) {
    clock_.inPhysicsStep = true;
    physicsSteps_.Run();
    systems_.ForEach([](EngineSystem& s) { s.OnPhysicsStep(Time::kFixedStep); });
    scheduler_.Resume(WaitKind::PhysicsStep);
    clock_.inPhysicsStep = false;
    clock_.physicsAccumulator -= Time::kFixedStep;
    ++steps;
    // Inside the loop, so a component enabled by one physics step has started before the next.
    RunStarts();
  }
  // Time beyond one step is dropped at the cap: a hitch worth 20 steps runs 8 and keeps 1 of the
  // other 12, instead of burdening later frames.
  if (steps == kMaxPhysicsStepsPerFrame)
    clock_.physicsAccumulator = std::min<double>(clock_.physicsAccumulator, Time::kFixedStep);
}

// ---- lifecycle

void Engine::Attach(Object& object, Component& c) {
  c.object_ = &object;
  c.seq_ = nextSeq_++;
  // On an inactive object the component just takes its place in creation order; Activate creates
  // it later.
  if (!object.activeInHierarchy()) return;
  c.created_ = true;
  c.OnCreate();
  // The hook may have disabled or removed the component, deactivated the object, or already
  // brought the component to life, so the conditions are read afresh.
  if (c.enabled_ && !c.live_ && !c.IsRemoved() && object.activeInHierarchy()) Enable(c);
}

// The caller makes sure the component is not live yet, or its enable hook would run twice. The
// flag and the lists are set before the hook, so an OnEnable that switches its own component off
// leaves Disable a complete state to undo.
void Engine::Enable(Component& c) {
  c.live_ = true;
  for (StepList* steps : {&frameSteps_, &physicsSteps_, &lateSteps_, &labelSteps_}) steps->Add(&c);
  if (!c.started_) pendingStarts_.push_back(&c);
  c.OnEnable();
}

void Engine::Disable(Component& c, bool objectDeactivated) {
  // Teardown passes overlap; this lets them call freely while OnDisable runs once for an enable.
  if (!c.live_) return;
  c.live_ = false;
  for (StepList* steps : {&frameSteps_, &physicsSteps_, &lateSteps_, &labelSteps_}) steps->Remove(&c);
  // Switching off the component alone leaves its routines running; deactivating the object or
  // removing the component stops them.
  if (objectDeactivated) scheduler_.StopAll(c);
  c.OnDisable();
}

void Engine::OnEnabledChanged(Component& c) {
  // The changed flag is kept and read by Activate when the object becomes active.
  if (!c.object_->activeInHierarchy()) return;
  if (c.enabled_) {
    if (!c.created_) {
      c.created_ = true;
      c.OnCreate();
    }
    if (c.enabled_ && !c.live_ && !c.IsRemoved()) Enable(c);
  } else {
    Disable(c, false);
  }
}

void Engine::OnActiveChanged(Object& root, bool nowActive) {
  if (nowActive)
    Activate(root);
  else
    Deactivate(root);
}

void Engine::Activate(Object& root) {
  Object* one = &root;
  Activate(&one, 1);
}

void Engine::Activate(const std::vector<Object*>& roots) { Activate(roots.data(), roots.size()); }

// Showing an object in play (a flash, an arrow) comes here: the batch is a kept list, and a batch
// already in order (all of one order, as most are) is not sorted, which would take a buffer.
void Engine::Activate(Object* const* roots, size_t count) {
  // A hook below can lead back into Activate, so the batch is leased and not one shared list.
  ScratchLists<Component*>::Lease lease(activationBatches_);
  std::vector<Component*>& batch = *lease;
  auto collect = [&](auto& self, Object& o) -> void {
    if (!o.activeInHierarchy()) return;
    // Built before its components and children are collected, so what is added joins this same
    // batch.
    if (o.deferred_) BuildDeferred(o);
    for (auto& c : o.components_) batch.push_back(c.get());
    for (Transform* child : o.transform_.children()) self(self, child->object());
  };
  for (size_t i = 0; i < count; ++i) collect(collect, *roots[i]);
  // Sorted stably by type order, so components of one order keep the walk's order: an object
  // before its children.
  auto byOrder = [](Component* a, Component* b) { return a->type().order < b->type().order; };
  if (!std::is_sorted(batch.begin(), batch.end(), byOrder)) std::stable_sort(batch.begin(), batch.end(), byOrder);
  for (Component* c : batch) {
    // Hooks run earlier in the batch may have removed this component or deactivated its object.
    if (c->IsRemoved() || !c->object_->activeInHierarchy()) continue;
    if (!c->created_) {
      c->created_ = true;
      c->OnCreate();
    }
    if (c->enabled_ && !c->live_ && !c->IsRemoved() && c->object_->activeInHierarchy()) Enable(*c);
  }
}

// Built once, whether or not the data holds: an error is logged and the object stays without them.
void Engine::BuildDeferred(Object& o) {
  const auto deferred = std::move(o.deferred_);
  const unsigned long long resume = nextSeq_;
  // Numbering steps back into the range set aside for this object, so components built late sort
  // as if made with it. With the counter at 500 and the range starting at 100, five new ones take
  // 100 to 104 and numbering returns to 500.
  nextSeq_ = o.deferredSeq_;
  BuiltTree built;
  try {
    built = SceneLoader::BuildDeferred(*deferred, o);
  } catch (const LoadError& e) {
    Log::Error(std::string("children not built: ") + e.what());
  }
  if (nextSeq_ > o.deferredSeq_ + kDeferredSeqs)
    Log::Error(o.Path() + ": more components built later than their place in creation order holds; they step late");
  // The larger value wins, so a range that overran the old counter does not hand out the same
  // numbers again.
  nextSeq_ = std::max(resume, nextSeq_);
  // After a load error the tree is empty, and these lines do nothing.
  Adopt(built.all);
  for (Object* child : built.roots) SetSceneOfTree(*child, o.scene_);
}

void Engine::Deactivate(Object& root) {
  ScratchLists<Object*>::Lease tree(deactivationTrees_);
  // The tree is listed before a hook runs, so a hook that moves or removes children does not upset
  // the walk.
  CollectTree(root, *tree);
  for (Object* o : *tree) {
    // Held while they are disabled: a disable may remove components of the object.
    ScratchLists<std::shared_ptr<Component>>::Lease held(deactivationComponents_);
    held->assign(o->components_.begin(), o->components_.end());
    for (auto& c : *held) Disable(*c, true);
  }
}

void Engine::CollectTree(Object& root, std::vector<Object*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform_.children()) CollectTree(child->object(), out);
}

// ---- objects

Object& Engine::CreateObject(std::string name, Transform* parent) {
  auto o = std::make_shared<Object>(std::move(name));
  // Owned before it is linked, since parents and scenes keep plain pointers.
  owned_[o.get()] = o;
  if (parent) {
    o->transform_.SetParent(parent, false);
  } else {
    o->scene_ = scene_.get();
    AddRoot(*o, *scene_);
  }
  return *o;
}

void Engine::AddRoot(Object& object, Scene& scene) {
  object.scene_ = &scene;
  scene.roots_.push_back(&object);
}

// An object that is not in its scene's root list is left as it is.
void Engine::RemoveRoot(Object& object) {
  if (!object.scene_) return;
  auto& roots = object.scene_->roots_;
  if (auto it = std::find(roots.begin(), roots.end(), &object); it != roots.end()) roots.erase(it);
}

void Engine::SetSceneOfTree(Object& root, Scene* scene) {
  root.scene_ = scene;
  for (Transform* child : root.transform_.children()) SetSceneOfTree(child->object(), scene);
}

// Shared ownership passes to the engine here, so the built tree may go out of scope afterwards.
void Engine::Adopt(const std::vector<std::shared_ptr<Object>>& objects) {
  for (auto& o : objects) {
    owned_[o.get()] = o;
    o->prototype_ = false;
  }
}

// Parent, scene and pose are settled before Activate, so the copy's first hooks see it in its
// place. A null position or rotation keeps what the clone carries.
Handle<Object> Engine::PlaceCopy(std::shared_ptr<Object> root, Transform* parent, const Vec3* position,
                                 const Quat* rotation) {
  Transform& t = root->transform_;
  if (parent) {
    t.SetParent(parent, false);
  } else {
    AddRoot(*root, *scene_);
  }
  // A copy under a parent joins the parent's scene, which may be the persistent one.
  SetSceneOfTree(*root, parent ? parent->object().scene_ : scene_.get());
  if (position) t.SetPosition(*position);
  if (rotation) t.SetRotation(*rotation);
  if (root->activeInHierarchy()) Activate(*root);
  return root->Self();
}

Handle<Object> Engine::Instantiate(const TemplateRef& templ, Transform* parent) {
  return Instantiate(templ, Vec3{}, Quat{}, parent);
}

Handle<Object> Engine::Instantiate(const TemplateRef& templ, Vec3 position, Quat rotation, Transform* parent) {
  Object* proto = nullptr;
  try {
    proto = &Templates::Prototype(templ.name);
  } catch (const LoadError& e) {
    Log::Error(std::string("cannot copy template: ") + e.what());
    return {};
  }
  BuiltTree tree = SceneLoader::Clone(*proto);
  Adopt(tree.all);
  return PlaceCopy(owned_[tree.roots.front()], parent, &position, &rotation);
}

// Keeps the clone's own pose, where the template form without a position places its copy at Vec3{}
// and Quat{}.
Handle<Object> Engine::Instantiate(Object& original, Transform* parent) {
  BuiltTree tree = SceneLoader::Clone(original);
  Adopt(tree.all);
  return PlaceCopy(owned_[tree.roots.front()], parent, nullptr, nullptr);
}

Handle<Object> Engine::Instantiate(Object& original, Vec3 position, Quat rotation, Transform* parent) {
  BuiltTree tree = SceneLoader::Clone(original);
  Adopt(tree.all);
  return PlaceCopy(owned_[tree.roots.front()], parent, &position, &rotation);
}

// A destructor run on a worker (a job holding the last reference to an ad) would land here: refused.
void Engine::Destroy(Object& object, float delay) {
  MainThread::Expect("Engine::Destroy");
  if (object.removed_) return;
  // Either way the object lives on until RunRemovals. The delay counts scaled time, so it stands
  // still with the clock, and its weak reference allows for the object going first.
  if (delay > 0)
    delayedRemovals_.push_back({object.weak_from_this(), clock_.now + delay});
  else
    removals_.push_back(&object);
}

void Engine::Destroy(Component& component) {
  MainThread::Expect("Engine::Destroy");
  if (!component.IsRemoved()) componentRemovals_.push_back(component.weak_from_this());
}

// Works in passes over the tree: components are disabled, then given OnDestroy, and the objects
// are marked and unlinked after that, so the hooks still find the tree in one piece. The owners
// are parked in graveyard_, which keeps plain pointers to these objects valid until it is cleared.
void Engine::DestroyNow(Object& object) {
  MainThread::Expect("Engine::DestroyNow");
  if (object.removed_) return;
  std::vector<Object*> tree;
  CollectTree(object, tree);
  for (Object* o : tree)
    for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) Disable(*c, true);
  for (Object* o : tree)
    for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_))
      if (c->created_ && !c->removed_) {
        // Marked before the hook, so a hook that leads back to this component does not run it a
        // second time.
        c->removed_ = true;
        c->OnDestroy();
      }
  for (Object* o : tree) {
    o->removed_ = true;
    // Covers components without an OnDestroy call too: those that were not created, and those
    // added by a hook meanwhile.
    for (auto& c : o->components_) {
      c->removed_ = true;
      scheduler_.StopAll(*c);
      std::erase(pendingStarts_, c.get());
    }
  }
  // Just the top is unlinked; objects below stay joined to it.
  if (object.transform_.parent())
    object.transform_.Detach();
  else
    RemoveRoot(object);
  for (Object* o : tree) {
    auto it = owned_.find(o);
    if (it == owned_.end()) continue;
    graveyard_.push_back(std::move(it->second));
    owned_.erase(it);
  }
}

void Engine::RemoveComponentNow(Component& c) {
  if (c.removed_) return;
  // Holds the component through its hooks and its removal from the object's list;
  // removedComponents_ then keeps it until RunRemovals ends.
  auto keep = c.shared_from_this();
  Disable(c, true);
  c.removed_ = true;
  if (c.created_) c.OnDestroy();
  scheduler_.StopAll(c);
  std::erase(pendingStarts_, &c);
  auto& list = c.object_->components_;
  std::erase(list, keep);
  removedComponents_.push_back(std::move(keep));
}

// The whole tree moves, even when a child is given, because scenes are unloaded by their roots.
void Engine::KeepAcrossLoads(Object& object) {
  Object& root = object.transform_.Root().object();
  if (root.scene_ == persistent_.get()) return;
  RemoveRoot(root);
  AddRoot(root, *persistent_);
  SetSceneOfTree(root, persistent_.get());
}

void Engine::RunRemovals() {
  // Due objects move to the main queue. Resetting the reference lets the erase below drop the
  // entry, along with entries whose object has gone by other means.
  for (auto& d : delayedRemovals_)
    if (auto o = d.object.lock(); o && clock_.now >= d.due) {
      removals_.push_back(o.get());
      d.object.reset();
    }
  std::erase_if(delayedRemovals_, [](const DelayedRemoval& d) { return d.object.expired(); });
  // Indexed, with the size read each time, because hooks may add to the queue during the loop.
  for (size_t i = 0; i < componentRemovals_.size(); ++i)
    if (auto c = componentRemovals_[i].lock()) RemoveComponentNow(*c);
  componentRemovals_.clear();
  // An object queued twice, or destroyed with its parent, is still held by graveyard_ here, so
  // DestroyNow can read its flag and return.
  for (size_t i = 0; i < removals_.size(); ++i) DestroyNow(*removals_[i]);
  removals_.clear();
  // Released after the queues have been worked through, since these hold plain pointers to the
  // same objects.
  graveyard_.clear();
  removedComponents_.clear();
}

// ---- find

Object* Engine::Find(std::string_view nameOrPath) {
  std::string_view path = nameOrPath;
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  auto slash = path.find('/');
  Object* found = nullptr;
  if (slash == std::string_view::npos) {
    VisitActive([&](Object& o) {
      if (o.name() == path) found = &o;
      return found == nullptr;
    });
    return found;
  }
  std::string_view head = path.substr(0, slash), rest = path.substr(slash + 1);
  // The current scene comes first. Roots sharing a name are tried in turn, so one without the rest
  // of the path does not end the search: "/A/B" looks for "B" under each active root "A".
  for (Scene* s : {scene_.get(), persistent_.get()})
    for (Object* root : s->roots())
      if (root->name() == head && root->activeInHierarchy())
        if (Transform* t = root->transform_.FindChild(rest); t && t->object().activeInHierarchy()) return &t->object();
  return nullptr;
}

Object* Engine::FindWithTag(std::string_view tag) {
  Object* found = nullptr;
  VisitActive([&](Object& o) {
    if (o.tag() == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<Object*> Engine::FindAllWithTag(std::string_view tag) {
  std::vector<Object*> out;
  VisitActive([&](Object& o) {
    if (o.tag() == tag) out.push_back(&o);
    return true;
  });
  return out;
}

// Unlike Find, this counts inactive objects and returns all matches, and the path must begin with
// a slash. For "/A/B" the roots are the first level, the children of those named "A" the second,
// and those named "B" the answer.
std::vector<Object*> Engine::FindByPath(std::string_view path) {
  std::vector<Object*> level;
  if (path.empty() || path[0] != '/') return {};
  for (Scene* s : {scene_.get(), persistent_.get()})
    for (Object* root : s->roots()) level.push_back(root);
  size_t at = 1;
  while (true) {
    size_t slash = path.find('/', at);
    std::string_view name = path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
    std::vector<Object*> matches;
    for (Object* o : level)
      if (o->name() == name) matches.push_back(o);
    if (slash == std::string_view::npos || matches.empty()) return matches;
    level.clear();
    for (Object* m : matches)
      for (Transform* c : m->transform_.children()) level.push_back(&c->object());
    at = slash + 1;
  }
}

// ---- scenes

void Engine::ReplaceScene(const std::string& name, int buildIndex, nlohmann::json environment, const BuiltTree& built) {
  // The old objects get their last hooks while scene_ is still their scene; the persistent scene
  // is left alone.
  UnloadScene(*scene_);
  scene_ = std::make_unique<Scene>(name, buildIndex);
  scene_->environment_ = std::move(environment);
  Adopt(built.all);
  for (Object* root : built.roots) AddRoot(*root, *scene_);
  for (Object* root : built.roots) SetSceneOfTree(*root, scene_.get());
  // Set before activation, so the new scene's first hooks read its own load time.
  clock_.sceneLoadedAt = clock_.now;
  // One batch for all roots, so type order holds across the scene and not just within a root.
  Activate(built.roots);
  systems_.ForEach([&](EngineSystem& s) { s.OnSceneLoaded(*scene_); });
}

void Engine::UnloadScene(Scene& scene) {
  // Copied, because DestroyNow takes roots out of the scene's list. The scene is disabled as a
  // whole before its first root is destroyed.
  std::vector<Object*> roots = scene.roots_;
  std::vector<Object*> all;
  for (Object* r : roots) CollectTree(*r, all);
  for (Object* o : all)
    for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) Disable(*c, true);
  for (Object* r : roots) DestroyNow(*r);
}

// ---- reset

void Engine::Reset() {
  loads_.Reset();
  UnloadScene(*scene_);
  UnloadScene(*persistent_);
  // Catches owned objects that neither scene lists as a root. The map is copied because DestroyNow
  // erases from it, and the copy keeps the pointers valid; children go with their parents.
  for (auto& [ptr, obj] : std::unordered_map<Object*, std::shared_ptr<Object>>(owned_))
    if (!ptr->transform_.parent()) DestroyNow(*ptr);
  scheduler_.Clear();
  removals_.clear();
  componentRemovals_.clear();
  delayedRemovals_.clear();
  pendingStarts_.clear();
  startsDeferred_ = false;
  graveyard_.clear();
  removedComponents_.clear();
  owned_.clear();
  clock_ = {};
  scene_ = std::make_unique<Scene>("", -1);
  persistent_ = std::make_unique<Scene>(kPersistentSceneName, -1);
  Templates::Clear();
  Assets::ClearCache();
  // Systems stay registered and are told last, when the engine is already empty.
  systems_.ForEach([](EngineSystem& s) { s.OnReset(); });
}

void ResetProcessState() {
  // The engine goes first, so hooks run by its teardown come before the process state is reset.
  Engine::Get().Reset();
  ProcessState::Reset();
}

}  // namespace mm
