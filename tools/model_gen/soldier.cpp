/*
 * Builds two templates, a live soldier and the body that replaces it on death, from one shared
 * skeleton of pivots. The skeleton is nested Hips, Spine, shoulders, elbows and knees, and the
 * clips address those pivots by path, so names in the tree and in the paths must change together.
 * Arm poses are not typed in by hand: they are solved from where the rifle is held, with the same
 * bone lengths that place the elbow and glove. WriteSoldier turns each finished tree into JSON and
 * writes it out.
 */
#include "tools/model_gen/soldier.h"

#include <cmath>
#include <functional>

#include "platform/core/math.h"
#include "tools/model_gen/parts.h"

namespace model {
namespace {

using mm::Quat;
using mm::Vec3;

// The kit's characters stand on this layer: the weapons' hits there reach their CharacterDamage.
constexpr const char* kCharacterLayer = "13";

// Defined before the functions that use them and only read after start-up, these colours are
// shared by the live soldier and the fallen body, so both look alike.
const std::string kUniform = "#5a6440", kVest = "#8b8060", kDark = "#2e3326", kSkin = "#c89a76", kBoot = "#2a231d",
                  kGun = "#2b2d30", kGunLight = "#4a4d52", kGlove = "#3a3628", kHelmet = "#4b5634";

// V3 is the plain storage type of the node tree; Vec3 carries the vector and quaternion maths.
// These two convert at the border between them.
Vec3 ToMm(V3 v) { return {v.x, v.y, v.z}; }
V3 FromMm(Vec3 v) { return {v.x, v.y, v.z}; }

// Euler angles in -180..180, so that clips interpolate the short way.
V3 Angles(Quat q) {
  // An angle of 350 becomes -10, while exactly 180 stays 180. Fall blends these angles one by one,
  // so an unwrapped 350 going to -20 would sweep almost a full turn.
  Vec3 e = q.EulerAngles();
  auto wrap = [](float a) { return a > 180 ? a - 360 : a; };
  return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

// ---- the body, in the spine's space

constexpr float kHipY = 0.95f;
// Used twice: as the shoulder pivots in Body and as the start points of the arm solution in
// ArmsFor. The hands meet the rifle only while both agree.
const V3 kShoulderL{-0.22f, 0.44f, 0}, kShoulderR{0.22f, 0.44f, 0};
// Arm places the elbow and the glove at these distances and ArmReaching solves with them, so a
// change here keeps both in step.
constexpr float kUpperArm = 0.28f, kForearm = 0.27f;

// How the rifle is held: its pivot (the grip) and turn in the spine's space.
struct Hold {
  // Position and Euler turn in degrees, both relative to the spine, so the rifle and the arms
  // follow when the spine leans.
  V3 at;
  V3 turn;
};
// Also the rest pose of the Rifle node, and the pose from which the fall starts.
const Hold kCarry{{0.1f, 0.2f, 0.24f}, {30, -28, 0}};
// With no turn, the rifle points straight along the spine's z axis, and offsets on it simply add
// to `at`.
const Hold kAim{{0.12f, 0.4f, 0.2f}, {0, 0, 0}};

// The arm's two turns (shoulder, elbow) that put the hand at `hand`, the elbow bending towards `pole`.
std::pair<V3, V3> ArmReaching(V3 shoulder, V3 hand, V3 pole) {
  // Two-bone solution in the spine's space. The hand must not coincide with the shoulder, because
  // the distance between them divides below.
  const Vec3 s = ToMm(shoulder), h = ToMm(hand);
  Vec3 d = h - s;
  // Stops 0.001 short of the full 0.55 reach, so the triangle still closes. A hand further off,
  // such as the left one in kAim at about 0.61, gives a nearly straight arm that points at it and
  // ends before it.
  float len = std::min(d.Length(), kUpperArm + kForearm - 0.001f);
  const Vec3 dir = d.Normalized();
  // The elbow lies off the line shoulder-hand, towards the pole, where both bones meet.
  const float a = (kUpperArm * kUpperArm - kForearm * kForearm + len * len) / (2 * len);
  // Here `a` is how far along the line the elbow's foot lies, by the law of cosines, and `off` is
  // how far the elbow stands away from it. For the right hand in kAim the distance is 0.245, so a
  // is about 0.134 and off about 0.246. The max keeps the root real when the hand is so close that
  // a exceeds the upper arm.
  const float off = std::sqrt(std::max(0.0f, kUpperArm * kUpperArm - a * a));
  // Keeps only the part of the pole at right angles to the arm's line. If the pole runs along that
  // line nothing is left to normalize, so the elbow drops straight down instead.
  Vec3 side = ToMm(pole) - dir * mm::Dot(ToMm(pole), dir);
  side = side.SqrLength() > 1e-6f ? side.Normalized() : Vec3{0, -1, 0};
  const Vec3 elbow = s + dir * a + side * off;
  // Both bones hang along -y at rest, which is how Arm lays them out, so each turn is measured
  // from that direction.
  const Quat upper = Quat::FromToRotation({0, -1, 0}, elbow - s);
  // The elbow is a child of the shoulder, so the forearm's direction is first brought into the
  // turned shoulder's space. Without the inverse the upper arm's turn would be applied twice.
  const Vec3 lowerDir = upper.Inverse() * (h - elbow);
  const Quat lower = Quat::FromToRotation({0, -1, 0}, lowerDir);
  return {Angles(upper), Angles(lower)};
}

// Turns an offset given in the rifle's own space and adds the grip position. In kAim, {0, -0.06,
// 0} lands at {0.12, 0.34, 0.2}.
V3 OnRifle(const Hold& hold, V3 offset) { return FromMm(ToMm(hold.at) + Quat::Euler(ToMm(hold.turn)) * ToMm(offset)); }

struct ArmPose {
  V3 shoulderL, elbowL, shoulderR, elbowR;
};

// The right hand goes just under the rifle's pivot and the left 0.3 further along it. The poles
// point outwards, down and back, which keeps the elbows away from the trunk.
ArmPose ArmsFor(const Hold& hold) {
  ArmPose p;
  std::tie(p.shoulderR, p.elbowR) = ArmReaching(kShoulderR, OnRifle(hold, {0, -0.06f, 0}), {0.6f, -0.6f, -0.4f});
  std::tie(p.shoulderL, p.elbowL) = ArmReaching(kShoulderL, OnRifle(hold, {0, -0.03f, 0.3f}), {-0.6f, -0.6f, -0.2f});
  return p;
}

// A part of the character's body: drawn as its skinned mesh.
Node Skinned(std::string name, const char* mesh, const std::string& color, V3 at, V3 size, V3 turn = {}) {
  // The renderer goes in as a component and the node's `mesh` stays empty, so ToJson does not add
  // a second, plain MeshRenderer.
  Node n = Pivot(std::move(name), at, turn);
  n.scale = size;
  n.components.push_back({{"type", "SkinnedMeshRenderer"}, {"mesh", mesh}, {"color", color}});
  return n;
}

// The elbow pivot sits at the end of the upper arm and the glove at the end of the forearm, the
// point ArmReaching brings to the hand position.
Node Arm(const char* name, V3 shoulder) {
  Node s = Pivot(name, shoulder);
  s.Add(Skinned("Sleeve", "Capsule", kUniform, {0, -kUpperArm * 0.5f, 0}, {0.1f, kUpperArm * 0.6f, 0.1f}));
  Node& e = s.Add(Pivot("Elbow", {0, -kUpperArm, 0}));
  e.Add(Skinned("Forearm", "Capsule", kUniform, {0, -kForearm * 0.5f, 0}, {0.085f, kForearm * 0.58f, 0.085f}));
  e.Add(Skinned("Glove", "Sphere", kGlove, {0, -kForearm, 0}, {0.09f, 0.1f, 0.09f}));
  return s;
}

// The lengths add up to the hip height: from 0.95, the knee at 0.45, the boot 0.44 below it and
// half its 0.1 height leave the sole 0.01 above the root's origin.
Node Leg(const char* name, float x) {
  Node hip = Pivot(name, {x, 0, 0});
  hip.Add(Skinned("Thigh", "Capsule", kUniform, {0, -0.22f, 0}, {0.15f, 0.26f, 0.16f}));
  Node& knee = hip.Add(Pivot("Knee", {0, -0.45f, 0}));
  knee.Add(Skinned("Shin", "Capsule", kUniform, {0, -0.2f, 0}, {0.12f, 0.24f, 0.13f}));
  knee.Add(Skinned("Boot", "Box", kBoot, {0, -0.44f, 0.04f}, {0.12f, 0.1f, 0.26f}));
  return hip;
}

// The collider gets a node of its own at its parent's origin, so it moves with that pivot while
// carrying its own tag and layer. ToJson parses the layer with stoi, so it has to be a number in
// text form.
Node HitVolume(const char* name, const char* tag, json collider) {
  Node v = Pivot(name, {});
  v.tag = tag;
  v.layer = kCharacterLayer;
  v.components.push_back(std::move(collider));
  // Moved by the body's clips, not level ground.
  v.components.push_back({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
  return v;
}

// Parts are placed relative to the grip, with the barrel along z. The same pivot is what Hands and
// Fall animate.
Node Rifle() {
  Node r = Pivot("Rifle", kCarry.at, kCarry.turn);
  r.Add(Skinned("Stock", "Box", kGun, {0, -0.02f, -0.16f}, {0.05f, 0.1f, 0.2f}));
  r.Add(Skinned("Receiver", "Box", kGun, {0, 0.01f, 0.1f}, {0.06f, 0.09f, 0.34f}));
  r.Add(Skinned("Barrel", "Cylinder", kGunLight, {0, 0.03f, 0.42f}, {0.025f, 0.16f, 0.025f}, {90, 0, 0}));
  r.Add(Skinned("Magazine", "Box", kGun, {0, -0.09f, 0.14f}, {0.04f, 0.14f, 0.07f}, {-12, 0, 0}));
  r.Add(Skinned("Grip", "Box", kGun, {0, -0.07f, -0.02f}, {0.035f, 0.1f, 0.05f}, {15, 0, 0}));
  r.Add(Skinned("Scope", "Cylinder", kGunLight, {0, 0.085f, 0.08f}, {0.035f, 0.07f, 0.035f}, {90, 0, 0}));
  // Shown only while a shot is fired.
  Node flash = Pivot("Flash", {0, 0.03f, 0.6f});
  // Written as "active": false. NPCAttack's muzzleFlash path in Soldier names this node, so moving
  // or renaming it means changing that path too.
  flash.active = false;
  flash.components.push_back({{"type", "Light"}, {"lightType", "Point"}, {"intensity", 1.2}, {"color", "#ffd27a"}, {"range", 3.5}});
  flash.Add(Part("Burst", "Cone", "#ffe08a", {}, {0.09f, 0.22f, 0.09f}, {90, 0, 0}));
  flash.Add(Part("Core", "Sphere", "#fff6cf", {0, 0, 0.02f}, {0.07f, 0.07f, 0.07f}));
  r.Add(std::move(flash));
  return r;
}

// With `live` false the tree is the same but has no hit volumes, so the pivots the fall clip
// addresses still exist in SoldierBody. The references to hips, spine and head point into their
// parents' child vectors, so each is finished before its parent gets another child.
Node Body(bool live) {
  Node model = Pivot("Model", {});
  Node& hips = model.Add(Pivot("Hips", {0, kHipY, 0}));
  hips.Add(Skinned("Pelvis", "Box", kUniform, {0, 0.02f, 0}, {0.34f, 0.2f, 0.22f}));
  hips.Add(Skinned("Belt", "Box", kDark, {0, 0.1f, 0}, {0.36f, 0.05f, 0.24f}));
  Node& spine = hips.Add(Pivot("Spine", {0, 0.1f, 0}));
  spine.Add(Skinned("Torso", "Box", kUniform, {0, 0.24f, 0}, {0.4f, 0.46f, 0.23f}));
  spine.Add(Skinned("Vest", "Box", kVest, {0, 0.27f, 0}, {0.42f, 0.36f, 0.27f}));
  for (int i = 0; i < 3; ++i)
    spine.Add(Skinned("Pouch" + std::to_string(i), "Box", kDark, {-0.12f + 0.12f * i, 0.17f, 0.15f}, {0.09f, 0.11f, 0.05f}));
  spine.Add(Skinned("Collar", "Cylinder", kUniform, {0, 0.5f, 0}, {0.13f, 0.04f, 0.13f}));
  Node& neck = spine.Add(Pivot("Neck", {0, 0.53f, 0}));
  Node& head = neck.Add(Pivot("Skull", {0, 0.1f, 0}));
  head.Add(Skinned("Face", "Sphere", kSkin, {0, 0, 0.01f}, {0.19f, 0.23f, 0.21f}));
  head.Add(Skinned("Helmet", "Sphere", kHelmet, {0, 0.06f, -0.005f}, {0.25f, 0.19f, 0.27f}));
  head.Add(Skinned("Rim", "Cylinder", kHelmet, {0, 0.035f, 0}, {0.27f, 0.012f, 0.29f}));
  for (float s : {-1.0f, 1.0f}) head.Add(Skinned(s < 0 ? "EyeL" : "EyeR", "Sphere", "#1a1a1a", {s * 0.04f, 0.01f, 0.1f}, {0.025f, 0.02f, 0.015f}));
  head.Add(Skinned("Nose", "Sphere", "#b98a66", {0, -0.02f, 0.11f}, {0.03f, 0.04f, 0.03f}));
  if (live) head.Add(HitVolume("Head", "Head", {{"type", "SphereCollider"}, {"radius", 0.14}}));
  spine.Add(Arm("ShoulderL", kShoulderL));
  spine.Add(Arm("ShoulderR", kShoulderR));
  spine.Add(Rifle());
  if (live)
    spine.Add(HitVolume("Chest", "Flesh", {{"type", "CapsuleCollider"}, {"radius", 0.22}, {"height", 0.7}, {"center", Vec({0, 0.25f, 0})}}));
  hips.Add(Leg("HipL", -0.1f));
  hips.Add(Leg("HipR", 0.1f));
  if (live)
    hips.Add(HitVolume("Legs", "Flesh", {{"type", "CapsuleCollider"}, {"radius", 0.17}, {"height", 1.0}, {"center", Vec({0, -0.45f, 0})}}));
  return model;
}

// ---- clips

constexpr float kTwoPi = 2 * kPi;
// Paths start below the template's root, so the same ones fit both Soldier and SoldierBody.
const std::string kSpine = "Model/Hips/Spine", kHips = "Model/Hips";

// Curves that hold the arms and rifle in `hold`.
void Hands(json& curves, const Hold& hold, float len) {
  // Each curve has two equal keys, at 0 and at `len`, so the pose holds for the whole clip. Rifle
  // and arms are written together because the arm turns are right only for this one hold.
  const ArmPose arms = ArmsFor(hold);
  auto fixed = [&](const std::string& path, const char* property, V3 v) { curves.push_back(Curve(path, property, len, 1, [v](float) { return v; })); };
  fixed(kSpine + "/Rifle", "position", hold.at);
  fixed(kSpine + "/Rifle", "rotation", hold.turn);
  fixed(kSpine + "/ShoulderL", "rotation", arms.shoulderL);
  fixed(kSpine + "/ShoulderL/Elbow", "rotation", arms.elbowL);
  fixed(kSpine + "/ShoulderR", "rotation", arms.shoulderR);
  fixed(kSpine + "/ShoulderR/Elbow", "rotation", arms.elbowR);
}

// One loop holds a full cycle, so the last key equals the first and the clip repeats without a
// jump. `swing`, `knee` and `lean` are degrees, `bob` is a distance.
json Stride(const std::string& name, float len, float swing, float knee, float lean, float bob) {
  json curves = json::array();
  for (int leg = 0; leg < 2; ++leg) {
    const std::string path = kHips + (leg == 0 ? "/HipL" : "/HipR");
    // The second leg runs half a cycle behind the first, so the two hips turn opposite ways.
    const float phase = leg * 0.5f;
    curves.push_back(Curve(path, "rotation", len, 16, [=](float t) { return V3{-swing * std::cos(kTwoPi * (t / len + phase)), 0, 0}; }));
    // The max lets the knee bend in only one direction and for only half the cycle. In the walk
    // the left hip goes from -26 at 0 to 26 at 0.5 s, and its knee peaks at 40 at 0.25 s, then
    // stays at 0 for the second half.
    curves.push_back(Curve(path + "/Knee", "rotation", len, 16, [=](float t) {
      return V3{knee * std::max(0.0f, std::sin(kTwoPi * (t / len + phase))), 0, 0};
    }));
  }
  // The hips rise and fall twice per cycle, once for each leg. The walk moves them between 0.93
  // and 0.97.
  curves.push_back(Curve(kHips, "position", len, 16, [=](float t) { return V3{0, kHipY + bob * std::cos(2 * kTwoPi * t / len), 0}; }));
  curves.push_back(Curve(kSpine, "rotation", len, 16, [=](float t) { return V3{lean, 4 * std::sin(kTwoPi * t / len), 0}; }));
  Hands(curves, kCarry, len);
  return Clip(name, len, "Loop", curves);
}

json Idle() {
  json curves = json::array();
  const float len = 3;
  // Twelve keys over 3 seconds fall every 0.25 s, so the sine's peaks at 0.75 and 2.25 s are hit
  // exactly.
  curves.push_back(Curve(kSpine, "rotation", len, 12, [=](float t) { return V3{2 * std::sin(kTwoPi * t / len), 0, 0}; }));
  curves.push_back(Curve(kSpine + "/Neck/Skull", "rotation", len, 12, [=](float t) { return V3{0, 25 * std::sin(kTwoPi * t / len), 0}; }));
  curves.push_back(Curve(kHips, "position", len, 1, [](float) { return V3{0, kHipY, 0}; }));
  // The legs are keyed although they stay straight, so idle sets the same leg joints as the walk,
  // run, aim and crouch clips.
  for (const char* hip : {"/HipL", "/HipR"}) {
    curves.push_back(Curve(kHips + hip, "rotation", len, 1, [](float) { return V3{}; }));
    curves.push_back(Curve(kHips + hip + "/Knee", "rotation", len, 1, [](float) { return V3{}; }));
  }
  Hands(curves, kCarry, len);
  return Clip("idle", len, "Loop", curves);
}

json Aim() {
  json curves = json::array();
  const float len = 2;
  // The arms and rifle hang from the spine, so this slight sway moves them as one and the hands
  // keep their place on the gun.
  curves.push_back(Curve(kSpine, "rotation", len, 8, [=](float t) { return V3{1.5f * std::sin(kTwoPi * t / len), 0, 0}; }));
  curves.push_back(Curve(kSpine + "/Neck/Skull", "rotation", len, 1, [](float) { return V3{4, 0, 6}; }));
  curves.push_back(Curve(kHips, "position", len, 1, [](float) { return V3{0, kHipY, 0}; }));
  curves.push_back(Curve(kHips + "/HipL", "rotation", len, 1, [](float) { return V3{-12, 0, -4}; }));
  curves.push_back(Curve(kHips + "/HipR", "rotation", len, 1, [](float) { return V3{10, 0, 4}; }));
  curves.push_back(Curve(kHips + "/HipL/Knee", "rotation", len, 1, [](float) { return V3{14, 0, 0}; }));
  curves.push_back(Curve(kHips + "/HipR/Knee", "rotation", len, 1, [](float) { return V3{6, 0, 0}; }));
  Hands(curves, kAim, len);
  return Clip("aim", len, "Loop", curves);
}

// Down on one knee behind cover, the rifle ready.
json Crouch() {
  json curves = json::array();
  const float len = 2;
  curves.push_back(Curve(kHips, "position", len, 1, [](float) { return V3{0, 0.5f, -0.05f}; }));
  curves.push_back(Curve(kSpine, "rotation", len, 8, [=](float t) { return V3{18 + 1.5f * std::sin(kTwoPi * t / len), 0, 0}; }));
  // Hip and knee turn about the same axis, so their angles add: -85 + 88 leaves the left shin
  // almost upright. On the right, -5 + 95 lays the shin level, with the knee about 0.05 above the
  // ground as the hips are down at 0.5.
  curves.push_back(Curve(kHips + "/HipL", "rotation", len, 1, [](float) { return V3{-85, 0, 0}; }));
  curves.push_back(Curve(kHips + "/HipL/Knee", "rotation", len, 1, [](float) { return V3{88, 0, 0}; }));
  curves.push_back(Curve(kHips + "/HipR", "rotation", len, 1, [](float) { return V3{-5, 0, 0}; }));
  curves.push_back(Curve(kHips + "/HipR/Knee", "rotation", len, 1, [](float) { return V3{95, 0, 0}; }));
  curves.push_back(Curve(kSpine + "/Neck/Skull", "rotation", len, 1, [](float) { return V3{-10, 0, 0}; }));
  Hands(curves, kCarry, len);
  return Clip("crouch", len, "Loop", curves);
}

// The body's fall as it tips over: knees give, the trunk folds, the arms let go.
json Fall() {
  json curves = json::array();
  const float len = 0.9f;
  auto ease = [len](float t) {
    // Smoothstep: 0 at the start, 0.5 halfway and 1 at the end, with no speed at either end. The
    // min holds the final pose should a time pass `len`.
    const float u = std::min(1.0f, t / len);
    return u * u * (3 - 2 * u);
  };
  curves.push_back(Curve(kSpine, "rotation", len, 9, [=](float t) { return V3{-25 * ease(t), 0, 8 * ease(t)}; }));
  curves.push_back(Curve(kSpine + "/Neck/Skull", "rotation", len, 9, [=](float t) { return V3{-30 * ease(t), 20 * ease(t), 0}; }));
  for (const char* hip : {"/HipL", "/HipR"}) {
    curves.push_back(Curve(kHips + hip, "rotation", len, 9, [=](float t) { return V3{-35 * ease(t), 0, 0}; }));
    curves.push_back(Curve(kHips + hip + "/Knee", "rotation", len, 9, [=](float t) { return V3{60 * ease(t), 0, 0}; }));
  }
  // The arms start from the solved carry pose, so the fall begins with the hands on the rifle and
  // then lets them part from it.
  const ArmPose from = ArmsFor(kCarry);
  auto towards = [&](const std::string& path, V3 start, V3 end) {
    // Blends each Euler angle on its own. Halfway through, the rifle's x turn is 50, midway
    // between 30 and 70. Only its turn is keyed, so its position stays as Rifle set it.
    curves.push_back(Curve(path, "rotation", len, 9, [=](float t) { return start * (1 - ease(t)) + end * ease(t); }));
  };
  towards(kSpine + "/ShoulderL", from.shoulderL, {-150, 0, -40});
  towards(kSpine + "/ShoulderR", from.shoulderR, {-160, 0, 35});
  towards(kSpine + "/ShoulderL/Elbow", from.elbowL, {-20, 0, 0});
  towards(kSpine + "/ShoulderR/Elbow", from.elbowR, {-30, 0, 0});
  towards(kSpine + "/Rifle", kCarry.turn, {70, -60, 40});
  return Clip("fall", len, "ClampForever", curves);
}

json Soldier() {
  Node root = Pivot("Soldier", {});
  // "clip" must be the name of one of the listed clips. The walk cycle takes 1 second and the run
  // 0.62.
  root.components.push_back({{"type", "Animation"},
                             {"playAutomatically", true},
                             {"clip", "idle"},
                             {"clips", {Idle(), Stride("walk", 1.0f, 26, 40, 4, 0.02f), Stride("run", 0.62f, 42, 75, 14, 0.04f), Aim(), Crouch()}}});
  root.components.push_back({{"type", "NavMeshAgent"}, {"speed", 4.5}, {"acceleration", 14}, {"angularSpeed", 420}, {"radius", 0.35},
                             {"height", 1.8}, {"stoppingDistance", 0.3}});
  root.components.push_back({{"type", "AudioSource"}, {"playOnAwake", false}, {"spatialBlend", 1}});
  // "deadReplacement" has to match the template name that WriteSoldier gives the fallen body.
  root.components.push_back({{"type", "CharacterDamage"}, {"hitPoints", 100}, {"deadReplacement", "SoldierBody"}});
  root.components.push_back({{"type", "NPCAttack"}, {"fireSnd", "shot_ak47"}, {"fireVolume", 0.8}, {"muzzleFlash", "/Soldier/Model/Hips/Spine/Rifle/Flash"}});
  root.components.push_back({{"type", "SoldierAI"}});
  root.Add(Body(true));
  return root.ToJson();
}

json SoldierBody() {
  Node root = Pivot("SoldierBody", {});
  root.components.push_back({{"type", "Animation"}, {"playAutomatically", true}, {"clip", "fall"}, {"clips", {Fall()}}});
  // This Rigidbody is not marked kinematic, unlike those of the hit volumes, and moves the body as
  // a whole while the clip bends its joints.
  root.components.push_back({{"type", "Rigidbody"}, {"mass", 80}, {"angularDrag", 2}, {"drag", 0.5}});
  // One capsule stands in for the whole body. Its centre at 0.9 is half of its height of 1.8, so
  // it starts at the root's origin, at the feet.
  root.components.push_back({{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.8}, {"center", Vec({0, 0.9f, 0})}});
  root.components.push_back({{"type", "DeadBody"}});
  root.Add(Body(false));
  return root.ToJson();
}

}  // namespace

// Both files are needed together, since the first refers to the second by name. If the first write
// throws, the second is not attempted.
void WriteSoldier(const std::string& dir) {
  WriteTemplate(dir, "Soldier", Soldier());
  WriteTemplate(dir, "SoldierBody", SoldierBody());
}

}  // namespace model
