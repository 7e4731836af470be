/*
 * Runs game colliders through a Bullet dynamics world and turns its results into transforms,
 * contact callbacks and ray hits. Each collider in the world has one PhysicsBody, which ties it to
 * a library object and, when bound, to the Rigidbody that drives it. A step pushes changed
 * transforms and settings in, simulates, writes poses back, compares contacts with those already
 * known and only then calls game code. A ray first makes the same push if none was made for the
 * current frame and step. The step counter links these parts: it stamps moved static objects, live
 * contacts and the last push.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/recycled_nodes.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/primitive_mesh.h"

namespace mm {

namespace {

constexpr Vec3 kDefaultGravity{0, -9.81f, 0};
// A new contact counts once the shapes are this close; it lasts while the pair keeps contact points.
constexpr float kTouchDistance = 0.005f;
// Caps the default infinite ray distance, because the end point of the segment must be finite.
constexpr float kMaxRayLength = 1e5f;
// Bodies resting this long fall asleep (the library's default of 2 s keeps knocked-over props awake long).
constexpr float kSleepAfterSeconds = 0.5f;
// Bullet reads a mass of zero as a body that cannot move, so a simulated body whose mass is zero
// or negative gets this one instead.
constexpr float kMinMass = 1e-4f;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 Mm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat Mm(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

float Axis(Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Copy of the Rigidbody fields that are baked into the library object. Sync compares it with the
// live fields and rebuilds the object when they differ, so a new field that affects MakeRigid
// belongs here and in Of.
struct RigidSettings {
  float mass = 0, drag = 0, angularDrag = 0;
  bool useGravity = false, isKinematic = false, freezeRotation = false;
  bool operator==(const RigidSettings&) const = default;
  static RigidSettings Of(const Rigidbody& r) {
    return {r.mass, r.drag, r.angularDrag, r.useGravity, r.isKinematic, r.freezeRotation};
  }
};

// Drag as a rate per second, turned into the library's damping fraction.
float Damping(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

}  // namespace

// Its address is kept in the library object's user pointer, in the collider and in the Rigidbody,
// so it must not move while in the world. The object points to the shape and the shape may point
// to the triangles; the declaration order makes destruction run from user to used.
struct PhysicsBody {
  // Identifies the body in contact keys and stays the same through a rebuild, unlike the position
  // in the bodies list, which Erase may change.
  unsigned id = 0;
  size_t index = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  RigidSettings settings;
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody when it has a rigid body
  Vec3 scale;
  Vec3 offset;  // the collider's centre in the object's space, scaled
  // Transform version that the library object already reflects; a different version means that
  // something else has moved the object since.
  unsigned syncedVersion = 0;
  Vec3 velocityBefore;  // at the start of the step, for contact reports

  btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
  // Asks the copied settings rather than the live Rigidbody, so the answer fits the object as it
  // was built until the next Sync.
  bool Simulated() const { return rigidbody && !settings.isKinematic; }
};

namespace {

PhysicsBody& BodyOf(const btCollisionObject* o) { return *static_cast<PhysicsBody*>(o->getUserPointer()); }

// Skips pairs that cannot produce anything new: two resting or fixed bodies, or two solid bodies of which
// none is simulated. A trigger also meets kinematic bodies and colliders moved by their transforms. Pairs
// of layers that ignore each other never meet.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  // Keeps a pointer to the world's step counter, so that later checks see its current value.
  FilteringDispatcher(btCollisionConfiguration* config, const int* step) : btCollisionDispatcher(config), step_(step) {}

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    if (!trigger && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    if (!Awake(a) && !Awake(b)) return false;
    if (Physics::GetIgnoreLayerCollision(LayerOf(a), LayerOf(b))) return false;
    return a->checkCollideWith(b) && b->checkCollideWith(a);
  }

 private:
  static int LayerOf(const btCollisionObject* o) { return BodyOf(o).collider->object().layer(); }
  bool Awake(const btCollisionObject* o) const {
    // A static object counts as awake just in the step in which PushPose stamped it, which lets a
    // trigger notice a collider moved by its transform.
    return o->isStaticObject() ? o->getUserIndex2() == *step_ : o->isActive();
  }
  const int* step_;
};

// The nearest hit along a segment. Boxes and spheres, most of a level, are met in closed form; other
// shapes go through the library's general test. A segment that starts inside a shape does not hit it.
class RayQuery : public btBroadphaseRayCallback {
 public:
  RayQuery(const btVector3& from, const btVector3& to, unsigned mask, bool triggers)
      : from_(from), to_(to), mask_(mask), triggers_(triggers) {
    btVector3 dir = (to - from).normalized();
    // The broadphase needs the inverse direction, its signs and the length to cull bounding boxes.
    // A zero component gets a huge inverse in place of a division by zero.
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Returning true keeps the search going. Candidates do not come sorted by distance, so a later
    // one may still be nearer.
    if (!Accepts(*o)) return true;
    btScalar fraction = 1;
    btVector3 normal;
    // The best fraction starts at 1 and the test is strict, so a touch exactly at the segment's
    // end is no hit, and of two equal hits the first one reported stays.
    if (Intersect(*o, fraction, normal) && fraction < fraction_) {
      fraction_ = fraction;
      normal_ = normal;
      hit_ = o;
    }
    return true;
  }

  const btCollisionObject* hit() const { return hit_; }
  btScalar fraction() const { return fraction_; }
  const btVector3& normal() const { return normal_; }

 private:
  bool Accepts(const btCollisionObject& o) const {
    if (!triggers_ && !o.hasContactResponse()) return false;
    int layer = BodyOf(&o).collider->object().layer();
    // The range check comes before the shift, since shifting a 32-bit value by a negative count or
    // by 32 and more is undefined.
    return layer >= 0 && layer < 32 && ((mask_ >> layer) & 1u);
  }

  bool Intersect(const btCollisionObject& o, btScalar& fraction, btVector3& normal) const {
    const btCollisionShape& shape = *o.getCollisionShape();
    const btTransform& pose = o.getWorldTransform();
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
      return HitBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), pose, fraction, normal);
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
      return HitSphere(static_cast<const btSphereShape&>(shape).getRadius(), pose.getOrigin(), fraction, normal);
    btCollisionWorld::ClosestRayResultCallback result(from_, to_);
    // Starting from the best fraction so far lets the library drop hits farther than the one
    // already found.
    result.m_closestHitFraction = fraction_;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                    btTransform(btQuaternion::getIdentity(), to_), const_cast<btCollisionObject*>(&o),
                                    &shape, pose, result);
    if (!result.hasHit()) return false;
    fraction = result.m_closestHitFraction;
    normal = result.m_hitNormalWorld.normalized();
    return true;
  }

  // Slab test in the box's own space: the segment is inside the box where its spans between the
  // three pairs of faces overlap. For half extents of 1 at the origin and a segment from x = -5 to
  // x = 5, d is 10, t0 is 0.4 and t1 is 0.6, so the hit is at fraction 0.4 with normal (-1, 0, 0).
  bool HitBox(const btVector3& half, const btTransform& pose, btScalar& fraction, btVector3& normal) const {
    btVector3 f = pose.invXform(from_), d = pose.invXform(to_) - f;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      // A segment parallel to this pair of faces either misses for good or is not limited by them;
      // dividing by d would be useless here.
      if (std::fabs(d[i]) < 1e-9f) {
        if (std::fabs(f[i]) > half[i]) return false;
        continue;
      }
      btScalar t0 = (-half[i] - f[i]) / d[i], t1 = (half[i] - f[i]) / d[i];
      if (t0 > t1) std::swap(t0, t1);
      if (t0 > enter) {
        enter = t0;
        axis = i;
      }
      leave = std::min(leave, t1);
      if (enter > leave) return false;
    }
    // No face was entered after fraction 0, so the start lies within the box or on its surface.
    if (axis < 0) return false;  // starts inside
    btVector3 local(0, 0, 0);
    local[axis] = d[axis] > 0 ? -1 : 1;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
  }

  // Solves a t² + 2 b t + c = 0 for the nearer root. With radius 1 at the origin and a segment
  // from x = -5 to x = 5, a is 100, b is -50, c is 24 and disc is 100, so t is (50 - 10) / 100 =
  // 0.4.
  bool HitSphere(btScalar radius, const btVector3& centre, btScalar& fraction, btVector3& normal) const {
    btVector3 m = from_ - centre, d = to_ - from_;
    btScalar c = m.length2() - radius * radius;
    if (c <= 0) return false;  // starts inside
    btScalar a = d.length2(), b = m.dot(d);
    btScalar disc = b * b - a * c;
    // With the start outside, b of zero or more means that the segment heads away from the centre;
    // a negative disc means that its line passes the sphere by. Past this test a is above zero.
    if (b >= 0 || disc < 0) return false;
    btScalar t = (-b - std::sqrt(disc)) / a;
    if (t > 1) return false;
    fraction = t;
    normal = (m + d * t).normalized();
    return true;
  }

  btVector3 from_, to_;
  unsigned mask_;
  bool triggers_;
  const btCollisionObject* hit_ = nullptr;
  btScalar fraction_ = 1;
  btVector3 normal_{0, 0, 0};
};

// Just a simulated body gets the convex hull; a kinematic one keeps the exact triangles, like a
// static one. The triangle shape refers to the list in `triangles` without copying it, so the
// caller must keep that list as long as the shape.
std::unique_ptr<btCollisionShape> MeshShape(const PrimitiveMesh& mesh, Vec3 scale, bool simulated,
                                            std::unique_ptr<btTriangleMesh>& triangles) {
  if (simulated) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which is then done once after the last
    // point.
    for (Vec3 v : mesh.vertices) hull->addPoint(Bt(Scale(v, scale)), false);
    hull->recalcLocalAabb();
    return hull;
  }
  triangles = std::make_unique<btTriangleMesh>();
  // Indices left over after the last full triple are skipped: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    auto at = [&](size_t k) { return Bt(Scale(mesh.vertices[static_cast<size_t>(mesh.indices[k])], scale)); };
    triangles->addTriangle(at(i), at(i + 1), at(i + 2));
  }
  return std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
}

// Expects a scale without negative parts. The library's height leaves out the caps, so they are
// taken off. Radius 0.5 and height 2 along y with scale (1, 2, 3) give radius 1.5 and a straight
// part of 4 - 3 = 1. When the caps alone exceed the scaled height, the straight part is 0 and a
// sphere remains.
std::unique_ptr<btCollisionShape> CapsuleShape(const ColliderShape& s, Vec3 scale) {
  float across = 0;
  for (int a = 0; a < 3; ++a)
    if (a != s.axis) across = std::max(across, Axis(scale, a));
  float radius = s.radius * across;
  float straight = std::max(s.height * Axis(scale, s.axis) - 2 * radius, 0.0f);
  if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
  if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
  return std::make_unique<btCapsuleShape>(radius, straight);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vec3 scale, bool simulated,
                                            std::unique_ptr<btTriangleMesh>& triangles) {
  Vec3 size = Abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      // The library takes half extents, hence the factor of one half.
      return std::make_unique<btBoxShape>(Bt(Abs(Scale(s.size, size)) * 0.5f));
    case ColliderShape::Kind::Sphere:
      // The largest axis scale is used, because the shape has to stay round under uneven scaling.
      return std::make_unique<btSphereShape>(s.radius * std::max({size.x, size.y, size.z}));
    case ColliderShape::Kind::Capsule:
      return CapsuleShape(s, size);
    case ColliderShape::Kind::Mesh:
      break;
  }
  // The signed scale is passed on here, so a negative axis mirrors the mesh. A collider with no
  // mesh set falls back to the cube.
  return MeshShape(s.mesh ? *s.mesh : *PrimitiveMesh::Find("Cube"), scale, simulated, triangles);
}

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

}  // namespace

// Members are declared in order of dependence: the dispatcher and world hold on to what stands
// above them, and the contact map draws its nodes from the store before it. Bodies must be erased
// before this is destroyed, so that their objects leave the world and back pointers are cleared.
struct PhysicsWorld::Impl {
  // The raw pointers hold because Forget drops a collider's contacts before it leaves the world.
  // `seen` is the last step in which the pair still had contact points.
  struct Contact {
    Collider* a;
    Collider* b;
    bool trigger;
    int seen;
  };
  // Shared ownership keeps both colliders alive until delivery, even if a callback before it lets
  // go of them.
  struct Event {
    EventKind kind;
    std::shared_ptr<Collider> self, other;
    Vec3 point, normal, relativeVelocity;
  };

  int step = 1;
  btDefaultCollisionConfiguration config;
  FilteringDispatcher dispatcher{&config, &step};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  unsigned nextId = 1;
  // Pairs come and go every step as creatures brush past each other; their nodes are reused.
  NodeStore contactNodes;
  using ContactMap = std::unordered_map<uint64_t, Contact, std::hash<uint64_t>, std::equal_to<uint64_t>,
                                        RecycledNodes<std::pair<const uint64_t, Contact>>>;
  ContactMap contacts{ContactMap(0, std::hash<uint64_t>{}, std::equal_to<uint64_t>{},
                                 RecycledNodes<std::pair<const uint64_t, Contact>>(contactNodes))};
  std::vector<Event> events;
  std::vector<std::shared_ptr<Component>> receivers;
  bool delivering = false;
  // The -1 differs from the first step number, so the first ray after a reset makes a push.
  int syncedFrame = -1, syncedStep = -1;
  unsigned staticVersion = 0;

  Impl() {
    // Creatures brushing past each other reach new numbers of pairs now and then: room for that many
    // made now keeps the frames from asking the heap.
    constexpr size_t kPairsAhead = 64;
    Prefill<ContactMap>(contactNodes, kPairsAhead);
    // A trigger pair that begins queues an enter and a stay for both sides, four events in one
    // step.
    events.reserve(4 * kPairsAhead);
    world.setGravity(Bt(kDefaultGravity));
    // Bounding boxes of resting objects are then not refreshed on each step, which is why PushPose
    // updates that of a moved static object itself.
    world.setForceUpdateAllAabbs(false);
    // This is a global of the library, shared by all its worlds in the process.
    gDeactivationTime = kSleepAfterSeconds;
  }

  // ---- bodies

  btTransform PoseOf(const PhysicsBody& b) const {
    const Transform& t = b.collider->transform();
    Quat r = t.rotation();
    return btTransform(Bt(r), Bt(t.position() + r * b.offset));
  }

  // The settings are copied first because Simulated reads them. Flags and pose are set before the
  // object is added, since the world uses them while adding it.
  void Build(PhysicsBody& b) {
    Transform& t = b.collider->transform();
    b.settings = b.rigidbody ? RigidSettings::Of(*b.rigidbody) : RigidSettings{};
    b.scale = t.lossyScale();
    b.offset = Scale(b.collider->center, b.scale);
    bool simulated = b.Simulated();
    b.shape = MakeShape(b.collider->Shape(), b.scale, simulated, b.triangles);
    // Static objects leave their own group out of the mask, so two of them are not even paired by
    // the broadphase, triggers included.
    int group = btBroadphaseProxy::StaticFilter;
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (b.rigidbody) {
      b.object = MakeRigid(b, simulated);
      group = simulated ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::KinematicFilter;
      mask = btBroadphaseProxy::AllFilter;
    } else {
      b.object = std::make_unique<btCollisionObject>();
      b.object->setCollisionShape(b.shape.get());
      b.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    if (b.collider->isTrigger)
      b.object->setCollisionFlags(b.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.object->setWorldTransform(PoseOf(b));
    b.object->setUserPointer(&b);
    if (btRigidBody* r = b.rigid())
      world.addRigidBody(r, group, mask);
    else
      world.addCollisionObject(b.object.get(), group, mask);
    b.syncedVersion = t.version();
    // A rebuild of level geometry counts here and in Unbuild, so the number tells that something
    // changed, not how often.
    if (IsLevelGeometry(b)) ++staticVersion;
  }

  static bool IsLevelGeometry(const PhysicsBody& b) { return !b.rigidbody && !b.collider->isTrigger; }

  std::unique_ptr<btRigidBody> MakeRigid(const PhysicsBody& b, bool simulated) {
    const RigidSettings& s = b.settings;
    float mass = simulated ? std::max(s.mass, kMinMass) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (simulated) b.shape->calculateLocalInertia(mass, inertia);
    // No motion state is given; WriteBack copies the poses to the transforms instead.
    auto r = std::make_unique<btRigidBody>(mass, nullptr, b.shape.get(), inertia);
    r->setDamping(Damping(s.drag), Damping(s.angularDrag));
    if (s.freezeRotation) r->setAngularFactor(0);
    // The flag must be set before the body is added, because adding gives it the world's gravity
    // otherwise.
    if (!s.useGravity) {
      r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      r->setGravity(btVector3(0, 0, 0));
    }
    if (!simulated) {
      r->setCollisionFlags(r->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      r->setActivationState(DISABLE_DEACTIVATION);
    }
    return r;
  }

  // Takes the object out of the world first, then frees user before used: object, shape,
  // triangles. The removal goes by the library type, as the Rigidbody may already be unbound.
  void Unbuild(PhysicsBody& b) {
    if (IsLevelGeometry(b)) ++staticVersion;
    if (btRigidBody* r = b.rigid())
      world.removeRigidBody(r);
    else
      world.removeCollisionObject(b.object.get());
    b.object.reset();
    b.shape.reset();
    b.triangles.reset();
  }

  // New settings or scale: the library object is made anew; contacts are kept by the body's id.
  void Rebuild(PhysicsBody& b) {
    // Attach binds the Rigidbody before rebuilding, so the old object may still be a plain static
    // one with no velocity to read.
    bool wasSimulated = b.Simulated() && b.rigid();
    Vec3 v = wasSimulated ? Mm(b.rigid()->getLinearVelocity()) : Vec3{};
    Vec3 w = wasSimulated ? Mm(b.rigid()->getAngularVelocity()) : Vec3{};
    Unbuild(b);
    Build(b);
    if (wasSimulated && b.Simulated()) {
      b.rigid()->setLinearVelocity(Bt(v));
      b.rigid()->setAngularVelocity(Bt(w));
    }
  }

  // Keeps both directions of the link in step. The new Rigidbody must not be bound to another
  // body; the callers check this.
  void Bind(PhysicsBody& b, Rigidbody* r) {
    if (b.rigidbody) b.rigidbody->body_ = nullptr;
    b.rigidbody = r;
    if (r) r->body_ = &b;
  }

  // ---- transforms

  void PushPose(PhysicsBody& b) {
    b.object->setWorldTransform(PoseOf(b));
    if (b.object->isStaticObject()) {
      b.object->setUserIndex2(step);
      world.updateSingleAabb(b.object.get());
    } else if (b.Simulated()) {
      b.rigid()->setInterpolationWorldTransform(b.object->getWorldTransform());
      b.object->activate(true);
    }
  }

  void Sync(PhysicsBody& b) {
    // A rebuild reads the transform too and records its version, so the check below then finds
    // nothing left to do.
    if (b.rigidbody && !(RigidSettings::Of(*b.rigidbody) == b.settings)) Rebuild(b);
    Transform& t = b.collider->transform();
    if (t.version() != b.syncedVersion) {
      // The scale is baked into the shape and offset, so a new scale needs a rebuild where a mere
      // move does not.
      if (t.lossyScale() != b.scale)
        Rebuild(b);
      else
        PushPose(b);
      b.syncedVersion = t.version();
    }
    // Recorded before the solver changes it, so collision reports can give the speed of approach.
    b.velocityBefore = b.Simulated() ? Mm(b.rigid()->getLinearVelocity()) : Vec3{};
  }

  void SyncAll() {
    for (auto& b : bodies) Sync(*b);
    syncedFrame = Time::FrameCount();
    syncedStep = step;
  }

  void WriteBack() {
    for (auto& b : bodies) {
      if (!b->Simulated() || !b->object->isActive()) continue;
      const btTransform& pose = b->object->getWorldTransform();
      Quat r = Mm(pose.getRotation());
      Transform& t = b->collider->transform();
      t.SetPosition(Mm(pose.getOrigin()) - r * b->offset);
      if (!b->settings.freezeRotation) t.SetRotation(r);
      // Without this the next Sync would take the body's own motion for an outside move and wake
      // it again, and it could not fall asleep.
      b->syncedVersion = t.version();
    }
  }

  // ---- contacts and callbacks

  static uint64_t Key(unsigned a, unsigned b) { return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a); }

  // Distances are negative where shapes overlap, so the smallest is the deepest. Needs at least
  // one contact point.
  static int Deepest(const btPersistentManifold& m) {
    int best = 0;
    for (int i = 1; i < m.getNumContacts(); ++i)
      if (m.getContactPoint(i).getDistance() < m.getContactPoint(best).getDistance()) best = i;
    return best;
  }

  void Queue(EventKind kind, Collider* self, Collider* other, Vec3 point = {}, Vec3 normal = {}, Vec3 rel = {}) {
    events.push_back({kind, std::static_pointer_cast<Collider>(self->shared_from_this()),
                      std::static_pointer_cast<Collider>(other->shared_from_this()), point, normal, rel});
  }

  void QueuePair(EventKind kind, const Contact& c) {
    Queue(kind, c.a, c.b);
    Queue(kind, c.b, c.a);
  }

  // `a` must be the manifold's first body, since the library's normal points from the second to
  // the first. If `a` falls at (0, -5, 0) onto a resting `b`, then `a` is told (0, -5, 0) and `b`
  // is told (0, 5, 0).
  void QueueCollision(const btPersistentManifold& m, const PhysicsBody& a, const PhysicsBody& b) {
    const btManifoldPoint& p = m.getContactPoint(Deepest(m));
    Vec3 point = (Mm(p.getPositionWorldOnA()) + Mm(p.getPositionWorldOnB())) * 0.5f;
    Vec3 towardsA = Mm(p.m_normalWorldOnB);
    Vec3 rel = a.velocityBefore - b.velocityBefore;
    Queue(EventKind::CollisionEnter, a.collider, b.collider, point, towardsA, rel);
    Queue(EventKind::CollisionEnter, b.collider, a.collider, point, -towardsA, -rel);
  }

  // The first pass marks pairs that still have contact points and adds new ones; the second ends
  // those not marked in this step. Solid pairs report just their beginning, while a trigger pair
  // gets its first stay in the step of its enter.
  void ScanContacts() {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
      if (m.getNumContacts() == 0) continue;
      PhysicsBody& a = BodyOf(m.getBody0());
      PhysicsBody& b = BodyOf(m.getBody1());
      auto [it, added] = contacts.try_emplace(Key(a.id, b.id), Contact{a.collider, b.collider, false, step});
      it->second.seen = step;
      if (!added) continue;
      // The library makes contact points shortly before shapes touch. Such a pair is dropped again
      // and tried anew next step, so its enter is not lost.
      if (m.getContactPoint(Deepest(m)).getDistance() > kTouchDistance) {
        contacts.erase(it);
        continue;
      }
      it->second.trigger = !m.getBody0()->hasContactResponse() || !m.getBody1()->hasContactResponse();
      if (it->second.trigger)
        QueuePair(EventKind::TriggerEnter, it->second);
      else
        QueueCollision(m, a, b);
    }
    for (auto it = contacts.begin(); it != contacts.end();) {
      const Contact& c = it->second;
      if (c.seen != step) {
        if (c.trigger) QueuePair(EventKind::TriggerExit, c);
        it = contacts.erase(it);
        continue;
      }
      if (c.trigger) QueuePair(EventKind::TriggerStay, c);
      ++it;
    }
  }

  // Callbacks may add and remove colliders; events they cause are delivered after the current ones.
  void Deliver() {
    // A nested call, from a collider removed inside a callback, leaves its events to the loop
    // already running.
    if (delivering) return;
    delivering = true;
    for (size_t i = 0; i < events.size(); ++i) {
      // A copy, because a callback may queue more events and make the vector reallocate. The size
      // is read anew on each pass for the same reason.
      Event e = events[i];
      Dispatch(e);
    }
    events.clear();
    delivering = false;
  }

  void Dispatch(const Event& e) {
    // A callback may have removed either collider since the event was queued. Exits still go out,
    // as leaving the world is itself a cause of them.
    if (e.kind != EventKind::TriggerExit && (!e.self->InWorld() || !e.other->InWorld())) return;
    // Works on a copy that shares ownership, since callbacks may change the object's component
    // list; the check below skips those disabled meanwhile.
    receivers.assign(e.self->object().components().begin(), e.self->object().components().end());
    Collision collision{e.other.get(), e.point, e.normal, e.relativeVelocity};
    for (auto& c : receivers) {
      if (!c->IsActiveAndEnabled()) continue;
      switch (e.kind) {
        case EventKind::TriggerEnter:
          c->OnTriggerEnter(*e.other);
          break;
        case EventKind::TriggerStay:
          c->OnTriggerStay(*e.other);
          break;
        case EventKind::TriggerExit:
          c->OnTriggerExit(*e.other);
          break;
        case EventKind::CollisionEnter:
          c->OnCollisionEnter(collision);
          break;
      }
    }
    receivers.clear();
  }

  // Must run before Erase, while the contacts still name this collider. Trigger partners get an
  // exit; solid contacts end without a report.
  void Forget(Collider& collider) {
    for (auto it = contacts.begin(); it != contacts.end();) {
      if (it->second.a != &collider && it->second.b != &collider) {
        ++it;
        continue;
      }
      if (it->second.trigger) QueuePair(EventKind::TriggerExit, it->second);
      it = contacts.erase(it);
    }
  }

  // Unbuild comes before Bind because it looks at the Rigidbody to tell level geometry. The last
  // body fills the gap: erasing index 0 of three moves body 2 there. `b` is destroyed by the final
  // pop.
  void Erase(PhysicsBody& b) {
    Unbuild(b);
    Bind(b, nullptr);
    b.collider->body_ = nullptr;
    size_t at = b.index;
    std::swap(bodies[at], bodies.back());
    bodies[at]->index = at;
    bodies.pop_back();
  }
};

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld world;
  return world;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { Engine::Get().AddSystem(this, SystemPhase::Physics); }

PhysicsWorld::~PhysicsWorld() {
  while (!impl_->bodies.empty()) impl_->Erase(*impl_->bodies.back());
  Engine::Get().RemoveSystem(this);
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.body_) return;
  Impl& w = *impl_;
  auto body = std::make_unique<PhysicsBody>();
  body->id = w.nextId++;
  body->index = w.bodies.size();
  body->collider = &collider;
  Rigidbody* r = collider.object().GetComponent<Rigidbody>();
  // Bound before Build, which picks the kind of library object by it. A Rigidbody drives one
  // collider, so a further collider on the same object is built without it.
  if (r && r->IsActiveAndEnabled() && !r->body_) w.Bind(*body, r);
  collider.body_ = body.get();
  w.Build(*body);
  w.bodies.push_back(std::move(body));
}

// Exits are delivered last, when the collider is already out of the world, so callbacks find a
// consistent state.
void PhysicsWorld::Remove(Collider& collider) {
  if (!collider.body_) return;
  Impl& w = *impl_;
  w.Forget(collider);
  w.Erase(*collider.body_);
  w.Deliver();
}

// Takes the first collider that is in the world and has no Rigidbody. If there is none, Add makes
// the link once a collider joins.
void PhysicsWorld::Attach(Rigidbody& body) {
  if (body.body_) return;
  for (Collider* c : body.object().GetComponents<Collider>()) {
    if (!c->body_ || c->body_->rigidbody) continue;
    impl_->Bind(*c->body_, &body);
    impl_->Rebuild(*c->body_);
    return;
  }
}

void PhysicsWorld::Detach(Rigidbody& body) {
  PhysicsBody* b = body.body_;
  if (!b) return;
  impl_->Bind(*b, nullptr);
  // A collider that is leaving the world as well needs no static stand-in.
  if (b->collider->IsActiveAndEnabled()) impl_->Rebuild(*b);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, TriggerHits triggers,
                           RaycastHit* hit) {
  float length = direction.Length();
  // The negated comparison also turns away a distance that is not a number.
  if (!Finite(origin) || !std::isfinite(length) || length < 1e-6f || !(maxDistance > 0)) return false;
  Impl& w = *impl_;
  if (w.syncedFrame != Time::FrameCount() || w.syncedStep != w.step) w.SyncAll();
  float reach = std::min(maxDistance, kMaxRayLength);
  // Direction (0, 0, 2) with a reach of 10 is scaled by 5, so the segment is 10 long, and a hit at
  // fraction 0.25 lies at distance 2.5.
  btVector3 from = Bt(origin), to = Bt(origin + direction * (reach / length));
  RayQuery query(from, to, layerMask, triggers == TriggerHits::Collide);
  w.broadphase.rayTest(from, to, query);
  if (!query.hit()) return false;
  if (hit) {
    hit->collider = BodyOf(query.hit()).collider->Self<Collider>();
    hit->point = Mm(from.lerp(to, query.fraction()));
    hit->normal = Mm(query.normal());
    hit->distance = query.fraction() * reach;
  }
  return true;
}

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

Vec3 PhysicsWorld::gravity() const { return Mm(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(Vec3 gravity) {
  impl_->world.setGravity(Bt(gravity));
  // The library passes new gravity on to active bodies; sleeping ones get it here and are woken,
  // or they would stay at rest under the old one.
  for (auto& b : impl_->bodies)
    if (b->Simulated() && b->settings.useGravity) {
      b->rigid()->setGravity(Bt(gravity));
      b->rigid()->activate(true);
    }
}

int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }

unsigned PhysicsWorld::StaticGeometryVersion() const { return impl_->staticVersion; }

void PhysicsWorld::OnPhysicsStep(float dt) {
  Impl& w = *impl_;
  w.SyncAll();
  // Zero substeps makes the library advance once by exactly dt, with no time carried over to the
  // next call.
  w.world.stepSimulation(dt, 0, dt);
  w.WriteBack();
  w.ScanContacts();
  // Counted up before delivery, so a transform moved by a callback is stamped for the coming step.
  // The push still counts as current, so rays in callbacks do not repeat it.
  ++w.step;
  w.syncedStep = w.step;
  w.Deliver();
}

// A new library world as well: its pair ordering depends on its history, and runs must repeat exactly.
void PhysicsWorld::OnReset() {
  while (!impl_->bodies.empty()) impl_->Erase(*impl_->bodies.back());
  // Gravity returns to its default, ids and steps start over, and events still queued are dropped.
  impl_ = std::make_unique<Impl>();
}

Rigidbody* PhysicsWorld::RigidbodyOf(const PhysicsBody& body) { return body.rigidbody; }

Vec3 PhysicsWorld::Velocity(const PhysicsBody& body) {
  return body.Simulated() ? Mm(body.rigid()->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::SetVelocity(PhysicsBody& body, Vec3 v) {
  if (!body.Simulated()) return;
  // A sleeping body is not moved by the library, so a new velocity has to come with waking it.
  body.rigid()->setLinearVelocity(Bt(v));
  body.rigid()->activate(true);
}

Vec3 PhysicsWorld::AngularVelocity(const PhysicsBody& body) {
  return body.Simulated() ? Mm(body.rigid()->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::SetAngularVelocity(PhysicsBody& body, Vec3 w) {
  if (!body.Simulated()) return;
  // The angular factor is zero when rotation is frozen, which keeps such a body from being set
  // spinning.
  body.rigid()->setAngularVelocity(Bt(w) * body.rigid()->getAngularFactor());
  body.rigid()->activate(true);
}

// Force and Acceleration act over the coming step, the other modes at once. The mass has the same
// lower limit as in MakeRigid, so it cancels out: a VelocityChange of 3 at mass 2 is an impulse of
// 6, which adds 3. Without a point the push goes through the centre of mass and causes no spin.
void PhysicsWorld::AddForce(PhysicsBody& body, Vec3 force, const Vec3* at, ForceMode mode) {
  if (!body.Simulated()) return;
  btRigidBody& r = *body.rigid();
  float mass = std::max(body.settings.mass, kMinMass);
  btVector3 f = Bt(force);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass;
  btVector3 arm = at ? Bt(*at) - r.getCenterOfMassPosition() : btVector3(0, 0, 0);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    r.applyForce(f, arm);
  else
    r.applyImpulse(f, arm);
  r.activate(true);
}

void PhysicsWorld::AddTorque(PhysicsBody& body, Vec3 torque, ForceMode mode) {
  if (!body.Simulated()) return;
  btRigidBody& r = *body.rigid();
  btVector3 t = Bt(torque);
  // Acceleration and velocity change ignore the body's inertia, as they do for forces its mass.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
    t = r.getInvInertiaTensorWorld().inverse() * t;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    r.applyTorque(t);
  else
    r.applyTorqueImpulse(t);
  r.activate(true);
}

// False for static and kinematic bodies, which are not simulated and so do not count as asleep.
bool PhysicsWorld::IsSleeping(const PhysicsBody& body) { return body.Simulated() && !body.object->isActive(); }

void PhysicsWorld::WakeUp(PhysicsBody& body) {
  if (body.Simulated()) body.object->activate(true);
}

}  // namespace mm
