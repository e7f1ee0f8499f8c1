/*
 * Loads scenes and prefabs from a fixture content folder and checks the live objects that come out
 * of them. Probe has fields of many kinds and copies two of them aside in Awake, so a test can
 * tell whether the reader had filled them by then. LoadNow gives its scene at once, while
 * LoadScene and LoadSceneAsync need frames, which the tests step through TestApp. Tests that
 * outlive a scene hold its objects in a Ref, which reads as empty once the object is destroyed.
 * Each test has its own TestApp, but Probe::instance is static and carries over from one test to
 * the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

enum class Mode { Slow, Fast };

struct Setting {
  int level = 0;
  std::string name;
  void Visit(FieldVisitor& v) {
    v.Field("level", level);
    v.Field("name", name);
  }
};

// Remembers what its fields held when it woke: fields must be in place before Awake.
class Probe : public Component {
  ENG_COMPONENT(Probe)
 public:
  int count = 0;
  float speed = 0;
  std::string label = "default";
  Vector3 offset{0, 0, 0};
  Color tint;
  Ref<GameObject> target;
  Ref<Probe> peer;
  std::vector<int> numbers;
  std::vector<Ref<GameObject>> targets;
  Setting setting;
  Mode mode = Mode::Slow;
  // Stays at -1 until Awake runs, which is how a test recognises an object that has not woken. It
  // is left out of Visit, so a file has no key that sets it.
  int countAtAwake = -1;
  bool targetAtAwake = false;
  static inline Ref<Probe> instance;

  void Awake() override {
    // The test is on the Ref, not on a raw pointer: when the previous holder has been destroyed
    // the Ref is false, and the next Probe to wake takes the slot. This is why no test has to
    // reset the static.
    if (!instance) instance = this;
    countAtAwake = count;
    targetAtAwake = static_cast<bool>(target);
  }
  void Visit(FieldVisitor& v) override {
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("offset", offset);
    v.Field("tint", tint);
    v.Field("target", target);
    v.Field("peer", peer);
    v.Field("numbers", numbers);
    v.Field("targets", targets);
    v.Field("setting", setting);
    // The names stand for the enumerators by position, so they must keep the order of Mode: "Fast"
    // is second and gives Mode::Fast.
    v.Field("mode", mode, {"Slow", "Fast"});
  }
};
ENG_DEFINE_COMPONENT(Probe, Component) {}

// Leaves its scene the way a menu does: starts loading the next one and waits for it to be
// done, holding the load while the load takes its scene away (and stops this routine).
class Leaver : public Component {
  ENG_COMPONENT(Leaver)
 public:
  void Start() override { StartRoutine(Leave()); }
  Routine Leave() {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Second");
    // The lambda copies the shared pointer, so the predicate keeps the operation alive by itself
    // for as long as anything still polls it.
    const std::function<bool()> done = [op] { return op->isDone; };
    co_await WaitUntil(done);
  }
};
ENG_DEFINE_COMPONENT(Leaver, Component) {}

ApplicationOptions FixtureOptions() {
  ApplicationOptions o;
  o.contentDir = std::string(STRIKEHOUND_FIXTURES) + "/content";
  return o;
}

struct SceneLoading : ::testing::Test {
  TestApp t{FixtureOptions()};
  // Gives an empty string when no scene is active, so a failed load shows up as a name mismatch
  // instead of a null dereference.
  std::string ActiveName() { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : ""; }
};

TEST_F(SceneLoading, EveryKindOfFieldIsSetBeforeAwake) {
  ASSERT_TRUE(SceneManager::LoadNow("First"));
  GameObject* root = GameObject::Find("Root");
  ASSERT_TRUE(root);
  auto* p = root->GetComponent<Probe>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->countAtAwake, 7);
  EXPECT_TRUE(p->targetAtAwake);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hello");
  EXPECT_EQ(p->offset, Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(p->tint.a, 128 / 255.0f);
  EXPECT_EQ(p->target->name(), "Child");
  EXPECT_FALSE(p->target->activeSelf());
  EXPECT_EQ(p->peer.get(), p->target->GetComponent<Probe>()) << "a component reference by path";
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->targets.size(), 2u);
  EXPECT_EQ(p->targets[0].get(), p->target.get());
  // An entry that refers to nothing keeps its place as an empty Ref, so the list still has two
  // elements.
  EXPECT_FALSE(p->targets[1]);
  EXPECT_EQ(p->setting.level, 4);
  EXPECT_EQ(p->setting.name, "deep");
  EXPECT_EQ(p->mode, Mode::Fast);
  EXPECT_EQ(root->transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(root->tag(), "GameManger");
  EXPECT_EQ(p->target->GetComponent<Probe>()->countAtAwake, -1) << "an inactive child waits for Awake";
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
}

TEST_F(SceneLoading, BadContentLoadsAnywayWithOneLinePerProblem) {
  ASSERT_TRUE(SceneManager::LoadNow("Broken"));
  auto* p = GameObject::Find("Survivor")->GetComponent<Probe>();
  ASSERT_TRUE(p) << "the known component loads despite its neighbours";
  EXPECT_EQ(p->count, 0) << "wrong type keeps the default";
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_FALSE(p->target);
  const std::string file = "Broken.json";
  EXPECT_TRUE(t.Logged({file, "Survivor", "unknown component 'NoSuchThing'"}));
  EXPECT_TRUE(t.Logged({file, "Survivor", "field 'count'", "should be a whole number"}));
  EXPECT_TRUE(t.Logged({file, "Survivor", "field 'target'", "id 99"}));
  EXPECT_TRUE(t.Logged({file, "Survivor", "field 'peer'", "refers to 'Plain'", "no Probe"}));
}

TEST_F(SceneLoading, UnknownOrGarbledSceneKeepsTheCurrentOne) {
  SceneManager::LoadNow("First");
  SceneManager::LoadScene("Nowhere");
  // Both requests are made before the one frame below, and each must leave its own log line.
  SceneManager::LoadScene(17);
  t.Frames(1);
  EXPECT_EQ(ActiveName(), "First");
  EXPECT_TRUE(t.Logged({"no scene named 'Nowhere'", "staying in 'First'"}));
  EXPECT_TRUE(t.Logged({"no scene at build index 17"}));
  SceneManager::LoadScene("Garbled");
  t.Frames(1);
  EXPECT_EQ(ActiveName(), "First");
  EXPECT_TRUE(t.Logged({"Garbled.json", "not valid JSON"}));
  EXPECT_TRUE(GameObject::Find("Root"));
}

TEST_F(SceneLoading, SynchronousLoadTakesEffectAtTheNextFrameAndReplacesTheScene) {
  SceneManager::LoadNow("First");
  // Held as a Ref because the object is destroyed further down; a raw pointer could not be asked
  // afterwards whether its object still exists.
  Ref<GameObject> old = GameObject::Find("Root");
  SceneManager::LoadScene(1);
  EXPECT_EQ(ActiveName(), "First");
  EXPECT_TRUE(old);
  t.Frames(1);
  EXPECT_EQ(ActiveName(), "Second");
  EXPECT_FALSE(old);
  EXPECT_TRUE(GameObject::Find("Other"));
}

TEST_F(SceneLoading, ARoutineWaitingOnTheLoadThatEndsItsSceneStopsCleanly) {
  SceneManager::LoadNow("First");
  GameObject::Find("Root")->AddComponent<Leaver>();
  // The load spreads over several frames and Start needs one of its own to run, so ten leaves room
  // for the whole change of scene.
  t.Frames(10);
  EXPECT_EQ(ActiveName(), "Second");
  EXPECT_TRUE(GameObject::Find("Other"));
}

TEST_F(SceneLoading, AStaticInstanceOfTheOldSceneReadsAsAbsentAfterALoad) {
  SceneManager::LoadNow("First");
  ASSERT_TRUE(Probe::instance);
  SceneManager::LoadScene("Empty");
  t.Frames(1);
  EXPECT_FALSE(Probe::instance) << "a holder treats the destroyed object like an absent one";
  EXPECT_EQ(Probe::instance.get(), nullptr);
}

TEST_F(SceneLoading, AsynchronousLoadReportsProgressOverFramesThenAdditiveKeepsBoth) {
  SceneManager::LoadNow("First");
  auto op = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
  std::vector<float> progress;
  // The limit of ten frames makes a load that never finishes fail at the assertion below instead
  // of hanging the test run.
  for (int i = 0; i < 10 && !op->isDone; ++i) {
    t.Frames(1);
    progress.push_back(op->progress);
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_GE(progress.size(), 3u) << "it completes over frames";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(GameObject::Find("Root")) << "additive keeps the first scene";
  EXPECT_TRUE(GameObject::Find("Other"));
  EXPECT_EQ(ActiveName(), "First");

  auto held = SceneManager::LoadSceneAsync("First");
  // Has to be set before any frame runs. The load then does its work but stops at 0.9, not done,
  // until activation is allowed; after that a single frame completes it.
  held->allowSceneActivation = false;
  t.Frames(5);
  EXPECT_FALSE(held->isDone);
  EXPECT_FLOAT_EQ(held->progress, 0.9f);
  held->allowSceneActivation = true;
  t.Frames(1);
  EXPECT_TRUE(held->isDone);
  // This load used the default mode, which replaces what is loaded, so the additively loaded
  // "Second" goes too.
  EXPECT_FALSE(GameObject::Find("Other"));
}

TEST_F(SceneLoading, PrefabsAndClonesWakeWithTheirFieldsAndInnerReferences) {
  SceneManager::LoadNow("Second");
  GameObject* crate = Prefabs::Instantiate("Crate", {5, 0, 0}, math::Identity());
  ASSERT_TRUE(crate);
  auto* p = crate->GetComponent<Probe>();
  EXPECT_EQ(p->countAtAwake, 5);
  EXPECT_EQ(p->target->name(), "Lid");
  EXPECT_EQ(crate->transform().position(), Vector3(5, 0, 0));

  GameObject* outside = GameObject::Find("Other");
  p->peer = outside->GetComponent<Probe>();
  // Changed on the live crate after it woke with 5. The clone must wake with 9, which shows that
  // it copies current values and does not go back to the prefab file.
  p->count = 9;
  GameObject* copy = Prefabs::Clone(*crate, {0, 0, 7}, math::Identity());
  auto* q = copy->GetComponent<Probe>();
  EXPECT_EQ(q->countAtAwake, 9);
  EXPECT_EQ(q->target->transform().parent(), &copy->transform()) << "inner reference points into the copy";
  EXPECT_EQ(q->peer.get(), p->peer.get()) << "outer reference is shared";
  EXPECT_FALSE(Prefabs::Instantiate("Missing"));
  EXPECT_TRUE(t.Logged({"no usable prefab named 'Missing'"}));
}

// Levels place soldiers and props by prefab name and write only what differs: a component
// the prefab has is changed in place (its other fields and inner references kept), another
// type is added beside it, and the placed copies are reachable by the ids their entries give.
TEST_F(SceneLoading, APlacedPrefabTakesOnlyTheFieldsItsEntryOverrides) {
  ASSERT_TRUE(SceneManager::LoadNow("Placed"));
  GameObject* left = GameObject::Find("Left");
  ASSERT_TRUE(left);
  auto* plain = left->GetComponent<Probe>();
  // The entry for "Left" gives no count, so the prefab's 5 comes through. "Right" below starts
  // from the same kind of prefab but ends with 1, so one copy's overrides do not reach the other.
  EXPECT_EQ(plain->count, 5);
  EXPECT_EQ(plain->label, "default");
  EXPECT_EQ(plain->target->transform().parent(), &left->transform());

  GameObject* holder = GameObject::Find("Holder");
  auto* h = holder->GetComponent<Probe>();
  ASSERT_EQ(h->targets.size(), 2u);
  GameObject* right = h->targets[1].get();
  ASSERT_TRUE(right);
  EXPECT_EQ(right->name(), "Right");
  EXPECT_FALSE(right->activeSelf()) << "the entry's flag wins over the prefab's";
  EXPECT_EQ(right->transform().position(), Vector3(3, 0, 0));
  std::vector<Probe*> probes = right->GetComponents<Probe>();
  ASSERT_EQ(probes.size(), 1u) << "the same type changes the prefab's component instead of adding one";
  EXPECT_EQ(probes[0]->label, "heavy");
  EXPECT_EQ(probes[0]->count, 1) << "the last value given wins";
  // An override may point outside the prefab: this peer is the Probe on "Holder", which in turn
  // reaches "Right" through its targets.
  EXPECT_EQ(probes[0]->peer.get(), h);
  EXPECT_EQ(probes[0]->target->transform().parent(), &right->transform()) << "inner references still point inside";
  EXPECT_EQ(h->targets[0].get(), left);
}

}  // namespace
