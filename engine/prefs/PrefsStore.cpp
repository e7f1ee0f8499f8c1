#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/Log.h"

namespace eng {
namespace {

static_assert(sizeof(int) == 4, "preference ints are 32-bit");

// Only these mean the bytes on disk are not a store we can use; anything else (no
// permission, no space, a folder in the way) is about the place, not the file, and must
// never get the file moved.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return "integer " + std::to_string(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT: return "real " + std::to_string(sqlite3_column_double(row, column));
    case SQLITE_TEXT: {
      std::string text(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                       static_cast<size_t>(sqlite3_column_bytes(row, column)));
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return "text '" + text + "'";
    }
    case SQLITE_BLOB: return "blob of " + std::to_string(sqlite3_column_bytes(row, column)) + " bytes";
    default: return "null";
  }
}

// A file: URI for the path, with every byte that could read as URI syntax escaped.
std::string FileUri(const std::string& path, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + query;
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
  if (!ok) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  return ok;
}

bool PrefsStore::Commit() {
  if (dirty_.empty() && !wipePending_) return true;
  if (!db_) {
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
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, TypeName(e.type), -1, SQLITE_STATIC);
    switch (e.type) {
      case PrefType::Int: sqlite3_bind_int(upsert_, 3, std::get<int>(e.value)); break;
      case PrefType::Float: sqlite3_bind_double(upsert_, 3, std::get<float>(e.value)); break;
      case PrefType::String: {
        const std::string& s = std::get<std::string>(e.value);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        break;
      }
      case PrefType::None: sqlite3_bind_null(upsert_, 3); break;
    }
    ok = Step(upsert_);
  }
  if (ok) ok = Step(commit_);
  if (!ok) {
    std::string why = lastError_;
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    // Said once, not every frame; the changes stay in memory and go with the next commit.
    if (!commitFailing_)
      Log::Line(LogLevel::Error, "prefs: could not commit ", dirty_.size(), " changed keys to ", path_, " (", why,
                "); keeping them in memory and retrying every frame");
    commitFailing_ = true;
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

namespace {

using RowFn = std::function<void(sqlite3_stmt*)>;

// Runs one statement of the opening sequence to the end. Ok, or whether the failure says
// the file is damaged.
bool Run(sqlite3* db, const char* sql, int& rc, std::string& reason, const RowFn& row = {}) {
  sqlite3_stmt* statement = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (rc == SQLITE_OK) {
    int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
      if (row) row(statement);
      continue;
    }
    if (step != SQLITE_DONE) rc = step;
    break;
  }
  if (rc != SQLITE_OK) reason = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc == SQLITE_OK;
}

}  // namespace

void PrefsStore::Open(const std::string& path) {
  path_ = path;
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
  if (outcome != OpenOutcome::Ok) {
    Close();
    entries_.clear();
    Log::Line(LogLevel::Error, "prefs: cannot open ", path_, " (", reason,
              "); keeping preferences in memory only this run, nothing will be saved");
  }
}

PrefsStore::OpenOutcome PrefsStore::Inspect(sqlite3* db, std::string& reason) {
  int rc = SQLITE_OK;
  auto failed = [&] { return IsDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable; };
  std::string check;
  if (!Run(db, "PRAGMA quick_check", rc, reason, [&](sqlite3_stmt* s) {
        if (check.empty()) check = ColumnText(s, 0);
      }))
    return failed();
  if (check != "ok") {
    // One log line: SQLite's report spans several.
    std::replace(check.begin(), check.end(), '\n', ' ');
    if (check.size() > 160) check = check.substr(0, 160) + "...";
    reason = "quick check: " + check;
    return OpenOutcome::Damaged;
  }

  std::string kind;
  if (!Run(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", rc, reason,
           [&](sqlite3_stmt* s) { kind = ColumnText(s, 0); }))
    return failed();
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
          columns += (count++ ? ", " : "") + name + (key ? " (key)" : "");
          matched += (name == "key" && key) || ((name == "type" || name == "value") && !key);
        }))
      return failed();
    if (count != 3 || matched != 3) {
      reason = "table prefs has columns " + columns + " instead of key (key), type, value";
      return OpenOutcome::Damaged;
    }
  }
  return OpenOutcome::Ok;
}

