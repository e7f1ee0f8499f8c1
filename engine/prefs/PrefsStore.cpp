#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/WalRebuilder.h"

namespace eng {
namespace {

static_assert(sizeof(int) == 4, "preference ints are 32-bit");

// Outside text quoted in a log line: a key may be megabytes long.
std::string Excerpt(std::string_view text) {
  return text.size() > 40 ? std::string(text.substr(0, 40)) + "..." : std::string(text);
}

std::string Describe(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return "integer " + std::to_string(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT: {
      char text[32];
      std::snprintf(text, sizeof text, "%.9g", sqlite3_column_double(row, column));
      return std::string("real ") + text;
    }
    case SQLITE_TEXT: {
      std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                            static_cast<size_t>(sqlite3_column_bytes(row, column)));
      return "text '" + Excerpt(text) + "'";
    }
    case SQLITE_BLOB: return "blob of " + std::to_string(sqlite3_column_bytes(row, column)) + " bytes";
    default: return "null";
  }
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::string& path) { Open(path); }

PrefsStore::~PrefsStore() {
  Commit();
  ReportLosses();
  Close();
}

const char* PrefsStore::TypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    case PrefType::None: break;
  }
  return "none";
}

// ---- reads and writes: memory only ----

const PrefsStore::Entry* PrefsStore::Find(std::string_view key, PrefType wanted) const {
  auto it = entries_.find(key);
  if (it == entries_.end() || it->second.type == PrefType::None) return nullptr;
  const Entry& e = it->second;
  if (e.type == wanted) return &e;
  if (!e.readClashWarned) {
    e.readClashWarned = true;
    Log::Line(LogLevel::Warning, "prefs: key '", key, "' holds ", TypeName(e.type), " but was read as ",
              TypeName(wanted), "; returning the default (said once per key per run)");
  }
  return nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const Entry* e = Find(key, PrefType::Int);
  return e ? std::get<int>(e->value) : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* e = Find(key, PrefType::Float);
  return e ? std::get<float>(e->value) : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Entry* e = Find(key, PrefType::String);
  return e ? std::get<std::string>(e->value) : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->second.type != PrefType::None;
}

PrefsStore::Entry& PrefsStore::Write(Map::value_type& node, PrefType type) {
  Entry& e = node.second;
  if (e.type != PrefType::None && e.type != type)
    Log::Line(LogLevel::Warning, "prefs: key '", node.first, "' held ", TypeName(e.type), " and is now written as ",
              TypeName(type), "; the old value is replaced");
  e.type = type;
  if (!e.dirty) {
    e.dirty = true;
    dirty_.push_back(&node);
  }
  return e;
}

PrefsStore::Map::value_type& PrefsStore::Slot(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
  return *it;
}

void PrefsStore::SetInt(std::string_view key, int value) {
  auto& node = Slot(key);
  // Scripts often write the same value every frame; that must not cost a row write.
  if (node.second.type == PrefType::Int && std::get<int>(node.second.value) == value) return;
  Write(node, PrefType::Int).value = value;
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    // SQLite stores NaN as NULL, so it would come back as "absent" and wipe real progress.
    if (nanWarned_.emplace(key).second)
      Log::Line(LogLevel::Warning, "prefs: refused to store NaN under key '", key, "'; keeping the previous value");
    return;
  }
  auto& node = Slot(key);
  if (node.second.type == PrefType::Float &&
      std::bit_cast<uint32_t>(std::get<float>(node.second.value)) == std::bit_cast<uint32_t>(value))
    return;
  Write(node, PrefType::Float).value = value;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  auto& node = Slot(key);
  if (node.second.type == PrefType::String && std::get<std::string>(node.second.value) == value) return;
  Write(node, PrefType::String).value = std::string(value);
}

void PrefsStore::DeleteAll() {
  // Entries stay as blanks so a key's "said once" warnings stay said for the whole run.
  for (auto& [key, e] : entries_) {
    e.type = PrefType::None;
    e.value = 0;
    e.dirty = false;
  }
  dirty_.clear();
  wipePending_ = true;
  Log::Info("prefs: all keys deleted");
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, e] : entries_)
    if (e.type != PrefType::None) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

