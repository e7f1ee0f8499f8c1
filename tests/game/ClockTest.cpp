// The level clock, the first-start countdown and the scripted-sequence switches, on a few
// objects made in code and the simulated clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/Typing.h"
#include "game/mission/ArcadeModeTime.h"
#include "game/mission/GameManager.h"
#include "game/mission/TLend.h"
#include "game/mission/TimeController.h"
#include "game/mission/TimeL.h"
#include "game/shared/LevelManegs.h"
#include "kit/presentation/PulseScale.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Build and the scripted-sequence test call this before they create their objects, so that the new
// scene is already the active one.
Scene* MakeScene(TestApp& t) {
  Scene* s = t.app().CreateScene("Level", 2);
  t.app().ActivateScene(s);
  t.app().SetActiveScene(s);
  return s;
}

// The parent matters for the banner: its label sits below it and so is inactive in the hierarchy
// until the banner is shown.
GameObject* Child(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetParent(&parent->transform());
  return o;
}

const Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

// A gameplay controller object as the scenes have it: GameManager and the clock, the
// player, the defeat sign and failure panel, the clock label with its pulse and the
// time-up banner with its typed label.
struct LevelClock : ::testing::Test {
  TestApp t;
  GameManager* gm = nullptr;
  TimeController* clock = nullptr;
  GameObject *player = nullptr, *failed = nullptr, *defeat = nullptr, *banner = nullptr;
  Text *label = nullptr, *timeUp = nullptr;
  PulseScale* pulse = nullptr;

  // Sets up one level and runs its first frame, so tests start with the clock already going. A
  // remainder of 7 stands for a level that ends silently; the default 0 ends with the banner and
  // the failure.
  void Build(int level, int remainder = 0) {
    MakeScene(t);
    // Set before the clock exists, because the clock picks its time limit from this index.
    LevelManegs::Levelindex = level;
    player = GameObject::Create("Player");
    failed = GameObject::Create("FailedPanel");
    failed->SetActive(false);
    defeat = GameObject::Create("DefeatSign");
    // The sign starts at a height of 600, and any lower value later shows that it has begun to
    // slide in.
    defeat->AddComponent<RectTransform>()->SetAnchoredPosition(Vector2{0, 600});

    GameObject* hud = GameObject::Create("HUD");
    GameObject* clockLabel = Child("Clock", hud);
    label = clockLabel->AddComponent<Text>();
    label->SetColor(kWhite);
    pulse = clockLabel->AddComponent<PulseScale>();
    // Off at first, so that a test can tell when the ten-second warning switches it on.
    pulse->SetEnabled(false);
    banner = Child("TimeUpBanner", hud);
    banner->SetActive(false);
    banner->AddComponent<Image>();
    GameObject* timeUpLabel = Child("TimeUpText", banner);
    timeUp = timeUpLabel->AddComponent<Text>();
    timeUpLabel->AddComponent<Typing>();

    GameObject* controller = GameObject::Create("GameManger");
    controller->SetTag("GameManger");
    gm = controller->AddComponent<GameManager>();
    // The references are filled in before the frame at the end of Build, the first in which the
    // scripts run.
    gm->Fpsplayer = player;
    gm->Failedpanel = failed;
    gm->DefeatSign = defeat;
    clock = controller->AddComponent<TimeController>();
    clock->timecounterText = label;
    clock->TimeUptext = timeUp;
    clock->pulse = clockLabel;
    clock->remainder = remainder;
    t.Frames(1);
  }

  // Puts `seconds` on the clock and lets one frame show it.
  void SetLeft(float seconds) {
    // The clock also runs during this frame and loses about 1/60 s. Tests therefore pass values
    // such as 11.5, whose whole seconds stay the same, rather than exact ones.
    clock->timeToCompleteLevel = seconds;
    t.Frames(1);
  }

  // Frames until the clock has run out; false if it does not within `seconds`.
  bool RunOut(double seconds) {
    // Counts 60 frames to a second, so RunOut(2) tries at most 120. It stops on the very frame the
    // clock runs out, and the times that follow in a test are measured from there.
    for (int i = 0; i < seconds * 60 && !TimeController::isTimeOver; ++i) t.Frames(1);
    return TimeController::isTimeOver;
  }

  float DefeatY() const { return defeat->GetComponent<RectTransform>()->anchoredPosition().y; }
};

