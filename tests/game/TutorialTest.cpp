// The tutorial's steps on a world built here: which hints are up after each thing the
// player does, the look hook, explosions out of turn and colliders that are not the
// player's; then the real scene, played through by the autopilot back to the lobby.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/game/Autopilot.h"
#include "apps/game/HeadlessRun.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UI.h"
#include "game/actors/InputControl.h"
#include "game/actors/Tutorial.h"
#include "game/mission/FPSPlayer.h"
#include "kit/weapons/Explosive.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

using Names = std::set<std::string>;

// Every hint the tutorial switches, one object each, named after its field; the control
// highlights are "button0" .. "button6".
const char* const kHints[] = {"Swipetxt1", "Swipetxt2", "Hand", "swpB",  "TICK1", "TICK2", "TICK3",  "TICK4",
                              "TICK5",     "Suces",     "Obj",  "joy",   "joy1",  "fire",  "fire1",  "bomb",
                              "bomb1",     "comp",      "Runfast", "runfas"};

struct TutorialWorld : ::testing::Test {
  TestApp t;
  std::vector<Ref<GameObject>> watched;  // barrels among them go when they blow up
  Tutorial* starter = nullptr;
  Tutorial* walkMarker = nullptr;
  Tutorial* finish = nullptr;
  GameObject *fx1 = nullptr, *runfx = nullptr, *barrelfire = nullptr, *bombobg = nullptr;
  GameObject* body = nullptr;  // the player's collider the markers feel
  InputControl* input = nullptr;

  explicit TutorialWorld(ApplicationOptions options = {}) : t(std::move(options)) {
    Scene* s = t.app().CreateScene("Tutorial", 5);
    t.app().ActivateScene(s);
    t.app().SetActiveScene(s);
    Prefs::SetInt("AutoShootingValue", 0);
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    input = player->AddComponent<InputControl>();
    player->AddComponent<FPSPlayer>();
    body = Body("new", {0, 0, -20});
  }