PrefType PrefsStore::TypeOf(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? PrefType::None : it->second.type;
}

// ---- the file ----

bool PrefsStore::Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) {
    lastError_ = sqlite3_errmsg(db_);
    lastCode_ = sqlite3_extended_errcode(db_);
  }
  sqlite3_reset(statement);
  return ok;
}

void PrefsStore::BindRow(std::string_view key, PrefType type,
                         const std::variant<int, float, std::string>& value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, TypeName(type), -1, SQLITE_STATIC);
  switch (type) {
    case PrefType::Int: sqlite3_bind_int(upsert_, 3, std::get<int>(value)); break;
    case PrefType::Float: sqlite3_bind_double(upsert_, 3, std::get<float>(value)); break;
    case PrefType::String: {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      break;
    }
    case PrefType::None: sqlite3_bind_null(upsert_, 3); break;
  }
}

bool PrefsStore::Commit() {
  if (dirty_.empty() && !wipePending_) return true;
  if (!db_) {
    // Given a file but keeping to memory: remembered only to be counted when the store closes.
    if (!path_.empty()) {
      if (wipePending_) {
        unsaved_.clear();
        unsavedWipe_ = true;
      }
      for (auto* node : dirty_) unsaved_.insert(node->first);
    }
    for (auto* node : dirty_) node->second.dirty = false;
    dirty_.clear();
    wipePending_ = false;
    return true;
  }
  bool ok = Step(begin_);
  // The wipe goes first, so keys written again after a DeleteAll in the same frame survive.
  if (ok && wipePending_) ok = Step(wipe_);
  for (size_t i = 0; ok && i < dirty_.size(); ++i) {
    const auto& [key, e] = *dirty_[i];
    BindRow(key, e.type, e.value);
    ok = Step(upsert_);
  }
  if (ok) ok = Step(commit_);
  if (!ok) {
    std::string why = lastError_;
    int code = lastCode_;
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    if (IsRefusal(code) && !rebuilt_ && RebuildAfterRefusal(why)) return Commit();
    // Said once, not every frame; the changes stay in memory and go with the next commit.
    if (!commitFailing_)
      Log::Line(LogLevel::Error, "prefs: could not commit ", dirty_.size(), " changed keys to ", path_, " (", why,
                "); keeping them in memory and retrying every frame");
    commitFailing_ = true;
    lastError_ = why;
    return false;
  }
  if (commitFailing_) Log::Line(LogLevel::Info, "prefs: commits to ", path_, " work again");
  commitFailing_ = false;
  for (auto* node : dirty_) node->second.dirty = false;
  dirty_.clear();
  wipePending_ = false;
  return true;
}

bool PrefsStore::Save() {
  if (!Commit() || !db_) return false;
  // Frame commits are not synced (see TryOpen); this is the point where they reach the disk.
  // TRUNCATE syncs the log, copies it into the database, syncs that, and empties the log.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
    Log::Line(LogLevel::Warning, "prefs: checkpoint of ", path_, " did not finish (", sqlite3_errmsg(db_), ")");
    return false;
  }
  return true;
}

void PrefsStore::ReportLosses() {
  if (db_) {
    if (dirty_.empty() && !wipePending_) return;
    Log::Line(LogLevel::Error, "prefs: closing ", path_, " with ", dirty_.size(), " changed keys",
              wipePending_ ? " and a reset of all keys" : "", " not written (", lastError_,
              "); this run's changes to them are lost");
  } else if (!path_.empty() && (!unsaved_.empty() || unsavedWipe_)) {
    Log::Line(
        LogLevel::Warning, "prefs: ", unsaved_.size(), " changed keys",
        unsavedWipe_ ? " and a reset of all keys" : "", " of this run were not saved to ", path_,
        inUse_ ? " (the folder is in use by another copy of the game)" : " (the store ran in memory only)");
  }
}