TEST_F(LevelClock, ANegativeLevelIndexGetsTheFirstLimitAndSaysSo) {
  Build(-1);
  EXPECT_FLOAT_EQ(clock->TotalTime, 100);
  EXPECT_TRUE(t.Logged({"level index -1"}));
}

TEST_F(LevelClock, TheLastLevelOfMapOneStartsAtElevenMinutesFifteen) {
  // 675 s is 11 minutes and 15 seconds. The label puts a 0 before the minutes whatever their size,
  // hence "011:15".
  Build(47);
  EXPECT_FLOAT_EQ(clock->TotalTime, 675);
  EXPECT_EQ(label->text(), "011:15") << "ten minutes or more show three digits";
  EXPECT_EQ(TimeController::Instance.get(), clock);
  EXPECT_FALSE(TimeController::isTimeOver);
}

struct LabelCase {
  float left;
  const char* shown;
  // Lets gtest print a failing case as "65.5 s left" instead of raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const LabelCase& c) { return out << c.left << " s left"; }
};

// Takes the whole level from LevelClock and adds the parameter, so each case builds a full level
// before it sets the time left.
struct LevelClockLabel : LevelClock, ::testing::WithParamInterface<LabelCase> {};

TEST_P(LevelClockLabel, IsUnpaddedMinutesAndSeconds) {
  Build(0);
  EXPECT_EQ(label->text(), "01:40");
  SetLeft(GetParam().left);
  EXPECT_EQ(label->text(), GetParam().shown);
}

// The seconds are cut, not rounded, and get no leading zero: 65.5 s is one minute and 5.5 s, shown
// as "01:5", and 59.9 s stays at "00:59".
INSTANTIATE_TEST_SUITE_P(LevelClock, LevelClockLabel,
                         ::testing::Values(LabelCase{65.5f, "01:5"}, LabelCase{600.2f, "010:0"},
                                           LabelCase{59.9f, "00:59"}, LabelCase{9.5f, "00:9"},
                                           LabelCase{0.5f, "00:0"}));

TEST_F(LevelClock, TheTenSecondMarkTurnsTheLabelRedAndStartsThePulseForGood) {
  Build(0);
  SetLeft(11.5f);
  EXPECT_EQ(label->text(), "00:11");
  EXPECT_EQ(label->color(), kWhite);
  EXPECT_FALSE(pulse->enabled());
  // One second takes the clock from about 11.5 to about 10.5, so the label reads 10, the value
  // that sets off the warning.
  t.Advance(1);
  EXPECT_EQ(label->text(), "00:10");
  EXPECT_EQ(label->color(), kRed);
  EXPECT_TRUE(pulse->enabled());
  t.Advance(2);
  EXPECT_EQ(label->text(), "00:8");
  EXPECT_EQ(label->color(), kRed) << "the warning stays for the rest of the level";
  EXPECT_TRUE(pulse->enabled());
}

TEST_F(LevelClock, ALevelThatEndsSilentlyWarnsInGreen) {
  // The same ten-second mark as in the test above, but with a remainder of 7 the warning colour is
  // green.
  Build(0, /*remainder=*/7);
  SetLeft(10.5f);
  EXPECT_EQ(label->color(), kGreen);
  EXPECT_TRUE(pulse->enabled());
}

TEST_F(LevelClock, AFrameThatJumpsFromElevenToNineSkipsTheWarning) {
  Build(0);
  SetLeft(11.2f);
  // The warning depends on a frame in which the whole seconds read 10. This single long frame goes
  // from 11 straight to 9, so there is none.
  t.app().Frame(1.5);  // a long stall: 11.2 s left at its start, 9.7 after it
  t.Frames(2);
  EXPECT_EQ(label->text(), "00:9");
  EXPECT_EQ(label->color(), kWhite);
  EXPECT_FALSE(pulse->enabled());
}

