/*
 * Forwards static preference calls to the attached store, holding no values itself. Reads, writes,
 * deletes and saves fetch the store through Reach; when it returns null, they yield the caller's
 * default, false or nothing.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace eng {

void Prefs::Attach(PrefsStore* store) {
  store_ = store;
  // Rearms the error line, so calls made after this store detaches are reported once again.
  saidDetached_ = false;
}

void Prefs::Detach(const PrefsStore* store) {
  // A store already replaced must not unhook its successor: after Attach(A), Attach(B), Detach(A),
  // B stays attached.
  if (store_ == store) store_ = nullptr;
}

PrefsStore* Prefs::Reach(std::string_view key) {
  if (store_) return store_;
  // A script touching the save outside a run is a bug worth one line, not one per frame.
  if (!saidDetached_) {
    saidDetached_ = true;
    Log::Line(LogLevel::Error, "prefs: no application is running; '", key,
              "' reads as its default and writes are dropped");
  }
  return nullptr;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  PrefsStore* s = Reach(key);
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  PrefsStore* s = Reach(key);
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  PrefsStore* s = Reach(key);
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
  if (PrefsStore* s = Reach(key)) s->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (PrefsStore* s = Reach(key)) s->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (PrefsStore* s = Reach(key)) s->SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
  PrefsStore* s = Reach(key);
  return s && s->HasKey(key);
}

void Prefs::DeleteAll() {
  if (PrefsStore* s = Reach("(all keys)")) s->DeleteAll();
}

// Tests store_ directly instead of calling Reach, so asking while detached answers false without
// logging or using up the single error line.
bool Prefs::folderInUse() { return store_ && store_->folderInUse(); }

bool Prefs::Save() {
  PrefsStore* s = Reach("(save)");
  return s && s->Save();
}

}  // namespace eng
