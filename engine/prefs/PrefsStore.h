#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/prefs/FolderLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

enum class PrefType { None, Int, Float, String };

// The game's save: typed values by case-sensitive key, held in memory and committed to a
// SQLite file. Reads and writes only touch memory; Commit() writes what changed since the
// last commit in one transaction (the module calls it at the end of every frame), Save()
// also makes it durable on disk. Main thread only.
//
// Each key is meant to be used with one type. When the game breaks that:
//  - a Set of another type replaces the value and its type (last write wins) and logs one
//    warning naming the key, the old and the new type;
//  - a Get of another type returns the caller's default and logs a warning naming the key
//    and both types, once per key per run (reads happen every frame).
// SetFloat with NaN is refused with a warning: it would read back as absent after restart.
//
// The file never loses a byte of the player's data; each of these says so in one log line:
//  - The folder is locked (<path>.lock, an advisory lock the system drops when the process
//    dies) for the life of the store. When another copy of the game holds it, this store
//    reads the progress as saved and then runs in memory only, writing nothing to the
//    folder; folderInUse() tells the caller.
//  - A log without its database (a -wal or -journal next to a missing or empty file, which
//    SQLite would delete on open, though after a crash it may hold all the progress) is
//    moved aside as damaged; when the log holds every page of the store, the store is
//    rebuilt from it.
//  - A file that is not a usable store, judged as SQLite reads it (with its log applied), is
//    renamed to <path>.damaged-<UTC time> with its -wal and -shm files and the store starts
//    empty.
//  - A store that refuses a write or does not read back what it took (a read-only file, a
//    key column of another type, a STRICT table, a trigger, a constraint) is unusable, found
//    either by a trial write when it opens (rolled back) or by a commit that fails that way:
//    every row with a text key, read or not, is copied into a fresh file that takes its
//    place, the old file is moved aside as damaged, and pending changes go to the fresh
//    file. At most once a run.
//  - A file that cannot be opened at all (no permission, no space, a folder in the way: the
//    place, not the file) is left untouched and the store runs in memory only this run.
//  - Changes that never reached the file are counted in one line when the store closes.
class PrefsStore {
 public:
  // A store in memory only (nothing is ever written).
  PrefsStore();
  // Opens (or creates) the store file at `path`.
  explicit PrefsStore(const std::string& path);
  // Commits what is pending, then closes the file.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // Back to the state of a fresh install; the file is emptied at the next commit.
  void DeleteAll();

  // Writes every change since the last commit in one transaction. False (and the changes
  // stay pending for the next try) when the file refused it.
  bool Commit();
  // Commit() and then a checkpoint that reaches the disk, surviving a power cut.
  bool Save();

  // Keys written since the last commit.
  size_t dirtyCount() const { return dirty_.size(); }
  // False when this run keeps its preferences in memory only.
  bool persistent() const { return db_ != nullptr; }
  // True when another copy of the game holds the folder (the store then runs in memory only).
  bool folderInUse() const { return inUse_; }
  const std::string& path() const { return path_; }
  // For tests and the debug overlay: every key present, sorted, and the type of one.
  std::vector<std::string> Keys() const;
  PrefType TypeOf(std::string_view key) const;

  static const char* TypeName(PrefType type);

 private:
  struct Entry {
    PrefType type = PrefType::None;  // None: wiped by DeleteAll, kept to remember warnings
    std::variant<int, float, std::string> value;
    bool dirty = false;
    mutable bool readClashWarned = false;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  // Damaged: the bytes are not a usable store. Refuses: a store that will not keep a write.
  // Unavailable: the place cannot be used this run.
  enum class OpenOutcome { Ok, Damaged, Refuses, Unavailable };
  void Open(const std::string& path);
  bool LockFolder();
  void FinishRebuild() const;
  bool KeepLogWithoutDatabase();
  OpenOutcome TryOpen(std::string& reason, bool keepMemory = false);
  static OpenOutcome Look(const std::string& path, std::string& reason, int64_t* rows = nullptr);
  static OpenOutcome ReadOutcome(int rc);
  static OpenOutcome WriteOutcome(int rc);
  static bool IsRefusal(int rc);
  static OpenOutcome Inspect(sqlite3* db, std::string& reason);
  OpenOutcome TrialWrite(std::string& reason);
  OpenOutcome LoadRows(sqlite3* db, std::string& reason);
  void LoadSnapshot();
  bool Rebuild(std::string& movedTo, std::string& reason, int& copied, int& left);
  bool RebuildAfterRefusal(const std::string& why);
  bool MoveAside(std::string& movedTo, std::string& reason) const;
  void ReportLosses();
  void Close();

  const Entry* Find(std::string_view key, PrefType wanted) const;
  Map::value_type& Slot(std::string_view key);
  Entry& Write(Map::value_type& node, PrefType type);
  bool Step(sqlite3_stmt* statement);
  void BindRow(std::string_view key, PrefType type, const std::variant<int, float, std::string>& value);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* wipe_ = nullptr;
  FolderLock lock_;
  bool inUse_ = false;
  bool rebuilt_ = false;  // the store was rebuilt once this run

  Map entries_;
  std::vector<Map::value_type*> dirty_;  // map nodes never move, so these stay valid
  bool wipePending_ = false;
  bool commitFailing_ = false;
  std::string lastError_;
  int lastCode_ = 0;
  // Keys changed in a run that keeps them in memory only although it was given a file.
  std::unordered_set<std::string> unsaved_;
  bool unsavedWipe_ = false;
  std::unordered_set<std::string> nanWarned_;
};

}  // namespace eng
