/*
 * Builds the animals as JSON templates: a figure of simple meshes, the clips that move it, and the
 * colliders and components it plays with. Animals lists the measures and game values, Template
 * turns one entry into a node tree, and WriteAnimals saves each. Poses are worked out in Animal,
 * so model, clips and hit box start from the same heights and angles. Clips reach nodes by path,
 * such as "Model/Neck/Head/Jaw", so renaming or moving a pivot means changing its curves too.
 * Figures face +Z, and a negative x rotation raises the front.
 */
#include "tools/model_gen/animals.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace model {
namespace {

// The animals' hit boxes stand on this layer: the weapons' hits there reach their life. Their volumes
// stand on the next, which meets the player only.
constexpr const char* kAnimalLayer = "14";
constexpr const char* kSensesLayer = "15";

// Colours by part. An empty tailTip or muzzle falls back to the coat; coat, belly, lower and paw
// have no fallback, so a new animal has to set them. The accent is read only by SpotsOf,
// SilverbackOf and SaddleOf, and must be set for an animal that uses one of these.
struct Coat {
  std::string coat = {}, belly = {}, lower = {}, paw = {}, nose = "#161616", eye = "#0d0d0d", tailTip = {}, accent = {};
  std::string muzzle = {};  // the snout, when it differs from the coat
};

enum class Ears { None, Pointed, Round };
enum class Tail { None, Stub, Bushy, Thin };
// Picks the order of the feet in the run clip through LegPhase. Gallop also widens the leg swing
// and the rocking of the torso, and Knuckle turns the bite into a swing of the arms.
enum class Gait { Trot, Gallop, Knuckle };

// One animal's measures and game values. Lengths are in the model's units with the ground at y 0,
// angles in degrees. The methods derive pivots and poses from the measures, so changing a hip
// height or a neck length carries through to the figure, the clips and the colliders.
struct Animal {
  // `object` names the root node and `file` the template written. They can differ: the fawn is a
  // "Deer" object in a file of its own.
  std::string object = {}, file = {};
  // Ground to the hip pivots, rear and front; the torso capsule; thigh thickness.
  float hipRear = 0, hipFront = 0, bodyLen = 0, bodyW = 0, bodyD = 0, legT = 0;
  float chest = 1, haunch = 1;  // the bulk at the shoulders and at the rump, in body widths
  float frontT = 1, frontSpread = 0.3f;  // forelegs' thickness (times legT) and their spread (times bodyW)
  // The pitch is measured up from level, so the neck's node is turned by its negative.
  float neckLen = 0, neckPitch = 0, neckT = 0;
  // Width, height and depth of the skull. The ears, eyes, jaw and most of the extras are placed as
  // fractions of these.
  V3 head = {};
  float headPitch = 0;
  float snoutLen = 0, snoutT = 0, snoutWide = 1;
  // A cone snout takes the coat's colour; the muzzle colour is used for the capsule snout only.
  bool snoutCone = false;
  Ears ears = Ears::Pointed;
  float earSize = 0.1f;
  Tail tail = Tail::Bushy;
  float tailLen = 0, tailT = 0, tailPitch = 0;
  Coat look = {};
  // Adds the marks of one kind after the common parts are in place, so it may look these up by
  // path and change them.
  std::function<void(Node& model, const Animal& a)> extras = {};
  // Play: run speed, life, reward, bite, how far it senses the player, stride time.
  float speed = 0, life = 0;
  int reward = 0;
  float damage = 0;
  bool attacks = false;
  // `sense` is the radius of the volume that notices the player. `reach` is the radius of the
  // jaws' volume, and it also enters the stopping distance, even for an animal that does not
  // attack.
  float sense = 14, reach = 1.3f, runPeriod = 0.5f;
  Gait gait = Gait::Trot;
  // Besides the tag, this moves the hit box to layer 0, takes the "Bottle" tag off the root and
  // switches targetKilling off, so the level does not count the animal as a target.
  bool spared = false;  // tagged "Animal": a hit fails the level

