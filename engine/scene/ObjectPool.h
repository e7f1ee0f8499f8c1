#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneTemplate.h"

namespace eng {

class Component;
class GameObject;
class Transform;

// Instances of one prefab kept for reuse, for what is made at fire rate (shots, shells,
// effects). Take gives an instance, Give hands it back.
//
// How an instance lives:
// - Made: built from the prefab's compiled template, as Prefabs::Instantiate builds it.
//   Prewarm makes instances ahead, switched off: nothing of them runs until taken.
// - First taken: it wakes as any new instance does: Awake and OnEnable now (fields, names
//   and inner references already set), Start before its first Update.
// - Given back: switched off at once: OnDisable runs, its routines stop and its delayed
//   calls (Invoke) are cancelled. It stays where it is, inactive, until taken again.
// - Taken again: before anything runs, its objects' names, tags, layers, local poses and
//   active flags, its components' enabled flags and every declared field are set back to
//   the prefab's values (the file's value, else the class's default), references inside it
//   point into it again; then it is placed and switched on, and OnEnable runs. Awake and
//   Start ran once for the instance and do not run again: a component that keeps state
//   outside its declared fields resets it in OnEnable.
// - An instance destroyed while out, or one of whose objects or components was destroyed
//   or moved out from under its parent, is dropped and a fresh one is made in its place.
//   Objects or components that game code added to an instance stay on it.
class ObjectPool {
 public:
  // `keep`: at most this many given-back instances are kept; the rest are destroyed.
  explicit ObjectPool(std::string prefab, size_t keep = 64);
  ~ObjectPool();  // destroys the instances it holds; those out in the world stay
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // An instance at a world pose (under `parent` when given); null when the prefab cannot be
  // used (said in the log, as for Instantiate).
  GameObject* Take(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
  // An instance at the prefab's own local pose under `parent` (or at the top of the scene).
  GameObject* Take(Transform* parent = nullptr);
  // Hands back an instance taken from this pool; false, with a log line, for anything else.
  bool Give(GameObject* instance);
  void Prewarm(size_t count);

  size_t idle() const { return idle_.size(); }
  size_t out() const { return out_.size(); }
  const std::string& prefab() const { return prefab_; }

 private:
  struct Held {
    SceneTemplate::Instance made;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
  };
  GameObject* TakeAt(const Vector3* position, const Quaternion* rotation, Transform* parent);
  bool Make(Held& held, Transform* parent);
  bool Whole(const Held& held) const;
  void Drop(Held& held);
  void SweepOut();

  std::string prefab_;
  size_t keep_;
  std::shared_ptr<const SceneTemplate> tmpl_;
  bool looked_ = false;
  std::string why_;
  std::vector<Held> idle_;
  std::unordered_map<GameObject*, Held> out_;
  size_t sweepAt_ = 64;
};

}  // namespace eng
