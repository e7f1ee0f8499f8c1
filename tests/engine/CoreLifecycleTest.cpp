/*
 * Tests the life of objects and components and the arithmetic of transforms. Small component
 * classes write down the hooks, messages or handle states they see, and the tests run whole frames
 * and compare that record with the expected order. The trace is a global shared by the lifecycle
 * tests, so the fixture clears it before each one and tests clear it again to drop set-up noise.
 * Awake and OnEnable come as soon as an object becomes active, Start waits for a frame, and
 * destruction waits for the frame's end. The transform tests compare cached world poses with
 * values worked out by hand or by a fresh walk up the parents.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// One list for all recorders, so that the order of hooks across objects is kept and entries
// outlive the components that wrote them.
std::vector<std::string> gTrace;

// Records every hook it receives, tagged with its object's name.
class Recorder : public Component {
  ENG_COMPONENT(Recorder)
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Entries look like "A.Awake". The name is read when the hook runs, so the object must still be
  // reachable from OnDestroy.
  void Note(const char* hook) { gTrace.push_back(gameObject().name() + "." + hook); }
};

ENG_DEFINE_COMPONENT(Recorder, Component) {}

// Looks through handles from its destructor, as a careless script might.
class HandleProbe : public Component {
  ENG_COMPONENT(HandleProbe)
 public:
  Ref<GameObject> self, sibling;
  // Static, because it is filled from destructors and read after the probes are gone.
  static inline std::vector<std::string> seen;
  ~HandleProbe() override {
    seen.push_back(std::string(self ? "self alive" : "self gone") + ", " + (sibling ? "sibling alive" : "sibling gone"));
  }
};
ENG_DEFINE_COMPONENT(HandleProbe, Component) {}

struct Lifecycle : ::testing::Test {
  TestApp t;
  void SetUp() override { gTrace.clear(); }
  Scene* scene() {
    // Makes the scene on first use and makes it active, since objects created without a scene
    // argument go to the active one. Tests that create such objects call this first.
    if (!t.app().activeScene()) {
      Scene* s = t.app().CreateScene("Test", 0);
      t.app().ActivateScene(s);
      t.app().SetActiveScene(s);
    }
    return t.app().activeScene();
  }
};

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  GameObject* a = GameObject::Create("A", scene());
  a->AddComponent<Recorder>();
  EXPECT_EQ(gTrace, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  // Two frames show that Start runs once, ahead of the first Update, and that each frame gives one
  // Update and then one LateUpdate.
  t.Frames(2);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update",
                                              "A.LateUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, AwakeWaitsForActivationInTheHierarchy) {
  GameObject* parent = GameObject::Create("P", scene());
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", scene());
  // The child is itself switched on; only its parent holds back the hooks of the component added
  // next.
  child->transform().SetParent(&parent->transform());
  child->AddComponent<Recorder>();
  t.Frames(3);
  EXPECT_TRUE(gTrace.empty()) << "nothing runs under an inactive parent";
  parent->SetActive(true);
  // Both hooks run inside SetActive(true), before any frame; Start has to wait for the frame
  // below.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
  t.Frames(1);
  EXPECT_EQ(gTrace.at(2), "C.Start");
}

TEST_F(Lifecycle, SwitchingAParentOffDisablesChildrenAndStopsTheirUpdates) {
  GameObject* parent = GameObject::Create("P", scene());
  GameObject* child = GameObject::Create("C", scene());
  child->transform().SetParent(&parent->transform());
  child->AddComponent<Recorder>();
  // Uses up Awake, OnEnable and Start, so that the trace below holds only what the switching
  // causes.
  t.Frames(1);
  gTrace.clear();
  parent->SetActive(false);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"C.OnDisable"}));
  // The child's own switch is untouched; only the combined state over its parents turns false.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  t.Frames(2);
  EXPECT_EQ(gTrace.size(), 1u);
  parent->SetActive(true);
  t.Frames(1);
  // The trace was not cleared in between, so it still begins with the OnDisable from the
  // switch-off.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"C.OnDisable", "C.OnEnable", "C.Update", "C.LateUpdate"}))
      << "Awake and Start run once only";
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButStillAwakes) {
  GameObject* a = GameObject::Create("A", scene());
  // On an active object AddComponent would call OnEnable at once, before the component could be
  // disabled.
  a->SetActive(false);
  auto* r = a->AddComponent<Recorder>();
  r->SetEnabled(false);
  a->SetActive(true);
  t.Frames(2);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"A.Awake"}));
  r->SetEnabled(true);
  t.Frames(1);
  // Awake is not repeated when the component is enabled later, and Start comes only now, having
  // waited for the first frame in which it is enabled.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndHandlesGoStale) {
  GameObject* a = GameObject::Create("A", scene());
  GameObject* child = GameObject::Create("Child", scene());
  child->transform().SetParent(&a->transform());
  auto* r = a->AddComponent<Recorder>();
  // Handles are taken for the object, its child and its component because the raw pointers dangle
  // once the frame has ended.
  Ref<GameObject> obj = a;
  Ref<GameObject> kid = child;
  Ref<Recorder> comp = r;
  t.Frames(1);
  gTrace.clear();
  GameObject::Destroy(a);
  EXPECT_TRUE(obj) << "still there until the frame ends";
  t.Frames(1);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(kid) << "children go with their parent";
  EXPECT_FALSE(comp);
  EXPECT_EQ(obj.get(), nullptr);
  // Destroy only marks the object: it still gets the Update and LateUpdate of that frame, and then
  // OnDisable comes before OnDestroy.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(Lifecycle, DestroyWithDelayCountsScaledTime) {
  GameObject* a = GameObject::Create("A", scene());
  Ref<GameObject> obj = a;
  GameObject::Destroy(a, 1.0f);
  // With time scale 0, five seconds pass without using up any of the one-second delay. After that
  // 0.9 s is too little, and 0.9 + 0.2 = 1.1 s is enough.
  Time::SetTimeScale(0);
  t.Advance(5);
  EXPECT_TRUE(obj);
  Time::SetTimeScale(1);
  t.Advance(0.9);
  EXPECT_TRUE(obj);
  t.Advance(0.2);
  EXPECT_FALSE(obj);
}

TEST_F(Lifecycle, HandlesFromAnEarlierRunReadAsAbsent) {
  Ref<GameObject> stale = GameObject::Create("Old", scene());
  t.Restart();
  // Checked before a new object exists and again after, when a handle that compared nothing but
  // its slot could come back to life.
  EXPECT_FALSE(stale);
  GameObject* fresh = GameObject::Create("New");
  EXPECT_TRUE(Ref<GameObject>(fresh));
  EXPECT_FALSE(stale) << "a recycled slot does not revive an old handle";
}

TEST_F(Lifecycle, FindByNamePathAndTagSeesOnlyActiveObjects) {
  GameObject* root = GameObject::Create("Root", scene());
  GameObject* panel = GameObject::Create("Panel", scene());
  panel->transform().SetParent(&root->transform());
  panel->SetTag("GameManger");
  GameObject* hidden = GameObject::Create("Hidden", scene());
  // Carries the same tag as the panel but is inactive, so a tag search that ignored the active
  // state would return two objects.
  hidden->SetTag("GameManger");
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("Panel"), panel);
  EXPECT_EQ(GameObject::Find("Root/Panel"), panel);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("GameManger"), panel);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("GameManger").size(), 1u);
  // Transform's Find starts from its own children, so the path leaves out "Root".
  EXPECT_EQ(root->transform().Find("Panel"), &panel->transform());
}

TEST_F(Lifecycle, GetComponentOnSelfParentsAndChildren) {
  GameObject* root = GameObject::Create("Root", scene());
  GameObject* mid = GameObject::Create("Mid", scene());
  GameObject* leaf = GameObject::Create("Leaf", scene());
  mid->transform().SetParent(&root->transform());
  leaf->transform().SetParent(&mid->transform());
  auto* r = mid->AddComponent<Recorder>();
  // The search goes up from the leaf and finds the component one level above; GetComponent looks
  // only at the object itself, which is why the root has none.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  // The argument true includes inactive objects, which the search skips otherwise.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
}

TEST_F(Lifecycle, ObjectsKeptAcrossLoadsSurviveUnloadingTheirScene) {
  Scene* s = scene();
  GameObject* keep = GameObject::Create("Keep", s);
  GameObject* lose = GameObject::Create("Lose", s);
  // Has to come before the unload, which takes the scene's remaining objects with it at once: the
  // checks below run without a frame in between.
  GameObject::DontDestroyOnLoad(keep);
  Ref<GameObject> k = keep, l = lose;
  t.app().UnloadScene(s);
  EXPECT_TRUE(k);
  EXPECT_FALSE(l);
  EXPECT_EQ(GameObject::Find("Keep"), keep);
}

class Counter : public Component {
  ENG_COMPONENT(Counter)
 public:
  int hits = 0;
  void Hit() { ++hits; }
  void Add(int n) { hits += n; }
};
ENG_DEFINE_COMPONENT(Counter, Component) {
  // Messages find their method by this registered name, so a method left out here cannot be
  // reached by SendMessage.
  c.Method("Hit", &Counter::Hit);
  c.Method("Add", &Counter::Add);
}

TEST_F(Lifecycle, MessagesReachTheObjectOrItsParents) {
  GameObject* root = GameObject::Create("Root", scene());
  GameObject* leaf = GameObject::Create("Leaf", scene());
  leaf->transform().SetParent(&root->transform());
  auto* up = root->AddComponent<Counter>();
  auto* here = leaf->AddComponent<Counter>();
  leaf->SendMessage("Hit");
  EXPECT_EQ(here->hits, 1);
  EXPECT_EQ(up->hits, 0);
  // Goes to the leaf and also to its parent: 1 + 5 = 6 on the leaf and 0 + 5 = 5 on the root.
  leaf->SendMessageUpwards("Add", 5);
  EXPECT_EQ(here->hits, 6);
  EXPECT_EQ(up->hits, 5);
  // A message that no component takes is only logged, with the message and the object named.
  leaf->SendMessage("Nobody");
  EXPECT_TRUE(t.Logged({"Nobody", "no receiver", "Leaf"}));
}

// Handles of a destroyed subtree read as absent before any part of it is destroyed, so a
// destructor cannot reach a half-destroyed neighbour through them.
TEST_F(Lifecycle, HandlesOfADestroyedSubtreeAreGoneBeforeItsDestructorsRun) {
  scene();
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&root->transform());
  auto* a = root->AddComponent<HandleProbe>();
  auto* b = child->AddComponent<HandleProbe>();
  // Each probe holds a handle to its own object and to the other one, so whichever is destroyed
  // first would reveal a neighbour that still reads as alive.
  a->self = root;
  a->sibling = child;
  b->self = child;
  b->sibling = root;
  HandleProbe::seen.clear();
  GameObject::Destroy(root);
  t.Frames(1);
  // Both entries are the same text, so the test does not depend on which destructor runs first.
  EXPECT_EQ(HandleProbe::seen, (std::vector<std::string>{"self gone, sibling gone", "self gone, sibling gone"}));
}

// A component on a switched-off object costs nothing per frame and starts only once the
// object is switched on; one destroyed before that never starts.
TEST_F(Lifecycle, StartWaitsForActivationAndNeverComesAfterDestroy) {
  scene();
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  off->AddComponent<Recorder>();
  GameObject* doomed = GameObject::Create("Doomed");
  doomed->SetActive(false);
  doomed->AddComponent<Recorder>();
  t.Frames(3);
  // Three frames on inactive objects must produce no hook at all, not even Awake.
  EXPECT_TRUE(gTrace.empty());
  off->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"Off.Awake", "Off.OnEnable", "Off.Start", "Off.Update", "Off.LateUpdate"}));
  gTrace.clear();
  // Switched on and off again between frames: Awake and OnEnable do run, but Start never gets its
  // frame. This is why the check below looks for Start alone and not for an empty trace.
  doomed->SetActive(true);
  doomed->SetActive(false);
  GameObject::Destroy(doomed);
  t.Frames(1);
  for (const std::string& line : gTrace) EXPECT_EQ(line.find("Doomed.Start"), std::string::npos) << line;
}

// Removing roots from the middle keeps the others in order, and their sibling indices
// follow.
TEST_F(Lifecycle, RootsKeepTheirOrderWhenOthersGo) {
  Scene* s = scene();
  std::vector<GameObject*> made;
  // No scene is given, so the objects become roots of the active scene made above.
  for (int i = 0; i < 6; ++i) made.push_back(GameObject::Create("R" + std::to_string(i)));
  GameObject::Destroy(made[1]);
  GameObject::Destroy(made[4]);
  t.Frames(1);
  std::vector<std::string> names;
  for (GameObject* r : s->rootObjects()) names.push_back(r->name());
  EXPECT_EQ(names, (std::vector<std::string>{"R0", "R2", "R3", "R5"}));
  // R5 had index 5 and two roots before it are gone, which leaves 3. An index not updated on
  // removal would still read 5.
  EXPECT_EQ(made[5]->transform().GetSiblingIndex(), 3u);
  EXPECT_EQ(s->objectCount(), 4u);
}

TEST(Transforms, WorldPoseFollowsParentAndSurvivesReparenting) {
  TestApp t;
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetPosition({10, 0, 5});
  // By default SetParent keeps the world pose and works out new local values from it.
  child->transform().SetParent(&parent->transform());
  EXPECT_TRUE(math::Near(child->transform().position(), {10, 0, 5}));
  // The child lies (0, 0, 5) from its parent. Turning that back by 90 degrees gives (-5, 0, 0),
  // and dividing by the parent's scale of 2 gives -2.5.
  EXPECT_TRUE(math::Near(child->transform().localPosition(), {-2.5f, 0, 0}));
  parent->transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(math::Near(child->transform().position(), {0, 0, 5}));
  EXPECT_TRUE(math::Near(parent->transform().forward(), {1, 0, 0}));
  child->transform().SetParent(nullptr);
  EXPECT_TRUE(math::Near(child->transform().position(), {0, 0, 5}));
  // The child's local scale was halved under a parent of scale 2, and it must return to 1 when the
  // parent is removed.
  EXPECT_TRUE(math::Near(child->transform().lossyScale(), {1, 1, 1}));
}

TEST(Transforms, EulerLookAtAndRotate) {
  TestApp t;
  GameObject* o = GameObject::Create("O");
  Transform& tr = o->transform();
  // Three different angles, so that a swapped axis in the way to a quaternion and back would show.
  tr.SetEulerAngles({30, 45, 10});
  Vector3 e = tr.eulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
  tr.SetEulerAngles({0, 0, 0});
  tr.LookAt({0, 0, -10});
  EXPECT_TRUE(math::Near(tr.forward(), {0, 0, -1}));
  tr.SetEulerAngles({0, 0, 0});
  // A quarter turn about the world's up axis takes forward from +Z to +X and right from +X to -Z.
  tr.Rotate({0, 90, 0}, Space::World);
  EXPECT_TRUE(math::Near(tr.forward(), {1, 0, 0}));
  EXPECT_TRUE(math::Near(tr.right(), {0, 0, -1}));
  tr.Rotate({0, 0, 1}, 90, Space::Self);  // roll about its own forward
  EXPECT_TRUE(math::Near(tr.forward(), {1, 0, 0}));
  // Rolling by 90 degrees turns up to the opposite of the old right, which was (0, 0, -1).
  EXPECT_TRUE(math::Near(tr.up(), {0, 0, 1}));
}


// The cached world pose must always equal the pose walked up the chain afresh, whatever
// mix of local setters, world setters and re-parenting came before the read.
TEST(Transforms, CachedWorldPoseMatchesAFreshWalkAfterAnyChange) {
  TestApp t;
  std::vector<GameObject*> nodes;
  for (int i = 0; i < 12; ++i) nodes.push_back(GameObject::Create("N" + std::to_string(i)));
  // The engine's rule: a parent's lossy scale applies before its rotation.
  struct Walk {
    Vector3 p;
    Quaternion r;
    Vector3 s;
  };
  // A std::function, because the lambda has to call itself; with 12 nodes the recursion stays
  // shallow.
  std::function<Walk(const Transform&)> walk = [&](const Transform& tr) -> Walk {
    if (!tr.parent()) return {tr.localPosition(), tr.localRotation(), tr.localScale()};
    Walk up = walk(*tr.parent());
    // Example: a parent at (10, 0, 0), turned 90 degrees about Y with scale 2, and a local
    // position of (-2.5, 0, 0). Scaling gives (-5, 0, 0), rotating gives (0, 0, 5), and adding the
    // parent gives (10, 0, 5).
    return {up.p + up.r * (up.s * tr.localPosition()), up.r * tr.localRotation(), up.s * tr.localScale()};
  };
  auto walked = [&](const Transform& tr) { return walk(tr).p; };
  Random& rng = t.app().random();
  for (int step = 0; step < 400; ++step) {
    // The upper bound of the integer Range is exclusive, so the index stays within 0 to 11.
    GameObject* o = nodes[static_cast<size_t>(rng.Range(0, 12))];
    Transform& tr = o->transform();
    Vector3 v{rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f)};
    switch (rng.Range(0, 5)) {
      case 0: tr.SetLocalPosition(v); break;
      case 1: tr.SetPosition(v); break;
      case 2: tr.SetLocalEulerAngles(v * 30.0f); break;
      // Scales stay between 1 and 2 and so never reach zero, which the world setters could not
      // divide by when they work back to local values.
      case 3: tr.SetLocalScale({1 + std::abs(v.x) / 5, 1, 1 + std::abs(v.z) / 5}); break;
      default: {
        GameObject* p = nodes[static_cast<size_t>(rng.Range(0, 12))];
        // Picking the node itself detaches it. The last argument chooses at random between keeping
        // the world pose and keeping the local one. The chosen parent may be a descendant of this
        // node, and walk() would not return if a loop of parents could form.
        tr.SetParent(p == o ? nullptr : &p->transform(), rng.Range(0, 2) == 1);
      }
    }
    // Reads every node after each change, since a change must reach all descendants. The reads
    // also fill the caches again, so the next step has something to invalidate.
    for (GameObject* n : nodes) {
      Vector3 a = n->transform().position(), b = walked(n->transform());
      ASSERT_TRUE(math::Near(a, b, 1e-2f)) << step << " " << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
    }
  }
}

TEST(Transforms, ChangeCountMovesWithOwnOrParentChangesOnly) {
  TestApp t;
  Transform& parent = GameObject::Create("P")->transform();
  Transform& child = GameObject::Create("C")->transform();
  Transform& other = GameObject::Create("O")->transform();
  child.SetParent(&parent);
  (void)child.position();
  // Counts are taken after a read has brought the child's world pose up to date, so a later rise
  // comes from the parent's move.
  uint64_t c = child.changeCount(), o = other.changeCount();
  parent.SetLocalPosition({1, 0, 0});
  // The count must rise as soon as the parent moves, before the child's position is read again.
  EXPECT_GT(child.changeCount(), c);
  EXPECT_EQ(other.changeCount(), o);
  EXPECT_TRUE(math::Near(child.position(), {1, 0, 0}));
  c = child.changeCount();
  (void)child.position();
  EXPECT_EQ(child.changeCount(), c) << "a read is not a change";
}

TEST(Transforms, AVeryDeepChainReadsAndMovesWithoutRecursion) {
  TestApp t;
  Transform* root = &GameObject::Create("0")->transform();
  Transform* leaf = root;
  for (int i = 1; i < 20000; ++i) {
    Transform* next = &GameObject::Create("n")->transform();
    // Passing false keeps the local pose, so no world pose needs to be worked out while the chain
    // is built.
    next->SetParent(leaf, false);
    next->SetLocalPosition({0, 1, 0});
    leaf = next;
  }
  // There are 19999 links below the root, each one unit up, so the heights add up to 19999. A
  // recursive walk this deep could overflow the stack.
  EXPECT_NEAR(leaf->position().y, 19999, 1e-1);
  // Moves the top after the leaf's pose has been cached, so the change has to reach down through
  // the whole chain.
  root->SetLocalPosition({5, 0, 0});
  EXPECT_NEAR(leaf->position().x, 5, 1e-3);
}

}  // namespace
