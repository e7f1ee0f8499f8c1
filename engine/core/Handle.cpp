/*
 * Hands out slot-and-generation handles, reusing the most recently freed slot first; releasing a
 * slot raises its generation.
 */
#include "engine/core/Handle.h"

namespace eng {

HandleId HandleTable::Register(void* object) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
  }
  entries_[slot].object = object;
  return {slot, entries_[slot].generation};
}

void HandleTable::Release(HandleId id) {
  // A repeated release stops here because the first one raised the generation, so a slot never
  // enters free_ twice.
  if (id.slot >= entries_.size() || entries_[id.slot].generation != id.generation) return;
  Entry& e = entries_[id.slot];
  e.object = nullptr;
  // Generation 0 means "no object"; skip it when the counter wraps.
  if (++e.generation == 0) e.generation = 1;
  free_.push_back(id.slot);
}

}  // namespace eng
