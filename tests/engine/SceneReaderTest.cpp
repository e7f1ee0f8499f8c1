// Scene, prefab and build-list files from outside: every bad one is one short line and a
// default, or a refused file and the game going on; none of them may abort, overflow the
// stack or be quoted whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/JsonResources.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

namespace fs = std::filesystem;

// The order must match the name list in Gauge::Visit, since a name's position there selects the
// enumerator.
enum class Dial { Low, High };

struct Setting {
  int level = 0;
  float scale = 1;
  void Visit(FieldVisitor& v) {
    v.Field("level", level);
    v.Field("scale", scale);
  }
};

// One field of every kind, with defaults a test can tell from any file value.
class Gauge : public Component {
  ENG_COMPONENT(Gauge)
 public:
  int count = 3;
  float speed = 0.5f;
  bool flag = false;
  std::string label = "plain";
  Vector2 size{1, 1};
  Vector3 offset{0, 0, 0};
  Color tint{1, 1, 1, 1};
  Ref<GameObject> target;
  std::vector<int> numbers;
  Setting setting;
  Dial dial = Dial::Low;
  // These strings are the keys looked up in the JSON and also the names shown in the log, as in
  // "field 'count'" or "field 'setting.level'". Renaming one means changing the rows in BadFiles
  // that quote it.
  void Visit(FieldVisitor& v) override {
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("flag", flag);
    v.Field("label", label);
    v.Field("size", size);
    v.Field("offset", offset);
    v.Field("tint", tint);
    v.Field("target", target);
    v.Field("numbers", numbers);
    v.Field("setting", setting);
    v.Field("dial", dial, {"Low", "High"});
  }
};
ENG_DEFINE_COMPONENT(Gauge, Component) {}

// Throws from its Visit at the chosen visit, as a library deep inside a reader would.
class Thrower : public Component {
  ENG_COMPONENT(Thrower)
 public:
  bool armed = false;
  // Counts visits over all Throwers, whether the reader is compiling a file or setting fields on a
  // live object. Being static, it must be reset between tests, which the Backstop fixture does.
  static inline int visits = 0;
  // Zero turns throwing off: the counter is incremented before it is compared, so the first visit
  // already compares 1.
  static inline int throwAt = 0;
  void Visit(FieldVisitor& v) override {
    v.Field("armed", armed);
    // Thrown after "armed" has been visited, so that field is the last one the reader saw and the
    // one the log line is expected to name.
    if (++visits == throwAt) throw std::length_error("vector::_M_default_append");
  }
};
ENG_DEFINE_COMPONENT(Thrower, Component) {}

// A content folder of its own per test.
class Content {
 public:
  // Tests declare their Content before their TestApp. Locals are destroyed in reverse order, so
  // the folder is still there while the application shuts down. The tests also write their files
  // before constructing the TestApp.
  Content() : dir_(testing_support::MakeTempDir("sh-reader-content-")) {
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "prefabs");
    // Every folder starts with one good scene, so tests have something to be in when a bad load is
    // refused. HomeMarker lets them check that its objects survived.
    Scene("Home", R"({"objects": [{"id": 1, "name": "HomeMarker"}]})");
  }
  ~Content() {
    std::error_code ec;
    // The overload taking an error code does not throw for a failed removal; an exception leaving
    // a destructor would end the whole test program.
    fs::remove_all(dir_, ec);
  }
  void Scene(const std::string& name, const std::string& text) {
    Write(dir_ / "scenes" / (name + ".json"), text);
  }
  void Prefab(const std::string& name, const std::string& text) {
    Write(dir_ / "prefabs" / (name + ".json"), text);
  }
  void BuildList(const std::string& text) { Write(dir_ / "scenes" / "build.json", text); }
  ApplicationOptions Options() const {
    ApplicationOptions o;
    o.contentDir = dir_.string();
    return o;
  }
  const fs::path& dir() const { return dir_; }

 private:
  static void Write(const fs::path& path, const std::string& text) {
    // Binary mode keeps the bytes as the test wrote them on every platform. The temporary stream
    // is closed at the end of the statement, so the file is complete before anything reads it.
    std::ofstream(path, std::ios::binary) << text;
  }
  fs::path dir_;
};

// Repeats `open`, puts `inner` in the middle and closes as many times: Nested(3, "[", "1", "]")
// gives [[[1]]]. It builds the text in a loop, so depths such as 100000 cost no stack here.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  s.reserve(depth * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// An object chain `depth` levels deep, each "Level" the only child of the one above.
std::string Chain(int depth) {
  // Makes depth + 1 objects, counting "Bottom". In JSON terms each level adds an object and an
  // array, on top of two outer levels and one for "Bottom": Chain(300) is 2 + 600 + 1 = 603
  // levels, which still parses, while Chain(20000) is 40003 and passes the limit of 1024.
  return R"({"objects": [)" +
         Nested(depth, R"({"name": "Level", "children": [)", R"({"name": "Bottom"})", "]}") + "]}";
}

