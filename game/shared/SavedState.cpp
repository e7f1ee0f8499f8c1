#include "game/shared/SavedState.h"

#include "engine/prefs/Prefs.h"

using eng::Prefs;

int SavedState::Get(const savekeys::IntKey& key) { return Prefs::GetInt(key.name, key.fallback); }
int SavedState::Get(const savekeys::IntKey& key, int fallback) { return Prefs::GetInt(key.name, fallback); }
float SavedState::Get(const savekeys::FloatKey& key) { return Prefs::GetFloat(key.name, key.fallback); }
std::string SavedState::Get(const savekeys::StringKey& key) { return Prefs::GetString(key.name, key.fallback); }
void SavedState::Set(const savekeys::IntKey& key, int value) { Prefs::SetInt(key.name, value); }
void SavedState::Set(const savekeys::FloatKey& key, float value) { Prefs::SetFloat(key.name, value); }
void SavedState::Set(const savekeys::StringKey& key, const std::string& value) { Prefs::SetString(key.name, value); }
bool SavedState::Has(const savekeys::StringKey& key) { return Prefs::HasKey(key.name); }

const savekeys::IntKey* SavedState::MapKeyForLevel(int L) {
  if (L < 0 || L >= 216) return nullptr;
  if (L <= 22) return &savekeys::MapLevel[0];
  if (L <= 47) return &savekeys::MapLevel[1];
  return &savekeys::MapLevel[static_cast<size_t>(L / 24)];
}