namespace {

namespace fs = std::filesystem;
using RowFn = std::function<void(sqlite3_stmt*)>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";

// Runs one statement of the opening sequence to the end. Ok, or the failing code in `rc`.
bool Run(sqlite3* db, const char* sql, int& rc, std::string& reason, const RowFn& row = {}) {
  sqlite3_stmt* statement = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (rc == SQLITE_OK) {
    int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
      if (row) row(statement);
      continue;
    }
    if (step != SQLITE_DONE) rc = sqlite3_extended_errcode(db);
    break;
  }
  if (rc != SQLITE_OK) reason = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc == SQLITE_OK;
}

uintmax_t SizeOf(const std::string& path) {
  std::error_code ec;
  uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

// No database there, as SQLite decides it: a missing or zero-length file.
bool MainMissingOrEmpty(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return !ec;
  return fs::is_regular_file(path, ec) && SizeOf(path) == 0;
}

bool HasLogBytes(const std::string& path) {
  return SizeOf(path + "-wal") > 0 || SizeOf(path + "-journal") > 0;
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  for (const char* part : {"", "-journal", "-wal", "-shm"}) fs::remove(path + part, ec);
}

}  // namespace

PrefsStore::OpenOutcome PrefsStore::ReadOutcome(int rc) {
  int primary = rc & 0xff;
  // Our own reads are fixed SQL: an error in them comes from what is in the file.
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR)
    return OpenOutcome::Damaged;
  return OpenOutcome::Unavailable;
}

bool PrefsStore::IsRefusal(int rc) {
  int primary = rc & 0xff;
  // What the file's own schema or permissions do to our fixed writes. Busy, full, I/O and
  // "too big" are about the moment, the place or the value, never a reason to move a file.
  return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH || primary == SQLITE_READONLY ||
         primary == SQLITE_ERROR;
}

PrefsStore::OpenOutcome PrefsStore::WriteOutcome(int rc) {
  if (IsRefusal(rc)) return OpenOutcome::Refuses;
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenOutcome::Damaged
                                                               : OpenOutcome::Unavailable;
}

void PrefsStore::Open(const std::string& path) {
  path_ = path;
  if (!LockFolder()) return;
  FinishRebuild();
  if (!KeepLogWithoutDatabase()) return;
  std::string reason;
  OpenOutcome outcome = TryOpen(reason);
  if (outcome == OpenOutcome::Damaged) {
    Close();
    std::string movedTo, moveError;
    if (!MoveAside(movedTo, moveError)) {
      Log::Line(LogLevel::Error, "prefs: ", path_, " is damaged (", reason, ") and could not be moved aside (",
                moveError, "); leaving it as it is and keeping preferences in memory only this run");
      return;
    }
    Log::Line(LogLevel::Error, "prefs: ", path_, " is damaged (", reason, "); moved it to ", movedTo,
              " and starting with an empty store");
    outcome = TryOpen(reason);
  }
  if (outcome == OpenOutcome::Refuses && !rebuilt_) {
    rebuilt_ = true;
    std::string movedTo, error;
    int copied = 0, left = 0;
    if (!Rebuild(movedTo, error, copied, left)) {
      Close();
      // What was read stays readable this run; the file keeps it for the next.
      Log::Line(LogLevel::Error, "prefs: ", path_, " cannot take a write (", reason,
                ") and no fresh store could be made beside it (", error,
                "); keeping this run's changes in memory only, nothing will be saved");
      return;
    }
    Log::Line(
        LogLevel::Error, "prefs: ", path_, " cannot take a write (", reason, "); moved it to ", movedTo,
        " and started a fresh store with its ", copied, " rows",
        left ? " (" + std::to_string(left) + " rows it could not copy stay only in the moved file)" : "");
    outcome = TryOpen(reason);
  }
  if (outcome != OpenOutcome::Ok) {
    Close();
    if (outcome != OpenOutcome::Refuses) entries_.clear();
    Log::Line(LogLevel::Error, "prefs: cannot open ", path_, " (", reason,
              "); keeping preferences in memory only this run, nothing will be saved");
  }
}