// A scene holding one object with a Gauge whose fields are `fields`.
std::string GaugeScene(const std::string& fields) {
  // `fields` is the inside of a JSON object without its braces, and must not be empty because a
  // comma already precedes it. Several fields are joined with commas by the caller.
  return R"({"objects": [{"id": 1, "name": "Dial", "components": [{"type": "Gauge", )" + fields + "}]}]}";
}

// True only when a single line holds all the fragments, in any order. Fragments spread over two
// lines do not count, which is what ties a problem to its file, object and field.
bool LoggedAll(const TestApp& t, const std::vector<std::string>& fragments) {
  for (const std::string& line : t.lines()) {
    bool all = true;
    for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
    if (all) return true;
  }
  return false;
}

// Gives 0 when nothing was logged, so the length checks need a separate check that a line exists.
size_t LongestLine(const TestApp& t) {
  size_t longest = 0;
  for (const std::string& line : t.lines()) longest = std::max(longest, line.size());
  return longest;
}

// --- One row per bad file -------------------------------------------------------------

enum class Outcome { Loads, Refused };

// One row drives both the scene test and the prefab test, so its text must be meaningful as either
// kind of file, and its fragments must not mention "scene" or "prefab" unless both would log it.
struct BadFile {
  const char* label;
  std::string text;
  Outcome outcome;
  std::vector<std::string> fragments;  // in one log line
};

// GoogleTest prints the parameter of a failing test. With this it shows the label and not the
// contents, which for some rows run to megabytes.
std::ostream& operator<<(std::ostream& os, const BadFile& c) { return os << c.label; }

