// The typewriter text and the flip-book sequencer, on objects made in code and the
// simulated clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/GIFImgController.h"
#include "game/presentation/Typing.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Both Build methods call this before they create an object, because GameObject::Create takes no
// scene argument and the level scene has to be active by then.
void MakeScene(TestApp& t) {
  Scene* s = t.app().CreateScene("Level", 2);
  t.app().ActivateScene(s);
  t.app().SetActiveScene(s);
}

// A mission label as the scenes have it: a panel image behind a label that carries the
// typing and, optionally, its looping typing sound.
struct Typewriter : ::testing::Test {
  TestApp t;
  Image* panel = nullptr;
  Text* label = nullptr;
  AudioSource* sound = nullptr;
  Typing* typing = nullptr;

  // Typing goes on last, when the label, the optional sound and the parent that holds the panel
  // are already in place. Without sound, `sound` stays null, so a test that passes false must not
  // touch it.
  void Build(bool withSound = true) {
    MakeScene(t);
    GameObject* background = GameObject::Create("MissionBackground");
    panel = background->AddComponent<Image>();
    // The panel and the sound both start disabled, so finding either one enabled later proves that
    // the typing switched it on.
    panel->SetEnabled(false);
    GameObject* o = GameObject::Create("MissionStatement");
    o->transform().SetParent(&background->transform());
    label = o->AddComponent<Text>();
    if (withSound) {
      sound = o->AddComponent<AudioSource>();
      sound->SetClip("typing");
      sound->SetLoop(true);
      sound->SetEnabled(false);
    }
    typing = o->AddComponent<Typing>();
  }

  // Every text the label shows, frame by frame, for `seconds`.
  std::vector<std::string> Watch(double seconds) {
    std::vector<std::string> seen;
    // Counts sixty frames to the second, so Watch(0.5) runs 30 frames.
    for (int i = 0; i < seconds * 60; ++i) {
      t.Frames(1);
      // Repeats in a row collapse into one entry, but a text that comes back after a different one
      // is listed again. The text from before the first frame is not recorded.
      if (seen.empty() || seen.back() != label->text()) seen.push_back(label->text());
    }
    return seen;
  }
};

TEST_F(Typewriter, LettersAppearWithTheSoundAndThePanelThenClearFourSecondsLater) {
  Build();
  typing->Typer("Go forward!", 2);
  t.Advance(1.9);
  EXPECT_EQ(label->text(), "");
  EXPECT_FALSE(sound->enabled()) << "nothing before the start delay";
  EXPECT_FALSE(panel->enabled());
  // This is 2.05 s, just past the start delay: some of the 11 letters are there but not all.
  t.Advance(0.15);
  EXPECT_FALSE(label->text().empty());
  EXPECT_NE(label->text(), "Go forward!") << "still typing";
  EXPECT_TRUE(sound->isPlaying()) << "the typing sound plays while letters appear";
  EXPECT_TRUE(panel->enabled());
  t.Advance(0.5);
  EXPECT_EQ(label->text(), "Go forward!");
  EXPECT_FALSE(sound->enabled()) << "the sound stops with the last letter";
  EXPECT_TRUE(panel->enabled()) << "the panel stays with the text";
  // This is 5.85 s. The next step ends at 6.35 s, so the clear has to fall between the two, which
  // puts the last letter no later than 2.35 s.
  t.Advance(3.3);
  EXPECT_EQ(label->text(), "Go forward!");
  t.Advance(0.5);
  EXPECT_EQ(label->text(), "") << "cleared 4 s after the last letter";
  EXPECT_FALSE(panel->enabled());
}

TEST_F(Typewriter, EveryPrefixShowsInTurn) {
  Build();
  typing->Typer("Mission 4:\tKill", 0);
  // One second is enough for 15 characters and ends well before the clear would add a second empty
  // entry.
  std::vector<std::string> seen = Watch(1);
  std::vector<std::string> expected;
  const std::string text = "Mission 4:\tKill";
  // The bound is <=, so the list has 16 entries, from the empty string to the whole text, the tab
  // counting as a letter. A frame that typed two letters would skip a prefix and fail the
  // comparison.
  for (size_t i = 0; i <= text.size(); ++i) expected.push_back(text.substr(0, i));
  EXPECT_EQ(seen, expected);
}

