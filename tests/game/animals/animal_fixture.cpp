/*
 * Builds JSON scene objects for small test animals, loads them beside the player and gives tests
 * short ways to step time and reach components. AnimalObject turns a spec into one object tree,
 * and LoadAnimals hands those trees to LoadPlayer together with the extra objects. TraceLines
 * listens to the trace for as long as it lives, so it counts only what is emitted after its
 * construction. The accessors look the animal up by name at each call and dereference the result,
 * so the animal must be loaded and must carry the component.
 */
#include "tests/game/animals/animal_fixture.h"

#include "platform/core/trace.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/nav/navigation.h"

namespace mm::testing {

using nlohmann::json;

namespace {

// The second key sits at `length`, so the curve spans the whole clip whatever length is passed in.
json Clip(const char* name, float length, const char* wrap) {
  return {{"name", name},
          {"length", length},
          {"wrapMode", wrap},
          {"curves", {{{"path", "Body"}, {"property", "rotation"}, {"keys", {{0, 0, 0, 0}, {length, 10, 0, 0}}}}}}};
}

json Volume(float radius, bool attack) {
  json v = {{"name", attack ? "Attack" : "Sense"},
            {"components",
             {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", radius}}, {{"type", "PlayerDetection"}}}}};
  // A sensing volume gets no tag key at all; the tag is what tells an attack volume apart.
  if (attack) v["tag"] = "AttackingCollider";
  return v;
}

}  // namespace

json AnimalObject(const AnimalSpec& spec) {
  json children = {{{"name", "Body"},
                    {"position", {0, 0.5, 0}},
                    {"tag", "Flesh"},
                    {"components",
                     {{{"type", "MeshRenderer"}, {"mesh", "Capsule"}}, {{"type", "BoxCollider"}, {"size", {0.5, 0.6, 1.2}}}}}}};
  // Volumes are children of the animal, so they move along with it.
  for (auto [radius, attack] : spec.volumes) children.push_back(Volume(radius, attack));
  return {{"name", spec.name},
          {"position", {spec.at.x, spec.at.y, spec.at.z}},
          {"rotation", {0, spec.yaw, 0}},
          {"components",
           {{{"type", "Animation"},
             {"playAutomatically", false},
             {"clips",
              {Clip("idle", 2, "Loop"), Clip("run", 0.5, "Loop"), Clip("bite", 0.8, "Loop"),
               Clip("die", 1, "ClampForever")}}},
            {{"type", "NavMeshAgent"}, {"radius", 0.4}, {"height", 1}, {"speed", 6}, {"acceleration", 30}},
            spec.behaviour,
            spec.damage}},
          {"children", children}};
}

TraceLines::TraceLines() {
  // The sink captures `this`, which is why the class can't be copied and why the destructor has to
  // remove the sink.
  id_ = Trace::AddSink([this](std::string_view kind, const json& data) { lines_.emplace_back(kind, data); });
}

TraceLines::~TraceLines() { Trace::RemoveSink(id_); }

int TraceLines::Count(const std::string& kind, const std::string& key, const std::string& value) const {
  int n = 0;
  // The key is tested first because reading a missing key from a const json object is undefined.
  // Only string values can match, since `value` is a string.
  for (const auto& [k, data] : lines_) n += k == kind && data.contains(key) && data[key] == value;
  return n;
}

void AnimalTest::LoadAnimals(const std::vector<AnimalSpec>& animals, std::vector<json> more, Vec3 eyes) {
  // `more` was passed by value, so the caller's list isn't changed; the animals follow the extra
  // objects.
  for (const auto& a : animals) more.push_back(AnimalObject(a));
  LoadPlayer(more, eyes);
}

void AnimalTest::WaitForMesh() {
  // Stops at the first frame with a ready mesh. The bound turns a build that never ends into a
  // failed assertion instead of a hang.
  for (int i = 0; i < NavigationSystem::kBuildFrames + 2 && !Navigation::IsReady(); ++i) Frames(1, Time::kFixedStep);
  ASSERT_TRUE(Navigation::IsReady());
}

void AnimalTest::FreshProcess() {
  // Runs the fixture's own teardown and setup in mid-test, so each case has to load its scene
  // again afterwards.
  TearDown();
  SetUp();
}

Object& AnimalTest::Animal(const std::string& name) { return *Find(name); }
AnimalAiCollider& AnimalTest::Behaviour(const std::string& name) { return *Animal(name).GetComponent<AnimalAiCollider>(); }
AnimalAi& AnimalTest::DistanceBehaviour(const std::string& name) { return *Animal(name).GetComponent<AnimalAi>(); }
AnimalDamage& AnimalTest::Life(const std::string& name) { return *Animal(name).GetComponent<AnimalDamage>(); }
NavMeshAgent& AnimalTest::Agent(const std::string& name) { return *Animal(name).GetComponent<NavMeshAgent>(); }

std::string AnimalTest::Clip(const std::string& name) {
  auto& anim = *Animal(name).GetComponent<Animation>();
  // The order decides when more than one clip plays: "idle" is reported before "run", and "die"
  // comes last.
  for (const char* clip : {"idle", "run", "bite", "die"})
    if (anim.IsPlaying(clip)) return clip;
  return "";
}

void AnimalTest::Steps(int count) { Frames(count, Time::kFixedStep); }

}  // namespace mm::testing