bool PrefsStore::LockFolder() {
  const std::string lockPath = path_ + ".lock";
  std::string reason;
  switch (lock_.Take(lockPath, reason)) {
    case FolderLock::State::Held: return true;
    case FolderLock::State::Unsupported:
      Log::Line(LogLevel::Warning, "prefs: cannot lock ", lockPath, " (", reason,
                "); a second copy of the game on this folder would not be noticed");
      return true;
    case FolderLock::State::InUse:
      inUse_ = true;
      LoadSnapshot();
      Log::Line(LogLevel::Error, "prefs: the data folder of ", path_,
                " is in use by another copy of the game (it holds ", lockPath,
                "); this run reads the progress as saved",
                " and keeps its own changes in memory only, writing nothing to the folder");
      return false;
    case FolderLock::State::Failed:
    case FolderLock::State::Free: break;
  }
  LoadSnapshot();
  Log::Line(LogLevel::Error, "prefs: cannot open ", path_, " (cannot create ", lockPath, ": ", reason,
            "); keeping preferences in memory only this run, nothing will be saved");
  return false;
}

void PrefsStore::LoadSnapshot() {
  // Read-only and through SQLite's own locking: the other copy may be writing right now.
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) return;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 20);
    std::string reason;
    LoadRows(db, reason);
  }
  sqlite3_close(db);
}

void PrefsStore::FinishRebuild() const {
  // A rebuilt store is written whole beside the old one before anything is moved, so one
  // found here was either cut short while its source was still in place, or finished and
  // not yet renamed when the source had already been moved aside.
  const std::string fresh = path_ + ".new";
  std::error_code ec;
  if (!fs::exists(fresh, ec)) return;
  if (!MainMissingOrEmpty(path_) || HasLogBytes(path_)) {
    RemoveQuietly(fresh);
    return;
  }
  fs::rename(fresh, path_, ec);
  if (ec)
    Log::Line(LogLevel::Error, "prefs: cannot put the rebuilt store ", fresh, " in place of ", path_, " (",
              ec.message(), ")");
  else
    Log::Line(LogLevel::Warning, "prefs: put the rebuilt store ", fresh, " in place of ", path_,
              " (the last run stopped before it could)");
}

bool PrefsStore::KeepLogWithoutDatabase() {
  if (!MainMissingOrEmpty(path_) || !HasLogBytes(path_)) return true;
  // SQLite deletes such a log on open, but after a crash it may hold every commit the player made.
  const bool wal = SizeOf(path_ + "-wal") > 0;
  const std::string log = path_ + (wal ? "-wal" : "-journal");
  const std::string fresh = path_ + ".new";
  std::string why = "a rollback journal only holds pages to undo";
  int64_t rows = 0;
  bool rebuilt = wal && WalRebuilder::Rebuild(log, fresh, why);
  if (rebuilt && Look(fresh, why, &rows) != OpenOutcome::Ok) {
    why = "the rebuilt file is not a usable store: " + why;
    rebuilt = false;
  }
  if (!rebuilt) RemoveQuietly(fresh);
  std::string movedTo, error;
  if (!MoveAside(movedTo, error)) {
    RemoveQuietly(fresh);
    Log::Line(LogLevel::Error, "prefs: found ", log, " without its database and could not keep it aside (",
              error, "); leaving it as it is and keeping preferences in memory only this run");
    return false;
  }
  const std::string kept = movedTo + (wal ? "-wal" : "-journal");
  if (!rebuilt) {
    Log::Line(LogLevel::Error, "prefs: found ", log, " without its database; kept it as ", kept,
              " but could not rebuild the store from it (", why, "); starting with an empty store");
    return true;
  }
  std::error_code ec;
  fs::rename(fresh, path_, ec);
  if (ec) {
    // The next start puts it in place (FinishRebuild); a store made here would hide it.
    Log::Line(LogLevel::Error, "prefs: found ", log, " without its database; kept it as ", kept,
              " and rebuilt the store from it as ", fresh, ", but cannot put that in place (", ec.message(),
              "); keeping preferences in memory only this run");
    return false;
  }
  Log::Line(LogLevel::Warning, "prefs: found ", log,
            " without its database (a crash can leave that); kept it as ", kept,
            " and rebuilt the store from it with ", rows, " rows");
  return true;
}