// The numbers sit just past the limits they test. 2147483648 is one more than the largest 32-bit
// int. 4294967297 is 2^32 + 1, which cut to 32 bits would be 1 and pass for "High", so the range
// must be checked before converting. 1e39 fits a double but not a float, so only that field is
// refused; 1e309 does not fit a double either, so the parser refuses the whole file.
std::vector<BadFile> BadFiles() {
  // Depth has two limits. Objects below level 256 are cut and the rest loads, while JSON deeper
  // than 1024 levels refuses the file. The 900-deep array sits inside five outer levels, 905 in
  // all, so it parses and becomes a plain type error. In the colour row, "#-1-1-1" is as long as a
  // six-digit colour, and a lenient parser such as strtol would take each "-1" as a hex number.
  return {
      {"name_not_a_string",
       R"({"objects": [{"name": 5, "components": [{"type": "Gauge"}]}]})",
       Outcome::Loads,
       {"Bad.json", "object 'GameObject'", "field 'name'", "should be a string, got a number 5"}},
      {"tag_not_a_string",
       R"({"objects": [{"name": "A", "tag": [1]}]})",
       Outcome::Loads,
       {"object 'A'", "field 'tag'", "should be a string"}},
      {"layer_too_large",
       R"({"objects": [{"name": "A", "layer": 1e30}]})",
       Outcome::Loads,
       {"object 'A'", "field 'layer'", "int range"}},
      {"position_beyond_float",
       R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
       Outcome::Loads,
       {"object 'A'", "field 'position'", "within the float range"}},
      {"prefab_not_a_string",
       R"({"objects": [{"name": "A", "prefab": 5}]})",
       Outcome::Loads,
       {"object 'A'", "field 'prefab'", "should be a prefab name (a string), got a number 5"}},
      {"active_not_a_bool",
       R"({"objects": [{"name": "A", "active": "yes"}]})",
       Outcome::Loads,
       {"field 'active'", "should be true or false"}},
      {"children_not_an_array",
       R"({"objects": [{"name": "A", "children": {"name": "B"}}]})",
       Outcome::Loads,
       {"object 'A'", "field 'children'", "should be an array"}},
      {"entry_not_an_object",
       R"({"objects": [{"name": "A", "children": [7]}]})",
       Outcome::Loads,
       {"object 'A'", "an object entry must be a JSON object, got 7"}},
      {"component_without_type",
       R"({"objects": [{"name": "A", "components": [{"tipe": "Gauge"}]}]})",
       Outcome::Loads,
       {"object 'A'", "needs a \"type\" string"}},
      {"int_field_1e30",
       GaugeScene(R"("count": 1e30)"),
       Outcome::Loads,
       {"object 'Dial' (Gauge)", "field 'count'", "out of range for a whole number", "1e+30"}},
      {"int_field_past_int",
       GaugeScene(R"("count": 2147483648)"),
       Outcome::Loads,
       {"field 'count'", "out of range for a whole number"}},
      {"int_field_below_int",
       GaugeScene(R"("count": -1e30)"),
       Outcome::Loads,
       {"field 'count'", "out of range for a whole number"}},
      {"int_field_fraction",
       GaugeScene(R"("count": 1.5)"),
       Outcome::Loads,
       {"field 'count'", "should be a whole number"}},
      {"float_field_1e39",
       GaugeScene(R"("speed": 1e39)"),
       Outcome::Loads,
       {"field 'speed'", "out of range for a float"}},
      {"vector_element_1e39",
       GaugeScene(R"("offset": [0, 1e39, 0])"),
       Outcome::Loads,
       {"field 'offset'", "out of range for a float"}},
      {"vector_key_1e39",
       GaugeScene(R"("size": {"x": -1e39})"),
       Outcome::Loads,
       {"field 'size'", "out of range for a float"}},
      {"colour_1e39",
       GaugeScene(R"("tint": [1e39, 0, 0])"),
       Outcome::Loads,
       {"field 'tint'", "out of range for a float"}},
      {"colour_signed_hex",
       GaugeScene(R"("tint": "#-1-1-1")"),
       Outcome::Loads,
       {"field 'tint'", "should be a colour"}},
      {"enum_index_past_int",
       GaugeScene(R"("dial": 4294967297)"),
       Outcome::Loads,
       {"field 'dial'", "should be one of Low High"}},
      {"record_field_1e30",
       GaugeScene(R"("setting": {"level": 1e30})"),
       Outcome::Loads,
       {"field 'setting.level'", "out of range for a whole number"}},
      {"array_element_1e30",
       GaugeScene(R"("numbers": [1, 1e30])"),
       Outcome::Loads,
       {"field 'numbers.1'", "out of range for a whole number"}},
      {"reference_id_1e30",
       GaugeScene(R"("target": 1e30)"),
       Outcome::Loads,
       {"field 'target'", "should be an object id, a path or null"}},
      {"reference_missing_path",
       GaugeScene(R"("target": "Nowhere/Else")"),
       Outcome::Loads,
       {"field 'target'", "refers to path \"Nowhere/Else\", which is not in the file"}},
      {"number_too_large_for_a_double",
       GaugeScene(R"("speed": 1e309)"),
       Outcome::Refused,
       {"Bad.json", "not valid JSON", "number overflow"}},
      {"too_large_for_a_double_as_a_name",
       R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})",
       Outcome::Refused,
       {"Bad.json", "number overflow"}},
      {"chain_300_deep",
       Chain(300),
       Outcome::Loads,
       {"object '...", "Level/Level", "nested deeper than 256 levels"}},
      {"chain_20000_deep", Chain(20000), Outcome::Refused, {"Bad.json", "nested deeper than 1024 levels"}},
      {"field_array_100000_deep",
       GaugeScene(R"("numbers": )" + Nested(100000, "[", "1", "]")),
       Outcome::Refused,
       {"Bad.json", "nested deeper than 1024 levels"}},
      {"field_array_900_deep_quoted_short",
       GaugeScene(R"("count": )" + Nested(900, "[", "1", "]")),
       Outcome::Loads,
       {"field 'count'", "should be a whole number, got an array [[[[", "..."}},
      {"objects_not_an_array",
       R"({"objects": {"name": "A"}})",
       Outcome::Refused,
       {"Bad.json", "\"objects\" array"}},
      {"not_an_object_at_all", R"([1, 2, 3])", Outcome::Refused, {"Bad.json", "\"objects\" array"}},
      // Five bytes of text a value, tens of bytes once built: refused before it is built.
      {"objects_a_million_nulls",
       "{\"objects\": [null" + [] {
         // One null is already written before this, so the array holds kMaxValues + 1 of them and
         // is over the limit however the outer object and array are counted. The expected message
         // spells the limit out as 1048576 and has to change together with the constant.
         std::string more;
         for (size_t i = 0; i < JsonResources::kMaxValues; ++i) more += ",null";
         return more;
       }() + "]}",
       Outcome::Refused,
       {"Bad.json", "more than 1048576 values"}},
  };
}

struct SceneFiles : ::testing::TestWithParam<BadFile> {};

TEST_P(SceneFiles, BadSceneIsOneLineAndEitherLoadsOrKeepsThePreviousScene) {
  Content content;
  content.Scene("Bad", GetParam().text);
  TestApp t(content.Options());
  // Loaded first so that a refused file has a scene to fall back on; the "staying in 'Home'" line
  // depends on it.
  ASSERT_TRUE(SceneManager::LoadNow("Home"));
  Scene* loaded = SceneManager::LoadNow("Bad");
  if (GetParam().outcome == Outcome::Loads) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Bad");
  } else {
    EXPECT_FALSE(loaded);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
    EXPECT_TRUE(GameObject::Find("HomeMarker")) << "the game goes on with the previous scene";
    EXPECT_TRUE(t.Logged({"scene 'Bad' not loaded", "staying in 'Home'"}));
  }
  EXPECT_TRUE(LoggedAll(t, GetParam().fragments)) << "no line has every fragment";
  EXPECT_LT(LongestLine(t), 600u) << "bad input is quoted as a short excerpt";
  // Running a frame checks that the application still steps with whatever the bad file left
  // loaded.
  t.Frames(1);
}

