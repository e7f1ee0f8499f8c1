// Compiled templates: prefabs and scenes read once and built from memory, copies of live
// objects, and the pool that hands out instances of a prefab again and again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

namespace fs = std::filesystem;

// Counts its hooks; `hits` is state outside its declared fields.
class Shell : public Component {
  ENG_COMPONENT(Shell)
 public:
  int damage = 1;
  // The prefab file leaves out speed and label, so these defaults are what a reset instance must
  // come back to.
  float speed = 10;
  std::string label = "shell";
  Ref<GameObject> tip;
  Ref<Shell> twin;
  // Not empty by default, so a reader that appended to the list would give 7, 1, 2 instead of the
  // file's 1, 2.
  std::vector<int> marks{7};
  int awakes = 0, enables = 0, disables = 0, starts = 0, hits = 0;
  // Holds the damage seen by the latest OnEnable, so a test can tell whether the fields were set
  // before that hook or after it.
  int damageAtEnable = -1;
  void Awake() override { ++awakes; }
  void OnEnable() override {
    ++enables;
    damageAtEnable = damage;
  }
  void OnDisable() override { ++disables; }
  void Start() override { ++starts; }
  void Hit() { ++hits; }
  void Visit(FieldVisitor& v) override {
    v.Field("damage", damage);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("tip", tip);
    v.Field("twin", twin);
    v.Field("marks", marks);
  }
};
// Registers Hit under its name, which is how Invoke("Hit", ...) finds it.
ENG_DEFINE_COMPONENT(Shell, Component) { c.Method("Hit", &Shell::Hit); }

struct Templates : ::testing::Test {
  // The body runs after dir and t are initialised, so the app already exists when these files are
  // written. That works because the tests load content later, by name.
  Templates() {
    fs::create_directories(dir / "prefabs");
    fs::create_directories(dir / "scenes");
    // The "tip": 2 refers to the child with id 2, so each instance must end up pointing at its own
    // child.
    Write("prefabs/Shell.json", R"({"objects": [{"name": "Shell", "tag": "Ammo",
        "components": [{"type": "Shell", "damage": 5, "tip": 2, "marks": [1, 2]}],
        "children": [{"id": 2, "name": "Tip", "position": [0, 0, 1]}]}]})");
    Write("scenes/Range.json", R"({"objects": [{"id": 1, "name": "Target"}]})");
  }
  // Runs before the members are destroyed, so the folder goes while the app still exists. The
  // error_code overload reports a failure without throwing, since an exception leaving a
  // destructor would end the program.
  ~Templates() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next load. An existing file is replaced.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  ApplicationOptions Options() {
    ApplicationOptions o;
    o.contentDir = dir.string();
    return o;
  }
  // Must be declared before t: members are initialised in declaration order, and Options() reads
  // dir to set up the app.
  fs::path dir = testing_support::MakeTempDir("sh-templates-");
  TestApp t{Options()};
};

TEST_F(Templates, PrefabFileIsReadOnceThenBuiltFromMemory) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  ASSERT_TRUE(Prefabs::Instantiate("Shell"));
  // With the file gone, the second instance can come only from what was kept in memory.
  fs::remove(dir / "prefabs" / "Shell.json");
  GameObject* second = Prefabs::Instantiate("Shell", {1, 0, 0}, math::Identity());
  ASSERT_TRUE(second);
  auto* s = second->GetComponent<Shell>();
  EXPECT_EQ(s->damage, 5);
  EXPECT_EQ(s->tip.get(), &second->transform().GetChild(0)->gameObject())
      << "its own tip, not the first copy's";
  EXPECT_EQ(s->marks, (std::vector<int>{1, 2}));
  EXPECT_EQ(second->tag(), "Ammo");
}

TEST_F(Templates, SceneLoadedAgainBuildsFromItsTemplateUntilTheFileChanges) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  fs::path file = dir / "scenes" / "Range.json";
  auto written = fs::last_write_time(file);
  // As long as the old text, so the file size does not give the change away. It is not JSON
  // either, so reading it again would make the load fail.
  std::string garbage(fs::file_size(file), '#');
  Write("scenes/Range.json", garbage);
  // Has to follow the write, which sets a new time. With size and time both as before, the file
  // looks unchanged.
  fs::last_write_time(file, written);
  ASSERT_TRUE(SceneManager::LoadNow("Range")) << "not read again: the kept template builds it";
  EXPECT_TRUE(GameObject::Find("Target"));

  Write("scenes/Range.json", R"({"objects": [{"id": 1, "name": "MovedTarget"}]})");
  // Set by hand so the test does not depend on how finely the file system records times; two quick
  // writes could otherwise share one.
  fs::last_write_time(file, written + std::chrono::seconds(5));
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  EXPECT_TRUE(GameObject::Find("MovedTarget")) << "a changed file is read again";
}

