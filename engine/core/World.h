#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class Clock;
class Component;
class GameObject;
class Scene;

// The world of one run: the loaded scenes and their objects, the lists of components that
// take part in the frame, the start queue and the destroy queue. The application's frame
// runner calls its passes in order; objects and components report their changes to it.
class World {
 public:
  explicit World(const Clock& clock);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene);
  Scene& persistentScene() { return *persistent_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  // A scene that is not live yet: objects made in it wait for Activate before Awake.
  Scene* CreateScene(std::string name, int buildIndex);
  // Makes a scene live: its active objects wake, in hierarchy order.
  void ActivateScene(Scene* scene);
  // Destroys every object of the scene now and forgets it.
  void UnloadScene(Scene* scene);
  // Every scene, the persistent one last; the world is empty afterwards.
  void UnloadAll();
  double sceneLoadTime() const { return sceneLoadTime_; }

  // The frame's passes over components, in the order the frame runner calls them.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  // Destroys whatever is due at the end of the frame.
  void SweepDestroyed();

 private:
  friend class GameObject;
  friend class Component;

  // A frame list whose removals leave holes, compacted once holes dominate: removing one
  // component from a list of thousands costs O(1).
  class FrameList {
   public:
    void Add(Component* c, uint32_t& index);
    void Remove(uint32_t& index);
    size_t size() const { return items_.size(); }
    Component* operator[](size_t i) const { return items_[i]; }
    // Only outside the passes: indices are rewritten.
    void CompactIfSparse(uint32_t Component::*index);

   private:
    std::vector<Component*> items_;
    size_t holes_ = 0;
  };

  void OnComponentAdded(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(Object& target, bool isObject, float delay);
  // Destroying is in two steps: Retire runs the hooks and unhooks, Free deletes once the
  // frame lists hold no pointer to what goes.
  void Retire(GameObject* o, std::vector<GameObject*>& retired);
  void Retire(Component* c);
  void Unlist(Component* c);
  void Free(std::vector<GameObject*>& retired);
  void FreeRetiredComponents();
  void DropRetiredFromStartQueue();

  const Clock& clock_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* activeScene_ = nullptr;
  double sceneLoadTime_ = 0;

  FrameList updaters_, lateUpdaters_, fixedUpdaters_;
  std::vector<Component*> pendingStart_;
  bool startQueueHasRetired_ = false;
  std::vector<Component*> retiredComponents_;
  struct PendingDestroy {
    HandleId id;
    bool isObject;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;
};

}  // namespace eng