TEST_F(LevelClock, TimeUpShowsTheBannerThenTheDefeatSignAndTheFailurePanel) {
  Build(0);
  SetLeft(1);
  // From here the times add up from zero: 1 s, 3.1 s, 3.9 s, 4.6 s, 7.8 s and 8.1 s. They lie on
  // either side of the marks at 3, 4 and 8 s, so a changed delay fails the check next to it.
  ASSERT_TRUE(RunOut(2));
  EXPECT_EQ(label->text(), "00:0");
  EXPECT_FALSE(player->activeSelf()) << "the player goes the moment time is up";
  EXPECT_TRUE(banner->activeInHierarchy());
  t.Advance(1);
  EXPECT_EQ(timeUp->text(), "Time's up,GameOver...!");
  EXPECT_EQ(gm->ending(), GameManager::Ending::Failure) << "the level is lost at zero";
  EXPECT_FALSE(gm->IsInvoking("OnFailed")) << "the failure sequence is asked for 3 s after zero";
  t.Advance(2.1);
  EXPECT_TRUE(gm->IsInvoking("OnFailed"));
  t.Advance(0.8);  // 3.9 s after zero
  EXPECT_FLOAT_EQ(DefeatY(), 600) << "the defeat sign waits for 4 s after zero";
  t.Advance(0.7);
  EXPECT_LT(DefeatY(), 600) << "and then slides in";
  t.Advance(3.2);  // 7.8 s
  EXPECT_FALSE(failed->activeSelf());
  t.Advance(0.3);
  EXPECT_TRUE(failed->activeSelf()) << "the failure panel comes 8 s after zero";
  EXPECT_FALSE(defeat->activeSelf());
  // Showing the failure panel also stops game time, so nothing that counts game time moves on
  // after this.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Prefs::GetInt("FireBase", 0), 1);
}

TEST_F(LevelClock, APauseFreezesTheCountdownAndTheWayToTheFailure) {
  Build(0);
  SetLeft(30.5f);
  const float left = clock->timeToCompleteLevel;
  // With a time scale of 0, Advance still runs its frames but no game time passes, so 20 s must
  // leave the clock where it was.
  Time::SetTimeScale(0);
  t.Advance(20);
  EXPECT_EQ(label->text(), "00:30");
  EXPECT_FLOAT_EQ(clock->timeToCompleteLevel, left);
  Time::SetTimeScale(1);
  t.Advance(1);
  EXPECT_EQ(label->text(), "00:29");

  SetLeft(0.5f);
  ASSERT_TRUE(RunOut(1));
  // One second of the 3 s is used up before the pause. The 2.2 s after it bring the game time to
  // 3.2 s, just past the mark, while the paused 20 s count for nothing.
  t.Advance(1);
  Time::SetTimeScale(0);
  t.Advance(20);
  EXPECT_FALSE(gm->IsInvoking("OnFailed")) << "the 3 s before the failure count game time";
  Time::SetTimeScale(1);
  t.Advance(2.2);
  EXPECT_TRUE(gm->IsInvoking("OnFailed"));
}

TEST_F(LevelClock, ALevelThatEndsSilentlyStopsAtZeroWithoutBannerOrFailure) {
  Build(0, /*remainder=*/7);
  SetLeft(1);
  ASSERT_TRUE(RunOut(2));
  // Longer than the 8 s after which the failure panel would appear, so every step of the failure
  // has had time to show up.
  t.Advance(12);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_TRUE(player->activeSelf());
  EXPECT_EQ(gm->ending(), GameManager::Ending::None);
  EXPECT_FALSE(failed->activeSelf());
  EXPECT_EQ(label->text(), "00:0");
}

TEST_F(LevelClock, WinningWithOneSecondLeftStopsTheClockWithoutABanner) {
  Build(0);
  SetLeft(1.7f);
  // Leaves a little under 1.2 s. Of the 100 s limit about 98.8 s are then played, which reads
  // "01:38".
  t.Advance(0.5);
  gm->OnSucessAfter(5);
  EXPECT_TRUE(TimeController::isTimeOver);
  const float left = clock->timeToCompleteLevel;
  const std::string elapsed = clock->ElapsedText();
  EXPECT_EQ(elapsed, "01:38");
  // More than the time that was left, so a clock still running would reach zero here, yet less
  // than the 5 s asked of the success sequence.
  t.Advance(4);
  EXPECT_FLOAT_EQ(clock->timeToCompleteLevel, left) << "the clock keeps its last value";
  EXPECT_EQ(label->text(), "00:1");
  EXPECT_EQ(clock->ElapsedText(), elapsed);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_TRUE(player->activeSelf());
  EXPECT_EQ(gm->ending(), GameManager::Ending::Success);
}

