#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioClip.h"
#include "engine/core/ClassRegistry.h"

namespace eng {

// Every clip of a run, by name. Clips come from content/audio/clips.json ({"name": seconds})
// or are registered in code; a clip keeps its address for the whole run, so callers may
// resolve a name once and keep the pointer.
class AudioClipLibrary {
 public:
  // Adds a clip, or changes the length of one already known. A length that is not a
  // positive number is refused with a log line (null).
  const AudioClip* Register(std::string_view name, float seconds);
  // Null for a name nobody registered; each such name is logged once.
  const AudioClip* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  // Reads a clip list. A missing file adds nothing quietly; a damaged one, or a bad
  // entry, is logged and skipped. Returns how many clips were added.
  int LoadFile(const std::string& path);
  size_t size() const { return clips_.size(); }

 private:
  using Names = std::unordered_set<std::string, StringHash, std::equal_to<>>;
  std::unordered_map<std::string, std::unique_ptr<AudioClip>, StringHash, std::equal_to<>> clips_;
  mutable Names reported_;
};

}  // namespace eng
