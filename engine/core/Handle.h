#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/SlotMap.h"

namespace eng {

class Object;

// Every live engine object (game objects and components) by handle. Generations are never
// reset, not even between application runs in one process, so a handle from an earlier run
// reads as absent too.
using HandleId = SlotId;

class HandleTable {
 public:
  static HandleId Register(Object* object) { return table_.Emplace(object); }
  static void Release(HandleId id) { table_.Remove(id); }
  static Object* Resolve(HandleId id) {
    Object* const* o = table_.Get(id);
    return o ? *o : nullptr;
  }
  // The object as a T, or null when it is gone or is no T.
  template <class T>
  static T* Get(HandleId id) {
    return dynamic_cast<T*>(Resolve(id));
  }
  static size_t liveCount() { return table_.size(); }

 private:
  static inline SlotMap<Object*, false> table_;
};

// Base of everything a Ref can point at.
class Object {
 public:
  Object() : handle_(HandleTable::Register(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { HandleTable::Release(handle_); }
  HandleId handle() const { return handle_; }

 protected:
  // From now on every handle to this object reads as absent, although it still exists: a
  // destroyed subtree is cut off from its handles before any of it runs a destructor.
  void InvalidateHandle() { HandleTable::Release(handle_); }

 private:
  friend class World;
  HandleId handle_;
};

// A weak handle: tests false, and yields null, once its target is destroyed. Every
// reference a script keeps to another object, static `instance` fields included, is one.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), id_(target ? target->handle() : HandleId{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return HandleTable::Resolve(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }
  HandleId id() const { return id_; }

 private:
  T* ptr_ = nullptr;
  HandleId id_{};
};

}  // namespace eng