  // The middle of the torso: the mean of the hip heights and a tenth of the body's depth. For the
  // deer that is 0.81 + 0.042 = 0.852.
  float BodyY() const { return (hipRear + hipFront) * 0.5f + bodyD * 0.1f; }
  // Half the difference between the front and rear hips. The neck goes up by this much and the
  // tail down, since both hang from the model and not from the tilted torso.
  float Rise() const { return (hipFront - hipRear) * 0.5f; }
  // Tilts the torso to follow the hips, negative when the front is higher. The gorilla's 0.45 and
  // 0.98 over 0.7 of its length give about -44 degrees; equal hips give 0.
  float TorsoPitch() const { return -std::atan2(hipFront - hipRear, bodyLen * 0.7f) * 180 / kPi; }
  V3 NeckAt() const { return {0, BodyY() + bodyD * 0.22f + Rise(), bodyLen * 0.4f}; }
  V3 TailAt() const { return {0, BodyY() + bodyD * 0.2f - Rise(), -bodyLen * 0.43f}; }
  float PawH() const { return legT * 0.5f; }
  // The head is a child of the neck, so its turn has to undo the neck's. For the fox, -35 on the
  // neck and 25 here leave the head raised by its own 10 degrees.
  float HeadBase() const { return neckPitch - headPitch; }
  // Where the head stands in the model: for the hit box and the attack volume.
  // A stride at walking pace takes twice and more the time of one at a run.
  float WalkPeriod() const { return runPeriod * 2.4f; }
  float WalkSpeed() const { return speed * 0.18f; }
  // Grazing: the neck's root sinks with the shoulders, the neck pitches below level (at most 70
  // degrees) and the head, relative to the neck, tips so the muzzle ends just above the ground.
  float GrazeNeckY() const { return NeckAt().y - bodyD * 0.3f; }
  float GrazeNeck() const {
    // The sine of the angle at which the neck's end comes low enough for the muzzle. The floor of
    // 0.01 keeps an animal without a neck from dividing by zero.
    const float drop = (GrazeNeckY() - head.y * 0.6f - 0.08f) / std::max(neckLen, 0.01f);
    // The clamp keeps asin within its domain and sets the limit of 70 degrees. The deer asks for
    // 1.51, more than its neck can give, and so gets the full 70; the fox asks for 0.88 and gets
    // about 61.
    return std::asin(std::clamp(drop, 0.0f, std::sin(70 * kPi / 180))) * 180 / kPi;
  }
  // Starts where GrazeNeck leaves the end of the neck, finds the pitch that brings the muzzle to
  // 0.05 above the ground, and takes off the neck's pitch because the head turns relative to it.
  // The deer's muzzle cannot reach, so it points straight down: 90 - 70 = 20. The fox gets a
  // negative value, its head tipped back against the steeper neck.
  float GrazeHead() const {
    const float down = GrazeNeck();
    const float y = GrazeNeckY() - neckLen * std::sin(down * kPi / 180);
    const float reach = head.z * 0.32f + snoutLen + head.y * 0.2f;
    return std::asin(std::clamp((y - 0.05f) / reach, 0.0f, 1.0f)) * 180 / kPi - down;
  }
  // The end of the neck in the standing pose, in the model's space. Template and HitBox use it for
  // the box, the jaws and the agent's height; it does not follow the clips.
  V3 HeadAt() const {
    const float p = neckPitch * kPi / 180;
    return NeckAt() + V3{0, std::sin(p) * neckLen, std::cos(p) * neckLen};
  }
};

// The order is relied on throughout: front legs first, left before right. Front, Side, LegPhase
// and the walk's phase table go by these indices, and the names are part of the clips' paths.
const char* kLegs[] = {"HipFL", "HipFR", "HipBL", "HipBR"};

bool Front(int leg) { return leg < 2; }
float Side(int leg) { return leg % 2 == 0 ? -1.0f : 1.0f; }

// Builds one leg from the hip down, with two equal halves that meet at the knee. The knee is a
// pivot of its own, so the clips can fold the lower leg. The paw must stay the knee's last child,
// because SilverbackOf replaces that child with a fist.
Node Leg(const Animal& a, int leg) {
  const bool front = Front(leg);
  const float hip = front ? a.hipFront : a.hipRear;
  // What is left above the paw. For the deer's foreleg 0.82 - 0.0375 = 0.7825, so the knee lies
  // 0.391 below the hip.
  const float len = hip - a.PawH();
  const float upper = len * 0.5f, lower = len * 0.5f;
  const float t = a.legT * (front ? a.frontT : 1.08f);
  Node pivot = Pivot(kLegs[leg], {Side(leg) * a.bodyW * (front ? a.frontSpread : 0.3f), hip, (front ? 0.36f : -0.34f) * a.bodyLen});
  pivot.Add(Part("Thigh", "Capsule", a.look.coat, {0, -upper * 0.5f, 0}, {t, upper * 0.62f, t * 1.1f}));
  Node& knee = pivot.Add(Pivot("Knee", {0, -upper, 0}));
  knee.Add(Part("Shin", "Capsule", a.look.lower, {0, -lower * 0.5f, 0}, {t * 0.72f, lower * 0.58f, t * 0.72f}));
  knee.Add(Part("Paw", "Sphere", a.look.paw, {0, -lower + a.PawH() * 0.1f, t * 0.15f}, {t * 0.95f, a.PawH() * 1.3f, t * 1.3f}));
  return pivot;
}

// Its parts are placed in the tilted frame, so they lean with the body and move with its bob.
// Marks that belong on the coat should be added here for the same reason.
Node Torso(const Animal& a) {
  Node torso = Pivot("Torso", {0, a.BodyY(), 0}, {a.TorsoPitch(), 0, 0});
  const float w = a.bodyW, d = a.bodyD, l = a.bodyLen;
  // The capsule stands upright by itself; the turn of 90 degrees lays it along the body, and its y
  // scale then sets the length.
  torso.Add(Part("Body", "Capsule", a.look.coat, {}, {w, l * 0.5f, d}, {90, 0, 0}));
  torso.Add(Part("Belly", "Capsule", a.look.belly, {0, -d * 0.2f, 0.02f * l}, {w * 0.82f, l * 0.42f, d * 0.72f}, {90, 0, 0}));
  torso.Add(Part("Chest", "Sphere", a.look.coat, {0, d * 0.04f, l * 0.3f}, {w * a.chest, d * a.chest, w * a.chest * 1.05f}));
  torso.Add(Part("Rump", "Sphere", a.look.coat, {0, d * 0.05f, -l * 0.3f}, {w * a.haunch, d * a.haunch, w * a.haunch}));
  return torso;
}

// Hangs at the end of the neck with the skull centred on the pivot, so a turn of the head swings
// the snout around the middle of the skull.
Node Head(const Animal& a) {
  const V3 h = a.head;
  Node head = Pivot("Head", {0, 0, a.neckLen}, {a.HeadBase(), 0, 0});
  head.Add(Part("Skull", "Sphere", a.look.coat, {}, h));
  const float sy = -h.y * 0.14f, sz = h.z * 0.32f;
  // The two shapes are placed differently: the cone from where the snout begins, the capsule by
  // its middle, at 0.45 of the length. The nose below therefore has a fraction of its own for
  // each.
  if (a.snoutCone)
    head.Add(Part("Snout", "Cone", a.look.coat, {0, sy, sz}, {a.snoutT * a.snoutWide, a.snoutLen, a.snoutT * 0.8f}, {90, 0, 0}));
  else
    head.Add(Part("Snout", "Capsule", a.look.muzzle.empty() ? a.look.coat : a.look.muzzle, {0, sy, sz + a.snoutLen * 0.45f},
                  {a.snoutT * a.snoutWide, a.snoutLen * 0.55f, a.snoutT * 0.82f}, {90, 0, 0}));
  const float noseZ = sz + a.snoutLen * (a.snoutCone ? 0.92f : 0.98f);
  head.Add(Part("Nose", "Sphere", a.look.nose, {0, sy + a.snoutT * 0.12f, noseZ}, V3{1, 0.8f, 0.8f} * (a.snoutT * 0.38f)));
  // The pivot sits back under the skull and the chin reaches forward from it, so a positive x
  // rotation opens the mouth. The bite and graze clips drive it.
  Node& jaw = head.Add(Pivot("Jaw", {0, -h.y * 0.3f, h.z * 0.12f}));
  jaw.Add(Part("Chin", "Capsule", a.look.belly, {0, 0, a.snoutLen * 0.45f},
               {a.snoutT * a.snoutWide * 0.75f, a.snoutLen * 0.42f, a.snoutT * 0.36f}, {90, 0, 0}));
  const float eye = std::min(h.x, h.y) * 0.15f;
  for (float s : {-1.0f, 1.0f})
    head.Add(Part(s < 0 ? "EyeL" : "EyeR", "Sphere", a.look.eye, {s * h.x * 0.27f, h.y * 0.12f, h.z * 0.4f}, {eye, eye, eye * 0.7f}));
  for (float s : {-1.0f, 1.0f}) {
    const char* name = s < 0 ? "EarL" : "EarR";
    if (a.ears == Ears::Pointed)
      head.Add(Part(name, "Cone", a.look.coat, {s * h.x * 0.27f, h.y * 0.32f, -h.z * 0.05f},
                    {a.earSize * 0.62f, a.earSize, a.earSize * 0.3f}, {-8, 0, -s * 14}));
    else if (a.ears == Ears::Round)
      head.Add(Part(name, "Sphere", a.look.coat, {s * h.x * 0.36f, h.y * 0.38f, -h.z * 0.12f},
                    {a.earSize, a.earSize, a.earSize * 0.45f}));
  }
  return head;
}

// The tail reaches back along -Z from its pivot, so a negative pitch lets it hang: -48 for the
// wolf. Model does not call this for an animal without a tail.
Node TailOf(const Animal& a) {
  Node tail = Pivot("Tail", a.TailAt(), {a.tailPitch, 0, 0});
  const std::string tip = a.look.tailTip.empty() ? a.look.coat : a.look.tailTip;
  switch (a.tail) {
    case Tail::None:
      break;
    case Tail::Stub:
      tail.Add(Part("Stub", "Sphere", tip, {0, 0, -a.tailT * 0.3f}, {a.tailT, a.tailT * 1.1f, a.tailT * 0.8f}));
      break;
    case Tail::Bushy:
      tail.Add(Part("Brush", "Capsule", a.look.coat, {0, 0, -a.tailLen * 0.45f}, {a.tailT, a.tailLen * 0.5f, a.tailT}, {90, 0, 0}));
      tail.Add(Part("Tip", "Sphere", tip, {0, 0, -a.tailLen * 0.9f}, V3{1, 1, 1.4f} * (a.tailT * 0.95f)));
      break;
    case Tail::Thin:
      tail.Add(Part("Whip", "Capsule", a.look.coat, {0, 0, -a.tailLen * 0.5f}, {a.tailT, a.tailLen * 0.5f, a.tailT}, {90, 0, 0}));
      tail.Add(Part("Tuft", "Sphere", tip, {0, 0, -a.tailLen}, V3{1, 1, 1.3f} * (a.tailT * 1.9f)));
      break;
  }
  return tail;
}

// Torso, neck, legs and tail are siblings under "Model", which lets each clip move them apart. The
// die clip turns this one node to lay the whole figure down.
Node Model(const Animal& a) {
  Node model = Pivot("Model", {});
  model.Add(Torso(a));
  Node neck = Pivot("Neck", a.NeckAt(), {-a.neckPitch, 0, 0});
  // Without a neck's length there is no throat to draw, but the pivot stays, as the head hangs on
  // it and the clips address it.
  if (a.neckLen > 0)
    neck.Add(Part("Throat", "Capsule", a.look.coat, {0, 0, a.neckLen * 0.5f}, {a.neckT, a.neckLen * 0.5f + a.neckT * 0.3f, a.neckT * 1.1f}, {90, 0, 0}));
  neck.Add(Head(a));
  model.Add(std::move(neck));
  for (int leg = 0; leg < 4; ++leg) model.Add(Leg(a, leg));
  if (a.tail != Tail::None) model.Add(TailOf(a));
  // Has to come last: the extras look up parts such as "Neck/Head", "Torso" or "Tail" that must
  // exist by then.
  if (a.extras) a.extras(model, a);
  return model;
}

// ---- clips

constexpr float kTwoPi = 2 * kPi;

// Each leg's offset in the stride, as a fraction of it. Trot pairs the diagonals, front left with
// back right. Gallop moves the front legs almost together and the rear ones half a stride later.
// Knuckle spaces the four evenly, a quarter apart.
float LegPhase(const Animal& a, int leg) {
  switch (a.gait) {
    case Gait::Trot: return (leg == 0 || leg == 3) ? 0.0f : 0.5f;
    case Gait::Gallop: return leg == 0 ? 0.0f : leg == 1 ? 0.12f : leg == 2 ? 0.5f : 0.62f;
    case Gait::Knuckle: return leg == 0 ? 0.0f : leg == 2 ? 0.25f : leg == 1 ? 0.5f : 0.75f;
  }
  return 0;
}

std::string LegPath(int leg) { return std::string("Model/") + kLegs[leg]; }

// Curves over one stride. The swings are sines with a whole number of cycles in the period, so the
// last pose equals the first and the loop shows no jump; keep that when changing a frequency.
json RunClip(const Animal& a) {
  const float p = a.runPeriod;
  const float swing = a.gait == Gait::Gallop ? 42.0f : 34.0f;
  json curves = json::array();
  for (int leg = 0; leg < 4; ++leg) {
    const float phase = LegPhase(a, leg);
    curves.push_back(Curve(LegPath(leg), "rotation", p, 16, [=](float t) {
      return V3{-swing * std::cos(kTwoPi * (t / p + phase)), 0, 0};
    }));
    // The knee folds while the foot travels forward, clear of the ground.
    curves.push_back(Curve(LegPath(leg) + "/Knee", "rotation", p, 16, [=](float t) {
      const float s = std::sin(kTwoPi * (t / p + phase));
      return V3{(Front(leg) ? 55.0f : 40.0f) * std::max(0.0f, s), 0, 0};
    }));
  }
  // The torso bobs twice a stride, once for each pair of steps, by a twentieth of the front hip's
  // height.
  const float y = a.BodyY(), pitch = a.TorsoPitch(), bob = a.hipFront * 0.05f;
  curves.push_back(Curve("Model/Torso", "position", p, 16, [=](float t) {
    return V3{0, y + bob * std::cos(2 * kTwoPi * t / p), 0};
  }));
  curves.push_back(Curve("Model/Torso", "rotation", p, 16, [=](float t) {
    return V3{pitch + (a.gait == Gait::Gallop ? 5.0f : 1.5f) * std::sin(kTwoPi * t / p), 0, 0};
  }));
  // The neck's pitch counts downward here, so adding 12 lowers the head from its standing height.
  const float neck = -a.neckPitch + 12;  // reaching forward at speed
  curves.push_back(Curve("Model/Neck", "rotation", p, 16, [=](float t) {
    return V3{neck + 5 * std::sin(kTwoPi * t / p + 1), 0, 0};
  }));
  if (a.tail != Tail::None)
    curves.push_back(Curve("Model/Tail", "rotation", p, 16, [=](float t) {
      // Adding 18 lifts a hanging tail toward level: the fox's goes from -22 to -4.
      return V3{a.tailPitch + 18, 10 * std::sin(kTwoPi * t / p), 0};
    }));
  return Clip("run", p, "Loop", curves);
}

// A slow four-beat walk: each foot in turn, a short stride, the head nodding with the steps.
json WalkClip(const Animal& a) {
  const float p = a.WalkPeriod();
  json curves = json::array();
  // In the order of kLegs. Front left, back left, front right and back right reach the same point
  // of the stride in turn, a quarter of the period apart.
  const float walkPhase[] = {0.0f, 0.5f, 0.75f, 0.25f};
  for (int leg = 0; leg < 4; ++leg) {
    const float phase = walkPhase[leg];
    curves.push_back(Curve(LegPath(leg), "rotation", p, 16, [=](float t) {
      return V3{-18 * std::cos(kTwoPi * (t / p + phase)), 0, 0};
    }));
    curves.push_back(Curve(LegPath(leg) + "/Knee", "rotation", p, 16, [=](float t) {
      const float s = std::sin(kTwoPi * (t / p + phase));
      return V3{(Front(leg) ? 32.0f : 24.0f) * std::max(0.0f, s), 0, 0};
    }));
  }
  const float y = a.BodyY(), bob = a.hipFront * 0.015f;
  curves.push_back(Curve("Model/Torso", "position", p, 16, [=](float t) {
    return V3{0, y + bob * std::cos(2 * kTwoPi * t / p), 0};
  }));
  // Lowered by 4 degrees, against 12 at a run, and nodding twice a stride in time with the torso's
  // bob.
  const float neck = -a.neckPitch + 4;
  curves.push_back(Curve("Model/Neck", "rotation", p, 16, [=](float t) {
    return V3{neck + 3 * std::sin(2 * kTwoPi * t / p), 0, 0};
  }));
  if (a.tail != Tail::None)
    curves.push_back(Curve("Model/Tail", "rotation", p, 16, [=](float t) {
      return V3{a.tailPitch + 6, 6 * std::sin(kTwoPi * t / p), 0};
    }));
  return Clip("walk", p, "Loop", curves);
}

// Head down to the grass, nibbling and shifting a little, now and then chewing with the head half up.
json GrazeClip(const Animal& a) {
  // The chewing runs at 1.6 cycles a second, which makes 8 whole cycles in these 5 seconds.
  // Another length needs a rate that still fits, or the jaw jumps where the clip loops.
  const float len = 5;
  json curves = json::array();
  const float down = a.GrazeNeck(), head = a.GrazeHead();
  // Used by the neck's turn, its position and the head's turn, so that the three rise and sink
  // together. It stays at 1 for 3.5 seconds, falls to 0.6 at 4.25 and is back at 1 by the end,
  // where the loop begins again.
  auto lowered = [len](float t) {  // 1 with the muzzle in the grass, 0.6 while it chews
    const float u = t / len;
    return u < 0.7f ? 1.0f : 1 - 0.4f * std::pow(std::sin(kPi * (u - 0.7f) / 0.3f), 2.0f);
  };
  curves.push_back(Curve("Model/Neck", "rotation", len, 20, [=](float t) {
    // Blends from the standing pitch to the grazing one. For the deer that is from -55 to 70: with
    // the muzzle down it stands at 70, and at 0.6, while it chews, at 20.
    return V3{-a.neckPitch + (down + a.neckPitch) * lowered(t), 8 * std::sin(kTwoPi * t / len), 0};
  }));
  curves.push_back(Curve("Model/Neck/Head", "rotation", len, 20, [=](float t) {
    return V3{a.HeadBase() + (head - a.HeadBase()) * lowered(t) + 4 * std::sin(kTwoPi * t * 1.6f), 0, 0};
  }));
  // The shoulders sink a little as it reaches down.
  const V3 neckAt = a.NeckAt();
  curves.push_back(Curve("Model/Neck", "position", len, 20, [=](float t) {
    // Fully lowered, the neck's root is at GrazeNeckY, the height from which GrazeNeck and
    // GrazeHead worked out their angles. Changing the drop in one place only would put the muzzle
    // above or into the ground.
    return neckAt + V3{0, a.GrazeNeckY() - neckAt.y, a.bodyLen * 0.04f} * lowered(t);
  }));
  curves.push_back(Curve("Model/Neck/Head/Jaw", "rotation", len, 20, [=](float t) {
    return V3{10 * std::max(0.0f, std::sin(kTwoPi * t * 1.6f)), 0, 0};
  }));
  const float y = a.BodyY(), pitch = a.TorsoPitch() + 6;
  // The value does not change over time; the curve is there so that the clip itself sets the
  // torso's tilt, 6 degrees lower in front than when standing.
  curves.push_back(Curve("Model/Torso", "rotation", len, 8, [=](float) { return V3{pitch, 0, 0}; }));
  curves.push_back(Curve("Model/Torso", "position", len, 8, [=](float t) {
    return V3{0, y - a.bodyD * 0.04f + a.bodyD * 0.01f * std::sin(kTwoPi * t / len), 0};
  }));
  if (a.tail != Tail::None)
    curves.push_back(Curve("Model/Tail", "rotation", len, 20, [=](float t) {
      return V3{a.tailPitch, 12 * std::sin(kTwoPi * t / len * 3), 0};
    }));
  return Clip("graze", len, "Loop", curves);
}

// Breathing, a slight nod and a look around over 4 seconds. The torso rises and falls twice in
// that time, so the movement closes with the loop.
json IdleClip(const Animal& a) {
  const float len = 4;
  json curves = json::array();
  const float y = a.BodyY();
  curves.push_back(Curve("Model/Torso", "position", len, 16, [=](float t) {
    return V3{0, y + a.bodyD * 0.02f * std::sin(kTwoPi * t / 2), 0};
  }));
  curves.push_back(Curve("Model/Neck", "rotation", len, 16, [=](float t) {
    return V3{-a.neckPitch + 4 * std::sin(kTwoPi * t / len), 0, 0};
  }));
  // A look to one side, then the other.
  curves.push_back(Curve("Model/Neck/Head", "rotation", len, 16, [=](float t) {
    const float u = t / len;
    // Two half waves joined at 1.8 seconds, 22 degrees one way and 16 the other. Both are 0 at the
    // joint and at the ends, so the head passes through straight ahead without a jump.
    const float yaw = u < 0.45f ? 22 * std::sin(kPi * u / 0.45f) : -16 * std::sin(kPi * (u - 0.45f) / 0.55f);
    return V3{a.HeadBase() + 3 * std::sin(kTwoPi * u * 2), yaw, 0};
  }));
  if (a.tail != Tail::None)
    curves.push_back(Curve("Model/Tail", "rotation", len, 16, [=](float t) {
      return V3{a.tailPitch, 14 * std::sin(kTwoPi * t / len * 2), 0};
    }));
  return Clip("idle", len, "Loop", curves);
}

// A single lunge of 0.8 seconds that starts and ends in the standing pose, so that it can repeat
// for as long as the attack lasts.
json BiteClip(const Animal& a) {
  const float len = 0.8f;
  json curves = json::array();
  const float neck = -a.neckPitch, head = a.HeadBase();
  // 0 at both ends and 1 at 0.4 seconds. The square makes the movement start and stop softly, and
  // neck, head and torso share it to stay in step.
  auto lunge = [len](float t) { return std::pow(std::sin(kPi * t / len), 2.0f); };
  curves.push_back(Curve("Model/Neck", "rotation", len, 8, [=](float t) { return V3{neck + 24 * lunge(t), 0, 0}; }));
  curves.push_back(Curve("Model/Neck/Head", "rotation", len, 8, [=](float t) { return V3{head + 10 * lunge(t), 0, 0}; }));
  curves.push_back(Curve("Model/Neck/Head/Jaw", "rotation", len, 8, [=](float t) {
    const float u = t / len;  // open wide, snap shut at the lunge's peak
    // Opens to 34 degrees by 0.32 seconds and is shut again at 0.4, when the lunge is at its
    // furthest.
    return V3{u < 0.4f ? 34 * std::sin(kPi * u / 0.4f * 0.5f) : 34 * std::max(0.0f, 1 - (u - 0.4f) / 0.1f), 0, 0};
  }));
  const float y = a.BodyY();
  curves.push_back(Curve("Model/Torso", "position", len, 8, [=](float t) { return V3{0, y - 0.04f * lunge(t), 0.08f * a.bodyLen * lunge(t)}; }));
  for (int leg = 0; leg < 2; ++leg)
    curves.push_back(Curve(LegPath(leg), "rotation", len, 8, [=](float t) {
      // A gorilla swings its arms down on the player; the others brace their forelegs.
      const float swipe = a.gait == Gait::Knuckle ? -110 * std::pow(std::sin(kPi * (t / len + leg * 0.5f)), 2.0f) : -10 * lunge(t);
      return V3{swipe, 0, 0};
    }));
  return Clip("bite", len, "Loop", curves);
}

json DieClip(const Animal& a) {
  const float len = 1.4f;
  json curves = json::array();
  // Staggers, rolls onto its side and lies still.
  auto fall = [len](float t) {
    const float u = std::clamp((t / len - 0.12f) / 0.45f, 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
  };
  const float y = a.BodyY();
  // Turns the whole model about the ground point between its feet. Only "Model" moves: the hit box
  // and the volumes hang on the root and stay where they were.
  curves.push_back(Curve("Model", "rotation", len, 14, [=](float t) { return V3{0, 0, 88 * fall(t)}; }));
  curves.push_back(Curve("Model", "position", len, 14, [=](float t) {
    // The roll alone would throw the body sideways by its full height and sink its flank into the
    // ground. The shift takes back about half of the throw and lifts the body by 0.42 of its
    // width; the sine is a small dip in the first 0.21 seconds, the stagger.
    return V3{y * 0.55f * fall(t), a.bodyW * 0.42f * fall(t) - 0.04f * std::sin(kPi * std::min(1.0f, t / (len * 0.15f))), 0};
  }));
  curves.push_back(Curve("Model/Neck", "rotation", len, 14, [=](float t) { return V3{-a.neckPitch + 30 * fall(t), 0, 0}; }));
  for (int leg = 0; leg < 4; ++leg) {
    curves.push_back(Curve(LegPath(leg), "rotation", len, 14, [=](float t) { return V3{(Front(leg) ? -30.0f : 25.0f) * fall(t), 0, 0}; }));
    curves.push_back(Curve(LegPath(leg) + "/Knee", "rotation", len, 14, [=](float t) { return V3{45 * fall(t), 0, 0}; }));
  }
  // "ClampForever" holds the last pose, so the animal stays down; looping would stand it up again.
  return Clip("die", len, "ClampForever", curves);
}

// ---- the object

json Collider(const char* type, json fields) {
  fields["type"] = type;
  return fields;
}

// One box around body, neck and head in the standing pose. The deer's reaches from z -0.494 to
// 0.852 and from y 0.44 to 1.39. It is fixed on the root, so a head lowered to graze leaves its
// upper part empty.
Node HitBox(const Animal& a) {
  const V3 head = a.HeadAt();
  const float front = head.z + a.head.z * 0.5f + a.snoutLen * 0.6f, back = -a.bodyLen * 0.52f;
  // Whichever is higher, the back or the crown of the head: an animal that carries its head low,
  // like the bear, must still have its back covered.
  const float top = std::max(a.BodyY() + a.bodyD * 0.55f + a.Rise(), head.y + a.head.y * 0.5f);
  // Starts a little above the middle of the shorter legs, so a shot that passes low between the
  // feet does not count.
  const float bottom = std::min(a.hipRear, a.hipFront) * 0.55f;
  Node box = Pivot("HitBox", {});
  box.tag = a.spared ? "Animal" : "Flesh";
  box.layer = a.spared ? "0" : kAnimalLayer;
  box.components.push_back(Collider("BoxCollider", {{"center", Vec({0, (top + bottom) * 0.5f, (front + back) * 0.5f})},
                                                     {"size", Vec({a.bodyW * 1.15f, top - bottom, front - back})}}));
  // Carried by the animal, not level ground: the navigation mesh and the physics leave it out.
  box.components.push_back({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
  return box;
}

// A trigger sphere that notices the player without blocking anything. The same kind serves for
// sensing and for biting; the "AttackingCollider" tag is what marks the latter.
Node Volume(const char* name, float radius, V3 centre, bool attack) {
  Node v = Pivot(name, {});
  if (attack) v.tag = "AttackingCollider";
  v.layer = kSensesLayer;
  v.components.push_back(Collider("SphereCollider", {{"isTrigger", true}, {"radius", Round(radius)}, {"center", Vec(centre)}}));
  v.components.push_back({{"type", "PlayerDetection"}});
  return v;
}

// Puts the template together. The root carries the animation, movement and life components, and
// its children are the figure, the hit box and the volumes. The clips' paths begin at "Model"
// because the animation sits on this root.
json Template(const Animal& a) {
  Node root = Pivot(a.object, {});
  if (!a.spared) root.tag = "Bottle";  // a target: the level counts it
  const V3 head = a.HeadAt();
  const float radius = std::max(a.bodyW, a.bodyD) * 0.6f;
  root.components.push_back({{"type", "Animation"},
                             {"playAutomatically", true},
                             {"clip", "idle"},
                             {"clips", {IdleClip(a), RunClip(a), BiteClip(a), DieClip(a), WalkClip(a), GrazeClip(a)}}});
  // The stopping distance counts from the root, so the head's reach forward is added to half the
  // bite's. The wolf halts at about 0.54 + 0.7 = 1.24, while its jaws' sphere extends to about
  // 2.07, so the player is within reach when it stops.
  root.components.push_back({{"type", "NavMeshAgent"},
                             {"speed", Round(a.speed)},
                             {"acceleration", Round(a.speed * 4)},
                             {"angularSpeed", 540},
                             {"radius", Round(radius)},
                             {"height", Round(head.y + a.head.y)},
                             {"stoppingDistance", Round(head.z + a.reach * 0.5f)}});
  // The chase speed and the agent's speed come from the same value and the run clip's period is
  // tuned to it, so change them together to keep the feet from sliding.
  root.components.push_back({{"type", "AnimalAiCollider"},
                             {"AttackAbleAnimal", a.attacks},
                             {"damagePower", Round(a.damage)},
                             {"chaseSpeed", Round(a.speed)}});
  // At rest it roams a few metres about where the level puts it, and bolts from gunfire.
  root.components.push_back({{"type", "AnimalIdle"},
                             {"walkSpeed", Round(a.WalkSpeed())},
                             {"area", a.attacks ? 5 : 6},
                             {"nearMiss", Round(std::max(3.0f, a.bodyLen * 1.5f))}});
  // dieAnim has to match the name given in DieClip, and the clip has to be in the root's list
  // above.
  root.components.push_back({{"type", "AnimalDamage"},
                             {"animalLife", Round(a.life)},
                             {"animalKillReward", a.reward},
                             {"targetKilling", !a.spared},
                             {"dieAnim", "die"}});
  root.Add(Model(a));
  root.Add(HitBox(a));
  root.Add(Volume("Senses", a.sense, {0, 1, 0}, false));
  // Centred at the front of the skull, so the bite reaches ahead of the animal rather than around
  // its body. An animal that does not attack has no such volume.
  if (a.attacks) root.Add(Volume("Jaws", a.reach, {0, 1, head.z + a.head.z * 0.5f}, true));
  return root.ToJson();
}

// ---- the eight

void AntlersOf(Node& model, const Animal& a) {
  Node* head = &model.At("Neck/Head");
  const std::string bone = "#dccba6";
  for (float s : {-1.0f, 1.0f}) {
    Node beam = Pivot(s < 0 ? "AntlerL" : "AntlerR", {s * a.head.x * 0.2f, a.head.y * 0.4f, -a.head.z * 0.1f}, {-12, 0, -s * 30});
    beam.Add(Part("Beam", "Capsule", bone, {0, 0.13f, 0}, {0.03f, 0.13f, 0.03f}));
    beam.Add(Part("Brow", "Capsule", bone, {0, 0.06f, 0.04f}, {0.022f, 0.05f, 0.022f}, {60, 0, 0}));
    beam.Add(Part("Tine", "Capsule", bone, {0, 0.17f, 0.035f}, {0.02f, 0.055f, 0.02f}, {45, 0, 0}));
    beam.Add(Part("Crown", "Capsule", bone, {s * 0.02f, 0.27f, -0.01f}, {0.018f, 0.05f, 0.018f}, {-15, 0, s * 20}));
    head->Add(std::move(beam));
  }
  model.At("Neck").Add(Part("Withers", "Sphere", a.look.coat, {0, -0.02f, 0.04f}, {a.neckT * 1.9f, a.neckT * 2.1f, a.neckT * 2.0f}));
  // The white rump patch.
  model.At("Torso").Add(Part("Patch", "Sphere", a.look.belly, {0, a.bodyD * 0.1f, -a.bodyLen * 0.47f}, {a.bodyW * 0.6f, a.bodyD * 0.55f, 0.12f}));
}

// Two rows of six spots, one on each side of the spine. The second row is moved forward by 0.06 of
// the body's length, so that the spots do not lie in pairs.
void FawnOf(Node& model, const Animal& a) {
  Node& torso = model.At("Torso");
  int n = 0;
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 6; ++k) {
      const float z = (-0.34f + k * 0.13f + row * 0.06f) * a.bodyLen, x = (row == 0 ? -1.0f : 1.0f) * a.bodyW * 0.22f;
      torso.Add(Part("Spot" + std::to_string(n++), "Sphere", "#f6efe1", {x, a.bodyD * 0.42f, z}, {0.045f, 0.03f, 0.05f}));
    }
  torso.Add(Part("Patch", "Sphere", a.look.belly, {0, a.bodyD * 0.1f, -a.bodyLen * 0.47f}, {a.bodyW * 0.6f, a.bodyD * 0.55f, 0.1f}));
}

// The mane is on the neck and not on the head, so it stays in place while the face turns in front
// of it. Its back part belongs to the torso and covers the joint at the shoulders.
void ManeOf(Node& model, const Animal& a) {
  Node& neck = model.At("Neck");
  const std::string mane = "#6b3c1a";
  // A ring of mane behind the face, which stands out in front of it.
  neck.Add(Part("Mane", "Sphere", mane, {0, a.head.y * 0.1f, a.neckLen - a.head.z * 0.42f}, {a.head.x * 2.1f, a.head.y * 2.1f, a.head.z * 1.0f}));
  neck.Add(Part("ManeCrest", "Sphere", "#5a3215", {0, a.head.y * 0.5f, a.neckLen - a.head.z * 0.55f}, {a.head.x * 1.4f, a.head.y * 1.0f, a.head.z * 0.9f}));
  neck.Add(Part("Ruff", "Sphere", mane, {0, -a.neckT * 0.6f, a.neckLen * 0.35f}, {a.neckT * 1.8f, a.neckT * 2.2f, a.neckT * 1.6f}));
  model.At("Torso").Add(Part("ManeBack", "Sphere", "#7a4620", {0, a.bodyD * 0.25f, a.bodyLen * 0.33f}, {a.bodyW * 1.15f, a.bodyD * 0.95f, a.bodyW * 1.2f}));
}

// Needs an animal with a tail, because it looks up "Tail" to put the rings on it.
void SpotsOf(Node& model, const Animal& a) {
  Node& torso = model.At("Torso");
  // Spots along rings of the body, the same on every run.
  int n = 0;
  for (int ring = 0; ring < 7; ++ring)
    for (int k = 0; k < 7; ++k) {
      const float z = (-0.4f + ring * 0.13f) * a.bodyLen;
      // An angle of 0 is the right flank and a quarter turn the top of the back. The arc is 1.1
      // half turns and starts just below the flank; odd rings are turned by 0.2 so that the spots
      // do not line up in rows.
      const float angle = (k / 7.0f) * kPi * 1.1f - kPi * 0.05f + (ring % 2) * 0.2f;  // over the back and sides
      const float x = std::cos(angle) * a.bodyW * 0.47f, y = std::sin(angle) * a.bodyD * 0.45f;
      if (y < -a.bodyD * 0.1f) continue;
      torso.Add(Part("Spot" + std::to_string(n++), "Sphere", a.look.accent, {x, y, z}, {0.034f, 0.034f, 0.038f}));
    }
  Node* head = &model.At("Neck/Head");
  for (float s : {-1.0f, 1.0f})
    head->Add(Part(s < 0 ? "TearL" : "TearR", "Capsule", a.look.accent, {s * a.head.x * 0.24f, -a.head.y * 0.05f, a.head.z * 0.42f},
                   {0.018f, 0.055f, 0.018f}, {20, 0, -s * 12}));
  Node& tail = model.At("Tail");
  for (int r = 0; r < 4; ++r)
    tail.Add(Part("Ring" + std::to_string(r), "Cylinder", a.look.accent, {0, 0, -a.tailLen * (0.55f + r * 0.12f)},
                  {a.tailT * 1.15f, 0.018f, a.tailT * 1.15f}, {90, 0, 0}));
}

// Greys the back, adds the bare face with its brow and crest, and swaps the front paws for fists.
void SilverbackOf(Node& model, const Animal& a) {
  Node& torso = model.At("Torso");
  torso.Add(Part("Silver", "Sphere", a.look.accent, {0, a.bodyD * 0.3f, -a.bodyLen * 0.1f}, {a.bodyW * 0.9f, a.bodyD * 0.55f, a.bodyLen * 0.75f}));
  Node* head = &model.At("Neck/Head");
  head->Add(Part("Face", "Sphere", "#676063", {0, -a.head.y * 0.05f, a.head.z * 0.3f}, {a.head.x * 0.72f, a.head.y * 0.74f, a.head.z * 0.5f}));
  head->Add(Part("Brow", "Capsule", a.look.coat, {0, a.head.y * 0.2f, a.head.z * 0.38f}, {a.head.x * 0.22f, a.head.x * 0.38f, a.head.x * 0.2f}, {0, 0, 90}));
  head->Add(Part("Crest", "Sphere", a.look.coat, {0, a.head.y * 0.42f, -a.head.z * 0.1f}, {a.head.x * 0.6f, a.head.y * 0.5f, a.head.z * 0.7f}));
  // Knuckles to walk on.
  for (int leg = 0; leg < 2; ++leg) {
    Node& knee = model.At(std::string(kLegs[leg]) + "/Knee");
    // Replaces the paw, which Leg adds last, and keeps its place: the old position is read before
    // the new part is assigned. Another part added to the knee after the paw would be replaced
    // instead.
    knee.children.back() = Part("Fist", "Sphere", "#2f2b2d", knee.children.back().position, V3{1.2f, 0.9f, 1.2f} * (a.legT * 0.9f));
  }
}

// Sits over the shoulders in the torso's frame, so it rocks with the body at a run.
void HumpOf(Node& model, const Animal& a) {
  model.At("Torso").Add(Part("Hump", "Sphere", a.look.coat, {0, a.bodyD * 0.42f, a.bodyLen * 0.24f}, {a.bodyW * 0.8f, a.bodyD * 0.5f, a.bodyW * 0.9f}));
}

// A darker layer a little shorter and narrower than the body and raised above its middle, so that
// it shows along the back while the sides and belly keep their colours.
void SaddleOf(Node& model, const Animal& a) {
  model.At("Torso").Add(Part("Saddle", "Capsule", a.look.accent, {0, a.bodyD * 0.14f, -a.bodyLen * 0.02f}, {a.bodyW * 0.92f, a.bodyLen * 0.4f, a.bodyD * 0.78f}, {90, 0, 0}));
  Node* head = &model.At("Neck/Head");
  head->Add(Part("Mask", "Sphere", a.look.belly, {0, -a.head.y * 0.2f, a.head.z * 0.25f}, {a.head.x * 0.75f, a.head.y * 0.5f, a.head.z * 0.5f}));
}

void FoxMarksOf(Node& model, const Animal& a) {
  Node& neck = model.At("Neck");
  neck.Add(Part("Bib", "Sphere", a.look.belly, {0, -a.neckT * 0.25f, a.neckLen * 0.4f}, {a.neckT * 1.05f, a.neckT * 1.2f, a.neckT * 1.3f}));
  // Looked up after the bib has been added to the neck, so that the neck's children do not change
  // between finding the head and using it.
  Node* head = &neck.At("Head");
  head->Add(Part("Cheeks", "Sphere", a.look.belly, {0, -a.head.y * 0.22f, a.head.z * 0.18f}, {a.head.x * 0.95f, a.head.y * 0.5f, a.head.z * 0.6f}));
}

// Reshapes the common head instead of building its own: snout, nose and eyes keep their names, and
// the jaw keeps the pivot the clips move.
void HippoOf(Node& model, const Animal& a) {
  Node* head = &model.At("Neck/Head");
  // A broad, heavy muzzle with the nostrils on top, and the eyes raised on the brow.
  Node& snout = head->At("Snout");
  snout.mesh = "Sphere";
  // The common snout is a capsule laid down by a turn of 90 degrees. As a sphere it needs no turn,
  // and clearing it lets the scale below read as width, height and depth.
  snout.rotation = {};
  snout.position = {0, -a.head.y * 0.12f, a.head.z * 0.42f + a.snoutLen * 0.3f};
  snout.scale = {a.head.x * 1.12f, a.head.y * 0.78f, a.snoutLen * 1.35f};
  Node& nose = head->At("Nose");
  // Shrunk to under a third and given the coat's colour, the common nose disappears into the
  // muzzle; the nostrils added below take its place.
  nose.color = a.look.coat;
  nose.scale = nose.scale * 0.3f;
  for (const char* eye : {"EyeL", "EyeR"}) {
    Node& e = head->At(eye);
    // Raises the eye from 0.12 to 0.38 of the head's height. The brow is then placed from this new
    // position, so the order of the two lines matters.
    e.position.y = a.head.y * 0.38f;
    head->Add(Part(std::string(eye) + "Brow", "Sphere", a.look.coat, e.position + V3{0, -0.03f, -0.03f}, V3{1, 0.8f, 1} * 0.13f));
  }
  for (float s : {-1.0f, 1.0f}) {
    head->Add(Part(s < 0 ? "NostrilL" : "NostrilR", "Sphere", "#4e3f49", {s * a.head.x * 0.22f, a.head.y * 0.22f, a.head.z * 0.42f + a.snoutLen * 0.8f},
                   V3{1, 0.6f, 1} * 0.11f));
    // Looked up in each pass, because a nostril has just been added to the head. The tusks belong
    // to the jaw and so swing with it when it opens.
    Node& jaw = head->At("Jaw");
    jaw.Add(Part(s < 0 ? "TuskL" : "TuskR", "Cone", "#f4efe2", {s * a.snoutT * 0.45f, a.snoutT * 0.12f, a.snoutLen * 0.8f}, {0.07f, 0.14f, 0.07f}));
  }
}

// The table of animals, one block each. Measures left out keep the defaults in Animal. A new entry
// needs extras that suit its parts, such as a tail for SpotsOf.
std::vector<Animal> Animals() {
  std::vector<Animal> all;
  {
    Animal a{.object = "Fox", .file = "Fox", .hipRear = 0.3f, .hipFront = 0.3f, .bodyLen = 0.6f, .bodyW = 0.22f, .bodyD = 0.24f, .legT = 0.065f,
             .neckLen = 0.14f, .neckPitch = 35, .neckT = 0.12f, .head = {0.19f, 0.17f, 0.19f}, .headPitch = 10,
             .snoutLen = 0.17f, .snoutT = 0.1f};
    a.snoutCone = true;
    a.earSize = 0.12f;
    a.tail = Tail::Bushy, a.tailLen = 0.44f, a.tailT = 0.13f, a.tailPitch = -22;
    a.look = {.coat = "#d2601f", .belly = "#f4ecdf", .lower = "#241915", .paw = "#1c1411", .tailTip = "#f4ecdf"};
    a.extras = FoxMarksOf;
    a.speed = 5, a.life = 40, a.reward = 60, a.sense = 12, a.runPeriod = 0.36f, a.gait = Gait::Gallop;
    all.push_back(a);
  }
  {
    Animal a{.object = "Deer", .file = "Deer", .hipRear = 0.8f, .hipFront = 0.82f, .bodyLen = 0.95f, .bodyW = 0.34f, .bodyD = 0.42f, .legT = 0.075f,
             .neckLen = 0.42f, .neckPitch = 55, .neckT = 0.15f, .head = {0.19f, 0.19f, 0.27f}, .headPitch = 20,
             .snoutLen = 0.16f, .snoutT = 0.12f};
    a.chest = 1.05f;
    a.earSize = 0.17f;
    a.tail = Tail::Stub, a.tailT = 0.1f, a.tailPitch = 20;
    a.look = {.coat = "#9a683c", .belly = "#f1e8d6", .lower = "#7c5330", .paw = "#2a221d", .tailTip = "#f7f2e8", .accent = "#6f4a2a"};
    a.extras = AntlersOf;
    a.speed = 7, a.life = 60, a.reward = 80, a.sense = 16, a.runPeriod = 0.5f, a.gait = Gait::Gallop;
    all.push_back(a);
    // The deer to spare is a fawn: smaller, no antlers, white spots on its back.
    Animal fawn = a;
    fawn.file = "SparedDeer";
    fawn.spared = true;
    // Measures in the list shrink to 0.72 while pitches, speed, life and stride keep the deer's
    // values. The rear hip goes from 0.8 to 0.576. A length added to Animal has to be listed here
    // to shrink as well.
    for (float* f : {&fawn.hipRear, &fawn.hipFront, &fawn.bodyLen, &fawn.bodyW, &fawn.bodyD, &fawn.legT, &fawn.neckLen, &fawn.neckT,
                     &fawn.snoutLen, &fawn.snoutT, &fawn.earSize, &fawn.tailT})
      *f *= 0.72f;
    // The head shrinks less than the body, which gives the fawn the larger head of a young animal.
    fawn.head = fawn.head * 0.82f;
    fawn.look.coat = "#b07a48";
    fawn.extras = FawnOf;
    all.push_back(fawn);
  }
  {
    Animal a{.object = "Wolf", .file = "Wolf", .hipRear = 0.5f, .hipFront = 0.52f, .bodyLen = 0.88f, .bodyW = 0.28f, .bodyD = 0.34f, .legT = 0.085f,
             .neckLen = 0.2f, .neckPitch = 22, .neckT = 0.18f, .head = {0.24f, 0.22f, 0.26f}, .headPitch = 12,
             .snoutLen = 0.22f, .snoutT = 0.13f};
    a.chest = 1.15f;
    a.earSize = 0.13f;
    a.tail = Tail::Bushy, a.tailLen = 0.46f, a.tailT = 0.12f, a.tailPitch = -48;
    a.look = {.coat = "#7e8084", .belly = "#d8d3ca", .lower = "#9a958d", .paw = "#5a5855", .tailTip = "#3f4044", .accent = "#66686c", .muzzle = "#b9b5ad"};
    a.extras = SaddleOf;
    a.speed = 6, a.life = 70, a.reward = 120, a.damage = 8, a.attacks = true, a.sense = 20, a.reach = 1.4f, a.runPeriod = 0.42f;
    all.push_back(a);
  }
  {
    Animal a{.object = "HIPPOPOTAMUS", .file = "Hippopotamus", .hipRear = 0.62f, .hipFront = 0.62f, .bodyLen = 2.0f, .bodyW = 1.1f, .bodyD = 0.95f, .legT = 0.32f,
             .neckLen = 0.2f, .neckPitch = 5, .neckT = 0.72f, .head = {0.66f, 0.55f, 0.6f}, .headPitch = 5,
             .snoutLen = 0.45f, .snoutT = 0.48f, .snoutWide = 1.5f};
    a.chest = 0.98f, a.haunch = 1.0f;
    a.ears = Ears::Round, a.earSize = 0.1f;
    a.tail = Tail::Stub, a.tailT = 0.14f, a.tailPitch = -30;
    a.look = {.coat = "#7d6d79", .belly = "#c39aa2", .lower = "#6c5d68", .paw = "#4d4049", .accent = "#b98d95"};
    a.extras = HippoOf;
    a.speed = 3, a.life = 250, a.reward = 200, a.damage = 20, a.attacks = true, a.sense = 18, a.reach = 2.0f, a.runPeriod = 0.7f;
    all.push_back(a);
  }
  {
    Animal a{.object = "BEAR", .file = "Bear", .hipRear = 0.55f, .hipFront = 0.6f, .bodyLen = 1.35f, .bodyW = 0.68f, .bodyD = 0.74f, .legT = 0.21f,
             .neckLen = 0.22f, .neckPitch = 6, .neckT = 0.42f, .head = {0.42f, 0.4f, 0.44f}, .headPitch = 8,
             .snoutLen = 0.22f, .snoutT = 0.2f};
    a.chest = 1.1f, a.haunch = 1.05f;
    a.ears = Ears::Round, a.earSize = 0.11f;
    a.tail = Tail::Stub, a.tailT = 0.1f, a.tailPitch = -20;
    a.look = {.coat = "#5b3a22", .belly = "#4c2f1b", .lower = "#4a2e1a", .paw = "#2c1c11", .muzzle = "#9c7350"};
    a.extras = HumpOf;
    a.speed = 4.5f, a.life = 200, a.reward = 180, a.damage = 18, a.attacks = true, a.sense = 20, a.reach = 1.8f, a.runPeriod = 0.6f;
    all.push_back(a);
  }
  {
    Animal a{.object = "Gorilla", .file = "Gorilla", .hipRear = 0.45f, .hipFront = 0.98f, .bodyLen = 0.78f, .bodyW = 0.66f, .bodyD = 0.56f, .legT = 0.18f,
             .neckLen = 0.16f, .neckPitch = 40, .neckT = 0.3f, .head = {0.44f, 0.46f, 0.4f}, .headPitch = 0,
             .snoutLen = 0.1f, .snoutT = 0.24f, .snoutWide = 1.3f};
    // Forelegs half as thick again and set wide at 0.46 of the body's width; with the high front
    // hips they make the arms it leans on.
    a.chest = 0.95f, a.haunch = 0.85f, a.frontT = 1.5f, a.frontSpread = 0.46f;
    a.ears = Ears::Round, a.earSize = 0.06f;
    // No tail node is built, and the clips skip their tail curves by the same test, so no curve
    // points at a missing node.
    a.tail = Tail::None;
    a.look = {.coat = "#27272b", .belly = "#3a3a3f", .lower = "#222226", .paw = "#2f2b2d", .nose = "#2a2527", .accent = "#a3a4a8", .muzzle = "#5e5659"};
    a.extras = SilverbackOf;
    a.speed = 4, a.life = 160, a.reward = 150, a.damage = 15, a.attacks = true, a.sense = 20, a.reach = 1.7f, a.runPeriod = 0.6f,
    a.gait = Gait::Knuckle;
    all.push_back(a);
  }
  {
    Animal a{.object = "cheetah", .file = "Cheetah", .hipRear = 0.52f, .hipFront = 0.54f, .bodyLen = 0.95f, .bodyW = 0.24f, .bodyD = 0.32f, .legT = 0.07f,
             .neckLen = 0.18f, .neckPitch = 18, .neckT = 0.14f, .head = {0.18f, 0.16f, 0.18f}, .headPitch = 8,
             .snoutLen = 0.08f, .snoutT = 0.11f};
    a.chest = 1.2f, a.haunch = 0.95f;
    a.ears = Ears::Round, a.earSize = 0.055f;
    a.tail = Tail::Thin, a.tailLen = 0.75f, a.tailT = 0.06f, a.tailPitch = -40;
    a.look = {.coat = "#d9a94c", .belly = "#f2e4c2", .lower = "#d09e45", .paw = "#c49442", .tailTip = "#f5efe2", .accent = "#221a12"};
    a.extras = SpotsOf;
    a.speed = 9, a.life = 60, a.reward = 140, a.damage = 10, a.attacks = true, a.sense = 22, a.reach = 1.4f, a.runPeriod = 0.34f,
    a.gait = Gait::Gallop;
    all.push_back(a);
  }
  {
    Animal a{.object = "LION", .file = "Lion", .hipRear = 0.56f, .hipFront = 0.6f, .bodyLen = 1.3f, .bodyW = 0.46f, .bodyD = 0.54f, .legT = 0.14f,
             .neckLen = 0.22f, .neckPitch = 18, .neckT = 0.3f, .head = {0.38f, 0.36f, 0.36f}, .headPitch = 12,
             .snoutLen = 0.18f, .snoutT = 0.24f, .snoutWide = 1.2f};
    a.chest = 1.1f;
    a.ears = Ears::Round, a.earSize = 0.08f;
    a.tail = Tail::Thin, a.tailLen = 0.78f, a.tailT = 0.065f, a.tailPitch = -42;
    a.look = {.coat = "#c9954f", .belly = "#e4c591", .lower = "#bf8b47", .paw = "#a8773c", .tailTip = "#4a2a12", .muzzle = "#dcb37c"};
    a.extras = ManeOf;
    a.speed = 6.5f, a.life = 150, a.reward = 200, a.damage = 16, a.attacks = true, a.sense = 22, a.reach = 1.7f, a.runPeriod = 0.48f,
    a.gait = Gait::Gallop;
    all.push_back(a);
  }
  return all;
}

}  // namespace

// Writes one template for each entry, named by its `file`, so these names must differ: the deer
// and the fawn share an object name but not a file.
void WriteAnimals(const std::string& dir) {
  for (const Animal& a : Animals()) WriteTemplate(dir, a.file, Template(a));
}

}  // namespace model