// The same files as prefabs spawned during play: one line at most per problem, a null for
// a file that cannot be used, and nothing half-built left in the scene.
TEST_P(SceneFiles, BadPrefabSpawnedDuringPlayIsNullOrBuiltWithDefaults) {
  Content content;
  content.Prefab("Bad", GetParam().text);
  TestApp t(content.Options());
  ASSERT_TRUE(SceneManager::LoadNow("Home"));
  Scene* scene = SceneManager::GetActiveScene();
  size_t before = scene->objectCount();
  GameObject* made = Prefabs::Instantiate("Bad", {1, 2, 3}, math::Identity());
  // For a row that loads as a scene, this also asks that the objects array begins with an object,
  // since that is what a prefab is built from. The search is for the exact text, spaces included,
  // so new rows must write "objects": [{ in the same way.
  bool usable =
      GetParam().outcome == Outcome::Loads && GetParam().text.find("\"objects\": [{") != std::string::npos;
  if (usable) {
    ASSERT_TRUE(made);
    // The position passed to Instantiate applies to the root whatever the file says, including the
    // row whose own position is out of range.
    EXPECT_EQ(made->transform().position(), Vector3(1, 2, 3));
  } else {
    EXPECT_FALSE(made);
    EXPECT_TRUE(t.Logged({"Instantiate: no usable prefab named 'Bad'"}));
    // The count is taken after a frame, so that objects marked for destruction by the failed spawn
    // have had time to go.
    t.Frames(1);
    EXPECT_EQ(scene->objectCount(), before) << "nothing half-built is left behind";
  }
  EXPECT_TRUE(LoggedAll(t, GetParam().fragments)) << "no line has every fragment";
  EXPECT_LT(LongestLine(t), 600u);
  // Counted after the first spawn, so the difference below covers the second one only. For a
  // refused file the line allowed is the one saying that no usable prefab has that name.
  int lines = static_cast<int>(t.lines().size());
  Prefabs::Instantiate("Bad");
  EXPECT_LE(static_cast<int>(t.lines().size()) - lines, 1)
      << "the file is read once; a second spawn says one line at most";
}

// The labels become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Reader, SceneFiles, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.label); });

// --- Values that stay defaults ----------------------------------------------------------

TEST(SceneFields, RefusedValuesKeepTheDefaultsAndGoodNeighboursLoad) {
  Content content;
  content.Scene("Mixed",
                GaugeScene(R"("count": 1e30, "speed": 1e39, "offset": [1, 2, 3], "tint": [1e39, 0, 0],
                                      "size": {"y": 4}, "numbers": [5, 1e30, 7], "dial": "High",
                                      "setting": {"level": 2, "scale": 1e39}, "label": 9)"));
  TestApp t(content.Options());
  ASSERT_TRUE(SceneManager::LoadNow("Mixed"));
  auto* g = GameObject::Find("Dial")->GetComponent<Gauge>();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->count, 3);
  EXPECT_FLOAT_EQ(g->speed, 0.5f);
  EXPECT_EQ(g->offset, Vector3(1, 2, 3));
  // One bad channel refuses the whole colour, so red keeps its default instead of being clamped.
  EXPECT_FLOAT_EQ(g->tint.r, 1.0f);
  EXPECT_EQ(g->size, Vector2(1, 4)) << "a key left out keeps its value";
  // The refused element keeps its slot with a value of 0, so 7 stays at index 2 and is not moved
  // up.
  EXPECT_EQ(g->numbers, (std::vector<int>{5, 0, 7})) << "a refused element is left as made";
  EXPECT_EQ(g->dial, Dial::High);
  EXPECT_EQ(g->setting.level, 2);
  EXPECT_FLOAT_EQ(g->setting.scale, 1.0f);
  EXPECT_EQ(g->label, "plain");
  // The six are count, speed, tint, the second element of numbers, setting.scale and label.
  // Leaving out the x of size is not a problem and is not counted.
  EXPECT_TRUE(t.Logged({"scene 'Mixed' loaded with 6 problem(s)"}));
}

TEST(SceneFields, ChainAtTheDepthLimitLoadsWholeAndOneMoreLevelIsCut) {
  Content content;
  content.Scene("AtLimit", Chain(255));  // 255 levels and the bottom: 256 levels of objects
  // This has 257 objects in a chain but only 2 + 512 + 1 = 515 levels of JSON, well under 1024, so
  // it is the object limit that acts and not the refusal of the file.
  content.Scene("Over", Chain(256));
  TestApp t(content.Options());
  ASSERT_TRUE(SceneManager::LoadNow("AtLimit"));
  EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 256u);
  EXPECT_FALSE(t.Logged({"nested deeper"}));
  ASSERT_TRUE(SceneManager::LoadNow("Over"));
  EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 256u) << "the bottom object is left out";
  EXPECT_TRUE(t.Logged({"Over.json", "nested deeper than 256 levels"}));
}

