#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/FieldOp.h"

namespace eng {

class ClassInfo;
class Component;
class GameObject;
class Scene;
class Transform;
struct LoadContext;

// A scene or prefab compiled once: its objects in hierarchy order, each component with its
// class resolved and the fields it sets as ready values (references as object indices).
// Building from it reads no file and no JSON; nothing wakes until Activate.
class SceneTemplate {
 public:
  struct ComponentSpec {
    const ClassInfo* cls = nullptr;
    bool enabled = true;
    std::vector<FieldOp> fields;
  };
  struct ObjectSpec {
    enum Pose : uint8_t { kPosition = 1, kRotation = 2, kEuler = 4, kScale = 8 };
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    int parent = -1;  // index in objects; -1 for a top object
    int depth = 0;
    uint8_t pose = 0;  // which of the local values below the file sets
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 euler{0, 0, 0};
    Vector3 scale{1, 1, 1};
    std::vector<ComponentSpec> components;
  };
  // The objects (and components, in object order) one build made, by template index.
  struct Instance {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
  };

  std::string file;                 // for log lines
  std::vector<ObjectSpec> objects;  // parents before children, siblings in file order
  int problems = 0;                 // found while compiling

  // Makes every object in `scene` (under `parent` when given) with its fields and
  // references set; top objects stay switched off. Problems setting references are told to
  // `report` on the first build only. A failure (an exception from a library or a class)
  // leaves nothing behind that could wake, and says why in `failure`.
  bool Build(Scene& scene, Transform* parent, Instance& out, LoadContext* report, std::string& failure) const;
  // Switches the top objects (of `built`, an Instance's objects) on as the file says: in a live scene, that
  // is when they wake.
  void Activate(const std::vector<GameObject*>& built) const;
  // Sets a built instance back to the template's values: names, tags, layers, local poses,
  // flags, and every declared field (the file's value, else the class's default). Top
  // objects are left as they are.
  void Reset(const Instance& built) const;

  // A template of a live object and its subtree as they are now. References into the subtree
  // point into each copy; references outside it point at the same objects.
  static std::unique_ptr<SceneTemplate> Record(GameObject& root);
  // The same into `into`, reusing what it holds (copies made at fire rate allocate little).
  static void Record(GameObject& root, SceneTemplate& into);

  // False until the first Build: only that one reports problems.
  bool built() const { return built_; }
  std::string PathOf(int object) const;
  size_t componentCount() const;

 private:
  const std::vector<std::vector<FieldOp>>& ResetFields() const;
  mutable bool built_ = false;
  mutable std::vector<std::vector<FieldOp>> resetFields_;  // by component, made on first Reset
  mutable bool resetReady_ = false;
};

}  // namespace eng
