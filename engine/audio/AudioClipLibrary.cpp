/*
 * Fills and searches the table of clips by name. LoadFile reads a JSON object and hands each
 * numeric entry to Register, the one place that checks and inserts. The map owns each clip through
 * a unique_ptr and nothing here removes one, so pointers given out survive rehashing.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace {
// A clip list is a few KiB; anything near this is not one.
constexpr std::uintmax_t kMaxClipListBytes = std::uintmax_t{4} << 20;
}  // namespace

namespace eng {

const AudioClip* AudioClipLibrary::Register(std::string_view name, float seconds) {
  // NaN needs the isfinite test, because NaN <= 0 is false and would slip through.
  if (name.empty() || !std::isfinite(seconds) || seconds <= 0) {
    Log::Line(LogLevel::Error, "audio: clip '", name, "' with length ", seconds,
              " refused; a clip needs a name and a length above 0 s");
    return nullptr;
  }
  auto it = clips_.find(name);
  if (it != clips_.end()) {
    // Changed in place, so holders of the pointer see the new length.
    it->second->SetLength(seconds);
    return it->second.get();
  }
  auto clip = std::make_unique<AudioClip>(std::string(name), seconds);
  const AudioClip* raw = clip.get();
  clips_.emplace(std::string(name), std::move(clip));
  return raw;
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
  // A name stays in reported_ even if it is registered later.
  if (reported_.find(name) == reported_.end()) {
    reported_.emplace(name);
    Log::Line(LogLevel::Warning, "audio: no clip named '", name, "'; nothing is played");
  }
  return nullptr;
}

int AudioClipLibrary::LoadFile(const std::string& path) {
  std::string text, problem;
  const RegularFile::Read read = RegularFile::ReadAll(path, text, problem, kMaxClipListBytes);
  if (read == RegularFile::Read::Absent) return 0;
  if (read == RegularFile::Read::Refused) {
    Log::Line(LogLevel::Error, "audio: clip list ", path, " ", problem, "; no clips loaded from it");
    return 0;
  }
  // The last argument turns exceptions off: bad text gives a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Line(LogLevel::Error, "audio: clip list ", path,
              " is not a JSON object of {\"name\": seconds}; no clips loaded from it");
    return 0;
  }
  int added = 0;
  for (auto& [name, value] : doc.items()) {
    if (!value.is_number()) {
      Log::Line(LogLevel::Error, "audio: clip '", name, "' in ", path, " has no length in seconds; skipped");
      continue;
    }
    // An entry that only changes a known clip's length counts too, since Register returns that
    // clip.
    if (Register(name, value.get<float>())) ++added;
  }
  return added;
}

}  // namespace eng
