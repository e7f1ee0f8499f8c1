#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// {slot, generation} names one pooled thing for as long as it lives and nothing after: once
// it is removed its slot's generation moves on and every old id goes stale. Objects,
// routines and tweens are all named this way; kits reuse it for projectiles, effects and
// agents. Generation 0 means "nothing", so a default id is always stale.
struct SlotId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool operator==(const SlotId&) const = default;
  explicit operator bool() const { return generation != 0; }
};

// A generational slot map: O(1) insert, remove and resolve, slots reused. With `Stable`
// values never move while they live (a deque underneath), so a routine may keep a pointer
// into its own entry across suspensions; without it resolving is one load cheaper.
template <class T, bool Stable = true>
class SlotMap {
 public:
  template <class... Args>
  SlotId Emplace(Args&&... args) {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.value = T(std::forward<Args>(args)...);
    s.live = true;
    ++size_;
    return {slot, s.generation};
  }

  T* Get(SlotId id) {
    if (id.slot >= slots_.size()) return nullptr;
    Slot& s = slots_[id.slot];
    return s.live && s.generation == id.generation ? &s.value : nullptr;
  }
  const T* Get(SlotId id) const { return const_cast<SlotMap*>(this)->Get(id); }
  bool Contains(SlotId id) const { return Get(id) != nullptr; }
  // The id of a live value by its slot (for loops over slots).
  SlotId IdAt(uint32_t slot) const { return {slot, slots_[slot].generation}; }

  // Ends the value now: it is reset to T{} (so what it holds is let go) and every id of it
  // goes stale. False when the id was already stale.
  bool Remove(SlotId id) {
    if (!Contains(id)) return false;
    Slot& s = slots_[id.slot];
    s.live = false;
    // Generation 0 means "nothing"; skip it when the counter wraps.
    if (++s.generation == 0) s.generation = 1;
    [[maybe_unused]] T old = std::exchange(s.value, T{});
    free_.push_back(id.slot);
    --size_;
    return true;  // `old` is destroyed here, after the slot is consistent again
  }

  size_t size() const { return size_; }
  size_t capacity() const { return slots_.size(); }
  // The live value in a slot, or null: for passes over a snapshot of the slots.
  T* At(uint32_t slot) { return slot < slots_.size() && slots_[slot].live ? &slots_[slot].value : nullptr; }
  // Every live value, by slot; removing the current one inside `fn` is fine.
  template <class Fn>
  void ForEach(Fn&& fn) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].live) fn(SlotId{i, slots_[i].generation}, slots_[i].value);
  }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool live = false;
  };
  std::conditional_t<Stable, std::deque<Slot>, std::vector<Slot>> slots_;
  std::vector<uint32_t> free_;
  size_t size_ = 0;
};

}  // namespace eng