TEST_F(Templates, ReferenceProblemsAreToldOnTheFirstBuildOnly) {
  // 'Bare' has no Shell. That is fine here, where tip wants a GameObject, but wrong in the prefab
  // below, where twin wants a Shell.
  Write("scenes/Odd.json",
        R"({"objects": [{"id": 1, "name": "Gun", "components": [{"type": "Shell", "tip": 2}]},
                                           {"id": 2, "name": "Bare"}]})");
  Write("prefabs/Odd.json", R"({"objects": [{"name": "Gun", "components": [{"type": "Shell", "twin": 2}],
                                            "children": [{"id": 2, "name": "Bare"}]}]})");
  ASSERT_TRUE(SceneManager::LoadNow("Odd"));
  ASSERT_TRUE(SceneManager::LoadNow("Odd"));
  EXPECT_EQ(t.CountLogged("Odd.json"), 0) << "a GameObject reference to a bare object is fine";
  ASSERT_TRUE(Prefabs::Instantiate("Odd"));
  ASSERT_TRUE(Prefabs::Instantiate("Odd"));
  // Two spawns but one line: the second build must not repeat what the first one told.
  EXPECT_EQ(t.CountLogged("refers to 'Gun/Bare', which has no Shell"), 1);
}

TEST_F(Templates, CopyOfALiveObjectKeepsExactPosesFlagsAndFields) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  GameObject* original = Prefabs::Instantiate("Shell");
  // The squares of these parts add up to 0.95, so the value has to be normalised to be a rotation.
  Quaternion turn = glm::normalize(Quaternion(0.9f, 0.1f, 0.3f, -0.2f));
  original->transform().SetLocalRotation(turn);
  original->transform().SetLocalScale({2, 2, 2});
  GameObject* tip = &original->transform().GetChild(0)->gameObject();
  tip->SetActive(false);
  auto* s = original->GetComponent<Shell>();
  s->damage = 8;
  s->label = "copied";
  s->marks = {4, 5, 6};
  s->SetEnabled(false);
  GameObject* copy = Prefabs::Clone(*original);
  ASSERT_TRUE(copy);
  Quaternion q = copy->transform().localRotation(), o = original->transform().localRotation();
  // Comparing part by part also demands the same sign, though a quaternion and its negative
  // describe the same turn.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], o[i], 1e-6f) << "no trip through angles";
  EXPECT_EQ(copy->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(copy->tag(), "Ammo");
  auto* c = copy->GetComponent<Shell>();
  EXPECT_EQ(c->damage, 8);
  EXPECT_EQ(c->label, "copied");
  EXPECT_EQ(c->marks, (std::vector<int>{4, 5, 6}));
  EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(copy->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_EQ(c->tip.get(), &copy->transform().GetChild(0)->gameObject());
}

// --- The pool ---------------------------------------------------------------------------

TEST_F(Templates, FirstTakeWakesLikeANewInstance) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  ObjectPool pool("Shell");
  GameObject* shot = pool.Take({3, 0, 0}, math::Identity());
  ASSERT_TRUE(shot);
  auto* s = shot->GetComponent<Shell>();
  EXPECT_EQ(s->awakes, 1);
  EXPECT_EQ(s->enables, 1);
  EXPECT_EQ(s->damageAtEnable, 5) << "fields are set before anything wakes";
  // Awake and OnEnable have run inside Take, while Start waits for the next frame.
  EXPECT_EQ(s->starts, 0);
  t.Frames(1);
  EXPECT_EQ(s->starts, 1);
  EXPECT_EQ(shot->transform().position(), Vector3(3, 0, 0));
  EXPECT_EQ(pool.out(), 1u);
}

TEST_F(Templates, GivenBackIsSwitchedOffWithItsCallsCancelled) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  ObjectPool pool("Shell");
  GameObject* shot = pool.Take();
  auto* s = shot->GetComponent<Shell>();
  s->Invoke("Hit", 0.5f);
  EXPECT_TRUE(pool.Give(shot));
  EXPECT_FALSE(shot->activeInHierarchy());
  EXPECT_EQ(s->disables, 1);
  // Runs past the delay of 0.5, so zero hits means the call was cancelled and not just still
  // waiting.
  t.Advance(1);
  EXPECT_EQ(s->hits, 0) << "a delayed call from its last use does not reach it";
  EXPECT_EQ(pool.idle(), 1u);
}

