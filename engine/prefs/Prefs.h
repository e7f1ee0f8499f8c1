#pragma once
#include <string>
#include <string_view>

namespace eng {

class PrefsStore;

// The game's save, as every screen reads and writes it: Prefs::GetInt("TotalEarning", 0).
// Keys are case-sensitive; a read never creates a key. A write is seen by every later read
// at once and reaches the file at the end of the frame; Save() also makes it durable.
// Type clashes (details in PrefsStore.h): a write of another type replaces value and type
// with a warning; a read of another type returns the default, warning once per key per run.
// With no application running, reads return the default and writes are dropped, with one
// error line.
class Prefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
  // True when the running store found its data folder held by another copy of the game: it
  // then writes nothing there, and the runner should stop.
  static bool folderInUse();

  // The store the calls reach; PrefsModule attaches its own for the length of a run.
  static PrefsStore* store() { return store_; }
  static void Attach(PrefsStore* store);
  static void Detach(const PrefsStore* store);

 private:
  static PrefsStore* Reach(std::string_view key);

  static inline PrefsStore* store_ = nullptr;
  static inline bool saidDetached_ = false;
};

}  // namespace eng