TEST(SceneFields, EightMegabyteValueIsQuotedAsAShortExcerpt) {
  Content content;
  std::string huge(8 << 20, 'x');
  // The same 8 MB string is used once as the value of a known field and once as an unknown key,
  // because both get quoted in log lines and both must be shortened.
  content.Scene("Huge", GaugeScene(R"("count": ")" + huge + R"(", ")" + huge + R"(": 1)"));
  TestApp t(content.Options());
  ASSERT_TRUE(SceneManager::LoadNow("Huge"));
  EXPECT_TRUE(t.Logged({"field 'count'", "should be a whole number", "xxxx..."}));
  EXPECT_TRUE(t.Logged({"no such field"}));
  EXPECT_LT(LongestLine(t), 600u);
}

TEST(SceneFields, ManyProblemsAreCappedWithACount) {
  Content content;
  std::string objects;
  // Each object brings exactly one problem, so 500 are reported. At most 100 are printed and the
  // summary line must account for the other 400.
  for (int i = 0; i < 500; ++i) objects += std::string(i ? "," : "") + R"({"name": 5})";
  content.Scene("Noisy", R"({"objects": [)" + objects + "]}");
  TestApp t(content.Options());
  ASSERT_TRUE(SceneManager::LoadNow("Noisy"));
  EXPECT_LE(t.CountLogged("should be a string"), 100);
  EXPECT_TRUE(t.Logged({"Noisy.json", "400 more problem(s) not shown"}));
}

// --- Names stay inside the content folder ----------------------------------------------

struct BadName {
  const char* label;
  std::string name;
  // The part of the refusal that gives the reason. The tests look for it so that a name turned
  // down merely because no such file exists does not pass.
  std::string why;
};
std::ostream& operator<<(std::ostream& os, const BadName& c) { return os << c.label; }

// The name with a NUL is given its length of 7, since a string made from the literal alone would
// stop at the NUL and be the ordinary name "Sec". The name of 300 characters is over the limit of
// 200 bytes, and is refused for that before any file is looked for.
std::vector<BadName> BadNames() {
  return {
      {"parent_folder", "../scenes/Secret", "has '..'"},
      {"parent_inside", "enemies/../../Secret", "has '..'"},
      {"absolute", "/tmp/Secret", "is an absolute path"},
      {"backslash", "..\\Secret", "has a '\\'"},
      {"nul", std::string("Sec\0ret", 7), "has a control character"},
      {"empty_folder", "enemies//Soldier", "has an empty or '.' folder"},
      {"dot_folder", "./Secret", "has an empty or '.' folder"},
      {"drive", "C:Secret", "has a ':'"},
      {"too_long", std::string(300, 'a'), "is longer than 200 bytes"},
  };
}

// Fifteen prefab files under 1 KB, each four of the one before: 4^15 objects asked for. The
// load keeps no more than the cap across all of them, and says which prefab did not fit.
TEST(PrefabFanOut, NestedPrefabsShareOneBudgetCheckedBeforeEachCopy) {
  Content content;
  content.Prefab("Fan0", R"({"objects": [{"name": "Leaf"}]})");
  // Each file places the one before it four times, so the object count grows from 1 to 5 to 21 and
  // so on. Fan0 to Fan15 nest 16 deep, which the nesting limit of 16 still allows, leaving the
  // object budget as the limit that is reached.
  for (int k = 1; k <= 15; ++k) {
    const std::string inner = "{\"prefab\": \"Fan" + std::to_string(k - 1) + "\"}";
    content.Prefab("Fan" + std::to_string(k), "{\"objects\": [{\"name\": \"Fan\", \"children\": [" + inner +
                                                  ", " + inner + ", " + inner + ", " + inner + "]}]}");
  }
  TestApp t(content.Options());
  GameObject* fan = Prefabs::Instantiate("Fan15");
  ASSERT_NE(fan, nullptr) << "what fits is built";
  // Only the start of the prefab name is checked, so the test does not depend on which level of
  // the fan first fails to fit.
  EXPECT_TRUE(t.Logged({"prefab 'Fan", "objects, more than the", "nested prefabs counted in"}));
  EXPECT_FALSE(t.Logged({"objects (prefabs counted in); the rest are left out"})) << "no prefab copied in part";
}

struct ContentNames : ::testing::TestWithParam<BadName> {};

TEST_P(ContentNames, PrefabNameThatLeavesTheFolderIsRefused) {
  Content content;
  // Written as a scene on purpose: seen from the prefabs folder, "../scenes/Secret" leads to this
  // very file, so a name followed as a plain path would spawn SecretThing.
  content.Scene("Secret", R"({"objects": [{"name": "SecretThing"}]})");
  TestApp t(content.Options());
  SceneManager::LoadNow("Home");
  EXPECT_FALSE(Prefabs::Instantiate(GetParam().name));
  EXPECT_TRUE(t.Logged({"Instantiate: no usable prefab named", GetParam().why, "refused"}));
  EXPECT_FALSE(GameObject::Find("SecretThing"));
}

