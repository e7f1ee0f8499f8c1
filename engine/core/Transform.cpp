/*
 * Implements the transform hierarchy with lazily computed world poses. Setters for world values
 * convert them into the parent's space and go through the local setters, which mark the subtree
 * dirty; the next read of a world value recomputes the dirty chain. This rests on one invariant:
 * below a dirty node everything is dirty, hence above a clean node everything is clean.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

// An axis with zero scale cannot be inverted and gives 0 instead of infinity or NaN.
static Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
  auto d = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

void Transform::Invalidate() {
  // The counters do not move again until a read has cleaned this node.
  if (dirty_) return;
  dirty_ = true;
  ++changeCount_;
  ++anyChangeCount_;
  if (children_.empty()) return;
  // Iterative, so a deep hierarchy cannot overflow the stack.
  std::vector<Transform*> stack(children_.begin(), children_.end());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->dirty_) continue;
    t->dirty_ = true;
    ++t->changeCount_;
    stack.insert(stack.end(), t->children_.begin(), t->children_.end());
  }
}

void Transform::Recompute() const {
  // Clean the dirty chain from the topmost dirty ancestor down, without recursion.
  const Transform* chain[64];
  std::vector<const Transform*> deep;
  size_t n = 0;
  // The walk can stop at the first clean ancestor, whose world pose is valid. With 70 dirty
  // levels, chain takes this node and 63 above it, and deep takes the 6 topmost.
  for (const Transform* t = this; t && t->dirty_; t = t->parent_) {
    if (n < 64) chain[n++] = t;
    else deep.push_back(t);
  }
  auto clean = [](const Transform* t) {
    Pose& w = t->world_;
    if (const Transform* p = t->parent_) {
      const Pose& pw = p->world_;
      // A parent at x = 10 with scale 2 and no rotation puts a child at local x = 1 at 12.
      w.position = pw.position + pw.rotation * (pw.scale * t->localPosition_);
      w.rotation = pw.rotation * t->localRotation_;
      w.scale = pw.scale * t->localScale_;
    } else {
      w.position = t->localPosition_;
      w.rotation = t->localRotation_;
      w.scale = t->localScale_;
    }
    w.matrix = glm::translate(glm::mat4(1), w.position) * glm::mat4_cast(w.rotation) *
               glm::scale(glm::mat4(1), w.scale);
    t->dirty_ = false;
  };
  // Topmost first, since each node reads its parent's finished world pose; deep holds the upper
  // part, so it precedes chain.
  for (auto it = deep.rbegin(); it != deep.rend(); ++it) clean(*it);
  while (n > 0) clean(chain[--n]);
}

void Transform::SetPosition(const Vector3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
  Quaternion w = glm::normalize(world);
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * w : w);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  Quaternion w = glm::normalize(rotation);
  if (!parent_) return SetLocalPositionAndRotation(position, w);
  SetLocalPositionAndRotation(parent_->InverseTransformPoint(position), glm::inverse(parent_->rotation()) * w);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return position() + rotation() * (lossyScale() * local);
}

// Undoes TransformPoint in reverse order: with position 10 and scale 2, world x = 12 gives (12 -
// 10) / 2 = 1.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return SafeDivide(glm::inverse(rotation()) * (world - position()), lossyScale());
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  Vector3 dir = worldTarget - position();
  // A target this close gives no usable direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion q = math::FromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion q = math::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

// In Self space the delta is rotated but not scaled, so its length holds in world units.
void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

// Only unlinks, keeping the order of the siblings; SetParent does the invalidation and tells the
// object.
void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before unlinking, while the old parent still counts. The read also cleans this node, so
  // the Invalidate below does not return early.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  bool wasRoot = parent_ == nullptr;
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Invalidate();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // A world scale of 6 under a parent of scale 2 becomes a local scale of 3.
    SetLocalScale(parent_ ? SafeDivide(scale, parent_->lossyScale()) : scale);
  }
  // Called last, when links and pose are final; wasRoot was taken before Detach cleared the
  // parent.
  gameObject_.OnParentChanged(wasRoot);
}

Transform* Transform::GetChild(size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

// Takes the first child that matches at each level and does not go back: if only the second of two
// children named "Arm" has a "Hand", "Arm/Hand" gives null. An empty path gives null too.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->gameObject_.name() == name) {
        next = c;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

size_t Transform::GetSiblingIndex() const {
  // Roots take their place from the scene's root list, or 0 without a scene.
  if (!parent_) return gameObject_.scene() ? gameObject_.scene()->RootIndex(gameObject_) : 0;
  auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts after the removal and is clamped: moving A in [A, B, C] to 5 gives [B, C, A].
  // Order does not affect poses, so nothing is invalidated.
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

}  // namespace eng
