#pragma once
#include <string_view>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;

// A script attached to a game object. Subclasses override only the hooks they use and
// declare themselves with ENG_COMPONENT in the class and ENG_DEFINE_COMPONENT in the .cpp.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyPending() const { return destroyPending_; }

  // Frame hooks, called by the application.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerStay(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Fields that scene files fill in.
  virtual void Visit(FieldVisitor& /*fields*/) {}

  static const ClassInfo& StaticClass();
  virtual const ClassInfo& classInfo() const { return StaticClass(); }

  // Delayed calls by method name. They count scaled time (so a pause holds them), keep
  // running while the object is switched off, and end with the object.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Timed routines. Starting one runs it up to its first wait. They stop when the object is
  // switched off or destroyed (not when only this component is disabled).
  RoutineId StartRoutine(Routine routine, std::string_view name = {});
  // Starts the routine registered under this name in the class table.
  RoutineId StartRoutine(std::string_view name);
  void StopRoutine(std::string_view name);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Calls a method of this component's class table by name, now.
  bool CallMethod(std::string_view method, const MethodArg& arg = {});

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineRunner;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableHooked_ = false;   // OnEnable ran and OnDisable has not
  bool destroyPending_ = false;
  bool queuedForStart_ = false;
  // Places in the world's frame lists, UINT32_MAX when not listed.
  uint32_t updateIndex_ = UINT32_MAX, lateIndex_ = UINT32_MAX, fixedIndex_ = UINT32_MAX;
  std::vector<RoutineId> routines_;
};

template <class T, class Base>
const ClassInfo& ClassRegistry::Define(const char* name, void (*describe)(ClassBuilder<T>&), const char* definedIn) {
  ClassInfo& info = Insert(name, definedIn);
  if constexpr (!std::is_same_v<T, Base>) info.base = &Base::StaticClass();
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  ClassBuilder<T> builder(info);
  if (describe) describe(builder);
  return info;
}

}  // namespace eng

// In the class body.
#define ENG_COMPONENT(Type)                                                           \
 public:                                                                              \
  static const ::eng::ClassInfo& StaticClass();                                       \
  const ::eng::ClassInfo& classInfo() const override { return StaticClass(); }        \
                                                                                      \
 private:

// In the .cpp, followed by the body that fills the class's method table:
//   ENG_DEFINE_COMPONENT(Typing, eng::Component) {
//     c.Method("clear", &Typing::clear);
//     c.Routine("TypeIn", &Typing::TypeIn);
//   }
#define ENG_DEFINE_COMPONENT(Type, Base)                                                  \
  static void Type##_Describe(::eng::ClassBuilder<Type>& c);                              \
  const ::eng::ClassInfo& Type::StaticClass() {                                           \
    static const ::eng::ClassInfo& info =                                                 \
        ::eng::ClassRegistry::Define<Type, Base>(#Type, &Type##_Describe, __FILE__);      \
    return info;                                                                          \
  }                                                                                       \
  [[maybe_unused]] static const bool Type##_registered = (Type::StaticClass(), true);     \
  static void Type##_Describe([[maybe_unused]] ::eng::ClassBuilder<Type>& c)