  GameObject* Hint(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    o->SetActive(false);
    watched.push_back(o);
    return o;
  }
  // A collider that walks into the markers: moved, not pushed, and no trigger itself.
  static GameObject* Body(const std::string& tag, Vector3 at) {
    GameObject* o = GameObject::Create("Body " + tag);
    if (!tag.empty()) o->SetTag(tag);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<CapsuleCollider>();
    c->SetCenter({0, 0.9f, 0});
    c->SetRadius(0.4f);
    c->SetHeight(1.8f);
    return o;
  }
  static GameObject* Barrel(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>();
    o->AddComponent<Explosive>()->chainDelay = 0;
    return o;
  }
  // A marker's trigger under its effect, as the scene has them: it wakes with the effect.
  static GameObject* Trigger(const std::string& name, GameObject* effect) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&effect->transform(), false);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetCenter({0, 1.6f, 0});
    box->SetSize({3, 3, 3});
    box->SetTrigger(true);
    o->AddComponent<Rigidbody>()->SetKinematic(true);
    return o;
  }

  void Wire(Tutorial& c) {
    auto field = [&](const char* name) { return Ref<GameObject>(Named(name)); };
    c.Swipetxt1 = field("Swipetxt1");
    c.Swipetxt2 = field("Swipetxt2");
    c.Hand = field("Hand");
    c.swpB = field("swpB");
    c.TICK1 = field("TICK1");
    c.TICK2 = field("TICK2");
    c.TICK3 = field("TICK3");
    c.TICK4 = field("TICK4");
    c.TICK5 = field("TICK5");
    c.Suces = field("Suces");
    c.Obj = field("Obj");
    c.joy = field("joy");
    c.joy1 = field("joy1");
    c.fire = field("fire");
    c.fire1 = field("fire1");
    c.bomb = field("bomb");
    c.bomb1 = field("bomb1");
    c.comp = field("comp");
    c.Runfast = field("Runfast");
    c.runfas = field("runfas");
    c.fx1 = fx1;
    c.runfx = runfx;
    c.barrelfire = barrelfire;
    c.bombobg = bombobg;
    c.buttons.clear();
    for (int i = 0; i < 7; ++i) c.buttons.push_back(Named("button" + std::to_string(i)));
  }
  static void Switch(GameObject* o, bool on) { o->SetActive(on); }
  GameObject* Named(const std::string& name) const {
    for (const Ref<GameObject>& o : watched)
      if (o && o->name() == name) return o.get();
    return nullptr;
  }

  // The scene's arrangement; `starterLast` false wakes the starting copy before the
  // markers exist, as any order of a designer's may.
  void Build() {
    for (const char* h : kHints) Hint(h);
    for (int i = 0; i < 7; ++i) Hint("button" + std::to_string(i));
    fx1 = Hint("fx1");
    fx1->transform().SetPosition({0, 0, 14});
    runfx = Hint("runfx");
    runfx->transform().SetPosition({0, 0, 40});
    barrelfire = Barrel("barrelfire", {-5, 0, 25});
    barrelfire->SetActive(false);
    watched.push_back(barrelfire);
    bombobg = Hint("bombobg");
    Barrel("GrenadeBarrel", {6, 0, 25}, bombobg);

    walkMarker = Trigger("WalkTrigger", fx1)->AddComponent<Tutorial>();
    walkMarker->joystick = true;
    Wire(*walkMarker);
    finish = Trigger("FinishTrigger", runfx)->AddComponent<Tutorial>();
    finish->Success = true;
    Wire(*finish);
    starter = GameObject::Create("Tutorial")->AddComponent<Tutorial>();
    starter->Swipe = true;
    Wire(*starter);
    t.Frames(1);
  }

  Names Shown() const {
    Names up;
    for (const Ref<GameObject>& o : watched)
      if (o && o->activeInHierarchy() && !o->destroyPending()) up.insert(o->name());
    return up;
  }
  void Swipe() {
    Input::Virtual().SetMotion("Mouse X", 3);
    t.Frames(1);
    Input::Virtual().SetAxis("Mouse X", 0);
    t.Frames(1);
  }
  void WalkInto(GameObject* who, GameObject* marker) {
    who->transform().SetPosition(marker->transform().position());
    t.Frames(3);
  }
  void Explode(GameObject* barrel) {
    barrel->GetComponentInChildren<Explosive>()->ApplyDamage(1000, nullptr, false);
    t.Frames(1);
  }
  // Up to the walk step: the swipe done and its banner gone.
  void ToTheWalkStep() {
    t.Advance(1.1);
    Swipe();
    t.Advance(1.3);
  }
  // Every step done, as quickly as the banners allow, up to the complete panel.
  void ToTheEnd() {
    ToTheWalkStep();
    WalkInto(body, fx1);
    t.Advance(1.05);
    Explode(barrelfire);
    t.Advance(1.05);
    Explode(bombobg);
    t.Advance(1.05);
    WalkInto(body, runfx);
    t.Advance(1.05);
  }
};

const Names kWalking = {"joy", "joy1", "button2", "fx1"};

// What the player does, and the hints that are up once it has played out.
struct Step {
  const char* what;
  std::function<void(TutorialWorld&)> act;
  Names shown;
};