TEST_P(ContentNames, SceneNameThatLeavesTheFolderIsRefused) {
  Content content;
  content.Prefab("Secret", R"({"objects": [{"name": "SecretThing"}]})");
  TestApp t(content.Options());
  SceneManager::LoadNow("Home");
  EXPECT_FALSE(SceneManager::LoadNow(GetParam().name));
  // LoadNow, LoadScene and LoadSceneAsync each take a name, so all three are given the bad one.
  SceneManager::LoadScene(GetParam().name);
  auto op = SceneManager::LoadSceneAsync(GetParam().name);
  // A refused asynchronous load still returns an operation, already marked as failed before any
  // frame has run, so callers can read it without a null check.
  EXPECT_TRUE(op->failed);
  t.Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
  EXPECT_TRUE(t.Logged({"is not a scene name", GetParam().why, "staying in 'Home'"}));
}

TEST_P(ContentNames, PrefabEntryOfASceneWithSuchANameIsAStandIn) {
  Content content;
  std::string quoted;
  // Escapes the name for JSON, so that after parsing the reader sees the original bytes. A raw
  // backslash before "S" or a raw NUL would make the file itself invalid JSON, and the scene would
  // be refused before the name was ever checked.
  for (char c : GetParam().name) {
    if (c == '\\') quoted += "\\\\";
    else if (c == '\0') quoted += "\\u0000";
    else quoted += c;
  }
  content.Scene("Holder", R"({"objects": [{"name": "Slot", "prefab": ")" + quoted + R"("}]})");
  TestApp t(content.Options());
  ASSERT_TRUE(SceneManager::LoadNow("Holder"));
  // The bad name costs only the prefab's contents: the entry still yields an object under the name
  // it gives, so paths and references to it keep working.
  EXPECT_TRUE(GameObject::Find("Slot"));
  EXPECT_TRUE(t.Logged({"object 'Slot'", "field 'prefab'", GetParam().why, "an empty object stands in"}));
}

INSTANTIATE_TEST_SUITE_P(Reader, ContentNames, ::testing::ValuesIn(BadNames()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ContentNamesFromFile, AFilePathLoadsOnlyWhereAskedForExplicitly) {
  Content content;
  content.Scene("Elsewhere", R"({"objects": [{"name": "FromFile"}]})");
  TestApp t(content.Options());
  std::string path = (content.dir() / "scenes" / "Elsewhere.json").string();
  EXPECT_FALSE(SceneManager::LoadNow(path)) << "a path is not a scene name";
  Scene* s = SceneManager::LoadNowFromFile(path);
  ASSERT_TRUE(s);
  // The scene takes its name from the file, without folder or extension.
  EXPECT_EQ(s->name(), "Elsewhere");
  EXPECT_TRUE(GameObject::Find("FromFile"));
}

// --- Prefabs that contain themselves --------------------------------------------------

struct Loop {
  const char* label;
  // Pairs of prefab name and file text; all of them are written before the application starts.
  std::vector<std::pair<std::string, std::string>> prefabs;
  std::string spawn;
  // The path from the spawned prefab back to itself, in the form the log prints it.
  std::string chain;
};
std::ostream& operator<<(std::ostream& os, const Loop& c) { return os << c.label; }

// Makes a prefab with a root called `name` and one child that places the prefab `inner`.
// Holding("A", "B") together with Holding("B", "A") is the shortest loop through two files.
std::string Holding(const std::string& name, const std::string& inner) {
  return R"({"objects": [{"name": ")" + name + R"(", "children": [{"prefab": ")" + inner + R"("}]}]})";
}

// The two-file loop is listed from both ends because the reported chain starts at whichever prefab
// was spawned: 'A' -> 'B' -> 'A' or 'B' -> 'A' -> 'B'. In the last row the root entry itself names
// the prefab, so there is no child involved.
std::vector<Loop> Loops() {
  return {
      {"itself", {{"Loop", Holding("Loop", "Loop")}}, "Loop", "'Loop' -> 'Loop'"},
      {"through_another", {{"A", Holding("A", "B")}, {"B", Holding("B", "A")}}, "A", "'A' -> 'B' -> 'A'"},
      {"entered_from_the_middle",
       {{"A", Holding("A", "B")}, {"B", Holding("B", "A")}},
       "B",
       "'B' -> 'A' -> 'B'"},
      {"as_its_own_root", {{"Root", R"({"objects": [{"prefab": "Root"}]})"}}, "Root", "'Root' -> 'Root'"},
  };
}

struct PrefabLoops : ::testing::TestWithParam<Loop> {};

TEST_P(PrefabLoops, PrefabThatContainsItselfIsRefusedNamingTheChain) {
  Content content;
  for (auto& [name, text] : GetParam().prefabs) content.Prefab(name, text);
  TestApp t(content.Options());
  SceneManager::LoadNow("Home");
  EXPECT_FALSE(Prefabs::Instantiate(GetParam().spawn));
  EXPECT_TRUE(t.Logged({"contains itself", GetParam().chain, "refused"}));
  EXPECT_TRUE(t.Logged({"Instantiate: no usable prefab named '" + GetParam().spawn + "'"}));
  // Every member of the loop is refused, not only the one first asked for: after A has failed, B
  // must fail as well, although it was met only as a part of A.
  for (auto& [name, text] : GetParam().prefabs) EXPECT_FALSE(Prefabs::Instantiate(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Reader, PrefabLoops, ::testing::ValuesIn(Loops()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PrefabNesting, APrefabAboveALoopLoadsWithAStandInForIt) {
  Content content;
  content.Prefab("A", Holding("A", "B"));
  content.Prefab("B", Holding("B", "A"));
  content.Prefab("Crate", R"({"objects": [{"name": "Crate", "children": [{"name": "Lid"}]}]})");
  content.Scene("Yard", R"({"objects": [{"name": "Pile", "children": [{"prefab": "A", "name": "Loopy"},
                                                                      {"prefab": "Crate", "id": 4}]}]})");
  TestApp t(content.Options());
  ASSERT_TRUE(SceneManager::LoadNow("Yard"));
  EXPECT_TRUE(GameObject::Find("Pile/Loopy")) << "an empty object stands in";
  EXPECT_TRUE(GameObject::Find("Pile/Crate/Lid")) << "the good prefab beside it is built";
  EXPECT_TRUE(t.Logged({"Yard.json", "object 'Pile/Loopy'", "no usable prefab named 'A'"}));
}