TEST_F(Templates, TakenAgainItIsTheSameInstanceResetToThePrefab) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  GameObject* outside = GameObject::Find("Target");
  ObjectPool pool("Shell");
  GameObject* shot = pool.Take();
  // Lets Start run before the instance goes back. Otherwise a count of 1 at the end would not show
  // that reuse skips it.
  t.Frames(1);
  auto* s = shot->GetComponent<Shell>();
  GameObject* tip = &shot->transform().GetChild(0)->gameObject();
  s->damage = 99;
  s->speed = 1;
  s->label = "spent";
  s->tip = outside;
  s->marks = {9, 9, 9};
  // Visit does not pass hits to the visitor, so a reset has no way to reach it.
  s->hits = 4;
  shot->SetName("Spent");
  shot->SetTag("Untagged");
  tip->transform().SetLocalPosition({5, 5, 5});
  tip->SetActive(false);
  ASSERT_TRUE(pool.Give(shot));
  // Switched off while the instance lies idle, after Give. Take has to restore the component's own
  // flag as well as the object's active state, or OnEnable would not run a second time.
  s->SetEnabled(false);

  GameObject* again = pool.Take({0, 2, 0}, math::Identity());
  ASSERT_EQ(again, shot) << "reused, not rebuilt";
  EXPECT_EQ(s->damage, 5) << "the file's value";
  EXPECT_FLOAT_EQ(s->speed, 10) << "the class's default for what the file leaves out";
  EXPECT_EQ(s->label, "shell");
  EXPECT_EQ(s->tip.get(), tip) << "inner references point into it again";
  EXPECT_EQ(s->marks, (std::vector<int>{1, 2}));
  EXPECT_TRUE(s->enabled());
  EXPECT_EQ(s->damageAtEnable, 5) << "reset before OnEnable";
  EXPECT_EQ(shot->name(), "Shell");
  EXPECT_EQ(shot->tag(), "Ammo");
  EXPECT_EQ(tip->transform().localPosition(), Vector3(0, 0, 1));
  EXPECT_TRUE(tip->activeInHierarchy());
  EXPECT_EQ(shot->transform().position(), Vector3(0, 2, 0));
  EXPECT_EQ(s->hits, 4) << "state outside the declared fields is the component's own";
  t.Frames(1);
  EXPECT_EQ(s->awakes, 1) << "Awake runs once per instance";
  // One for each Take.
  EXPECT_EQ(s->enables, 2);
  EXPECT_EQ(s->starts, 1) << "Start runs once per instance";
}

TEST_F(Templates, InstanceMissingAPartIsReplacedByAFreshOne) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  ObjectPool pool("Shell");
  GameObject* shot = pool.Take();
  Ref<GameObject> first = shot;
  ASSERT_TRUE(pool.Give(shot));
  // The child is removed while the instance is idle, so the damage has to be noticed by the next
  // Take.
  GameObject::Destroy(&shot->transform().GetChild(0)->gameObject());
  t.Frames(1);
  GameObject* next = pool.Take();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->transform().childCount(), 1u);
  t.Frames(1);
  EXPECT_FALSE(first) << "the broken one is destroyed";
}

TEST_F(Templates, InstanceWhosePartWasMovedAwayIsReplaced) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  ObjectPool pool("Shell");
  GameObject* shot = pool.Take();
  GameObject* tip = &shot->transform().GetChild(0)->gameObject();
  tip->transform().SetParent(nullptr);
  // Give still accepts an instance that has lost its child; it is the next Take that rejects it
  // and builds another.
  ASSERT_TRUE(pool.Give(shot));
  GameObject* next = pool.Take();
  EXPECT_NE(next, shot);
  EXPECT_TRUE(tip->activeInHierarchy()) << "the moved object is the game's now, left as it is";
}

TEST_F(Templates, PoolRefusesWhatItDidNotHandOut) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  // The 1 limits how many idle instances are kept, not how many may be out: two are taken below.
  ObjectPool pool("Shell", 1);
  EXPECT_FALSE(pool.Give(GameObject::Find("Target")));
  EXPECT_TRUE(t.Logged({"ObjectPool 'Shell'", "was not taken from this pool"}));
  GameObject* a = pool.Take();
  GameObject* b = pool.Take();
  EXPECT_NE(a, b);
  EXPECT_TRUE(pool.Give(a));
  EXPECT_FALSE(pool.Give(a)) << "given back twice";
  // Accepted although the single idle place is already filled by the first one. Give returns true
  // because the object belongs to the pool, and the pool then destroys it.
  EXPECT_TRUE(pool.Give(b));
  EXPECT_EQ(pool.idle(), 1u) << "it keeps at most what it was told to";
  Ref<GameObject> extra = b;
  t.Frames(1);
  EXPECT_FALSE(extra) << "the one beyond the limit is destroyed";
}

TEST_F(Templates, PrewarmedInstancesSleepUntilTaken) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  ObjectPool pool("Shell");
  pool.Prewarm(3);
  EXPECT_EQ(pool.idle(), 3u);
  t.Frames(1);
  GameObject* shot = pool.Take();
  auto* s = shot->GetComponent<Shell>();
  EXPECT_EQ(s->awakes, 1);
  // This count is the telling one: an instance woken and switched off again during Prewarm would
  // stand at 2 here, while its Awake count would still be 1.
  EXPECT_EQ(s->enables, 1);
  EXPECT_EQ(pool.idle(), 2u);
}

TEST_F(Templates, PoolOfAPrefabThatCannotBeUsedGivesNull) {
  ASSERT_TRUE(SceneManager::LoadNow("Range"));
  // Making the pool with an unknown name does not fail; the problem shows when something is taken,
  // as a null and a log line.
  ObjectPool pool("Missing");
  EXPECT_FALSE(pool.Take());
  EXPECT_TRUE(t.Logged({"ObjectPool: no usable prefab named 'Missing'"}));
}

}  // namespace
