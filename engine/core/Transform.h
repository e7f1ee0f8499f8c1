#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent, and the hierarchy
// itself. The world pose is cached: every local setter and re-parent marks the subtree
// dirty (stopping at nodes already dirty, whose subtrees are dirty by then), and a read
// recomputes only the dirty chain above it. `changeCount` moves on whenever the world pose
// may have changed, so physics, drawing and navigation can skip what did not move: read
// the count, then the pose.
class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(owner) {}

  GameObject& gameObject() const { return gameObject_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Invalidate();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Invalidate();
  }
  Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(math::FromEuler(d)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Invalidate();
  }
  // Position and rotation in one step: one invalidation of the subtree.
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    Invalidate();
  }

  Vector3 position() const { return World().position; }
  void SetPosition(const Vector3& world);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(const Quaternion& world);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& d) { SetRotation(math::FromEuler(d)); }
  // The product of the local scales up the chain (rotation does not skew it).
  Vector3 lossyScale() const { return World().scale; }
  // Translation * rotation * scale of the world pose, for drawing and physics.
  const glm::mat4& localToWorldMatrix() const { return World().matrix; }
  // Moves on whenever the world pose may have changed (own or any parent's change).
  uint64_t changeCount() const { return changeCount_; }
  // Moves on whenever any transform's world pose may have changed: a query that finds it
  // where it was can skip looking at each transform.
  static uint64_t anyChangeCount() { return anyChangeCount_; }

  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 up() const { return rotation() * math::kUp; }
  Vector3 right() const { return rotation() * math::kRight; }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;

  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::kUp);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void Translate(const Vector3& delta, Space space = Space::Self);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose unless told otherwise.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform& other) const;
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);

 private:
  friend class GameObject;
  friend class Scene;
  friend class World;
  struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    glm::mat4 matrix{1};
  };
  void Detach();
  // Marks this node and its subtree dirty; nodes already dirty have dirty subtrees.
  void Invalidate();
  const Pose& World() const {
    if (dirty_) Recompute();
    return world_;
  }
  void Recompute() const;

  GameObject& gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Pose world_;
  mutable bool dirty_ = false;
  uint64_t changeCount_ = 0;
  static inline uint64_t anyChangeCount_ = 0;
};

}  // namespace eng