PrefsStore::OpenOutcome PrefsStore::Look(const std::string& path, std::string& reason, int64_t* rows) {
  // The log must be applied, or a checkpoint cut short makes a good store look damaged; yet
  // nothing may change, so that a file moved aside keeps every byte of itself and its
  // companions. In exclusive locking mode SQLite reads the log through an index in memory and
  // never opens the -shm file, and with no checkpoint on close it leaves the log as it found it.
  std::error_code ec;
  const bool hadLog = fs::exists(path + "-wal", ec), hadIndex = fs::exists(path + "-shm", ec);
  sqlite3* look = nullptr;
  bool exclusive = true;
  int rc = sqlite3_open_v2(path.c_str(), &look, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK && sqlite3_db_readonly(look, "main") == 1) {
    // A read-only file cannot take the exclusive lock; read it as any reader would (that may
    // rebuild the -shm index, which holds no data).
    sqlite3_close(look);
    look = nullptr;
    exclusive = false;
    rc = sqlite3_open_v2(path.c_str(), &look, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  OpenOutcome seen = OpenOutcome::Unavailable;
  if (rc != SQLITE_OK) {
    reason = look ? sqlite3_errmsg(look) : sqlite3_errstr(rc);
  } else {
    sqlite3_extended_result_codes(look, 1);
    sqlite3_db_config(look, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!exclusive || Run(look, "PRAGMA locking_mode = EXCLUSIVE", rc, reason)) seen = Inspect(look, reason);
    if (seen == OpenOutcome::Ok && rows &&
        !Run(look, "SELECT count(*) FROM prefs", rc, reason,
             [&](sqlite3_stmt* s) { *rows = sqlite3_column_int64(s, 0); }))
      seen = ReadOutcome(rc);
  }
  sqlite3_close(look);
  // SQLite makes an empty log for a file whose header says WAL; the folder is left as found.
  if (!hadLog && SizeOf(path + "-wal") == 0) fs::remove(path + "-wal", ec);
  if (!hadIndex) fs::remove(path + "-shm", ec);
  return seen;
}

PrefsStore::OpenOutcome PrefsStore::Inspect(sqlite3* db, std::string& reason) {
  int rc = SQLITE_OK;
  std::string check;
  // The full check, not quick_check: that one skips whether the key index matches the rows,
  // and a key whose index entry points at another row turns each write of it into an update
  // of that other row, so the write is lost without an error.
  if (!Run(db, "PRAGMA integrity_check", rc, reason, [&](sqlite3_stmt* s) {
        if (check.empty()) check = ColumnText(s, 0);
      }))
    return ReadOutcome(rc);
  if (check != "ok") {
    // One log line: SQLite's report spans several.
    std::replace(check.begin(), check.end(), '\n', ' ');
    if (check.size() > 160) check = check.substr(0, 160) + "...";
    reason = "integrity check: " + check;
    return OpenOutcome::Damaged;
  }

  std::string kind;
  if (!Run(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", rc, reason,
           [&](sqlite3_stmt* s) { kind = ColumnText(s, 0); }))
    return ReadOutcome(rc);
  if (!kind.empty() && kind != "table") {
    reason = "'prefs' is a " + kind + ", not a table";
    return OpenOutcome::Damaged;
  }
  if (kind == "table") {
    std::string columns;
    int matched = 0, count = 0;
    if (!Run(db, "PRAGMA table_info(prefs)", rc, reason, [&](sqlite3_stmt* s) {
          std::string name = ColumnText(s, 1);
          bool key = sqlite3_column_int(s, 5) != 0;
          if (count < 8) columns += (count ? ", " : "") + name.substr(0, 40) + (key ? " (key)" : "");
          ++count;
          matched += (name == "key" && key) || ((name == "type" || name == "value") && !key);
        }))
      return ReadOutcome(rc);
    if (count != 3 || matched != 3) {
      reason = "table prefs has columns " + columns + (count > 8 ? ", ..." : "") +
               " instead of key (key), type, value";
      return OpenOutcome::Damaged;
    }
  }
  return OpenOutcome::Ok;
}

PrefsStore::OpenOutcome PrefsStore::TryOpen(std::string& reason, bool keepMemory) {
  std::error_code ec;
  const bool existed = fs::exists(path_, ec);
  if (existed)
    if (OpenOutcome seen = Look(path_, reason); seen != OpenOutcome::Ok) return seen;

  int rc = sqlite3_open_v2(path_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return OpenOutcome::Unavailable;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Only another program could hold the lock; a frame must not wait long for it.
  sqlite3_busy_timeout(db_, 20);
  // Until the file passes, closing must not checkpoint the log into it or delete the log.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    // What it holds is still read, for this run and for the copy that replaces it.
    if (!keepMemory) LoadRows(db_, reason);
    reason = "the file is read-only";
    return OpenOutcome::Refuses;
  }

  // WAL: a commit appends to the log instead of rewriting pages, and with synchronous =
  // NORMAL it is not synced. A commit is in the OS's file cache the moment COMMIT returns,
  // so a killed or crashed game keeps every committed frame; only a power cut or kernel
  // crash can drop the last few commits (never corrupting the file). Save() syncs. FULL
  // would sync every frame, which a phone's flash cannot afford at 60 frames a second.
  auto enterWal = [&] {
    std::string mode;
    if (!Run(db_, "PRAGMA journal_mode = WAL", rc, reason, [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); }))
      return false;
    if (mode != "wal")
      Log::Line(LogLevel::Warning, "prefs: ", path_, " stays in journal mode '", mode,
                "' (no WAL); commits are slower");
    return Run(db_, "PRAGMA synchronous = NORMAL", rc, reason);
  };
  // A new file goes to WAL first, so that until its first checkpoint the log holds the whole
  // store (and can rebuild it should the file be lost). A file that was there is switched
  // only after it passed the trial, since the switch rewrites its header.
  if (!existed && !enterWal()) return WriteOutcome(rc);
  if (!Run(db_, kSchema, rc, reason)) return WriteOutcome(rc);

  if (!keepMemory)
    if (OpenOutcome loaded = LoadRows(db_, reason); loaded != OpenOutcome::Ok) return loaded;

  struct Prepared {
    sqlite3_stmt** statement;
    const char* sql;
  };
  for (const Prepared& p : {
           Prepared{&begin_, "BEGIN IMMEDIATE"},
           Prepared{&commit_, "COMMIT"},
           Prepared{&rollback_, "ROLLBACK"},
           Prepared{&wipe_, "DELETE FROM prefs"},
           Prepared{&upsert_,
                    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
       }) {
    // A trigger that names a missing table fails here, when the statement is compiled.
    rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.statement, nullptr);
    if (rc != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return WriteOutcome(sqlite3_extended_errcode(db_));
    }
  }
  if (OpenOutcome tried = TrialWrite(reason); tried != OpenOutcome::Ok) return tried;
  if (existed && !enterWal()) return WriteOutcome(rc);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenOutcome::Ok;
}

PrefsStore::OpenOutcome PrefsStore::TrialWrite(std::string& reason) {
  // Every kind of write a commit makes, rolled back: an insert of each type, an update, a
  // wipe. Read back in between, so a table that quietly drops or converts what it is given
  // (a trigger that ignores, a column affinity that turns "12" into a number, a key collation
  // that folds case) counts as refusing. The keys look numeric on purpose.
  struct Trial {
    const char* key;
    PrefType type;
    std::variant<int, float, std::string> value;
  };
  static const Trial writes[] = {{"1", PrefType::Int, 7},
                                 {"x", PrefType::Float, 0.5f},
                                 {"X", PrefType::String, "12"},
                                 {"1", PrefType::String, "12"}};
  static const Trial expected[] = {writes[3], writes[1], writes[2]};

  if (!Step(begin_)) {
    // Busy or the like: nothing learnt, and the commits will say if it lasts.
    if (!IsRefusal(lastCode_)) return OpenOutcome::Ok;
    reason = lastError_;
    return OpenOutcome::Refuses;
  }
  bool ok = true;
  for (const Trial& t : writes) {
    BindRow(t.key, t.type, t.value);
    if (!(ok = Step(upsert_))) break;
  }
  std::string mismatch;
  sqlite3_stmt* read = nullptr;
  if (ok && sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs WHERE key = ?1", -1, &read,
                               nullptr) == SQLITE_OK) {
    for (const Trial& t : expected) {
      sqlite3_bind_text(read, 1, t.key, -1, SQLITE_STATIC);
      bool same = sqlite3_step(read) == SQLITE_ROW && sqlite3_column_type(read, 0) == SQLITE_TEXT &&
                  ColumnText(read, 0) == t.key && ColumnText(read, 1) == TypeName(t.type);
      if (same && t.type == PrefType::String)
        same = sqlite3_column_type(read, 2) == SQLITE_TEXT &&
               ColumnText(read, 2) == std::get<std::string>(t.value);
      if (same && t.type == PrefType::Float)
        same = sqlite3_column_type(read, 2) != SQLITE_TEXT && sqlite3_column_double(read, 2) == 0.5;
      if (!same && mismatch.empty())
        mismatch = std::string("a trial write of ") + TypeName(t.type) + " '" + t.key +
                   "' did not read back as written";
      sqlite3_reset(read);
    }
  }
  sqlite3_finalize(read);
  if (ok && mismatch.empty()) ok = Step(wipe_);
  std::string why = lastError_;
  int code = lastCode_;
  if (!sqlite3_get_autocommit(db_)) Step(rollback_);
  if (!mismatch.empty()) {
    reason = mismatch;
    return OpenOutcome::Refuses;
  }
  if (ok) return OpenOutcome::Ok;
  reason = why;
  return IsRefusal(code) ? OpenOutcome::Refuses : OpenOutcome::Ok;
}