TEST_F(TutorialWorld, StepsFollowEachOtherFromTheSwipeToTheLobby) {
  Build();
  EXPECT_EQ(Tutorial::instance.get(), starter) << "the starting copy woke last";
  EXPECT_EQ(Prefs::GetInt("TuPreffs", -1), 0);
  EXPECT_TRUE(t.Logged({"ZPW2_Tutorial_Start"}));
  const std::vector<Step> steps = {
      {"the first frame", [](TutorialWorld&) {}, {"Swipetxt1", "Swipetxt2", "swpB"}},
      {"a second later", [](TutorialWorld& w) { w.t.Advance(1.05); },
       {"Swipetxt1", "Swipetxt2", "swpB", "Hand", "button1"}},
      {"a swipe", [](TutorialWorld& w) { w.Swipe(); }, {"button1"}},
      {"0.2 s on: the banner", [](TutorialWorld& w) { w.t.Advance(0.25); }, {"TICK1", "Suces", "Obj"}},
      {"a second on: walk", [](TutorialWorld& w) { w.t.Advance(1.05); }, kWalking},
      {"the marker reached", [](TutorialWorld& w) { w.WalkInto(w.body, w.fx1); }, {"TICK1", "TICK2", "Suces", "Obj"}},
      {"a second on: shoot", [](TutorialWorld& w) { w.t.Advance(1.05); },
       {"TICK1", "TICK2", "fire", "fire1", "button0", "barrelfire"}},
      {"the barrel shot", [](TutorialWorld& w) { w.Explode(w.barrelfire); },
       {"TICK1", "TICK2", "TICK3", "Suces", "Obj", "button0"}},
      {"a second on: grenade", [](TutorialWorld& w) { w.t.Advance(1.05); },
       {"TICK1", "TICK2", "TICK3", "bomb", "bomb1", "button6", "bombobg"}},
      {"the barrel grenaded", [](TutorialWorld& w) { w.Explode(w.bombobg); },
       {"TICK1", "TICK2", "TICK3", "TICK4", "Suces", "Obj", "button6", "bombobg"}},
      {"a second on: run", [](TutorialWorld& w) { w.t.Advance(1.05); },
       {"TICK1", "TICK2", "TICK3", "TICK4", "runfx", "runfas", "Runfast", "button4", "bombobg"}},
      {"the finish reached", [](TutorialWorld& w) { w.WalkInto(w.body, w.runfx); },
       {"TICK1", "TICK2", "TICK3", "TICK4", "TICK5", "Suces", "Obj", "button4", "bombobg"}},
      {"a second on: complete", [](TutorialWorld& w) { w.t.Advance(1.05); },
       {"TICK1", "TICK2", "TICK3", "TICK4", "TICK5", "comp", "bombobg"}},
  };
  for (const Step& s : steps) {
    s.act(*this);
    EXPECT_EQ(Shown(), s.shown) << "after " << s.what;
  }
  EXPECT_EQ(Prefs::GetInt("TuPreffs", -1), 1) << "the walk-to marker was reached";
  for (const char* line : {"yeesssss", "istriggercalled", "barrier destroyed", "ZPW2_Tutorial_C"})
    EXPECT_EQ(t.CountLogged(line), 1) << line;
  t.Advance(4.85);
  EXPECT_EQ(Application::Current().activeScene()->name(), "Tutorial");
  t.Advance(0.2);
  EXPECT_EQ(Application::Current().activeScene()->name(), "LobbyScene") << "the lobby five seconds after";
}

TEST_F(TutorialWorld, TheLookHookFiresOnceForThePlayer) {
  Build();
  ToTheWalkStep();
  ASSERT_EQ(Shown(), kWalking);
  Swipe();
  t.Advance(1.5);
  EXPECT_EQ(Shown(), kWalking) << "looking round again is no step";
  EXPECT_EQ(t.CountLogged("yeesssss"), 1);
  EXPECT_FALSE(input->firstchk);
}

// The start and the finish are analytics events, sent and logged only while analytics is on;
// the tutorial runs the same either way.
ApplicationOptions Analytics(bool on) {
  ApplicationOptions o;
  if (!on) o.settings["analytics.dependencies"] = "missing";
  return o;
}
std::string AnalyticsFile(const std::string& dataDir) {
  std::ifstream in(dataDir + "/analytics.jsonl");
  return std::string(std::istreambuf_iterator<char>(in), {});
}
struct TutorialAnalytics : TutorialWorld, ::testing::WithParamInterface<bool> {
  TutorialAnalytics() : TutorialWorld(Analytics(GetParam())) {}
};