// Survival has no limit: the clock is blank and switched off, never runs out, and still
// answers the time played for the failure panel.
TEST_F(LevelClock, WithoutALimitItIsBlankNeverRunsOutAndCountsThePlayedTime) {
  Build(8);
  // These 10 s pass under the limit and are not part of the played time, which starts at
  // RunWithoutLimit: the 125.6 s that follow read "02:05", not "02:15".
  t.Advance(10);
  clock->RunWithoutLimit();
  EXPECT_FALSE(clock->limited());
  EXPECT_FALSE(clock->enabled());
  EXPECT_EQ(label->text(), " ");
  t.Advance(125.6);
  EXPECT_EQ(clock->ElapsedText(), "02:05");
  Time::SetTimeScale(0);  // the failure sequence stops the game; the time stands
  t.Advance(30);
  EXPECT_EQ(clock->ElapsedText(), "02:05");
  Time::SetTimeScale(1);
  // Fifteen more minutes, longer than the 675 s limit of the last level of map one, without a
  // time-up.
  t.Advance(900);
  EXPECT_FALSE(TimeController::isTimeOver);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_EQ(gm->ending(), GameManager::Ending::None);
  EXPECT_EQ(label->text(), " ");
}

// The played time is total minus left, and the row gives both the separate parts and the finished
// text.
struct ElapsedCase {
  float total, left;
  int minutes, seconds;
  const char* text;
  friend std::ostream& operator<<(std::ostream& out, const ElapsedCase& c) {
    return out << c.total << " - " << c.left;
  }
};

struct LevelClockElapsed : ::testing::TestWithParam<ElapsedCase> {};

TEST_P(LevelClockElapsed, MinutesAndSecondsOfTwoDigitsAtLeast) {
  TestApp t;
  const ElapsedCase& c = GetParam();
  // A bare clock without a level around it. No frame runs, so the two values set below stay as
  // they are when the getters read them.
  auto* clock = GameObject::Create("GameManger")->AddComponent<TimeController>();
  clock->TotalTime = c.total;
  clock->timeToCompleteLevel = c.left;
  EXPECT_EQ(clock->get_minutes(), c.minutes);
  EXPECT_EQ(clock->get_seconds(), c.seconds);
  EXPECT_EQ(clock->ElapsedText(), c.text);
}

// 100 - 40.5 = 59.5 is cut to 59 s. With -0.01 left, 100.01 s are played and read "01:40". With
// 120 left the played time is -20 s: get_seconds returns it as it is, while the text shows
// "00:00".
INSTANTIATE_TEST_SUITE_P(LevelClock, LevelClockElapsed,
                         ::testing::Values(ElapsedCase{675, 675 - 125.6f, 2, 5, "02:05"},
                                           ElapsedCase{100, 100, 0, 0, "00:00"},
                                           ElapsedCase{100, 40.5f, 0, 59, "00:59"},
                                           ElapsedCase{675, 75, 10, 0, "10:00"},
                                           ElapsedCase{100, -0.01f, 1, 40, "01:40"},
                                           ElapsedCase{100, 120, 0, -20, "00:00"}));

// The first start, on a wall clock the test moves by hand.
struct FirstStart : ::testing::Test {
  // The order of the members matters: the wall clock is built from start, and members are
  // initialised in the order they are declared.
  LocalDateTime start = *LocalDateTime::ParseIso8601("2026-12-23T09:15:00+01:00");
  std::shared_ptr<FakeWallClock> wall = std::make_shared<FakeWallClock>(start);
  std::unique_ptr<TestApp> t;
  Text* label = nullptr;

  void SetUp() override {
    ApplicationOptions o;
    // The app and the test share this one clock, so an Advance in the test moves the time the app
    // reads.
    o.wallClock = wall;
    t = std::make_unique<TestApp>(o);
  }
  // The timer stores the first-start date as soon as it is added, before a frame has run. A test
  // that needs a stored date of its own must therefore write it before calling Make.
  ArcadeModeTime* Make() {
    GameObject* o = GameObject::Create("Timer");
    label = o->AddComponent<Text>();
    auto* timer = o->AddComponent<ArcadeModeTime>();
    timer->timertxt = label;
    return timer;
  }
  std::string Shown(ArcadeModeTime* timer) {
    // The call refreshes the field and the label together, and the check holds the two to the same
    // text.
    timer->get_times_first();
    EXPECT_EQ(timer->timeformated, label->text());
    return label->text();
  }
};

