#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent, and the hierarchy
// itself. World values are derived from the parent chain on every read.
class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(owner) {}

  GameObject& gameObject() const { return gameObject_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
  Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& d) { localRotation_ = math::FromEuler(d); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& d) { SetRotation(math::FromEuler(d)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 up() const { return rotation() * math::kUp; }
  Vector3 right() const { return rotation() * math::kRight; }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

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
  friend class Application;
  void Detach();

  GameObject& gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace eng