TEST_P(TutorialAnalytics, StartAndFinishAreSentOnlyWhileTheSwitchIsOn) {
  Build();
  ToTheEnd();
  ASSERT_TRUE(Shown().count("comp")) << "the tutorial is complete";
  const std::string sent = AnalyticsFile(t.dataDir());
  for (const char* name : {"ZPW2_Tutorial_Start", "ZPW2_Tutorial_C"}) {
    EXPECT_EQ(t.CountLogged(name), GetParam() ? 1 : 0) << name;
    EXPECT_EQ(sent.find(std::string("\"") + name + "\"") != std::string::npos, GetParam()) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Switch, TutorialAnalytics, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// An explosion before the walk-to marker is reached: at the swipe step and at the walk step,
// the hints are those of the step, as if nothing had gone off.
struct Early {
  const char* name;
  bool atTheWalkStep;
  Names shown;
};
struct EarlyBlast : TutorialWorld, ::testing::WithParamInterface<Early> {};

TEST_P(EarlyBlast, ChangesNothing) {
  Build();
  if (GetParam().atTheWalkStep) ToTheWalkStep();
  GameObject* stray = Barrel("StrayBarrel", {20, 0, 0});
  t.Frames(1);
  Explode(stray);
  t.Advance(1.5);
  EXPECT_TRUE(t.Logged({"StrayBarrel explodes"}));
  EXPECT_EQ(Shown(), GetParam().shown);
  EXPECT_EQ(t.CountLogged("barrier destroyed"), 0);
  EXPECT_FALSE(Tutorial::instance->fireB);
  EXPECT_FALSE(Tutorial::instance->generadee);
}

INSTANTIATE_TEST_SUITE_P(Steps, EarlyBlast,
                         ::testing::Values(Early{"AtTheSwipeStep", false,
                                                 {"Swipetxt1", "Swipetxt2", "swpB", "Hand", "button1"}},
                                           Early{"AtTheWalkStep", true, kWalking}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the collider tagged "new" is the player to the markers.
struct OtherCollider : TutorialWorld, ::testing::WithParamInterface<const char*> {};

TEST_P(OtherCollider, OnlyWritesTheLogLine) {
  Build();
  ToTheWalkStep();
  const Names before = Shown();
  GameObject* other = Body(GetParam(), {30, 0, 0});
  t.Frames(1);
  WalkInto(other, fx1);
  t.Advance(1.5);
  EXPECT_GE(t.CountLogged("fsdgdfgdfgdfgdffgdfg"), 1) << "the entry is logged";
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(t.CountLogged("istriggercalled"), 0);
  EXPECT_EQ(Prefs::GetInt("TuPreffs", -1), 0);
  EXPECT_FALSE(walkMarker->fireB);
}

INSTANTIATE_TEST_SUITE_P(Tags, OtherCollider, ::testing::Values("Player", "Enemy", ""), [](const auto& info) {
  return std::string(info.param).empty() ? std::string("Untagged") : std::string(info.param);
});

// A copy woken after the walk-to marker is the registered one, which the explosions are
// told to: reaching the marker opens the shooting step there too, or the barrel would go
// unheard and the tutorial would stand still.
TEST_F(TutorialWorld, ACopyWokenAfterTheMarkerStillHearsTheBarrel) {
  Build();
  ToTheWalkStep();
  ASSERT_EQ(Tutorial::instance.get(), walkMarker) << "the marker woke with its effect";
  Tutorial* late = GameObject::Create("WelcomeCopy")->AddComponent<Tutorial>();
  late->WELCOME = true;
  Wire(*late);
  t.Frames(1);
  ASSERT_EQ(Tutorial::instance.get(), late);
  WalkInto(body, fx1);
  t.Advance(1.1);
  Explode(barrelfire);
  EXPECT_EQ(t.CountLogged("barrier destroyed"), 1);
  t.Advance(1.1);
  EXPECT_TRUE(Shown().count("bomb")) << "the grenade step opened";
}

// A copy marked enemyhit puts the registered tutorial back on the shooting step's hints.
TEST_F(TutorialWorld, AnEnemyHitCopyReopensTheShootingHints) {
  Build();
  ToTheWalkStep();
  WalkInto(body, fx1);
  t.Advance(1.05);
  ASSERT_EQ(Shown(), (Names{"TICK1", "TICK2", "fire", "fire1", "button0", "barrelfire"}));
  Switch(Named("Suces"), true);
  Tutorial* reset = GameObject::Create("EnemyHit")->AddComponent<Tutorial>();
  reset->enemyhit = true;
  Wire(*reset);
  t.Frames(1);
  EXPECT_EQ(Shown(), (Names{"TICK1", "TICK2", "fire1", "button0", "barrelfire"}));
}

TEST_F(TutorialWorld, AMarkerReachedTwiceDoesItsStepOnce) {
  Build();
  ToTheWalkStep();
  // Reached, the marker's parent goes off and the trigger with it; one a scene keeps in
  // sight must not tick again on a second visit.
  walkMarker->transform().SetParent(nullptr, true);
  GameObject& trigger = walkMarker->gameObject();
  WalkInto(body, &trigger);
  body->transform().SetPosition({0, 0, -20});
  t.Frames(3);
  WalkInto(body, &trigger);
  EXPECT_TRUE(trigger.activeInHierarchy());
  EXPECT_GE(t.CountLogged("fsdgdfgdfgdfgdffgdfg"), 2) << "it was entered twice";
  EXPECT_EQ(t.CountLogged("istriggercalled"), 1);
}

// --- the real scene, played by the autopilot -----------------------------------------------

TEST(TutorialScene, TheAutopilotFollowsTheHintsBackToTheLobby) {
  TestApp t;
  RunOptions o;
  o.scene = "Tutorial";
  ASSERT_TRUE(StartFirstScene(o));
  t.Frames(1);
  ASSERT_TRUE(Tutorial::instance) << "the scene has its tutorial";
  GameObject* player = GameObject::FindWithTag("Player");
  ASSERT_TRUE(player);
  Autopilot pilot;
  bool ranToTheFinish = false;
  bool lobby = false;
  for (int i = 0; i < 60 * 60 && !lobby; ++i) {
    t.Frames(1);
    pilot.Tick(Time::unscaledTime());
    if (GameObject::Find("Runfast") && InputControl::instance && InputControl::instance->sprintHold)
      ranToTheFinish = true;
    lobby = Application::Current().activeScene()->name() == "LobbyScene";
  }
  ASSERT_TRUE(lobby) << "the lobby loads at the end";
  EXPECT_TRUE(ranToTheFinish) << "it ran while the hint said to";
  // Each step in its turn, each once.
  std::vector<std::string> order = {"ZPW2_Tutorial_Start", "autopilot: swiping", "yeesssss",
                                    "autopilot: walking to the marker WalkMarker", "istriggercalled",
                                    "autopilot: firing at the barrel", "barrier destroyed",
                                    "autopilot: throwing a grenade at the barrel", "the grenade step is done",
                                    "autopilot: walking to the marker FinishMarker", "ZPW2_Tutorial_C",
                                    "scene 'LobbyScene' loaded"};
  size_t at = 0;
  for (const std::string& line : t.lines())
    if (at < order.size() && line.find(order[at]) != std::string::npos) ++at;
  EXPECT_EQ(at, order.size()) << "out of order or missing: " << (at < order.size() ? order[at] : "");
  for (const char* once : {"yeesssss", "istriggercalled", "barrier destroyed", "ZPW2_Tutorial_C"})
    EXPECT_EQ(t.CountLogged(once), 1) << once;
  EXPECT_EQ(t.CountLogged("the player is down"), 0) << "no barrel or grenade of its own hurt it badly";
}

TEST(TutorialScene, TheLobbysTutorialButtonOpensIt) {
  TestApp t;
  RunOptions o;
  o.scene = "LobbyScene";
  ASSERT_TRUE(StartFirstScene(o));
  t.Frames(2);
  ASSERT_TRUE(UI::ClickObject("Tutorial"));
  for (int i = 0; i < 600 && Application::Current().activeScene()->name() != "Tutorial"; ++i) t.Frames(1);
  EXPECT_EQ(Application::Current().activeScene()->name(), "Tutorial");
  t.Frames(2);
  EXPECT_TRUE(Tutorial::instance);
}

}  // namespace