TEST(PrefabNesting, NestingDeeperThanTheLimitIsAStandIn) {
  Content content;
  // P0 holds P1, which holds P2, and so on down to P20, a chain of 21 prefabs with no loop. Unlike
  // a loop, this does not refuse the top prefab: P0 is built and the part beyond 16 levels is
  // replaced.
  for (int i = 0; i < 20; ++i)
    content.Prefab("P" + std::to_string(i), Holding("P" + std::to_string(i), "P" + std::to_string(i + 1)));
  content.Prefab("P20", R"({"objects": [{"name": "P20"}]})");
  TestApp t(content.Options());
  SceneManager::LoadNow("Home");
  GameObject* top = Prefabs::Instantiate("P0");
  ASSERT_TRUE(top);
  EXPECT_TRUE(t.Logged({"prefabs nested more than 16 deep"}));
}

// --- The build list ---------------------------------------------------------------------

struct BadList {
  const char* label;
  std::string text;
  // The expected size of the build list. Refused entries are counted, because later scenes must
  // keep their index; it is 0 when the file as a whole cannot be used.
  int count;
  std::vector<std::string> fragments;
};
std::ostream& operator<<(std::ostream& os, const BadList& c) { return os << c.label; }

// The first four rows spoil the whole file and leave an empty list, even where "Home" was readable
// before the error. The others spoil a single entry, which keeps its index but has no name.
std::vector<BadList> BadLists() {
  return {
      {"not_json", R"({"scenes": ["Home")", 0, {"build.json", "not valid JSON", "the build list is empty"}},
      {"number_too_large", R"({"scenes": ["Home", 1e309]})", 0, {"build.json", "number overflow"}},
      {"scenes_not_an_array", R"({"scenes": "Home"})", 0, {"build.json", "needs a \"scenes\" array"}},
      {"too_deep",
       R"({"scenes": )" + Nested(5000, "[", "", "]") + "}",
       0,
       {"build.json", "nested deeper than 1024 levels"}},
      {"entry_not_a_name",
       R"({"scenes": ["Home", 5, "Home"]})",
       3,
       {"build.json", "build list entry 1 (5) is not a name", "nothing loads at that index"}},
      {"entry_leaves_the_folder",
       R"({"scenes": ["Home", "../prefabs/Secret"]})",
       2,
       {"build list entry 1", "is not a scene name: it has '..'"}},
      {"entry_eight_megabytes",
       R"({"scenes": [")" + std::string(8 << 20, 'y') + R"("]})",
       1,
       {"build list entry 0", "yyyy...", "is longer than 200 bytes"}},
  };
}

struct BuildLists : ::testing::TestWithParam<BadList> {};