TEST_F(Typewriter, APauseHoldsTheTypingWhereItIs) {
  Build();
  typing->Typer("Paused here", 0.5);
  t.Advance(0.5);
  t.Frames(3);
  const std::string part = label->text();
  // Both asserts make sure the pause falls in mid-word. With nothing typed yet, or all of it, the
  // text would stand still even if the pause did nothing.
  ASSERT_FALSE(part.empty());
  ASSERT_LT(part.size(), std::string("Paused here").size());
  Time::SetTimeScale(0);
  t.Advance(10);
  EXPECT_EQ(label->text(), part);
  Time::SetTimeScale(1);
  // One second finishes the remaining letters and stays short of the clear.
  t.Advance(1);
  EXPECT_EQ(label->text(), "Paused here");
}

TEST_F(Typewriter, AnEmptyMessageBlanksTheLabelOnceAndClearsFourSecondsLater) {
  Build();
  // The old text shows when the blanking happens: it is still there at 0.9 s and gone at 1.1 s, so
  // the label is left alone until the start delay of 1 s is over.
  label->SetText("old");
  typing->Typer("", 1);
  t.Advance(0.9);
  EXPECT_EQ(label->text(), "old");
  t.Advance(0.2);
  EXPECT_EQ(label->text(), "");
  EXPECT_TRUE(panel->enabled());
  // This is 4.8 s, and the clear is due at about 5 s. The label is already empty, so the panel is
  // what reveals when the clear runs.
  t.Advance(3.7);
  EXPECT_TRUE(panel->enabled());
  t.Advance(0.3);
  EXPECT_FALSE(panel->enabled()) << "clear runs 4 s after the (empty) text";
}

TEST_F(Typewriter, ALabelWithoutSoundTypesWithoutThePanel) {
  Build(/*withSound=*/false);
  typing->Typer("Quiet", 0.1);
  t.Advance(0.5);
  EXPECT_EQ(label->text(), "Quiet");
  EXPECT_FALSE(panel->enabled()) << "the panel only comes with the sound";
  t.Advance(4);
  EXPECT_EQ(label->text(), "");
}

TEST_F(Typewriter, TheFirstMessagesClearStopsASecondOneStillTyping) {
  Build();
  typing->Typer("Hi", 0);
  // "Hi" is complete almost at once, so its clear falls due shortly after 4 s. The second message
  // starts at 3.9 s and, with 32 letters, is still typing then.
  typing->Typer("A second and much longer message", 3.9);
  t.Advance(4);
  const std::string midway = label->text();
  EXPECT_FALSE(midway.empty());
  // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
  // that `midway` is a prefix of the message.
  EXPECT_EQ(std::string("A second and much longer message").rfind(midway, 0), 0u)
      << "the second message types over the first";
  t.Advance(0.5);
  EXPECT_EQ(label->text(), "");
  EXPECT_FALSE(sound->enabled()) << "the stopped message's typing sound goes with it";
  t.Advance(6);
  EXPECT_EQ(label->text(), "") << "the second message was stopped, not just wiped";
}

TEST_F(Typewriter, TypeOffTakesTheLettersAwayAgain) {
  Build();
  // TypeOff is started by name and without an argument, so the message field and the label are set
  // by hand to look like a finished typing.
  typing->message = "Bye";
  label->SetText("Bye");
  typing->StartRoutine("TypeOff");
  std::vector<std::string> seen = Watch(0.5);
  // "Bye" is missing from the list because its last letter is gone by the end of the first frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"By", "B", ""}));
}

TEST_F(Typewriter, AClearDueOnASwitchedOffLabelStillEmptiesIt) {
  Build();
  typing->Typer("Gone", 0);
  t.Advance(0.5);
  // The typing is finished and its clear is pending. The clear must therefore not depend on the
  // label's object being active when it falls due.
  label->gameObject().SetActive(false);
  t.Advance(4);
  EXPECT_EQ(label->text(), "");
  EXPECT_FALSE(panel->enabled());
}

// A flip-book of three frames under one parent that starts switched off.
struct Flipbook : ::testing::Test {
  TestApp t;
  GameObject* arrows = nullptr;
  GIFImgController* gif = nullptr;
  std::vector<GameObject*> frames;

  // The parent is off before the controller is added, so the mode and both delays are set before
  // the first activation. `count` may be 0 for a book without frames.
  void Build(bool buildUp, int count = 3) {
    MakeScene(t);
    arrows = GameObject::Create("Arrows");
    arrows->SetActive(false);
    for (int i = 0; i < count; ++i) {
      GameObject* f = GameObject::Create("Frame" + std::to_string(i));
      f->transform().SetParent(&arrows->transform());
      frames.push_back(f);
    }
    gif = arrows->AddComponent<GIFImgController>();
    gif->Useforanimator = buildUp;
    gif->StartDelay = 1;
    gif->delaybetween = 0.5f;
  }
  // One digit for each frame in order, so "010" means the middle one is on. activeSelf reads a
  // frame's own switch, whatever the state of the parent.
  std::string Visible() const {
    std::string s;
    for (GameObject* f : frames) s += f->activeSelf() ? '1' : '0';
    return s;
  }
  // What the frames show after each of `n` further half-second steps.
  std::vector<std::string> Steps(int n) {
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
      t.Advance(0.5);
      seen.push_back(Visible());
    }
    return seen;
  }
};