PrefsStore::OpenOutcome PrefsStore::LoadRows(sqlite3* db, std::string& reason) {
  Map loaded;
  int rc = SQLITE_OK;
  bool ok = Run(db, "SELECT key, type, value FROM prefs", rc, reason, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
      Log::Line(LogLevel::Warning, "prefs: skipping a row whose key is ", Describe(s, 0), " instead of text");
      return;
    }
    std::string key = ColumnText(s, 0);
    std::string type = ColumnText(s, 1);
    int stored = sqlite3_column_type(s, 2);
    Entry e;
    if (type == "int" && stored == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        e.type = PrefType::Int;
        e.value = static_cast<int>(v);
      }
    } else if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
      double v = sqlite3_column_double(s, 2);
      // A double beyond the float range has no float to become (the cast would be undefined).
      if (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
        e.type = PrefType::Float;
        e.value = static_cast<float>(v);
      }
    } else if (type == "string" && stored == SQLITE_TEXT) {
      e.type = PrefType::String;
      e.value = ColumnText(s, 2);
    } else if (type != "int" && type != "float" && type != "string") {
      Log::Line(LogLevel::Warning, "prefs: skipping key '", Excerpt(key), "': unknown type '", Excerpt(type),
                "'");
      return;
    }
    if (e.type == PrefType::None) {
      Log::Line(LogLevel::Warning, "prefs: skipping key '", Excerpt(key), "': ", Describe(s, 2),
                " is not a valid ", type);
      return;
    }
    // The row stays in the file untouched until the game writes that key again.
    loaded.emplace(std::move(key), std::move(e));
  });
  if (!ok) return ReadOutcome(rc);
  entries_ = std::move(loaded);
  return OpenOutcome::Ok;
}

