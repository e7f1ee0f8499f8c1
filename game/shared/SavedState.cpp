/*
 * Passes typed keys to Prefs by name, with the key's own fallback unless the caller gives one. Add
 * is the one operation with logic: it reads, adds within the int range, logs a key's first clip
 * and writes back. The set of clipped keys is shared by all calls.
 */
#include "game/shared/SavedState.h"

#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/shared/StartValues.h"

using eng::Prefs;

namespace {

std::set<std::string, std::less<>> clippedKeys;  // said once per run
// Keeps the empty set as the start value, so a new application run logs its clips again.
// clippedKeys has to be declared above, because Keep copies what it holds now.
const bool resetClippedKeys = StartValues::Keep(clippedKeys);

}  // namespace

int SavedState::Get(const savekeys::IntKey& key) { return Prefs::GetInt(key.name, key.fallback); }
int SavedState::Get(const savekeys::IntKey& key, int fallback) { return Prefs::GetInt(key.name, fallback); }
float SavedState::Get(const savekeys::FloatKey& key) { return Prefs::GetFloat(key.name, key.fallback); }
std::string SavedState::Get(const savekeys::StringKey& key) { return Prefs::GetString(key.name, key.fallback); }
void SavedState::Set(const savekeys::IntKey& key, int value) { Prefs::SetInt(key.name, value); }
void SavedState::Set(const savekeys::FloatKey& key, float value) { Prefs::SetFloat(key.name, value); }
void SavedState::Set(const savekeys::StringKey& key, const std::string& value) { Prefs::SetString(key.name, value); }
bool SavedState::Has(const savekeys::StringKey& key) { return Prefs::HasKey(key.name); }
bool SavedState::Has(const savekeys::IntKey& key) { return Prefs::HasKey(key.name); }
bool SavedState::Has(const savekeys::FloatKey& key) { return Prefs::HasKey(key.name); }

int SavedState::SaturatingAdd(int a, int b, bool* clipped) {
  int sum = 0;
  const bool over = __builtin_add_overflow(a, b, &sum);
  if (clipped) *clipped = over;
  if (!over) return sum;
  // Only operands of the same sign can overflow, so b alone tells which end was passed: max + 1
  // gives max, min + -1 gives min.
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int SavedState::Add(const savekeys::IntKey& key, int delta) {
  const int before = Get(key);
  bool clipped = false;
  const int after = SaturatingAdd(before, delta, &clipped);
  if (clipped && clippedKeys.emplace(key.name).second)
    eng::Log::Line(eng::LogLevel::Warning, "saved state: \"", key.name, "\" ", before, " + ", delta,
                   " is past the int range; kept at ", after);
  Set(key, after);
  return after;
}