TEST_F(Flipbook, CyclingShowsOneFrameAtATimeWithoutAGap) {
  Build(/*buildUp=*/false);
  arrows->SetActive(true);
  EXPECT_EQ(Visible(), "000") << "activation switches every frame off";
  // The odd quarter second puts the later samples between two changes. Frames change at 1.5, 2.0,
  // 2.5 s and so on, while Steps looks at 1.75, 2.25, 2.75 s.
  t.Advance(1.25);
  EXPECT_EQ(Visible(), "000") << "the start delay, then one interval before the first frame";
  EXPECT_EQ(Steps(5), (std::vector<std::string>{"100", "010", "001", "100", "010"}));
}

TEST_F(Flipbook, BuildingUpLeavesEveryFrameOnAndStops) {
  Build(/*buildUp=*/true);
  arrows->SetActive(true);
  t.Advance(1.25);
  EXPECT_EQ(Steps(5), (std::vector<std::string>{"100", "110", "111", "111", "111"}));
}

TEST_F(Flipbook, SwitchingOffAndOnStartsAgainAfterTheDelay) {
  Build(/*buildUp=*/false);
  arrows->SetActive(true);
  // The first frame came at 1.5 s and the second at 2.0 s. The book is switched off in mid-cycle
  // so that a restart from the first frame can be told from a resumed one.
  t.Advance(2.25);
  EXPECT_EQ(Visible(), "010");
  arrows->SetActive(false);
  t.Advance(1);
  arrows->SetActive(true);
  EXPECT_EQ(Visible(), "000");
  t.Advance(1.25);
  EXPECT_EQ(Visible(), "000");
  EXPECT_EQ(Steps(2), (std::vector<std::string>{"100", "010"}));
}

TEST_F(Flipbook, AStartLeftPendingBeforeASwitchOffDoesNotRunASecondBook) {
  Build(/*buildUp=*/false);
  arrows->SetActive(true);
  t.Advance(0.5);
  arrows->SetActive(false);
  t.Advance(0.25);
  arrows->SetActive(true);  // the first start would have fired at 1.0 s
  t.Advance(1.0);           // 1.75 s: a book started then would show frame 0 by now
  EXPECT_EQ(Visible(), "000");
  // This is 2.5 s. The second activation at 0.75 s plus 1 s of delay and 0.5 s of interval puts
  // the first frame at 2.25 s.
  t.Advance(0.75);
  EXPECT_EQ(Visible(), "100") << "one book, started 1 s after the second activation";
  t.Advance(0.5);
  EXPECT_EQ(Visible(), "010");
}

TEST_F(Flipbook, APauseHoldsAPendingStartButNotARunningBook) {
  Build(/*buildUp=*/false);
  arrows->SetActive(true);
  Time::SetTimeScale(0);
  t.Advance(5);
  EXPECT_EQ(Visible(), "000") << "the start delay counts game time";
  Time::SetTimeScale(1);
  t.Advance(1.75);
  EXPECT_EQ(Visible(), "100");
  // The book is already running here, so two more changes under a time scale of 0 show that the
  // interval, unlike the start delay, ignores the scale.
  Time::SetTimeScale(0);
  EXPECT_EQ(Steps(2), (std::vector<std::string>{"010", "001"})) << "frames change on real time";
}

TEST_F(Flipbook, CyclingWithNoFramesWaitsForSomeInsteadOfSpinning) {
  Build(/*buildUp=*/false, /*count=*/0);
  arrows->SetActive(true);
  t.Advance(3);
  // Three seconds cover several rounds of 0.5 s, yet the message is logged once. The cycle also
  // has to wait between empty rounds, or this Advance would not return.
  EXPECT_EQ(t.CountLogged("no frames to cycle"), 1);
  GameObject* late = GameObject::Create("Late");
  late->transform().SetParent(&arrows->transform());
  // Switched off by hand, so that finding it on later is the book's doing.
  late->SetActive(false);
  t.Advance(1.1);
  EXPECT_TRUE(late->activeSelf()) << "a frame added later is shown within a round or two";
}

}  // namespace
