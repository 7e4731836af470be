/*
 * Declares the tree node that gives an object its place. The local pose is the stored state, and
 * world values are computed from it and the ancestors on request. Changes go through the setters,
 * which mark the node and its descendants dirty so that the cached matrix is rebuilt on the next
 * read.
 */
#pragma once
// Position, rotation and scale of an object relative to its parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace mm {

class Object;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}
  // Parent and children hold this object's address, so a copy would not be linked into the tree.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return *owner_; }

  Transform* parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* Child(int index) const;
  Transform* FindChild(std::string_view name) const;  // direct child by name; "a/b" walks down
  // This is the live list: reparenting or reordering a child while looping over it invalidates the
  // iterators.
  const std::vector<Transform*>& children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform& Root();
  bool IsChildOf(const Transform& other) const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  // Derived from the quaternion, so the angles can differ from those set while describing the same
  // rotation.
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
  void SetLocalScale(Vec3 s);

  // World values for a child are worked out through its ancestors; keep the result when it is
  // needed repeatedly.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());

  Mat4 LocalToWorld() const;
  // The inverse is computed anew on each call, so take it once when converting many points.
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }
  // Rotates only: unlike TransformPoint, position and scale have no effect, and the length is
  // kept.
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }

  // Bumped on every change of this transform or an ancestor's; lets backends skip unchanged objects.
  unsigned version() const;

 private:
  // Friends can write the links and pose fields directly, and then have to call MarkDirty
  // themselves.
  friend class Object;
  friend class Engine;
  void MarkDirty();
  void Detach();

  Object* owner_;
  Transform* parent_ = nullptr;
  // Plain pointers in sibling order; this class deletes neither children nor owner.
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  // Valid only while dirty_ is false; mutable so that the const LocalToWorld can fill it.
  mutable Mat4 world_;
  mutable bool dirty_ = true;
  // Wraps around on overflow, so compare for a difference, not for greater.
  unsigned version_ = 0;
};

}  // namespace mm