TEST_F(FirstStart, TheFirstRunStoresTheDateAndALaterRunCountsFromIt) {
  ArcadeModeTime* timer = Make();
  EXPECT_EQ(Prefs::GetString("DateInitialized"), "2026-12-23T09:15:00+01:00");
  // The logged target is 9 minutes and 21 seconds, or 561 s, after the first start, which is why
  // the timer opens at "09m:21s".
  EXPECT_TRUE(t->Logged({"current date is = 2026-12-23T09:24:21+01:00"}));
  EXPECT_EQ(Shown(timer), "09m:21s");
  // 561 - 100 = 461 s, or 7 minutes and 41 seconds.
  wall->Advance(std::chrono::seconds(100));
  EXPECT_EQ(Shown(timer), "07m:41s");
  t->Frames(1);

  wall->Advance(std::chrono::seconds(200));  // five minutes after the first start
  // The restart ends the first run with its objects, so the timer and its label are made again.
  // The stored date survives, and with 300 s gone since then 261 s are left: "04m:21s".
  t->Restart();
  timer = Make();
  t->Frames(1);
  EXPECT_EQ(Prefs::GetString("DateInitialized"), "2026-12-23T09:15:00+01:00") << "written once only";
  EXPECT_FLOAT_EQ(timer->GetDaysPassed(), 5) << "whole minutes, despite the name";
  EXPECT_TRUE(t->Logged({"minutes since the first start = 5"}));
  EXPECT_EQ(Shown(timer), "04m:21s");
}

TEST_F(FirstStart, PastTheTargetBothPartsTurnNegative) {
  ArcadeModeTime* timer = Make();
  struct Case {
    int secondsAfterStart;
    const char* shown;
  };
  // At 561 s the target is reached exactly. Past it each part carries its own sign, and since zero
  // minutes have none, 600 s shows "00m:-38s" with the minus on the seconds alone.
  for (Case c : {Case{561, "00m:00s"}, Case{600, "00m:-38s"}, Case{700, "-02m:-18s"}}) {
    // Back to the first start for each case, so the seconds do not add up from one case to the
    // next.
    wall->Set(start);
    wall->Advance(std::chrono::seconds(c.secondsAfterStart));
    EXPECT_EQ(Shown(timer), c.shown) << c.secondsAfterStart << " s after the first start";
  }
}

TEST_F(FirstStart, AnUnreadableStoredDateCountsFromNowAndIsKept) {
  // Written before Make, so the timer finds a value already there. It cannot use it and counts
  // from the present moment, and as the wall clock has not moved, the full "09m:21s" is left.
  Prefs::SetString("DateInitialized", "23/12/2026 09:15");
  ArcadeModeTime* timer = Make();
  EXPECT_TRUE(t->Logged({"23/12/2026 09:15", "does not read as a date"}));
  EXPECT_EQ(Prefs::GetString("DateInitialized"), "23/12/2026 09:15") << "saved progress is never overwritten";
  EXPECT_EQ(Shown(timer), "09m:21s");
}

TEST(ScriptedSequence, TheRigInterfaceHidesForTheSequenceAndComesBackAtItsEnd) {
  TestApp t;
  MakeScene(t);
  GameObject* fpsUi = GameObject::Create("FpsUi");
  auto* canvas = fpsUi->AddComponent<Canvas>();
  GameObject* rifle = GameObject::Create("Rifle");
  GameObject* pistol = GameObject::Create("Pistol");
  GameObject* sequence = GameObject::Create("Sequence");
  auto* start = sequence->AddComponent<TimeL>();
  start->FpsUi = fpsUi;
  // The empty entry checks that a gap in the list stops neither the hiding nor the return of the
  // weapons around it.
  start->weapons = {rifle, pistol, nullptr};
  GameObject* end = Child("End", sequence);
  // Inactive until the sequence is to finish; otherwise its script would run in the first frame
  // and end the sequence at once.
  end->SetActive(false);
  end->AddComponent<TLend>();
  t.Frames(1);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_TRUE(fpsUi->activeSelf()) << "only the canvas goes";
  EXPECT_FALSE(rifle->activeSelf());
  EXPECT_FALSE(pistol->activeSelf());

  // Switching this object on is the whole end signal. One frame later its script has restored the
  // canvas and the weapons and switched off the sequence, its own parent.
  end->SetActive(true);
  t.Frames(1);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(rifle->activeSelf());
  EXPECT_TRUE(pistol->activeSelf());
  EXPECT_FALSE(sequence->activeSelf());
}

}  // namespace
