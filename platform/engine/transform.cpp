/*
 * Keeps the object tree and works out world poses from the local position, rotation and scale that
 * are stored. Local setters write a value and mark the whole subtree dirty; LocalToWorld rebuilds
 * a matrix from the parent's when it is next asked for. World setters convert through the parent
 * and end in the local ones. SetParent ties this together: it relinks the node, keeps the engine's
 * root list and active state in step, and can re-derive the local pose.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace mm {

Transform* Transform::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// For "a/b" this looks for a child "a" and asks it for "b". When several children are named "a",
// one without a "b" is passed over and the search goes on.
Transform* Transform::FindChild(std::string_view name) const {
  auto slash = name.find('/');
  // Without a slash, substr(0, npos) takes the whole name.
  std::string_view head = name.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* deeper = c->FindChild(name.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

// An object without a parent is counted among its scene's roots, or gives 0 when it has no scene.
int Transform::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>();
  if (!parent_) {
    Scene* s = owner_->scene();
    if (!s) return 0;
    auto it = std::find(s->roots().begin(), s->roots().end(), owner_);
    return static_cast<int>(it - s->roots().begin());
  }
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// Does nothing for roots, whose order the scene holds. Sibling order does not enter the pose, so
// nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // The index counts places after the removal: with A, B, C, moving A to 5 clamps to 2 and gives
  // B, C, A.
  index = Clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// A transform counts as a child of itself; SetParent relies on that to refuse itself as parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Unlinks only: the scene's root list and the cached matrix are left to the caller, as SetParent
// does.
void Transform::Detach() {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A parent at or below this node would close a loop, and every walk up the parents would then
  // run forever.
  if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
  // The world pose and active state depend on the ancestors, so they are read before the links
  // change.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  Engine& engine = Engine::Get();
  if (!parent_) engine.RemoveRoot(*owner_);
  Detach();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    owner_->scene_ = parent->owner_->scene_;
  } else if (owner_->scene_) {
    engine.AddRoot(*owner_, *owner_->scene_);
  }
  if (worldPositionStays) {
    // These convert through parent_, so they must run after the new link is in place.
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    // World scale 6 under a parent of scale 2 gives local 3. A parent axis of 0 gives 0 instead of
    // a division by zero.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  // Needed even when the local pose is kept, since the same local values mean another world pose
  // under the new parent; it also covers the direct write to localScale_.
  MarkDirty();
  bool nowActive = owner_->activeInHierarchy();
  if (wasActive != nowActive) engine.OnActiveChanged(*owner_, nowActive);
}

// Visits all descendants even if they are already dirty, because version_ has to rise with each
// change. The cost grows with the subtree.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  for (Transform* c : children_) c->MarkDirty();
}

unsigned Transform::version() const { return version_; }

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

// The recursion climbs only as far as the first ancestor whose matrix is still valid, and
// refreshes each one on the way.
Mat4 Transform::LocalToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  const Mat4& m = LocalToWorld();
  // Row index 3 of the matrix holds the translation.
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// Multiplies ancestors on from the left, giving root * ... * parent * local. It uses the
// quaternions because the matrix has scale mixed in.
Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

// Multiplies the scales and ignores rotations, so under a rotated, unevenly scaled ancestor the
// result is only an approximation.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Scale(s, t->localScale_);
  return s;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// The parent's inverse cancels the parent rotation that rotation() multiplies back in.
void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

void Transform::Translate(Vec3 delta, Space space) {
  // A Self delta is turned but not scaled, so its length is in world units either way.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  Quat q = Quat::Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
  else
    SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
}

// Turns the offset from the point, then the object by the same angle: at (3, 0, 0), 180 degrees
// about the y axis through the origin leads to (-3, 0, 0), facing the other way.
void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  // A target at the transform's own position gives no direction, so the rotation stays as it was.
  if (dir.SqrLength() < kEpsilon) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

}  // namespace mm
