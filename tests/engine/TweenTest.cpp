/*
 * Drives tweens through a simulated app clock and checks where their targets are, when completions
 * arrive and what is logged. A test usually builds a World, starts a tween through the static
 * Tween calls, adds options on the returned handle, then advances time and looks at the object.
 * The clock runs at 60 frames per simulated second, so half a second is 30 tween steps. Most
 * movements go from 0 to 10 in one second, which lets a position be read directly as progress. Two
 * small components stand in for game scripts: one records completion messages, the other starts a
 * tween from inside its own Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// A script that hears completion messages.
class TweenTestProbe : public Component {
  ENG_COMPONENT(TweenTestProbe)

 public:
  std::vector<std::string> calls;
  // std::to_string writes a double with six decimals, so half a second reads "0.500000" in the
  // expected strings.
  void Arrived() { calls.push_back("Arrived at " + std::to_string(Time::time())); }
  void Opened(int door) { calls.push_back("Opened " + std::to_string(door)); }
  void Picked(GameObject* o) { calls.push_back("Picked " + (o ? o->name() : std::string("null"))); }
};

// Completion messages look methods up by these registered names, with no argument, an int or a
// GameObject pointer. A name left out here is reported in the log, as "Slammed" shows below.
ENG_DEFINE_COMPONENT(TweenTestProbe, eng::Component) {
  c.Method("Arrived", &TweenTestProbe::Arrived);
  c.Method("Opened", &TweenTestProbe::Opened);
  c.Method("Picked", &TweenTestProbe::Picked);
}

// Starts a one-second tween from its first Update, the way game scripts do.
class TweenTestStarter : public Component {
  ENG_COMPONENT(TweenTestStarter)

 public:
  // -1 means "not yet"; the clock never goes below 0, so a real time can't be mistaken for it.
  double startedAt = -1, finishedAt = -1;
  void Update() override {
    if (startedAt >= 0) return;
    startedAt = Time::time();
    // The callback writes through `this`, so the component has to outlive the tween.
    Tween::Move(gameObject(), {1, 0, 0}, 1).SetOnComplete([this] { finishedAt = Time::time(); });
  }
};

ENG_DEFINE_COMPONENT(TweenTestStarter, eng::Component) {}

// The app is declared before the crate because members are built in declaration order, and the
// object has to be created in a running app. The crate is a plain pointer that World doesn't
// delete.
struct World {
  TestApp test;
  GameObject* crate = GameObject::Create("Crate");
  float x() const { return crate->transform().position().x; }
};

// The ends are compared exactly, since a tween's landing on its target depends on them. The two
// samples just inside the ends catch a curve that special-cases 0 and 1 but jumps right next to
// them.
TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOneWithoutAJump) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(ApplyEase(e, 0), 0.0f);
    EXPECT_EQ(ApplyEase(e, 1), 1.0f);
    EXPECT_NEAR(ApplyEase(e, 1e-4f), 0.0f, 0.01f);
    EXPECT_NEAR(ApplyEase(e, 1 - 1e-4f), 1.0f, 0.01f);
  }
}

TEST(TweenEase, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The points are chosen so the answer is easy to work out by hand. OutExpo at 0.1 is 1 - 2^(-10
  // * 0.1) = 0.5, OutSine at 1/3 is the sine of 30 degrees, and OutBounce at 1/2.75 is its first
  // touch of the target, so exactly 1.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::OutExpo, 0.1f, 0.5f},
      {Ease::InExpo, 0.9f, 0.5f},      {Ease::InOutExpo, 0.5f, 0.5f},  {Ease::OutSine, 1 / 3.0f, 0.5f},
      {Ease::InSine, 2 / 3.0f, 0.5f},  {Ease::InOutSine, 0.5f, 0.5f},  {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 1 / 2.75f, 1}, {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EaseName(c.ease) << " at " << c.t);
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
  }
  float springPeak = 0, backLow = 1, backHigh = 0;
  // Overshoot can't be checked at one known point, so the curves are sampled in steps of 0.001 and
  // only their extremes are kept.
  for (int i = 0; i <= 1000; ++i) {
    float t = i / 1000.0f;
    springPeak = std::max(springPeak, ApplyEase(Ease::Spring, t));
    backLow = std::min(backLow, ApplyEase(Ease::InOutBack, t));
    backHigh = std::max(backHigh, ApplyEase(Ease::InOutBack, t));
  }
  EXPECT_GT(springPeak, 1.1f) << "a spring overshoots";
  EXPECT_NEAR(ApplyEase(Ease::Spring, 0.9f), 1, 0.01f) << "and has settled near the end";
  EXPECT_LT(backLow, -0.05f);
  EXPECT_GT(backHigh, 1.05f);
}

// The start of 0.1 and target of 0.3 have no exact float form, so computing start + (target -
// start) at the end may miss by a rounding error. The exact comparison requires the last step to
// give the target itself.
TEST(Tween, MovesEvenlyAndLandsExactlyOnTheTarget) {
  World w;
  w.crate->transform().SetPosition({0.1f, 0, 0});
  bool done = false;
  Tween::Move(*w.crate, {0.3f, 2, 0}, 1).SetOnComplete([&] { done = true; });
  w.test.Advance(0.5);
  EXPECT_NEAR(w.x(), 0.2f, 1e-5f);
  EXPECT_FALSE(done);
  w.test.Advance(0.5);
  EXPECT_EQ(w.crate->transform().position(), Vector3(0.3f, 2, 0));
  EXPECT_TRUE(done);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

// Starting in the middle of a frame must neither count that frame's time towards the tween nor add
// a frame at the end. The difference of the two times is checked, so it doesn't matter on which
// frame the first Update runs.
TEST(Tween, ATweenStartedByAScriptTakesExactlyItsLength) {
  TestApp test;
  auto* starter = GameObject::Create("Mover")->AddComponent<TweenTestStarter>();
  test.Advance(2);
  ASSERT_GE(starter->finishedAt, 0);
  EXPECT_NEAR(starter->finishedAt - starter->startedAt, 1.0, 1e-9);
}

// Advance counts unscaled seconds: at scale 0.5 one second gives a normal tween half its length,
// so x is 5, while one that ignores the scale reaches 10.
TEST(Tween, IgnoringTheTimeScaleKeepsItRunningWhilePaused) {
  struct Case {
    bool ignoreTimeScale;
    float timeScale;
    float xAfterOneSecond;
  };
  const Case cases[] = {
      {false, 0, 0},    // paused: frozen
      {true, 0, 10},    // a pause menu's own animation
      {false, 0.5f, 5}, // slow motion
      {true, 0.5f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ignore " << c.ignoreTimeScale << " at scale " << c.timeScale);
    World w;
    Time::SetTimeScale(c.timeScale);
    Tween::Move(*w.crate, {10, 0, 0}, 1).SetIgnoreTimeScale(c.ignoreTimeScale);
    w.test.Advance(1);
    EXPECT_NEAR(w.x(), c.xAfterOneSecond, 1e-4f);
    // In this table a tween has finished exactly when x is 10, so the expected running state
    // follows from the position.
    EXPECT_EQ(Tween::IsTweening(*w.crate), c.xAfterOneSecond != 10);
  }
}

// The start position is read when the delay ends, not when Move is called. The crate is put at 2
// during the wait, so halfway is 2 + (10 - 2) / 2 = 6, and the end comes at 0.5 + 1 = 1.5 seconds.
// Keeping the finish times in a vector also catches a completion that fires twice.
TEST(Tween, ADelayHoldsItAndItStartsFromWhereTheTargetIsThen) {
  World w;
  std::vector<double> finished;
  Tween::Move(*w.crate, {10, 0, 0}, 1).SetDelay(0.5f).SetOnComplete([&] { finished.push_back(Time::time()); });
  w.test.Advance(0.25);
  EXPECT_EQ(w.x(), 0);
  w.crate->transform().SetPosition({2, 0, 0});  // moved by something else while waiting
  w.test.Advance(0.25);
  // The delay has just run out, but no time has yet passed in the movement itself.
  EXPECT_EQ(w.x(), 2);
  w.test.Advance(0.5);
  EXPECT_NEAR(w.x(), 6, 1e-4f);
  w.test.Advance(0.5);
  EXPECT_EQ(w.x(), 10);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_NEAR(finished[0], 1.5, 1e-9);
}

TEST(Tween, LoopsAndPingPongRunTheirCountOfPasses) {
  struct Case {
    LoopType type;
    int count;
    double at;
    float x;
    bool running;
  };
  // A pass lasts one second, and every second pass of a ping-pong runs backwards. At 11.25 seconds
  // the twelfth pass is a quarter done, so x is 7.5; two passes end back at 0 and three at 10. A
  // count of -1 never ends, and LoopType::None ignores its count of 5 and makes one pass.
  const Case cases[] = {
      {LoopType::Loop, 2, 1.25, 2.5f, true},      {LoopType::Loop, 2, 2.5, 10, false},
      {LoopType::PingPong, 2, 1.25, 7.5f, true},  {LoopType::PingPong, 2, 2.5, 0, false},
      {LoopType::PingPong, 3, 3.5, 10, false},    {LoopType::Loop, -1, 10.25, 2.5f, true},
      {LoopType::PingPong, -1, 11.25, 7.5f, true}, {LoopType::None, 5, 1.5, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " x" << c.count << " at " << c.at);
    World w;
    int completions = 0;
    Tween::Move(*w.crate, {10, 0, 0}, 1).SetLoop(c.type, c.count).SetOnComplete([&] { ++completions; });
    w.test.Advance(c.at);
    EXPECT_NEAR(w.x(), c.x, 1e-3f);
    EXPECT_EQ(Tween::IsTweening(*w.crate), c.running);
    // The completion belongs to the whole run, so two or three passes still give one call.
    EXPECT_EQ(completions, c.running ? 0 : 1);
  }
}

TEST(Tween, TheCompletionMessageReachesTheMethodByName) {
  World w;
  GameObject* door = GameObject::Create("Door");
  auto* probe = door->AddComponent<TweenTestProbe>();
  GameObject* key = GameObject::Create("Key");
  std::vector<std::string> order;
  // All four tweens end on the same frame, and their messages are expected in the order the tweens
  // were started. The two moves compete for the crate's position, which doesn't matter here
  // because only the messages are checked.
  Tween::Move(*w.crate, {1, 0, 0}, 0.5f).SetOnCompleteMessage(*door, "Arrived");
  Tween::Scale(*w.crate, {2, 2, 2}, 0.5f).SetOnCompleteMessage(*door, "Opened", 3);
  Tween::MoveLocal(*w.crate, {0, 1, 0}, 0.5f).SetOnCompleteMessage(*door, "Picked", key);
  Tween::Rotate(*w.crate, {0, 90, 0}, 0.5f).SetOnCompleteMessage(*door, "Slammed");
  w.test.Advance(0.25);
  EXPECT_TRUE(probe->calls.empty());
  w.test.Advance(0.25);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Arrived at 0.500000", "Opened 3", "Picked Key"}));
  // A message nobody can receive is logged with the method and object names, and doesn't stop the
  // others from arriving.
  EXPECT_TRUE(w.test.Logged({"no method 'Slammed'", "'Door'"}));
}

TEST(Tween, KillByIdStopsItWhereItIsWithoutCompleting) {
  struct Case {
    std::function<void(TweenHandle&)> tag;
    std::function<void()> kill;
    std::function<bool()> running;
  };
  // The three rows stop a tween by number, by string and by target object. The last needs no tag,
  // and finds the crate by name because the rows are built before the loop creates a World.
  const Case cases[] = {
      {[](TweenHandle& h) { h.SetId(7); }, [] { Tween::Kill(7); }, [] { return Tween::IsTweening(7); }},
      {[](TweenHandle& h) { h.SetId("lift"); }, [] { Tween::Kill("lift"); },
       [] { return Tween::IsTweening("lift"); }},
      {[](TweenHandle&) {}, [] { Tween::CancelAll(*GameObject::Find("Crate")); },
       [] { return Tween::IsTweening(*GameObject::Find("Crate")); }},
  };
  for (const Case& c : cases) {
    World w;
    GameObject* other = GameObject::Create("Other");
    bool completed = false;
    TweenHandle h = Tween::Move(*w.crate, {10, 0, 0}, 1).SetOnComplete([&] { completed = true; });
    c.tag(h);
    Tween::Move(*other, {10, 0, 0}, 1);
    w.test.Advance(0.5);
    EXPECT_TRUE(c.running());
    c.kill();
    EXPECT_FALSE(c.running());
    EXPECT_FALSE(h.IsActive());
    // Long enough for the untouched tween to finish, and for the killed one to give itself away if
    // it were still moving or about to complete.
    w.test.Advance(1);
    EXPECT_NEAR(w.x(), 5, 1e-4f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(other->transform().position().x, 10) << "only the tagged tween stops";
  }
}

// Passing the object along with the id narrows Kill, Restart and IsTweening to that object's
// tweens. Both tweens carry the same id, so a lookup by id alone would also hit the wrong one.
TEST(Tween, AnIdOnOneObjectLeavesTheSameIdOnAnotherAlone) {
  struct Case {
    std::function<void(TweenHandle&)> tag;
    std::function<void(GameObject&)> kill, restart;
    std::function<bool(GameObject&)> running;
  };
  const Case cases[] = {
      {[](TweenHandle& h) { h.SetId(7); }, [](GameObject& o) { Tween::Kill(o, 7); },
       [](GameObject& o) { Tween::Restart(o, 7); }, [](GameObject& o) { return Tween::IsTweening(o, 7); }},
      {[](TweenHandle& h) { h.SetId("lift"); }, [](GameObject& o) { Tween::Kill(o, "lift"); },
       [](GameObject& o) { Tween::Restart(o, "lift"); }, [](GameObject& o) { return Tween::IsTweening(o, "lift"); }},
  };
  for (const Case& c : cases) {
    World w;
    GameObject* other = GameObject::Create("Other");
    TweenHandle mine = Tween::Move(*w.crate, {10, 0, 0}, 1);
    TweenHandle theirs = Tween::Move(*other, {10, 0, 0}, 1);
    c.tag(mine);
    c.tag(theirs);
    w.test.Advance(0.5);
    // Restarting puts the other object back at 0 at once, before another frame runs, and gives it
    // a full second again.
    c.restart(*other);
    EXPECT_NEAR(w.x(), 5, 1e-4f) << "restarting the other object's tween leaves this one where it is";
    EXPECT_EQ(other->transform().position().x, 0);
    c.kill(*w.crate);
    EXPECT_FALSE(c.running(*w.crate));
    EXPECT_TRUE(c.running(*other));
    w.test.Advance(1);
    EXPECT_NEAR(w.x(), 5, 1e-4f);
    EXPECT_EQ(other->transform().position().x, 10);
  }
}

TEST(Tween, RestartByIdReplaysFromTheStartDelayIncluded) {
  World w;
  int completions = 0;
  // A full run takes 0.5 + 1 seconds, so one second in, the crate is halfway at 5. After the
  // restart the same second gives 5 again only if the delay is replayed as well.
  Tween::Move(*w.crate, {10, 0, 0}, 1).SetDelay(0.5f).SetId("door").SetOnComplete([&] { ++completions; });
  w.test.Advance(1);
  EXPECT_NEAR(w.x(), 5, 1e-4f);
  EXPECT_TRUE(Tween::Restart("door"));
  EXPECT_EQ(w.x(), 0);
  w.test.Advance(1);
  EXPECT_NEAR(w.x(), 5, 1e-4f);
  w.test.Advance(0.5);
  EXPECT_EQ(w.x(), 10);
  // The interrupted first run reports nothing; only the replay that reaches the end counts.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::Restart("door")) << "a finished tween is gone";
}

// Covers a callback, a message to another object that stays alive, and a per-step function, since
// each could still fire after the crate is gone.
TEST(Tween, ATweenWhoseTargetIsDestroyedEndsSilently) {
  World w;
  GameObject* listener = GameObject::Create("Listener");
  auto* probe = listener->AddComponent<TweenTestProbe>();
  bool completed = false;
  int steps = 0;
  Tween::Move(*w.crate, {10, 0, 0}, 1).SetId(1).SetOnComplete([&] { completed = true; });
  Tween::Alpha(*w.crate, 0, 1).SetOnCompleteMessage(*listener, "Arrived");
  Tween::Value(*w.crate, 0.0f, 1.0f, 1, [&](float) { ++steps; });
  w.test.Advance(0.25);
  // Counted after the tweens have run a while, so anything logged about fading a crate with
  // nothing to fade isn't blamed on the destruction.
  size_t linesBefore = w.test.lines().size();
  GameObject::Destroy(w.crate);
  w.test.Frames(1);  // it goes at the end of this frame
  // Read after the destroying frame, because the tween may still take a step within it.
  int stepsBefore = steps;
  w.test.Advance(1);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_EQ(steps, stepsBefore);
  EXPECT_FALSE(Tween::IsTweening(1));
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  EXPECT_EQ(w.test.lines().size(), linesBefore) << "nothing to say about it";
}

// Only the first component found is faded, in the order group, image, text; the rest keep their
// alpha of 1. The row with none of them must log a warning and still complete, so code waiting for
// the completion isn't left hanging.
TEST(Tween, AlphaActsOnTheCanvasGroupElseTheImageElseTheText) {
  struct Case {
    bool group, image, text;
    const char* changed;
  };
  const Case cases[] = {
      {true, true, false, "group"}, {false, true, true, "image"}, {false, false, true, "text"},
      {false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changed);
    TestApp test;
    GameObject* panel = GameObject::Create("Panel");
    CanvasGroup* group = c.group ? panel->AddComponent<CanvasGroup>() : nullptr;
    Image* image = c.image ? panel->AddComponent<Image>() : nullptr;
    Text* text = c.text ? panel->AddComponent<Text>() : nullptr;
    bool completed = false;
    Tween::Alpha(*panel, 0.25f, 0.5f).SetOnComplete([&] { completed = true; });
    test.Advance(0.5);
    std::string changed;
    if (group && group->alpha() != 1) changed += "group";
    if (image && image->alpha() != 1) changed += "image";
    if (text && text->alpha() != 1) changed += "text";
    EXPECT_EQ(changed, c.changed);
    if (group) {
      EXPECT_EQ(group->alpha(), 0.25f);
    }
    EXPECT_TRUE(completed) << "the completion comes even with nothing to fade";
    // The warning is expected exactly when nothing changed, so this line also checks that the
    // other rows stay quiet.
    EXPECT_EQ(test.Logged({"alpha tween on 'Panel'", "no CanvasGroup"}), std::string(c.changed).empty());
  }
}

// The punch is added to the starting scale of 1.5, so a full swing of 1 would reach 2.5. It is
// watched frame by frame for its one second, as the peaks fall between the ends, and the final
// scale must match exactly or repeated punches would slowly change the object's size.
TEST(Tween, PunchScaleShakesOutAndSettlesExactlyWhereItStarted) {
  World w;
  w.crate->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  Tween::PunchScale(*w.crate, {1, 1, 0}, 1);
  float widest = 0, narrowest = 10;
  for (int i = 0; i < 60; ++i) {
    w.test.Frames(1);
    widest = std::max(widest, w.crate->transform().localScale().x);
    narrowest = std::min(narrowest, w.crate->transform().localScale().x);
  }
  EXPECT_GT(widest, 2.2f);
  EXPECT_LT(narrowest, 1.2f) << "it swings back past the start too";
  EXPECT_EQ(w.crate->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

// From 350 to 10 degrees the short way is 20 degrees, passing 0 at half time, where the long way
// would be at 180. RotateAround must keep its angle as a number, because two full turns equal no
// rotation once turned into a quaternion: 720 degrees over 2 seconds is 90 after a quarter second.
TEST(Tween, RotateTurnsTheShortWayAndRotateAroundTurnsAnyAmount) {
  World w;
  w.crate->transform().SetLocalEulerAngles({0, 350, 0});
  Tween::Rotate(*w.crate, {0, 10, 0}, 1);
  w.test.Advance(0.5);
  EXPECT_LT(math::Angle(w.crate->transform().localRotation(), math::Identity()), 0.01f) << "through 0, not 180";
  w.test.Advance(0.5);
  EXPECT_LT(math::Angle(w.crate->transform().localRotation(), math::FromEuler({0, 10, 0})), 0.01f);

  GameObject* fan = GameObject::Create("Fan");
  Tween::RotateAround(*fan, {0, 0, 1}, 720, 2);
  w.test.Advance(0.25);
  EXPECT_NEAR(math::Angle(fan->transform().localRotation(), math::Identity()), 90, 0.05f);
  w.test.Advance(1.75);
  EXPECT_LT(math::Angle(fan->transform().localRotation(), math::Identity()), 0.05f) << "two full turns";
}

// OutBack runs past its target before coming back, so landing on exactly 0 shows that the
// overshoot leaves nothing behind.
TEST(Tween, AnchoredMovesAndValuesLandOnTheirTargets) {
  TestApp test;
  auto* rt = GameObject::Create("Banner")->AddComponent<RectTransform>();
  rt->SetAnchoredPosition3D({0, -200, 0});
  Tween::MoveAnchored(*rt, Vector3(0, 0, 0), 0.5f).SetEase(Ease::OutBack);
  std::vector<float> steps;
  Vector3 v;
  Color colour;
  Tween::Value(0, 100, 0.5f, [&](float f) { steps.push_back(f); }).SetEase(Ease::InQuad);
  Tween::Value(Vector3(1, 2, 3), Vector3(4, 5, 6), 0.5f, [&](Vector3 x) { v = x; });
  Tween::Value(Color::White(), Color::Red(), 0.5f, [&](Color c) { colour = c; });
  test.Advance(0.5);
  EXPECT_EQ(rt->anchoredPosition3D(), Vector3(0, 0, 0));
  // One call per frame for half a second: starting the tween makes no extra call, and the last
  // call carries the exact end value.
  ASSERT_EQ(steps.size(), 30u);
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  EXPECT_EQ(steps.back(), 100);
  EXPECT_EQ(v, Vector3(4, 5, 6));
  EXPECT_EQ(colour, Color::Red());
}

// A tween is added while the finished one is still being handled. The second must run from 0.5 to
// 1.0 without losing a frame, so y is 5 at 0.75. The lambdas capture locals by reference, which
// works because the tweens end before the test returns.
TEST(Tween, ACompletionCanChainTheNextTween) {
  World w;
  double secondDone = -1;
  Tween::Move(*w.crate, {10, 0, 0}, 0.5f).SetOnComplete([&] {
    Tween::Move(*w.crate, {10, 10, 0}, 0.5f).SetOnComplete([&] { secondDone = Time::time(); });
  });
  w.test.Advance(0.75);
  EXPECT_NEAR(w.crate->transform().position().y, 5, 1e-4f);
  w.test.Advance(0.25);
  EXPECT_NEAR(secondDone, 1.0, 1e-9);
}

TEST(Tween, ACallbackMayKillItsOwnTween) {
  World w;
  int steps = 0;
  // Declared before the tween and captured by reference, so the callback sees the handle that
  // Value returns later.
  TweenHandle self;
  self = Tween::Value(0, 1, 1, [&](float) {
    ++steps;
    self.Kill();
    Tween::Value(0, 1, 1, [](float) {});  // may take the freed slot
  });
  w.test.Frames(3);
  EXPECT_EQ(steps, 1);
  // The one left is the tween started inside the callback; its one-second length keeps it active
  // after three frames. A kill that went by slot alone could have taken it as well.
  EXPECT_EQ(Tween::ActiveCount(), 1u);
}

// All three values are reported as soon as they are set, before any frame runs. The tween then
// jumps to its target and completes on the next frame, so bad data can't leave a caller waiting; a
// NaN delay kept as it is would never compare as elapsed.
TEST(Tween, BadLengthsDelaysAndCountsAreLoggedAndMadeSafe) {
  World w;
  bool done = false;
  Tween::Move(*w.crate, {1, 0, 0}, -1).SetDelay(std::nanf("")).SetLoop(LoopType::Loop, 0).SetOnComplete([&] {
    done = true;
  });
  EXPECT_TRUE(w.test.Logged({"tween length -1"}));
  EXPECT_TRUE(w.test.Logged({"tween delay"}));
  EXPECT_TRUE(w.test.Logged({"loop count 0"}));
  w.test.Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(w.x(), 1);
}

}  // namespace