TEST_P(BuildLists, BadBuildListIsOneLineAndBadEntriesKeepTheirIndex) {
  Content content;
  content.Prefab("Secret", R"({"objects": [{"name": "SecretThing"}]})");
  content.BuildList(GetParam().text);
  TestApp t(content.Options());
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), GetParam().count);
  EXPECT_TRUE(LoggedAll(t, GetParam().fragments));
  EXPECT_LT(LongestLine(t), 600u);
  for (int i = 0; i < GetParam().count; ++i) {
    // Good entries are skipped; an empty name is how a refused one shows itself.
    if (!SceneManager::NameOfBuildIndex(i).empty()) continue;
    EXPECT_TRUE(SceneManager::LoadSceneAsync(i)->failed) << "nothing loads at a refused index " << i;
    // Looking up an empty name must not find the gap left by a refused entry.
    EXPECT_EQ(SceneManager::BuildIndexOf(""), -1);
  }
  // Only the row with a bad entry between two good ones has three entries. Another row with a
  // count of 3 would also need "Home" at index 2.
  if (GetParam().count == 3) {
    EXPECT_EQ(SceneManager::NameOfBuildIndex(2), "Home") << "later entries keep their index";
  }
  EXPECT_FALSE(GameObject::Find("SecretThing"));
}

INSTANTIATE_TEST_SUITE_P(Reader, BuildLists, ::testing::ValuesIn(BadLists()),
                         [](const auto& info) { return std::string(info.param.label); });

// --- The backstop -----------------------------------------------------------------------

struct Backstop : ::testing::Test {
  void SetUp() override {
    // The counters are static and would otherwise carry over, so a throw planned for the first
    // visit might never come.
    Thrower::visits = 0;
    Thrower::throwAt = 0;
  }
  // Also runs when an assertion ends a test early, so a Thrower can't go off in a later test.
  void TearDown() override { Thrower::throwAt = 0; }
};

TEST_F(Backstop, ExceptionWhileReadingASceneFailsTheLoadNamingFileObjectAndField) {
  Content content;
  content.Scene("Trap", R"({"objects": [{"name": "Box", "children": [{"name": "Spring",
                           "components": [{"type": "Thrower", "armed": true}]}]}]})");
  TestApp t(content.Options());
  ASSERT_TRUE(SceneManager::LoadNow("Home"));
  // Armed only after "Home" is loaded. The first visit comes while the file is being read, before
  // any object of the scene exists.
  Thrower::throwAt = 1;
  EXPECT_FALSE(SceneManager::LoadNow("Trap"));
  EXPECT_TRUE(t.Logged({"Trap.json", "object 'Box/Spring' (Thrower)", "field 'armed'", "could not be read",
                        "vector::_M_default_append"}));
  EXPECT_TRUE(t.Logged({"scene 'Trap' not loaded", "staying in 'Home'"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");

  // throwAt is still 1, so setting the count back to 0 makes the asynchronous load fail at the
  // same point as the direct one.
  Thrower::visits = 0;
  auto op = SceneManager::LoadSceneAsync("Trap");
  t.Frames(3);
  // A failed load must also count as done, or a routine waiting on isDone would wait for ever.
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
}

TEST_F(Backstop, ExceptionWhileBuildingASceneUnloadsWhatWasMade) {
  Content content;
  content.Scene("Trap",
                R"({"objects": [{"name": "Box", "components": [{"type": "Thrower", "armed": true}]}]})");
  TestApp t(content.Options());
  ASSERT_TRUE(SceneManager::LoadNow("Home"));
  Thrower::throwAt = 2;  // the first visit compiles the file, the second sets the fields
  EXPECT_FALSE(SceneManager::LoadNow("Trap"));
  EXPECT_TRUE(t.Logged({"Trap.json", "object 'Box' (Thrower)", "could not be built"}));
  // "Home" is one of the two and the application holds one other, so a leftover "Trap" would make
  // three.
  EXPECT_EQ(Application::Current().scenes().size(), 2u) << "the half-built scene is gone";
  EXPECT_FALSE(GameObject::Find("Box"));
}

TEST_F(Backstop, ExceptionWhileSpawningAPrefabLeavesNothingBehind) {
  Content content;
  content.Prefab("Mine", R"({"objects": [{"name": "Mine", "children": [{"name": "Fuse",
                           "components": [{"type": "Thrower", "armed": true}]}]}]})");
  TestApp t(content.Options());
  ASSERT_TRUE(SceneManager::LoadNow("Home"));
  Scene* scene = SceneManager::GetActiveScene();
  size_t before = scene->objectCount();
  // Reading the file is the first visit and setting the fields on the new object is the second, so
  // the throw comes when "Mine" and "Fuse" are already partly built.
  Thrower::throwAt = 2;
  int lines = static_cast<int>(t.lines().size());
  EXPECT_FALSE(Prefabs::Instantiate("Mine"));
  EXPECT_EQ(static_cast<int>(t.lines().size()) - lines, 1) << "one log line";
  EXPECT_TRUE(
      t.Logged({"Mine.json", "object 'Mine/Fuse' (Thrower)", "could not be built", "nothing of it is kept"}));
  EXPECT_FALSE(GameObject::Find("Mine"));
  t.Frames(1);
  EXPECT_EQ(scene->objectCount(), before);
  // Disarmed before spawning again: a failure while building must not mark the prefab file itself
  // as unusable.
  Thrower::throwAt = 0;
  EXPECT_TRUE(Prefabs::Instantiate("Mine")) << "the next spawn builds";
}

}  // namespace