bool PrefsStore::Rebuild(std::string& movedTo, std::string& reason, int& copied, int& left) {
  // The fresh file is complete and on disk before the old one moves: a stop at any point
  // leaves one of them in place (see FinishRebuild).
  const std::string fresh = path_ + ".new";
  RemoveQuietly(fresh);
  sqlite3* out = nullptr;
  sqlite3_stmt* insert = nullptr;
  int rc = sqlite3_open_v2(fresh.c_str(), &out,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::string readError;
  bool ok = rc == SQLITE_OK && sqlite3_exec(out, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(out, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(out, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                               &insert, nullptr) == SQLITE_OK;
  if (ok) {
    if (!Run(db_, "SELECT key, type, value FROM prefs", rc, readError, [&](sqlite3_stmt* row) {
          // Values go over as they are, unread ones too; a key that is not text never was a key.
          if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            ++left;
            return;
          }
          for (int i = 0; i < 3; ++i) sqlite3_bind_value(insert, i + 1, sqlite3_column_value(row, i));
          (sqlite3_step(insert) == SQLITE_DONE ? copied : left) += 1;
          sqlite3_reset(insert);
        }))
      ok = false;
  }
  sqlite3_finalize(insert);
  if (ok) ok = sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok)
    reason = !readError.empty() ? "reading it: " + readError : out ? sqlite3_errmsg(out) : sqlite3_errstr(rc);
  if (sqlite3_close(out) != SQLITE_OK && ok) {
    ok = false;
    reason = "closing " + fresh;
  }
  if (!ok) {
    RemoveQuietly(fresh);
    return false;
  }
  // Closing must not fold the log into the file that is about to be moved aside.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Close();
  if (!MoveAside(movedTo, reason)) {
    RemoveQuietly(fresh);
    return false;
  }
  std::error_code ec;
  fs::rename(fresh, path_, ec);
  if (ec) {
    reason = "putting " + fresh + " in place: " + ec.message();
    return false;
  }
  return true;
}

bool PrefsStore::RebuildAfterRefusal(const std::string& why) {
  rebuilt_ = true;
  std::string movedTo, error, reason;
  int copied = 0, left = 0;
  if (!Rebuild(movedTo, error, copied, left)) {
    Log::Line(LogLevel::Error, "prefs: ", path_, " refused a commit (", why,
              ") and no fresh store could be made beside it (", error, ")");
    return false;
  }
  if (TryOpen(reason, true) != OpenOutcome::Ok) {
    Close();
    Log::Line(LogLevel::Error, "prefs: ", path_, " refused a commit (", why, "); moved it to ", movedTo,
              " but the fresh store did not open (", reason, "); keeping this run's changes in memory only");
    return false;
  }
  Log::Line(LogLevel::Error, "prefs: ", path_, " refused a commit (", why, "); moved it to ", movedTo,
            " and carrying on in a fresh store with its ", copied, " rows and this run's changes",
            left ? " (" + std::to_string(left) + " rows it could not copy stay only in the moved file)" : "");
  return true;
}

bool PrefsStore::MoveAside(std::string& movedTo, std::string& reason) const {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  static constexpr const char* kParts[] = {"-wal", "-shm", "-journal", ""};
  auto taken = [](const std::string& target) {
    std::error_code ec;
    for (const char* part : kParts)
      if (fs::exists(target + part, ec)) return true;
    return false;
  };
  std::string target = path_ + ".damaged-" + stamp;
  for (int n = 2; taken(target); ++n) target = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
  // The log files first: if something fails half way, the damaged file is still where it
  // was (and is found again next start) rather than a stray log next to a fresh store.
  for (const char* part : kParts) {
    std::error_code ec;
    if (!fs::exists(path_ + part, ec)) continue;
    fs::rename(path_ + part, target + part, ec);
    if (ec) {
      reason = "renaming " + path_ + part + ": " + ec.message();
      return false;
    }
  }
  movedTo = target;
  return true;
}

void PrefsStore::Close() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &wipe_, &upsert_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace eng
