#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

// {slot, generation} names one engine object for as long as it lives and nothing after:
// once the object is destroyed its slot's generation moves on and every old id goes stale.
// Generations are never reset, not even between application runs in one process.
struct HandleId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
  explicit operator bool() const { return generation != 0; }
};

class HandleTable {
 public:
  static HandleId Register(void* object);
  static void Release(HandleId id);
  static void* Resolve(HandleId id) {
    if (id.slot >= entries_.size()) return nullptr;
    const Entry& e = entries_[id.slot];
    return e.generation == id.generation ? e.object : nullptr;
  }

 private:
  struct Entry {
    void* object = nullptr;
    uint32_t generation = 1;
  };
  static inline std::vector<Entry> entries_;
  static inline std::vector<uint32_t> free_;
};

// Base of everything a Ref can point at.
class Object {
 public:
  Object() : handle_(HandleTable::Register(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { HandleTable::Release(handle_); }
  HandleId handle() const { return handle_; }

 private:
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
