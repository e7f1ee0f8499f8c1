/*
 * Runs the engine frame by frame under TestApp and checks when callbacks happen and which clock
 * they follow. The Timed component records what the scheduler, the routines and its own frame
 * hooks do to it, and the tests compare those records with hand-worked times. The Timing fixture
 * gives each of its tests a fresh application and one Timed object. Simulated time moves when a
 * test calls Advance or Frames, so calls are set up first and checked after stepping. The
 * remaining tests cover log time stamps, random ranges, ISO 8601 dates and the due queue, the last
 * against a sorted reference list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DueQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Phase names in the order they were reached. It is global because the component and the tween's
// lambda both add to it, and it outlives a test, so SetUp clears it.
std::vector<std::string> gOrder;

// Asks the application which phase it is in, so an entry shows where the engine really made the
// call, not which hook made it.
std::string PhaseName() {
  switch (Application::Current().phase()) {
    case FramePhase::Update: return "Update";
    case FramePhase::DelayedCalls: return "DelayedCall";
    case FramePhase::Routines: return "Routine";
    case FramePhase::LateUpdate: return "LateUpdate";
    case FramePhase::Start: return "Start";
    case FramePhase::FixedStep: return "FixedUpdate";
    case FramePhase::Tweens: return "Tween";
    default: return "other";
  }
}

class Timed : public Component {
  ENG_COMPONENT(Timed)
 public:
  int fired = 0;
  double firedAt = -1;
  std::vector<double> repeats;
  std::vector<double> steps;
  bool logPhases = false;

  void Start() override {
    if (logPhases) gOrder.push_back(PhaseName());
  }
  void FixedUpdate() override {
    // Several fixed steps in a row become one entry. back() needs a non-empty list: with logging
    // on before the first frame, Start has already added its entry.
    if (logPhases && gOrder.back() != "FixedUpdate") gOrder.push_back(PhaseName());
  }
  void Update() override {
    if (logPhases) gOrder.push_back(PhaseName());
  }
  void LateUpdate() override {
    if (logPhases) gOrder.push_back(PhaseName());
  }
  void Fire() {
    ++fired;
    firedAt = Time::time();
    if (logPhases) gOrder.push_back(PhaseName());
  }
  void Tick() { repeats.push_back(Time::time()); }
  void StopTicking() { CancelInvoke("Tick"); }

  // Records scaled time after each of two waits, so a pause shows as missing steps.
  Routine Scaled(double s) {
    co_await WaitSeconds(s);
    steps.push_back(Time::time());
    co_await WaitSeconds(s);
    steps.push_back(Time::time());
  }
  Routine Real(double s) {
    for (int i = 0; i < 3; ++i) {
      co_await WaitRealSeconds(s);
      steps.push_back(Time::unscaledTime());
    }
  }
  Routine Phases() {
    co_await NextFrame();
    if (logPhases) gOrder.push_back(PhaseName());
  }
  Routine Inner() {
    co_await WaitSeconds(1);
    steps.push_back(1);
  }
  // The markers 1, 2, 3 give the order: Inner ends, Outer goes on after it, then the condition
  // comes true.
  Routine Outer() {
    co_await Inner();
    steps.push_back(2);
    // A local of the coroutine lives in its frame, so the predicate stays alive while the routine
    // is suspended.
    const std::function<bool()> hasFired = [this] { return fired > 0; };
    co_await WaitUntil(hasFired);
    steps.push_back(3);
  }
  // The stream is read again after the wait, so this routine must not be resumed once the stream
  // is destroyed.
  Routine OnStream(const TimeStream* stream, double s) {
    co_await WaitSeconds(s, *stream);
    steps.push_back(stream->Now());
  }
  // Has no end of its own: it adds one entry per frame until something stops it.
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      steps.push_back(Time::frameCount());
    }
  }
};
// Invoke and the by-name StartRoutine find members through the names registered here; "Nope", used
// below, is deliberately not among them.
ENG_DEFINE_COMPONENT(Timed, Component) {
  c.Method("Fire", &Timed::Fire);
  c.Method("Tick", &Timed::Tick);
  c.Method("StopTicking", &Timed::StopTicking);
  c.Routine("Forever", &Timed::Forever);
}

struct Timing : ::testing::Test {
  TestApp t;
  Timed* timed = nullptr;
  GameObject* obj = nullptr;
  void SetUp() override {
    gOrder.clear();
    obj = GameObject::Create("Timer");
    timed = obj->AddComponent<Timed>();
  }
};

TEST_F(Timing, FrameOrderStartFixedUpdateDelayedCallsRoutinesLateUpdate) {
  // One fixed step per frame of a sixtieth of a second, so each of the two frames has a
  // FixedUpdate entry.
  t.app().clock().SetFixedDeltaTime(1.0f / 60);
  timed->logPhases = true;
  timed->Invoke("Fire", 0);
  timed->StartRoutine(timed->Phases());
  bool stepped = false;
  // Ten seconds outlast the two frames; the flag keeps the tween to one entry. The delayed call
  // and the routine are one-shot as well, which is why the second frame lists just FixedUpdate,
  // Update and LateUpdate.
  Tween::Value(0.0f, 1.0f, 10.0f, [&](float) {
    if (!stepped) gOrder.push_back(PhaseName());
    stepped = true;
  });
  t.Frames(2);
  EXPECT_EQ(gOrder, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "DelayedCall", "Routine", "Tween",
                                              "LateUpdate", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(Timing, DelayedCallFiresOnTimeAndIsFrozenWhilePaused) {
  timed->Invoke("Fire", 5);
  EXPECT_TRUE(timed->IsInvoking("Fire"));
  t.Advance(2);
  Time::SetTimeScale(0);
  t.Advance(100);
  EXPECT_EQ(timed->fired, 0) << "a pause holds delayed calls";
  Time::SetTimeScale(1);
  // Scaled time is now 2 + 0 + 2.9 = 4.9, just short of 5; the next 0.2 crosses it. The call runs
  // on a frame boundary, hence the tolerance of one frame.
  t.Advance(2.9);
  EXPECT_EQ(timed->fired, 0);
  t.Advance(0.2);
  EXPECT_EQ(timed->fired, 1);
  EXPECT_NEAR(timed->firedAt, 5.0, 1.0 / 60 + 1e-6);
  EXPECT_FALSE(timed->IsInvoking());
}

TEST_F(Timing, DelayedCallsRunOnSwitchedOffObjectsButNotOnDestroyedOnes) {
  timed->Invoke("Fire", 1);
  // Switching an object off leaves its delayed calls pending, whereas its routines stop at once,
  // as RoutinesStopOnDeactivationAndByName shows.
  obj->SetActive(false);
  t.Advance(1.1);
  EXPECT_EQ(timed->fired, 1);

  GameObject* other = GameObject::Create("Other");
  auto* gone = other->AddComponent<Timed>();
  gone->Invoke("Fire", 1);
  GameObject::Destroy(other);
  t.Advance(2);  // would crash or fire on freed memory if the call were kept
  EXPECT_EQ(t.app().scheduler().pendingCount(), 0u);
}

TEST_F(Timing, RepeatingCallsKeepTheirRhythmAndCanCancelThemselves) {
  timed->InvokeRepeating("Tick", 1, 0.5f);
  // Due at 1.0, 1.5, 2.0 and 2.5; the fifth would come at 3.0. Each is held to the same one-frame
  // tolerance, so lateness must not add up from call to call.
  t.Advance(2.55);
  ASSERT_EQ(timed->repeats.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(timed->repeats[i], 1.0 + 0.5 * i, 1.0 / 60 + 1e-6);
  timed->CancelInvoke("Tick");
  EXPECT_FALSE(timed->IsInvoking("Tick"));
  t.Advance(2);
  EXPECT_EQ(timed->repeats.size(), 4u);
  timed->Invoke("Nope", 1);
  EXPECT_TRUE(t.Logged({"Invoke", "Nope"}));
}

// Schedules itself again with no delay from inside its own call, three runs in all.
class Chain : public Component {
  ENG_COMPONENT(Chain)
 public:
  std::vector<int64_t> frames;
  void Again() {
    frames.push_back(Time::frameCount());
    if (frames.size() < 3) Invoke("Again", 0);
  }
};
ENG_DEFINE_COMPONENT(Chain, Component) { c.Method("Again", &Chain::Again); }

TEST_F(Timing, ACallScheduledDuringAPassWaitsForTheNextFrame) {
  auto* chain = obj->AddComponent<Chain>();
  chain->Invoke("Again", 0);
  t.Frames(5);
  // Were a new call taken up in the pass that made it, all three runs would share frame 1.
  EXPECT_EQ(chain->frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(Timing, ScaledRoutineFreezesAtTimeScaleZeroRealRoutineRuns) {
  timed->StartRoutine(timed->Scaled(1), "Scaled");
  timed->StartRoutine(timed->Real(1), "Real");
  Time::SetTimeScale(0);
  t.Advance(3.05);
  // The real routine steps at 1, 2 and 3 seconds and ends, while the scaled one has not moved. Its
  // two waits then finish in the next 2.05 seconds, giving five.
  EXPECT_EQ(timed->steps.size(), 3u) << "the real-time routine ran through the pause";
  Time::SetTimeScale(1);
  t.Advance(2.05);
  EXPECT_EQ(timed->steps.size(), 5u) << ::testing::PrintToString(timed->steps);
}

TEST_F(Timing, RoutinesStopOnDeactivationAndByName) {
  timed->StartRoutine("Forever");
  t.Frames(3);
  EXPECT_TRUE(timed->IsRoutineRunning("Forever"));
  obj->SetActive(false);
  // Checked before any frame runs: deactivation ends the routine immediately.
  EXPECT_FALSE(timed->IsRoutineRunning("Forever"));
  size_t before = timed->steps.size();
  obj->SetActive(true);
  t.Frames(3);
  EXPECT_EQ(timed->steps.size(), before) << "switching back on does not resume it";

  timed->StartRoutine("Forever");
  t.Frames(2);
  timed->StopRoutine("Forever");
  before = timed->steps.size();
  t.Frames(2);
  EXPECT_EQ(timed->steps.size(), before);

  timed->StartRoutine("Forever");
  timed->SetEnabled(false);
  t.Frames(2);
  EXPECT_GT(timed->steps.size(), before) << "disabling only the component leaves routines running";
  // The earlier two runs are gone for good, so the third is the one counted.
  EXPECT_EQ(t.app().routines().runningCount(), 1u);
  GameObject::Destroy(obj);
  t.Frames(1);
  EXPECT_EQ(t.app().routines().runningCount(), 0u);
}

TEST_F(Timing, NestedRoutinesAndWaitUntil) {
  timed->StartRoutine(timed->Outer(), "Outer");
  t.Advance(1.05);
  EXPECT_EQ(timed->steps, (std::vector<double>{1, 2}));
  t.Advance(1);
  EXPECT_EQ(timed->steps.size(), 2u);
  // Set by hand, as no delayed call is pending; the condition is seen on the next frame.
  timed->fired = 1;
  t.Frames(1);
  EXPECT_EQ(timed->steps, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(t.app().routines().runningCount(), 0u);
}

// A reader follows a run by its simulated time: every line of the log file carries it,
// the real seconds of the run's clock, which go on while the game is paused.
TEST(LogLines, CarryTheSimulatedTime) {
  std::string file;
  {
    TestApp t;
    file = t.dataDir() + "/strikehound.log";
    Log::Info("at the start");
    Time::SetTimeScale(0);
    t.Advance(2.5);
    Log::Warning("two and a half seconds in");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Also keeps size() - 2 below from wrapping around. The file is read while the application
    // still runs, so lines must reach it without waiting for shutdown.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "[   0.000 s] [info] at the start");
    EXPECT_EQ(lines.back(), "[   2.500 s] [warning] two and a half seconds in");
    EXPECT_EQ(t.lines().back(), "two and a half seconds in") << "sinks get the bare text";
  }
}

TEST(RandomRanges, IntegerExcludesUpperFloatIncludesBothEnds) {
  Random r(42);
  bool sawLow = false, sawHighMinusOne = false;
  for (int i = 0; i < 10000; ++i) {
    // Gives 3 to 6. With 10000 draws both ends are bound to turn up, and the fixed seed makes the
    // run repeatable.
    int v = r.Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawLow |= v == 3;
    sawHighMinusOne |= v == 6;
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(r.Range(5, 2), 5);
  for (int i = 0; i < 10000; ++i) {
    float f = r.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "a seed replays a run";
}

TEST(WallDates, Iso8601RoundTripsWithOffset) {
  LocalDateTime d;
  d.instant = std::chrono::system_clock::time_point(std::chrono::seconds(1798000000));
  // Minutes from UTC: 330 is +05:30, an offset that is not whole hours. The offset changes the
  // written local time but not the instant.
  for (int offset : {0, 60, -300, 330}) {
    d.utcOffsetMinutes = offset;
    std::string text = d.ToIso8601();
    auto back = LocalDateTime::ParseIso8601(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->instant, d.instant) << text;
    EXPECT_EQ(back->utcOffsetMinutes, offset);
  }
  EXPECT_FALSE(LocalDateTime::ParseIso8601("12/23/2026 9:00:00 AM"));
  EXPECT_FALSE(LocalDateTime::ParseIso8601(""));
}


// A kit's own clock (bullet time, say) is waited on with the same awaitable; when the clock
// goes, the routines waiting on it stop instead of waiting on freed memory.
TEST_F(Timing, RoutinesWaitOnAKitsOwnTimeStreamAndStopWhenItGoes) {
  struct Manual final : TimeStream {
    double now = 0;
    double Now() const override { return now; }
  };
  auto stream = std::make_unique<Manual>();
  timed->StartRoutine(timed->OnStream(stream.get(), 2));
  t.Advance(5);
  EXPECT_TRUE(timed->steps.empty()) << "the application clock does not drive it";
  stream->now = 2;
  t.Frames(1);
  EXPECT_EQ(timed->steps, std::vector<double>{2});
  // Starts at stream time 2 and would need 3, so it is still waiting when the stream is destroyed.
  timed->StartRoutine(timed->OnStream(stream.get(), 1), "second");
  EXPECT_TRUE(timed->IsRoutineRunning("second"));
  stream.reset();
  EXPECT_FALSE(timed->IsRoutineRunning("second"));
  EXPECT_TRUE(t.Logged({"time stream went away"}));
  t.Frames(2);
}

// The due queue against a plain sort: any mix of pushes between passes comes out in
// (due, push order), and a push made during a pass waits for the next one.
TEST(DueQueueOrder, MatchesASortedReferenceAcrossPasses) {
  DueQueue<int> q;
  std::vector<std::pair<double, int>> reference;  // (due, push number)
  uint64_t state = 12345;
  // A fixed-seed generator whose unsigned arithmetic wraps by definition; the same pushes come on
  // each run.
  auto next = [&] { return (state = state * 6364136223846793005ULL + 1442695040888963407ULL) >> 33; };
  int pushed = 0;
  std::vector<int> out, expected;
  for (double now = 0; now < 60; now += 1) {
    for (uint64_t k = next() % 40; k > 0; --k) {
      double due = now + static_cast<double>(next() % 30);
      q.Push(due, pushed);
      reference.push_back({due, pushed++});
    }
    // New entries are appended in push order, so a stable sort leaves equal due times in that
    // order.
    std::stable_sort(reference.begin(), reference.end(), [](auto& a, auto& b) { return a.first < b.first; });
    auto split = std::find_if(reference.begin(), reference.end(), [&](auto& r) { return r.first > now; });
    for (auto it = reference.begin(); it != split; ++it) expected.push_back(it->second);
    reference.erase(reference.begin(), split);
    int during = 0;
    q.RunDue(now, [&](double, int v) {
      out.push_back(v);
      // One late push per pass. At now = 5 it is due at 4, is absent from this pass's expected
      // list, and comes first in the pass at 6.
      if (during++ == 0) {
        q.Push(now - 1, pushed);  // already due, but it waits for the next pass
        reference.push_back({now - 1, pushed++});
      }
    });
    ASSERT_EQ(out, expected) << "at " << now;
  }
}

}  // namespace