PrefsStore::OpenOutcome PrefsStore::TryOpen(std::string& reason) {
  int rc = SQLITE_OK;
  auto failed = [&] { return IsDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable; };

  // First a look at the file alone, as immutable: SQLite then takes no lock and never
  // touches the -wal and -shm files, so a file we end up moving aside keeps every byte of
  // itself and its companions.
  std::error_code ec;
  if (std::filesystem::exists(path_, ec)) {
    sqlite3* look = nullptr;
    rc = sqlite3_open_v2(FileUri(path_, "?immutable=1").c_str(), &look,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    OpenOutcome seen = rc == SQLITE_OK ? Inspect(look, reason) : failed();
    if (rc != SQLITE_OK) reason = look ? sqlite3_errmsg(look) : sqlite3_errstr(rc);
    sqlite3_close(look);
    if (seen != OpenOutcome::Ok) return seen;
  }

  rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return failed();
  }
  sqlite3_extended_result_codes(db_, 1);
  // Only another copy of the game could hold the lock; a frame must not wait long for it.
  sqlite3_busy_timeout(db_, 20);
  // Until the file passes, closing must not checkpoint the log into it or delete the log.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Again with the log: what the last run committed lives there until a checkpoint.
  if (OpenOutcome seen = Inspect(db_, reason); seen != OpenOutcome::Ok) return seen;

  // WAL: a commit appends to the log instead of rewriting pages, and with synchronous =
  // NORMAL it is not synced. A commit is in the OS's file cache the moment COMMIT returns,
  // so a killed or crashed game keeps every committed frame; only a power cut or kernel
  // crash can drop the last few commits (never corrupting the file). Save() syncs. FULL
  // would sync every frame, which a phone's flash cannot afford at 60 frames a second.
  std::string mode;
  if (!Run(db_, "PRAGMA journal_mode = WAL", rc, reason, [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); }))
    return failed();
  if (mode != "wal")
    Log::Line(LogLevel::Warning, "prefs: ", path_, " stays in journal mode '", mode, "' (no WAL); commits are slower");
  if (!Run(db_, "PRAGMA synchronous = NORMAL", rc, reason)) return failed();
  if (!Run(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)", rc, reason))
    return failed();

  if (OpenOutcome loaded = LoadRows(reason); loaded != OpenOutcome::Ok) return loaded;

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
    rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.statement, nullptr);
    if (rc != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return failed();
    }
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenOutcome::Ok;
}

PrefsStore::OpenOutcome PrefsStore::LoadRows(std::string& reason) {
  Map loaded;
  int rc = SQLITE_OK;
  bool ok = Run(db_, "SELECT key, type, value FROM prefs", rc, reason, [&](sqlite3_stmt* s) {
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
      e.type = PrefType::Float;
      e.value = static_cast<float>(sqlite3_column_double(s, 2));
    } else if (type == "string" && stored == SQLITE_TEXT) {
      e.type = PrefType::String;
      e.value = ColumnText(s, 2);
    } else if (type != "int" && type != "float" && type != "string") {
      Log::Line(LogLevel::Warning, "prefs: skipping key '", key, "': unknown type '", type, "'");
      return;
    }
    if (e.type == PrefType::None) {
      Log::Line(LogLevel::Warning, "prefs: skipping key '", key, "': ", Describe(s, 2), " is not a valid ", type);
      return;
    }
    // The row stays in the file untouched until the game writes that key again.
    loaded.emplace(std::move(key), std::move(e));
  });
  if (!ok) return IsDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
  entries_ = std::move(loaded);
  return OpenOutcome::Ok;
}

bool PrefsStore::MoveAside(std::string& movedTo, std::string& reason) const {
  namespace fs = std::filesystem;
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
