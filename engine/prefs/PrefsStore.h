#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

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
// A file that is not a usable store is renamed to <path>.damaged-<UTC time> (with its -wal
// and -shm files), never deleted, and the store starts empty. A file that cannot be opened
// at all leaves the store in memory only for this run. Either way, one error line says so.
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

  enum class OpenOutcome { Ok, Damaged, Unavailable };
  void Open(const std::string& path);
  OpenOutcome TryOpen(std::string& reason);
  static OpenOutcome Inspect(sqlite3* db, std::string& reason);
  OpenOutcome LoadRows(std::string& reason);
  bool MoveAside(std::string& movedTo, std::string& reason) const;
  void Close();

  const Entry* Find(std::string_view key, PrefType wanted) const;
  Map::value_type& Slot(std::string_view key);
  Entry& Write(Map::value_type& node, PrefType type);
  bool Step(sqlite3_stmt* statement);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* wipe_ = nullptr;

  Map entries_;
  std::vector<Map::value_type*> dirty_;  // map nodes never move, so these stay valid
  bool wipePending_ = false;
  bool commitFailing_ = false;
  std::string lastError_;
  std::unordered_set<std::string> nanWarned_;
};

}  // namespace eng
