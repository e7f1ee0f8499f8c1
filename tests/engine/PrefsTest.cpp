/*
 * Drives the prefs store in two ways: through the static Prefs calls with a TestApp running, and
 * as a bare PrefsStore on a file in a temporary folder. The bare-store tests mostly build a file
 * or log by hand, open a store on it in an inner scope, and look at the folder once that scope has
 * closed the store. They then open a second store to see what really reached the disk. Log text
 * counts as behaviour here, so LogCapture or TestApp keeps the lines and the tests count them.
 * Tests about crashes and locks fork a child, which leaves through _exit or SIGKILL so that no
 * destructor tidies up after it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/TestApp.h"

using namespace eng;
using namespace std::string_literals;
using testing_support::TestApp;
namespace fs = std::filesystem;

namespace {

// ---- small fixtures ----

struct TempDir {
  std::string path = testing_support::MakeTempDir("sh-prefs-");
  ~TempDir() {
    // The error_code form reports failure through ec. The throwing form could end the whole test
    // program, because this runs in a destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  // Gives the path without creating the file. The -wal, -shm, .new and .damaged- names in the
  // tests are built on this same path.
  std::string db() const { return path + "/prefs.db"; }
};

// Keeps the log lines of a test that runs a store without an application.
struct LogCapture {
  // Must stay declared above sink: members are initialised in order, and the sink appends to this
  // vector from the moment it is registered.
  std::vector<std::string> lines;
  int sink = Log::AddSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
  // The console stays quiet unless SH_TEST_LOG is set. The lines are captured either way.
  LogCapture() { Log::SetConsole(std::getenv("SH_TEST_LOG") != nullptr); }
  ~LogCapture() {
    // The sink holds a pointer to this object, so it has to go before lines is destroyed.
    Log::RemoveSink(sink);
    Log::SetConsole(true);
  }
  // Counts the lines that contain all the fragments, in whatever order. A line counts once however
  // often a fragment occurs in it, and fragments spread over two lines do not match.
  int Count(std::initializer_list<std::string> fragments) const {
    int n = 0;
    for (const std::string& line : lines) {
      bool all = true;
      for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
      n += all;
    }
    return n;
  }
};

// A file that cannot be opened reads as an empty string, so callers that depend on the contents
// check the size or compare with known bytes.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary and closes at the end of this statement, so the bytes are in the
  // file before the caller's next step.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file the way another tool (or an older build) would have left it.
void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves this helper but not the test that called it; the test is marked failed
  // and runs on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // On success error is still null, which sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Counts rows with plain SQLite, past the store's own reading rules, so rows the store skips are
// included. Gives -1 when the table cannot be queried.
int CountRows(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr);
  int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  sqlite3_close(db);
  return n;
}

std::vector<std::string> DamagedCopies(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& f : fs::directory_iterator(dir))
    if (f.path().filename().string().starts_with("prefs.db.damaged-")) found.push_back(f.path().string());
  // Directory order is unspecified. After sorting, a moved database comes before its own -shm and
  // -wal, because a name sorts before longer names that begin with it; tests rely on that when
  // they take element 0.
  std::sort(found.begin(), found.end());
  return found;
}

// ---- values of every type and shape the game stores ----

using Value = std::variant<int, float, std::string>;
// The alternative held by the variant is the type of the pref: Write and Read choose the Set or
// Get call from it.
struct Stored {
  std::string key;
  Value value;
};

// Keys must be unique here: a test compares the store's key count with the size of this list, and
// each key is expected to hold its own value after all have been written.
const std::vector<Stored>& Samples() {
  static const std::vector<Stored> samples = {
      {"TotalEarning", 1250},
      {"Zero", 0},
      {"Lowest", std::numeric_limits<int>::min()},
      {"Highest", std::numeric_limits<int>::max()},
      {"Sensitivity", 0.75f},
      {"MinusZero", -0.0f},
      {"Denormal", std::numeric_limits<float>::denorm_min()},
      {"Largest", std::numeric_limits<float>::max()},
      {"Unbounded", -std::numeric_limits<float>::infinity()},
      {"PlayerName", "Hound"s},
      {"EmptyName", ""s},
      {"Unicode", "Снайпер ✓ 狙击"s},
      {"WithNul", "a\0b"s},
      {"Long", std::string(10000, 'x')},
      // Case decides the key, not only the spelling.
      {"SNIPER", 1},
      {"Sniper", 2},
      {"sniper", "three"s},
      {"", 7},
      {"it's a \"key\"; DROP TABLE prefs", 3},
  };
  return samples;
}

void Write(const Stored& s) {
  // The generic lambda is compiled once per alternative, and if constexpr keeps just the matching
  // setter, so an int is not silently passed to SetFloat.
  std::visit([&](const auto& v) {
    using T = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<T, int>) Prefs::SetInt(s.key, v);
    else if constexpr (std::is_same_v<T, float>) Prefs::SetFloat(s.key, v);
    else Prefs::SetString(s.key, v);
  }, s.value);
}

// Reads a key as the sample's type; with a default that no sample uses, unless told not to.
Value Read(const Stored& s, bool withDefault = true) {
  // The explicit Value return type is needed: the three instantiations yield int, float and
  // string, and std::visit requires one common type.
  return std::visit([&](const auto& v) -> Value {
    using T = std::decay_t<decltype(v)>;
    // The defaults -4242, -42.5 and "(default)" are repeated in DefaultOf. Change them in both
    // places, or reads of missing keys will compare unequal.
    if constexpr (std::is_same_v<T, int>) return withDefault ? Prefs::GetInt(s.key, -4242) : Prefs::GetInt(s.key);
    else if constexpr (std::is_same_v<T, float>) return withDefault ? Prefs::GetFloat(s.key, -42.5f) : Prefs::GetFloat(s.key);
    else return withDefault ? Prefs::GetString(s.key, "(default)") : Prefs::GetString(s.key);
  }, s.value);
}

Value DefaultOf(const Value& v, bool withDefault) {
  if (std::holds_alternative<int>(v)) return withDefault ? -4242 : 0;
  if (std::holds_alternative<float>(v)) return withDefault ? -42.5f : 0.0f;
  return withDefault ? "(default)"s : ""s;
}

// Floats compare by bits: -0.0 and 0.0 are different saves.
bool Same(const Value& a, const Value& b) {
  // Has to come first: std::get<float>(b) below throws if b holds another type. It also keeps int
  // 0 and float 0.0 apart.
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

// The TestApp argument is not used; it makes the caller show that an application exists. The store
// is looked up on each call, so tests need not keep a reference across a Restart.
PrefsStore& StoreOf(TestApp&) { return eng::Application::Find<PrefsModule>()->store(); }

// ---- behaviour the game sees ----

TEST(Prefs, EveryValueReadsBackNowAndAfterARestartAndReadsCreateNothing) {
  TestApp t;
  for (const Stored& s : Samples()) {
    SCOPED_TRACE("key '" + s.key + "'");
    EXPECT_FALSE(Prefs::HasKey(s.key));
    // Both forms of the getter run before the key exists, and the HasKey after them shows that
    // neither stored its default.
    EXPECT_TRUE(Same(Read(s), DefaultOf(s.value, true)));
    EXPECT_TRUE(Same(Read(s, false), DefaultOf(s.value, false)));
    EXPECT_FALSE(Prefs::HasKey(s.key)) << "a read created the key";
  }
  // The frame commits, so a key created by a read would be in the store by now.
  t.Frames(1);
  EXPECT_TRUE(StoreOf(t).Keys().empty());

  // Everything is written before anything is read back. If case were folded, SNIPER = 1, Sniper =
  // 2 and sniper = "three" would overwrite one another, and the first two would fail below.
  for (const Stored& s : Samples()) Write(s);
  for (const Stored& s : Samples()) {
    SCOPED_TRACE("key '" + s.key + "' before the commit");
    EXPECT_TRUE(Prefs::HasKey(s.key));
    EXPECT_TRUE(Same(Read(s), s.value));
  }
  // This spelling was not written, though three others that differ from it only in case were.
  EXPECT_FALSE(Prefs::HasKey("sNIPER"));

  t.Frames(1);
  // From here on the values come from the file, not from the memory of the run that wrote them.
  t.Restart();
  for (const Stored& s : Samples()) {
    SCOPED_TRACE("key '" + s.key + "' after a restart");
    EXPECT_TRUE(Prefs::HasKey(s.key));
    EXPECT_TRUE(Same(Read(s), s.value));
  }
  // Catches extra keys as well, which the per-key checks above would not notice.
  EXPECT_EQ(StoreOf(t).Keys().size(), Samples().size());
}

TEST(Prefs, DeleteAllIsAFreshInstallEvenWithWritesLaterInTheSameFrame) {
  TestApp t;
  Prefs::SetInt("TotalEarning", 500);
  Prefs::SetString("PlayerName", "Hound");
  t.Frames(1);

  Prefs::DeleteAll();
  // The reset shows at once, before any commit: the key is gone and the read below gives the
  // caller's default, 3, not the saved 500.
  EXPECT_FALSE(Prefs::HasKey("TotalEarning"));
  EXPECT_EQ(Prefs::GetInt("TotalEarning", 3), 3);
  // Same frame: the reset must not swallow what is written right after it.
  Prefs::SetFloat("TotalEarning", 1.5f);
  t.Frames(1);
  t.Restart();
  // PlayerName was in the file from the first frame and was not written again, so the reset must
  // have removed it there too.
  EXPECT_EQ(StoreOf(t).Keys(), std::vector<std::string>{"TotalEarning"});
  EXPECT_EQ(Prefs::GetFloat("TotalEarning"), 1.5f);
  EXPECT_EQ(t.CountLogged("written as"), 0) << "a key written after DeleteAll is new, not a type clash";

  // A reset as the last thing before quitting still reaches the file.
  Prefs::DeleteAll();
  // No frame runs between the reset and the restart, so shutting down has to write it.
  t.Restart();
  EXPECT_TRUE(StoreOf(t).Keys().empty());
}

TEST(Prefs, WritingAnotherTypeReplacesTheValueAndSaysSoEachTime) {
  // Both halves of a case use the same key and differ in type; the two type names are the words
  // expected in the log line.
  struct Case {
    Stored first, second;
    const char* oldType;
    const char* newType;
  };
  const Case cases[] = {
      {{"Sniper", "unlocked"s}, {"Sniper", 3}, "string", "int"},
      {{"Volume", 7}, {"Volume", 0.5f}, "int", "float"},
      {{"Aim", 0.25f}, {"Aim", "fast"s}, "float", "string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.key);
    TestApp t;
    Write(c.first);
    Write(c.second);
    EXPECT_TRUE(Same(Read(c.second), c.second.value));
    // The old value is gone, not kept beside the new one: after "unlocked" is replaced by 3,
    // reading Sniper as a string gives "(default)".
    EXPECT_TRUE(Same(Read(c.first), DefaultOf(c.first.value, true)));
    // The mismatched read just above logs a different text, "was read as", so it does not add to
    // this count.
    EXPECT_EQ(t.CountLogged("written as"), 1);
    EXPECT_TRUE(t.Logged({"'" + c.first.key + "'", std::string("held ") + c.oldType,
                          std::string("written as ") + c.newType}));
    t.Frames(1);
    t.Restart();
    EXPECT_TRUE(Same(Read(c.second), c.second.value));
  }
}

TEST(Prefs, ReadingAnotherTypeGivesTheDefaultAndWarnsOncePerKeyPerRun) {
  struct Case {
    Stored stored;
    Stored readAs;  // the value only gives the type to read with
    const char* storedType;
    const char* readType;
  };
  const Case cases[] = {
      {{"Gold", 5}, {"Gold", 0.0f}, "int", "float"},
      {{"Aim", 0.25f}, {"Aim", ""s}, "float", "string"},
      {{"Name", "Hound"s}, {"Name", 0}, "string", "int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.key);
    TestApp t;
    Write(c.stored);
    // A warning on each read would show up here as 100 lines instead of one.
    for (int frame = 0; frame < 100; ++frame) {
      EXPECT_TRUE(Same(Read(c.readAs), DefaultOf(c.readAs.value, true)));
      t.Frames(1);
    }
    EXPECT_TRUE(Same(Read(c.stored), c.stored.value)) << "the stored value must be untouched";
    EXPECT_EQ(t.CountLogged("was read as"), 1);
    EXPECT_TRUE(t.Logged({"'" + c.stored.key + "'", std::string("holds ") + c.storedType,
                          std::string("read as ") + c.readType}));
    // The log count carries on over the restart, so one line from the first run and one from the
    // second make the 2 below.
    t.Restart();
    Read(c.readAs);
    EXPECT_EQ(t.CountLogged("was read as"), 2) << "a new run warns again";
  }
}

TEST(Prefs, WithoutARunningApplicationReadsGiveDefaultsAndWritesAreDropped) {
  LogCapture log;
  Prefs::SetInt("TotalEarning", 5);
  EXPECT_EQ(Prefs::GetInt("TotalEarning", 9), 9);
  EXPECT_FALSE(Prefs::HasKey("TotalEarning"));
  EXPECT_FALSE(Prefs::Save());
  // Four calls were made without an application, and together they may log one line.
  EXPECT_EQ(log.Count({"no application is running"}), 1);
}

// ---- across processes ----

int WaitForExit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // WEXITSTATUS means something only after a normal exit. A child ended by a signal gives -1, so
  // callers that expect 0 fail.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrefsProcesses, WhatOneProcessCommitsTheNextOneReads) {
  TempDir dir;
  // Child writes and commits, then ends without any destructor running.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::SetConsole(false);
    PrefsStore store(dir.db());
    store.SetInt("TotalEarning", 1250);
    store.SetFloat("Sensitivity", 0.75f);
    store.SetString("PlayerName", "Hound");
    // _exit skips the store's destructor, which would also write, so what the next process finds
    // comes from Commit alone. It also keeps the child from running on into the parent's tests.
    _exit(store.persistent() && store.Commit() ? 0 : 1);
  }
  // Waiting first matters: the child holds the data folder while it lives, and a store opened
  // beside it would not be persistent.
  ASSERT_EQ(WaitForExit(pid), 0);
  {
    TestApp t(ApplicationOptions{.dataDir = dir.path});
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 1250);
    EXPECT_EQ(Prefs::GetFloat("Sensitivity"), 0.75f);
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Hound");
    // And back: this run's frame commit is read by the next process.
    Prefs::SetInt("TotalEarning", 1300);
    t.Frames(1);
  }
  // The application's scope has closed, so the folder is free for the second child.
  pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::SetConsole(false);
    PrefsStore store(dir.db());
    _exit(store.GetInt("TotalEarning") == 1300 && store.GetString("PlayerName") == "Hound" ? 0 : 1);
  }
  EXPECT_EQ(WaitForExit(pid), 0);
}

// Writes one new key every frame, as a script saving progress would.
class FrameStamp : public Component {
  ENG_COMPONENT(FrameStamp)
 public:
  void Update() override {
    // One key is new in each frame and one is overwritten, so the file shows both which frames
    // arrived and which was last.
    int frame = static_cast<int>(Time::frameCount());
    Prefs::SetInt("frame-" + std::to_string(frame), frame);
    Prefs::SetInt("LastFrame", frame);
  }
};

ENG_DEFINE_COMPONENT(FrameStamp, Component) {}

// The child reports a frame number through the pipe after the frame's commit has returned. Each
// number the parent reads is therefore a frame that must still be in the file after the kill.
TEST(PrefsProcesses, AKilledRunKeepsEveryFrameItCommitted) {
  TempDir dir;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(pipeFds[0]);
    Log::SetConsole(false);
    Application app(ApplicationOptions{.dataDir = dir.path});
    GameObject::Create("Saver")->AddComponent<FrameStamp>();
    for (;;) {
      app.Frame();  // ends with the commit
      // This has to be the number FrameStamp saw during the same frame, because the parent builds
      // the key "frame-N" from it.
      int frame = static_cast<int>(app.clock().frameCount());
      // A write this small to a pipe is not split, so the parent reads whole numbers.
      if (write(pipeFds[1], &frame, sizeof frame) != sizeof frame) _exit(2);
    }
  }
  // While the parent kept its own write end open, the draining loop after the kill would wait
  // forever instead of seeing the end of the pipe.
  close(pipeFds[1]);
  std::vector<int> reported;
  int frame = 0;
  while (reported.size() < 300 && read(pipeFds[0], &frame, sizeof frame) == sizeof frame) reported.push_back(frame);
  // Numbers still in the pipe are read after the kill; they stand for committed frames too.
  kill(pid, SIGKILL);
  while (read(pipeFds[0], &frame, sizeof frame) == sizeof frame) reported.push_back(frame);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that stopped by itself, for instance on a failed write, would not show what a kill
  // leaves behind.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
  ASSERT_GE(reported.size(), 300u);

  LogCapture log;
  PrefsStore store(dir.db());
  ASSERT_TRUE(store.persistent());
  int missing = 0;
  // The default -1 cannot equal a reported frame number, so an absent key counts as missing.
  for (int f : reported) missing += store.GetInt("frame-" + std::to_string(f), -1) != f;
  EXPECT_EQ(missing, 0) << "of " << reported.size() << " committed frames";
  // Not an equality: the child may be killed after a commit but before its report. With 320 as the
  // last number reported, the file may already hold 321.
  EXPECT_GE(store.GetInt("LastFrame"), reported.back());
  EXPECT_EQ(log.Count({"prefs:"}), 0) << "the store reopened quietly";
}

// ---- damaged and odd files ----

TEST(PrefsFiles, ADamagedFileIsMovedAsideIntactAndTheGameStartsEmpty) {
  struct Case {
    const char* name;
    // Builds the file at the given path. An ASSERT inside leaves just this function, so the test
    // body goes on with whatever was written.
    void (*make)(const std::string& db);
    bool withLogs;  // a -wal and -shm lie next to it, and must move with it
  };
  const Case cases[] = {
      {"garbage bytes", [](const std::string& db) { WriteBytes(db, std::string(5000, '\x5a') + "not a database"); },
       true},
      {"a database of another shape",
       [](const std::string& db) { Sql(db, "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('a', 1);"); },
       false},
      {"a torn page",
       [](const std::string& db) {
         // 400 rows of about 200 characters come to some 80 KB, around twenty pages of 4096 bytes,
         // so there is a page to damage well past the header.
         Sql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO prefs SELECT 'key' || i, 'string', printf('%.200c', 'v') FROM n;");
         std::string bytes = ReadBytes(db);
         ASSERT_GT(bytes.size(), 4u * 4096);
         // Overwrites bytes 8192 to 12287, the third page. The first page stays intact, so the
         // file still passes for a database until its contents are checked.
         bytes.replace(2 * 4096, 4096, std::string(4096, '\x33'));
         WriteBytes(db, bytes);
       },
       false},
      {"a key index that disagrees with its rows",
       [](const std::string& db) {
         // Writes of the key would update another row and be lost without an error.
         Sql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                 "INSERT INTO prefs VALUES ('TotalEarning', 'int', 1250), ('Rewards', 'float', 0.5);");
         std::string bytes = ReadBytes(db);
         // SQLite keeps the index of a TEXT primary key apart from the rows. Key and type lie side
         // by side in the row itself, so this finds the row and not the index entry, which has no
         // type after the key.
         size_t row = bytes.find("Rewardsfloat");
         ASSERT_NE(row, std::string::npos);
         // Seven bytes replace seven, so the record lengths stay valid and the only disagreement
         // is between "Rewardz" in the row and "Rewards" in the index.
         bytes.replace(row, 7, "Rewardz");
         WriteBytes(db, bytes);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir.db());
    if (c.withLogs) {
      WriteBytes(dir.db() + "-wal", "old log");
      WriteBytes(dir.db() + "-shm", "old index");
    }
    const std::string original = ReadBytes(dir.db());
    LogCapture log;
    {
      PrefsStore store(dir.db());
      EXPECT_TRUE(store.persistent());
      EXPECT_TRUE(store.Keys().empty());
      store.SetInt("TotalEarning", 10);
      EXPECT_TRUE(store.Save());
    }
    std::vector<std::string> moved = DamagedCopies(dir.path);
    // One file, or three when a -wal and -shm lay beside it. The fresh store's own files do not
    // carry the damaged prefix.
    ASSERT_EQ(moved.size(), c.withLogs ? 3u : 1u);
    const std::string& aside = moved[0];  // sorts before its -shm and -wal
    EXPECT_EQ(ReadBytes(aside), original) << "the damaged file must keep its bytes";
    if (c.withLogs) {
      EXPECT_EQ(ReadBytes(aside + "-wal"), "old log");
      EXPECT_EQ(ReadBytes(aside + "-shm"), "old index");
    }
    EXPECT_EQ(log.Count({"prefs:", dir.db() + " is damaged", "moved it to " + aside}), 1);
    EXPECT_EQ(PrefsStore(dir.db()).GetInt("TotalEarning"), 10) << "the fresh store works";
  }
}

TEST(PrefsFiles, RowsOfTheWrongShapeAreSkippedAndLeftInTheFile) {
  TempDir dir;
  Sql(dir.db(),
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
      "INSERT INTO prefs VALUES"
      " ('TotalEarning', 'int', 1250), ('Sensitivity', 'float', 0.5), ('Whole', 'float', 2),"
      " ('PlayerName', 'string', 'Hound'),"
      " ('Music', 'bool', 1), ('Stars', 'int', 'three'), ('Huge', 'int', 10000000000),"
      " ('Rank', 'int', 2.5), ('Nick', 'string', NULL), ('Speed', 'float', x'00ff'), ('Vast', 'float', "
      "1e300),"
      " (printf('%.100000c', 'k'), 'bool', 1);");
  LogCapture log;
  {
    PrefsStore store(dir.db());
    // Four of the twelve rows are readable, and Keys gives them sorted. Whole is declared float
    // but stored as the integer 2, which is accepted.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"PlayerName", "Sensitivity", "TotalEarning", "Whole"}));
    EXPECT_EQ(store.GetInt("TotalEarning"), 1250);
    EXPECT_EQ(store.GetFloat("Whole"), 2.0f);
    // Each breaks its declared type differently: an unknown type, text for an int, an int beyond
    // 32 bits, a fraction for an int, NULL, a blob, and a number beyond float's range.
    for (const char* bad : {"Music", "Stars", "Huge", "Rank", "Nick", "Speed", "Vast"}) {
      EXPECT_FALSE(store.HasKey(bad)) << bad;
      EXPECT_EQ(log.Count({"prefs: skipping key '" + std::string(bad) + "'"}), 1) << bad;
    }
    // Music and the row with the 100000-character key.
    EXPECT_EQ(log.Count({"unknown type 'bool'"}), 2);
    // That long key would make a huge line if it were quoted whole.
    for (const std::string& line : log.lines) EXPECT_LT(line.size(), 300u) << "quotes a short excerpt";
  }
  // 4 readable rows, the 7 named above and the one with the long key.
  EXPECT_EQ(CountRows(dir.db()), 12) << "skipped rows are not thrown away";
  EXPECT_TRUE(DamagedCopies(dir.path).empty());
}

TEST(PrefsFiles, AStoreThatCannotBeOpenedRunsInMemory) {
  TempDir dir;
  // A path that runs through a plain file cannot be opened by any user, so the test also works as
  // root, where permissions would not stop it.
  WriteBytes(dir.path + "/file", "a file where the folder should be");
  const std::string path = dir.path + "/file/prefs.db";
  LogCapture log;
  PrefsStore store(path);
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(log.Count({"prefs: cannot open " + path, "memory only"}), 1);
  store.SetInt("TotalEarning", 7);
  EXPECT_EQ(store.GetInt("TotalEarning"), 7);
  // In memory a commit succeeds and clears the changed keys, while Save below reports false
  // because nothing reaches a file.
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.dirtyCount(), 0u);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadBytes(dir.path + "/file"), "a file where the folder should be");
}

// ---- a log without its database ----

// The -wal of a store that committed and then stopped before any checkpoint, copied while the
// store is still open, as a crash would leave it.
std::string LogOfALiveStore(bool checkpointFirst) {
  TempDir dir;
  // Declared after dir, so the store closes before its folder is removed.
  PrefsStore store(dir.db());
  store.SetInt("TotalEarning", 1250);
  store.SetString("PlayerName", "Hound");
  if (checkpointFirst) {
    // The database file then holds the table; the log holds only what changed after.
    EXPECT_TRUE(store.Save());
    // After Save the log needs a change of its own. This one leaves it holding the changed pages
    // but not the whole database.
    store.SetInt("TotalEarning", 1300);
  }
  EXPECT_TRUE(store.Commit());
  // The bytes are read before the locals are destroyed. Closing the store first would let SQLite
  // fold the log into the database and delete it.
  return ReadBytes(dir.db() + "-wal");
}

struct LogAloneCase {
  const char* name;
  bool emptyDatabase;  // a zero-length prefs.db lies next to the log
  bool index;          // and a -shm
  bool checkpointFirst;
  bool garbage;  // the log is not a log at all
  bool rebuilt;  // the store can be rebuilt from the log
};
// GoogleTest calls this to show a parameter; without it a failure would print the raw bytes of the
// struct.
void PrintTo(const LogAloneCase& c, std::ostream* out) { *out << c.name; }

class PrefsLogWithoutDatabase : public testing::TestWithParam<LogAloneCase> {};

TEST_P(PrefsLogWithoutDatabase, IsKeptAsideAndTheStoreRebuiltWhenItHoldsEverything) {
  const LogAloneCase& c = GetParam();
  // The log comes from a store in another folder that is gone by now, so nothing but these bytes
  // can supply the values checked below.
  const std::string log = c.garbage ? std::string(9000, '\x7e') : LogOfALiveStore(c.checkpointFirst);
  ASSERT_GT(log.size(), 0u);
  TempDir dir;
  WriteBytes(dir.db() + "-wal", log);
  if (c.emptyDatabase) WriteBytes(dir.db(), "");
  if (c.index) WriteBytes(dir.db() + "-shm", "old index");
  LogCapture said;
  {
    PrefsStore store(dir.db());
    ASSERT_TRUE(store.persistent());
    if (c.rebuilt) {
      EXPECT_EQ(store.GetInt("TotalEarning"), 1250);
      EXPECT_EQ(store.GetString("PlayerName"), "Hound");
    } else {
      EXPECT_TRUE(store.Keys().empty());
    }
    // Not committed here: closing the store at the end of the scope has to write it, and the
    // reopened store reads it back as 3.
    store.SetInt("Coins", 3);
  }
  std::vector<std::string> moved = DamagedCopies(dir.path);
  // The bools add as 0 or 1: a log alone gives 1 file, a log with an empty database and an index
  // gives 3.
  ASSERT_EQ(moved.size(), 1u + c.emptyDatabase + c.index) << "the log and its companions move together";
  // With an empty database the first name is the bare one. Without it the first name ends in -shm
  // or -wal, both four characters, and cutting them off gives the common name.
  const std::string aside = c.emptyDatabase ? moved[0] : moved[0].substr(0, moved[0].size() - 4);
  EXPECT_EQ(ReadBytes(aside + "-wal"), log) << "the log keeps every byte";
  if (c.index) {
    EXPECT_EQ(ReadBytes(aside + "-shm"), "old index");
  }
  EXPECT_EQ(
      said.Count({"prefs: found " + dir.db() + "-wal without its database", "kept it as " + aside + "-wal"}),
      1);
  EXPECT_EQ(said.Count({c.rebuilt ? "rebuilt the store from it" : "could not rebuild the store from it"}), 1);
  for (const auto& f : fs::directory_iterator(dir.path))
    EXPECT_FALSE(f.path().filename().string().starts_with("prefs.db.new")) << "left behind: " << f.path();
  PrefsStore again(dir.db());
  EXPECT_EQ(again.GetInt("Coins"), 3);
  EXPECT_EQ(again.GetInt("TotalEarning", -1), c.rebuilt ? 1250 : -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsLogWithoutDatabase,
                         testing::ValuesIn(std::vector<LogAloneCase>{
                             {"Alone", false, false, false, false, true},
                             {"NextToAnEmptyFile", true, false, false, false, true},
                             {"WithItsIndexNextToAnEmptyFile", true, true, false, false, true},
                             {"HoldingOnlyTheLastChanges", false, false, true, false, false},
                             {"ThatIsNotALog", true, false, false, true, false},
                         }),
                         [](const testing::TestParamInfo<LogAloneCase>& info) {
                           // Becomes part of the test's name, so case names must be unique and
                           // made of letters and digits.
                           return std::string(info.param.name);
                         });

TEST(PrefsFiles, ARebuiltStoreLeftBesideAMissingFileIsPutInPlace) {
  // A run stopped between moving the old file aside and renaming its rebuilt copy.
  TempDir source;
  {
    // The scope closes this store before its file is copied, so the value is in prefs.db itself
    // and copying that one file is enough.
    PrefsStore store(source.db());
    store.SetInt("TotalEarning", 1250);
  }
  TempDir dir;
  WriteBytes(dir.db() + ".new", ReadBytes(source.db()));
  WriteBytes(dir.db() + ".damaged-20240101T000000Z", "the old file");
  LogCapture log;
  {
    PrefsStore store(dir.db());
    EXPECT_EQ(store.GetInt("TotalEarning"), 1250);
  }
  EXPECT_EQ(log.Count({"put the rebuilt store " + dir.db() + ".new in place"}), 1);

  // Beside a file that is still there, it is an unfinished copy of it and goes.
  WriteBytes(dir.db() + ".new", "half a copy");
  // The first part left a good database in place, so the half copy must be dropped without
  // touching the value 1250.
  EXPECT_EQ(PrefsStore(dir.db()).GetInt("TotalEarning"), 1250);
  EXPECT_FALSE(fs::exists(dir.db() + ".new"));
}

// ---- the first look applies the log ----

// Writes into the database file the newest copy in the log of the first `share` of its pages:
// what a checkpoint that stopped part way leaves (it copies pages in page order).
void CopyPagesFromTheLog(const std::string& db, double share) {
  const std::string log = ReadBytes(db + "-wal");
  ASSERT_GE(log.size(), 32u);
  // Reads four bytes, highest first, as the log stores its numbers. Without the unsigned casts a
  // byte of 0x80 or more would turn negative and spoil the word.
  auto word = [&](size_t at) {
    return uint32_t{static_cast<unsigned char>(log[at])} << 24 |
           uint32_t{static_cast<unsigned char>(log[at + 1])} << 16 |
           uint32_t{static_cast<unsigned char>(log[at + 2])} << 8 |
           uint32_t{static_cast<unsigned char>(log[at + 3])};
  };
  const size_t pageSize = word(8);
  std::map<uint32_t, size_t> newest;
  // Later entries replace earlier ones, leaving the newest copy of each page. With 4096-byte pages
  // the first entry starts at 32, its page at 56 and the next entry at 4152. An entry cut off at
  // the end is not read.
  for (size_t at = 32; at + 24 + pageSize <= log.size(); at += 24 + pageSize) newest[word(at)] = at + 24;
  ASSERT_FALSE(newest.empty());
  // Pages count from 1, so a share of 0 copies none. If the highest page is 80, a share of 0.1
  // copies those up to page 8.
  const auto lastPage = static_cast<uint32_t>(newest.rbegin()->first * share);
  std::string bytes = ReadBytes(db);
  for (const auto& [page, at] : newest) {
    if (page > lastPage) break;
    size_t offset = (page - 1) * pageSize;
    // The database file may still be shorter than this page's place; the gap is filled with zeros.
    if (bytes.size() < offset + pageSize) bytes.resize(offset + pageSize, '\0');
    bytes.replace(offset, pageSize, log, at, pageSize);
  }
  WriteBytes(db, bytes);
}

struct CutShortCase {
  const char* name;
  double share;  // of the pages the checkpoint copied before it stopped
};
void PrintTo(const CutShortCase& c, std::ostream* out) { *out << c.name; }

class PrefsCheckpointCutShort : public testing::TestWithParam<CutShortCase> {};

TEST_P(PrefsCheckpointCutShort, LeavesAGoodStoreThatOpensWithEveryKey) {
  TempDir dir;
  constexpr int kKeys = 3000;
  // A run that committed a few thousand keys over many frames and was killed before any
  // checkpoint: everything after the first commit lives only in the log.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::SetConsole(false);
    PrefsStore store(dir.db());
    for (int i = 0; i < kKeys; ++i) {
      store.SetInt("Level" + std::to_string(i) + "Stars", i);
      // Commits after keys 99, 199 and so on up to 2999: 30 commits, the last of which takes in
      // the final key.
      if (i % 100 == 99 && !store.Commit()) _exit(1);
    }
    // Leaves without closing the store, since a normal close would move the log into the database
    // and leave nothing to cut short.
    _exit(store.persistent() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // SQLite can rebuild this index from the log, so the next store has to find the commits from the
  // log itself.
  fs::remove(dir.db() + "-shm");
  ASSERT_GT(fs::file_size(dir.db() + "-wal"), 100u * 4096) << "the commits must still be in the log";
  CopyPagesFromTheLog(dir.db(), GetParam().share);

  LogCapture log;
  PrefsStore store(dir.db());
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(DamagedCopies(dir.path).empty()) << "a good store was moved aside";
  int missing = 0;
  for (int i = 0; i < kKeys; ++i) missing += store.GetInt("Level" + std::to_string(i) + "Stars", -1) != i;
  EXPECT_EQ(missing, 0);
  // Such an interrupted checkpoint is ordinary recovery, so the store should log nothing about it.
  EXPECT_EQ(log.Count({"prefs:"}), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsCheckpointCutShort,
    testing::ValuesIn(std::vector<CutShortCase>{
        {"BeforeItBegan", 0.0}, {"AfterATenth", 0.1}, {"HalfWay", 0.5}, {"NearTheEnd", 0.9}}),
    [](const testing::TestParamInfo<CutShortCase>& info) { return std::string(info.param.name); });

// ---- a store that will not keep a write ----

struct RefusingCase {
  const char* name;
  const char* sql;                     // the table as another tool or an older build left it
  bool earningReadable, nameReadable;  // of its rows TotalEarning = 1250, PlayerName = "Hound"
};
void PrintTo(const RefusingCase& c, std::ostream* out) { *out << c.name; }

class PrefsRefusingStore : public testing::TestWithParam<RefusingCase> {};

TEST_P(PrefsRefusingStore, IsReplacedByAFreshStoreWithEverythingItHeld) {
  const RefusingCase& c = GetParam();
  TempDir dir;
  Sql(dir.db(), c.sql);
  // Taken before a store touches the file, to compare with the copy that is moved aside.
  const std::string original = ReadBytes(dir.db());
  LogCapture log;
  {
    PrefsStore store(dir.db());
    ASSERT_TRUE(store.persistent());
    EXPECT_EQ(store.GetInt("TotalEarning", -1), c.earningReadable ? 1250 : -1);
    EXPECT_EQ(store.GetString("PlayerName", "-"), c.nameReadable ? "Hound" : "-");
    store.SetInt("Coins", 40);
    store.SetFloat("Sensitivity", 0.5f);
    // Text that looks like a number: a column with a numeric type would turn it into the integer
    // 12, and it has to come back as a string.
    store.SetString("Rank", "12");
    EXPECT_TRUE(store.Commit());
  }
  EXPECT_EQ(
      log.Count({"prefs: " + dir.db() + " cannot take a write", "moved it to", "started a fresh store"}), 1);
  // The bad table is found and replaced before this run's changes are committed, so no commit
  // fails on the way.
  EXPECT_EQ(log.Count({"could not commit"}), 0);
  std::vector<std::string> moved = DamagedCopies(dir.path);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), original) << "the refusing file keeps its bytes";

  PrefsStore again(dir.db());
  EXPECT_EQ(again.GetInt("TotalEarning", -1), c.earningReadable ? 1250 : -1);
  EXPECT_EQ(again.GetString("PlayerName", "-"), c.nameReadable ? "Hound" : "-");
  EXPECT_EQ(again.GetInt("Coins"), 40);
  EXPECT_EQ(again.GetFloat("Sensitivity"), 0.5f);
  EXPECT_EQ(again.GetString("Rank"), "12");
}

// The values follow the column order key, type, value of the tables they are inserted into.
constexpr const char* kRows =
    "INSERT INTO prefs VALUES ('TotalEarning', 'int', 1250), ('PlayerName', 'string', 'Hound');";

// The two flags follow from the tables. An integer key column holds no text keys, so neither value
// is readable. The strict table has no PlayerName row. A TEXT value column turns 1250 into '1250',
// which no longer reads as an int, while the name survives. The trigger and case-folding tables
// read well and fail only on writing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsRefusingStore,
    testing::ValuesIn(std::vector<RefusingCase>{
        {"IntegerKeyColumn",
         "CREATE TABLE prefs(key INTEGER PRIMARY KEY, type TEXT NOT NULL, value); INSERT INTO prefs VALUES "
         "(1, 'int', 5);",
         false, false},
        {"StrictTable",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value INT) STRICT;"
         "INSERT INTO prefs VALUES ('TotalEarning', 'int', 1250);",
         true, false},
        {"TriggerThatRaises",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES ('TotalEarning', 'int', 1250), ('PlayerName', 'string', 'Hound');"
         "CREATE TRIGGER frozen BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'frozen'); END;",
         true, true},
        {"TriggerThatQuietlyIgnoresUpdates",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES ('TotalEarning', 'int', 1250), ('PlayerName', 'string', 'Hound');"
         "CREATE TRIGGER still BEFORE UPDATE ON prefs BEGIN SELECT RAISE(IGNORE); END;",
         true, true},
        {"TriggerOnAMissingTable",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value); CREATE TABLE journal(k);"
         "INSERT INTO prefs VALUES ('TotalEarning', 'int', 1250), ('PlayerName', 'string', 'Hound');"
         "CREATE TRIGGER copy AFTER INSERT ON prefs BEGIN INSERT INTO journal VALUES (NEW.key); END;"
         "DROP TABLE journal;",
         true, true},
        {"ValuesStoredAsText",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT);"
         "INSERT INTO prefs VALUES ('TotalEarning', 'int', 1250), ('PlayerName', 'string', 'Hound');",
         false, true},
        {"KeysThatFoldCase",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY COLLATE NOCASE, type TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES ('TotalEarning', 'int', 1250), ('PlayerName', 'string', 'Hound');",
         true, true},
    }),
    [](const testing::TestParamInfo<RefusingCase>& info) { return std::string(info.param.name); });

TEST(PrefsFiles, AReadOnlyFileIsReplacedByAFreshStore) {
  TempDir dir;
  Sql(dir.db(), std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);") + kRows);
  fs::permissions(dir.db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root writes read-only files anyway: the store then runs as nobody, in a folder of its own.
  const bool root = geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  // The folder changes owner as well as the file, because replacing the store means renaming and
  // creating files in it.
  if (root) {
    ASSERT_EQ(chown(dir.path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(dir.db().c_str(), kNobody, kNobody), 0);
  }
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group goes first: once the user is nobody, the process may no longer change its group.
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(10);
    LogCapture log;
    int failed = 0;
    {
      PrefsStore store(dir.db());
      // Each check owns one bit of the exit status, so the parent can tell which failed: 6 would
      // mean progress not read and nothing said.
      failed |= !store.persistent() << 0;
      failed |= (store.GetInt("TotalEarning") != 1250) << 1;
      store.SetInt("Coins", 40);
    }
    failed |= (log.Count({"cannot take a write (the file is read-only)", "moved it to"}) != 1) << 2;
    _exit(failed);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 not persistent, 2 progress not read, 4 not said";
  EXPECT_EQ(DamagedCopies(dir.path).size(), 1u);
  PrefsStore again(dir.db());
  EXPECT_EQ(again.GetInt("TotalEarning"), 1250);
  EXPECT_EQ(again.GetInt("Coins"), 40);
}

TEST(PrefsFiles, AStoreThatRefusesACommitLaterCarriesOnInAFreshStore) {
  // Passes every trial at open, then refuses the long name the game writes.
  TempDir dir;
  // The CHECK lets through numbers and text under 20 characters. "Hound" fits; the 25 characters
  // of the later name do not.
  Sql(dir.db(), std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL,"
                            " value CHECK (typeof(value) <> 'text' OR length(value) < 20));") +
                    kRows + "INSERT INTO prefs VALUES ('Odd', 'bool', 1);");
  LogCapture log;
  {
    PrefsStore store(dir.db());
    EXPECT_TRUE(store.persistent());
    store.SetInt("Coins", 40);
    // This commit still goes to the original file, so Coins has to be carried over from there.
    EXPECT_TRUE(store.Commit());
    store.SetString("PlayerName", "Hound of the Baskervilles");
    store.SetInt("TotalEarning", 1300);
    EXPECT_TRUE(store.Commit()) << "the refused commit goes to the fresh store";
    store.SetInt("Coins", 41);
    EXPECT_TRUE(store.Commit());
  }
  // The four rows are TotalEarning, PlayerName, Odd and Coins.
  EXPECT_EQ(log.Count({"prefs: " + dir.db() + " refused a commit", "CHECK constraint failed", "moved it to",
                       "fresh store with its 4 rows"}),
            1);
  // The store had the file open with a live log when it was refused, so the companions move with
  // it.
  EXPECT_EQ(DamagedCopies(dir.path).size(), 3u) << "the file with its -wal and -shm";
  PrefsStore again(dir.db());
  EXPECT_EQ(again.GetString("PlayerName"), "Hound of the Baskervilles");
  EXPECT_EQ(again.GetInt("TotalEarning"), 1300);
  EXPECT_EQ(again.GetInt("Coins"), 41);
  EXPECT_EQ(CountRows(dir.db()), 4) << "the row the game cannot read is copied too";
}

// ---- one copy of the game per data folder ----

TEST(PrefsFolderLock, ASecondStoreOnTheFolderReadsButNeverWrites) {
  TempDir dir;
  LogCapture log;
  // Holds the folder until the end of the test. Both stores are in one process, so the lock has to
  // work between two stores and not only between two processes.
  PrefsStore first(dir.db());
  first.SetInt("TotalEarning", 1250);
  ASSERT_TRUE(first.Commit());
  {
    PrefsStore second(dir.db());
    EXPECT_TRUE(second.folderInUse());
    EXPECT_FALSE(second.persistent());
    EXPECT_EQ(second.GetInt("TotalEarning"), 1250) << "it shows the progress as saved";
    second.SetInt("TotalEarning", 5);
    second.SetInt("Coins", 9);
    // Succeeds in memory, as for a store that could not be opened; the file is not touched.
    EXPECT_TRUE(second.Commit());
    second.DeleteAll();
    second.SetInt("Coins", 10);
  }
  EXPECT_EQ(log.Count({"prefs: the data folder of " + dir.db(), "is in use by another copy of the game"}), 1);
  // The reset discards the two earlier changes, so what is left to report is Coins = 10, one key,
  // and the reset itself.
  EXPECT_EQ(
      log.Count({"prefs: 1 changed keys and a reset of all keys of this run were not saved to " + dir.db(),
                 "in use by another copy"}),
      1);
  EXPECT_FALSE(first.folderInUse());
  first.SetInt("Coins", 1);
  EXPECT_TRUE(first.Save());
  EXPECT_EQ(first.GetInt("TotalEarning"), 1250);
  // TotalEarning and Coins, both from the first store: the second store's reset did not reach the
  // file.
  EXPECT_EQ(CountRows(dir.db()), 2);
}

TEST(PrefsFolderLock, TheRunnerCanAskWhetherTheFolderIsInUse) {
  TempDir dir;
  {
    TestApp t(ApplicationOptions{.dataDir = dir.path});
    EXPECT_FALSE(Prefs::folderInUse());
  }
  // Takes the folder after the first application has let it go, so the next application is the
  // second copy.
  PrefsStore holder(dir.db());
  {
    TestApp t(ApplicationOptions{.dataDir = dir.path});
    EXPECT_TRUE(Prefs::folderInUse());
    EXPECT_TRUE(t.Logged({"is in use by another copy of the game"}));
  }
  EXPECT_FALSE(Prefs::folderInUse()) << "nothing is running";
}

TEST(PrefsFolderLock, IsHeldByAnotherProcessUntilItDies) {
  TempDir dir;
  // Through ready the child says that it holds the folder; hold keeps it waiting for as long as
  // the parent has the other end open.
  int ready[2], hold[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(hold), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::SetConsole(false);
    close(ready[0]);
    // If the child kept this write end, its own read on hold would not end when the parent went
    // away, and the child would be left behind.
    close(hold[1]);
    PrefsStore store(dir.db());
    store.SetInt("TotalEarning", 1250);
    char byte = store.persistent() && store.Commit() ? 'y' : 'n';
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    // Holds the folder until the parent ends it; never returns by itself.
    while (read(hold[0], &byte, 1) > 0) {
    }
    _exit(0);
  }
  // With this end closed here, a child that dies early makes the read below return 0 instead of
  // blocking the test.
  close(ready[1]);
  close(hold[0]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  LogCapture log;
  {
    PrefsStore second(dir.db());
    EXPECT_TRUE(second.folderInUse());
    EXPECT_EQ(second.GetInt("TotalEarning"), 1250);
    second.SetInt("TotalEarning", 1);
  }
  kill(pid, SIGKILL);
  int status = 0;
  // The lock goes when the process has ended, so wait for that before opening the store that
  // expects the folder to be free.
  waitpid(pid, &status, 0);
  close(ready[0]);
  close(hold[1]);
  PrefsStore after(dir.db());
  EXPECT_FALSE(after.folderInUse()) << "a dead process holds no lock";
  EXPECT_TRUE(after.persistent());
  EXPECT_EQ(after.GetInt("TotalEarning"), 1250);
}

// ---- what is lost is said ----

TEST(PrefsLosses, ChangesACommitCouldNotWriteAreCountedAtClose) {
  TempDir dir;
  LogCapture log;
  // Declared outside the scope so that its lock outlasts the store: the final try at closing has
  // to fail as well.
  sqlite3* other = nullptr;
  {
    PrefsStore store(dir.db());
    store.SetInt("TotalEarning", 1250);
    ASSERT_TRUE(store.Commit());
    // Another program holds the write lock for as long as the store lives.
    ASSERT_EQ(sqlite3_open(dir.db().c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without needing a write of its own.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("TotalEarning", 1300);
    store.SetString("PlayerName", "Hound");
    EXPECT_FALSE(store.Commit());
    // A failed commit keeps its changes pending, so a later one could still write them.
    EXPECT_EQ(store.dirtyCount(), 2u);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(log.Count({"prefs: closing " + dir.db() + " with 2 changed keys not written",
                       "database is locked", "lost"}),
            1);
  EXPECT_TRUE(DamagedCopies(dir.path).empty()) << "a busy file is not a bad file";
  // The last value that was committed, not the lost 1300.
  EXPECT_EQ(PrefsStore(dir.db()).GetInt("TotalEarning"), 1250);
}

TEST(PrefsLosses, ALogFileThatCannotBeOpenedIsSaidOnce) {
  TempDir dir;
  const std::string path = dir.path + "/strikehound.log";
  // A folder in the log file's place makes opening fail for any user, root included.
  fs::create_directory(path);
  LogCapture log;
  EXPECT_FALSE(Log::OpenFile(path));
  EXPECT_EQ(log.Count({"cannot open the log file " + path, "a folder"}), 1);
  // Logging with no file open must not bring the complaint back.
  Log::Info("a line after it");
  EXPECT_EQ(log.Count({"cannot open the log file"}), 1);
  EXPECT_TRUE(Log::OpenFile(dir.path + "/other.log"));
  Log::CloseFile();
  EXPECT_EQ(log.Count({"cannot open the log file"}), 1);
}

}  // namespace
