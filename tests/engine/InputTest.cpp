/*
 * Drives the engine's input frame by frame and checks what scripts would read. Tests feed reports
 * to the virtual device or to a second, hand-fed one, run frames through a TestApp, then read the
 * static Input queries. A report shows in those queries only once a frame has run, so the order is
 * report, Frames, read. Expected values therefore belong to a particular frame, and adding or
 * dropping a Frames call shifts what the later checks see.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// A second device, as a game-pad would be: reports what the test tells it.
class FakePad final : public InputDevice {
 public:
  std::vector<InputEvent> queued;
  // Appends to `out` so events already gathered there survive, then empties the queue so each
  // event is reported once. A button stays down on this device until the test queues an Up for it.
  void Poll(std::vector<InputEvent>& out) override {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
  }
};

// What a script sees, frame by frame: "H" held, "D" pressed, "U" released, "-" nothing.
std::string Seen(std::string_view button) {
  // Letters go on in the fixed order H, D, U, so a fresh press reads "HD" and can be compared as a
  // whole string.
  std::string s;
  if (Input::GetButton(button)) s += 'H';
  if (Input::GetButtonDown(button)) s += 'D';
  if (Input::GetButtonUp(button)) s += 'U';
  return s.empty() ? "-" : s;
}

// Counts presses the way a weapon script does: resolves the name once, reads it in Update.
class ShotCounter : public Component {
  ENG_COMPONENT(ShotCounter)
 public:
  int shots = 0, releases = 0, heldFrames = 0;
  void Awake() override { fire_ = Input::ButtonId("Fire"); }
  void Update() override {
    // A true query adds 1, so `shots` and `releases` count edges while `heldFrames` counts frames.
    shots += Input::GetButtonDown(fire_);
    releases += Input::GetButtonUp(fire_);
    heldFrames += Input::GetButton(fire_);
  }

 private:
  InputButton fire_;
};
ENG_DEFINE_COMPONENT(ShotCounter, eng::Component) {}

}  // namespace

TEST(InputTest, ButtonEdgesFrameByFrame) {
  // Each step: what the player did since the last frame ('p' press, 'r' release), then
  // what the next frame shows.
  struct Step {
    std::string actions, seen;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // One frame shows at most one edge of a button, and the rest wait for later frames. So "prpr"
  // plays out as HD, U, HD, U over four frames, and "rp" on a held button shows U first, then HD.
  const std::vector<Case> cases = {
      {"press, hold, release", {{"p", "HD"}, {"", "H"}, {"", "H"}, {"r", "U"}, {"", "-"}}},
      {"tap between two frames", {{"pr", "HD"}, {"", "U"}, {"", "-"}}},
      {"double tap between two frames", {{"prpr", "HD"}, {"", "U"}, {"", "HD"}, {"", "U"}, {"", "-"}}},
      {"let go and press again between frames", {{"p", "HD"}, {"rp", "U"}, {"", "HD"}, {"", "H"}}},
      {"a second press while held is no new edge", {{"p", "HD"}, {"p", "H"}, {"r", "U"}}},
      {"a release of an idle button is nothing", {{"r", "-"}, {"", "-"}}},
      {"nothing before the first report", {{"", "-"}, {"p", "HD"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new app for each case, because a case may end with the button still held, as "let go and
    // press again between frames" does.
    TestApp t;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      // All of a step's actions are reported before its single frame; an empty string still runs
      // the frame with nothing new.
      for (char a : c.steps[i].actions) {
        if (a == 'p') Input::Virtual().Press("Fire");
        if (a == 'r') Input::Virtual().Release("Fire");
      }
      t.Frames(1);
      EXPECT_EQ(Seen("Fire"), c.steps[i].seen) << "frame " << i + 1;
    }
  }
}

TEST(InputTest, ScriptSeesEveryTapOnceEvenWhenTapsComeFasterThanFrames) {
  TestApp t;
  auto* counter = GameObject::Create("Player")->AddComponent<ShotCounter>();
  Input::Virtual().Tap("Fire");
  Input::Virtual().Tap("Fire");
  Input::Virtual().Tap("Fire");
  // Three taps need six frames, a press and a release each. The four spare frames would expose a
  // tap counted twice.
  t.Frames(10);
  EXPECT_EQ(counter->shots, 3);
  EXPECT_EQ(counter->releases, 3);
  EXPECT_EQ(counter->heldFrames, 3);
}

TEST(InputTest, PressReachesScriptsAtTheNextFrameByIdAndByName) {
  TestApp t;
  InputButton jump = Input::ButtonId("Jump");
  Input::Virtual().Press(jump);
  EXPECT_FALSE(Input::GetButton(jump));  // reported, but no frame has seen it yet
  t.Frames(1);
  EXPECT_TRUE(Input::GetButtonDown(jump));
  // Reading an edge does not use it up: the query by name finds the press the id has just read.
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST(InputTest, ButtonStaysHeldWhileAnyDeviceHoldsIt) {
  TestApp t;
  // Input takes ownership of the device; the test keeps only the raw pointer it hands back, cast
  // to the type that went in.
  auto* pad = static_cast<FakePad*>(Input::AddDevice(std::make_unique<FakePad>()));
  InputButton fire = Input::ButtonId("Fire");
  Input::Virtual().Press(fire);
  pad->queued.push_back(InputEvent::Down(fire));
  t.Frames(1);
  EXPECT_EQ(Seen("Fire"), "HD");
  // The button comes up only when its last holder lets go, so this release alone makes no edge.
  Input::Virtual().Release(fire);
  t.Frames(1);
  EXPECT_EQ(Seen("Fire"), "H") << "the pad still holds it";
  pad->queued.push_back(InputEvent::Up(fire));
  t.Frames(1);
  EXPECT_EQ(Seen("Fire"), "U");
}

TEST(InputTest, UnpluggedDeviceLetsGoOfWhatItHeld) {
  TestApp t;
  auto* pad = static_cast<FakePad*>(Input::AddDevice(std::make_unique<FakePad>()));
  pad->queued.push_back(InputEvent::Down(Input::ButtonId("Fire")));
  pad->queued.push_back(InputEvent::Axis(Input::AxisId("Horizontal"), -1));
  t.Frames(1);
  ASSERT_TRUE(Input::GetButton("Fire"));
  // The pad never queues an Up or a zero axis, so removal itself has to end the hold and clear the
  // -1. `pad` is not used after this.
  Input::RemoveDevice(pad);
  t.Frames(1);
  EXPECT_EQ(Seen("Fire"), "U");
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST(InputTest, UnknownNamesReadIdleWithoutLogging) {
  TestApp t;
  Input::Virtual().Press("Fire");
  t.Frames(3);
  // The real "Fire" is held here, so a misspelt name must not fall through to it.
  EXPECT_EQ(Seen("Fier"), "-");
  EXPECT_EQ(Input::GetAxis("Horizonal"), 0.0f);
  EXPECT_FALSE(Input::GetButton(InputButton{}));
  EXPECT_EQ(t.CountLogged("Fier"), 0);
  EXPECT_EQ(t.CountLogged("Horizonal"), 0);
}

TEST(InputTest, AxisValues) {
  struct Case {
    float set;
    float read;
  };
  const std::vector<Case> cases = {{0.5f, 0.5f}, {-0.25f, -0.25f}, {3.0f, 1.0f}, {-7.0f, -1.0f}, {0.0f, 0.0f}};
  // One app serves all the cases, so each set must replace the value before it; the final 0 has to
  // undo the -7 that read as -1.
  TestApp t;
  for (const Case& c : cases) {
    Input::Virtual().SetAxis("Horizontal", c.set);
    t.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.read) << "set " << c.set;
    t.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.read) << "an axis stays where it was set";
  }
}

TEST(InputTest, AxisReadsTheDevicePushingHardestAndRefusesNaN) {
  TestApp t;
  auto* pad = static_cast<FakePad*>(Input::AddDevice(std::make_unique<FakePad>()));
  InputAxis v = Input::AxisId("Vertical");
  Input::Virtual().SetAxis(v, 0.3f);
  pad->queued.push_back(InputEvent::Axis(v, -0.8f));
  t.Frames(1);
  // Devices are compared by size and the sign is kept: 0.8 beats 0.3, so the axis reads -0.8.
  EXPECT_FLOAT_EQ(Input::GetAxis(v), -0.8f);
  pad->queued.push_back(InputEvent::Axis(v, 0));
  t.Frames(1);
  // The virtual device's 0.3 was still standing and wins again without being set anew.
  EXPECT_FLOAT_EQ(Input::GetAxis(v), 0.3f);

  Input::Virtual().SetAxis(v, std::nanf(""));
  t.Frames(1);
  // NaN reads as 0, not as the 0.3 set earlier.
  EXPECT_EQ(Input::GetAxis(v), 0.0f);
  EXPECT_TRUE(t.Logged({"axis value", "nan"}));
}

// A flick of the mouse is a motion, not a stick held over: it reads whole, or a fast turn
// would be capped at what the clamp allows each frame. A stick on another device stays within 1.
TEST(InputTest, AMotionAxisReadsWholeWhileAStickStaysWithinOne) {
  TestApp t;
  auto* mouse = static_cast<FakePad*>(Input::AddDevice(std::make_unique<FakePad>()));
  InputAxis look = Input::AxisId("Mouse X"), stick = Input::AxisId("Joystick Look X");
  // The same 6.5 arrives both ways: the Delta reads whole, the Axis is cut to 1.
  mouse->queued.push_back(InputEvent::Delta(look, 6.5f));
  mouse->queued.push_back(InputEvent::Axis(stick, 6.5f));
  t.Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis(look), 6.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis(stick), 1.0f);
  mouse->queued.push_back(InputEvent::Delta(look, -9));
  t.Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis(look), -9);
  mouse->queued.push_back(InputEvent::Delta(look, std::nanf("")));
  t.Frames(1);
  EXPECT_EQ(Input::GetAxis(look), 0.0f);
}

// Tests and the autopilot swipe the way a finger does: a motion on the virtual device reads
// whole too, and a position set after it is held within 1 again.
TEST(InputTest, AVirtualMotionReadsWholeUntilSetAgain) {
  TestApp t;
  Input::Virtual().SetMotion("Mouse X", 3.5f);
  // The second frame brings no new report, yet the virtual motion still reads 3.5.
  t.Frames(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.5f);
  Input::Virtual().SetAxis("Mouse X", 3.5f);
  t.Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  Input::Virtual().SetMotion("Mouse X", -2.5f);
  // Called before any frame has seen the -2.5, so that motion never reaches a reader.
  Input::Virtual().ReleaseAll();
  t.Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "let go, a motion stops";
}

TEST(InputTest, PointerClickBetweenFramesPressesWhereItHappened) {
  TestApp t;
  Input::Virtual().Click({120, 340});
  // This move comes after the click but before the frame. The press must still read (120, 340);
  // the release and the move show one frame later.
  Input::Virtual().PointerMove({500, 500});
  t.Frames(1);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_EQ(Input::pointerPosition(), Vector2(120, 340));
  t.Frames(1);
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::pointerPosition(), Vector2(500, 500));
  t.Frames(1);
  EXPECT_FALSE(Input::GetPointerUp());
}

TEST(InputTest, PointerDragAcrossFrames) {
  TestApp t;
  Input::Virtual().PointerDown({10, 10});
  t.Frames(1);
  Input::Virtual().PointerMove({30, 40});
  t.Frames(1);
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_EQ(Input::pointerPosition(), Vector2(30, 40));
  // The release carries its own position, read in the same frame as the up edge.
  Input::Virtual().PointerUp({35, 45});
  t.Frames(1);
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_EQ(Input::pointerPosition(), Vector2(35, 45));
}

TEST(InputTest, ReleaseAllLetsGoOfEverythingTheVirtualDeviceMoved) {
  TestApp t;
  Input::Virtual().Press("Fire");
  Input::Virtual().SetAxis("Horizontal", 1);
  Input::Virtual().PointerDown({1, 1});
  // The press has to be seen by a frame first, so that letting go gives a "U" to check.
  t.Frames(1);
  Input::Virtual().ReleaseAll();
  t.Frames(1);
  EXPECT_EQ(Seen("Fire"), "U");
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(Input::GetPointerUp());
}

TEST(InputTest, FreshRunStartsWithNothingHeld) {
  TestApp t;
  Input::Virtual().Press("Fire");
  t.Frames(1);
  // Fire is still held at the restart. The new run reads "-" and not "U", so the old hold ends
  // without a release edge.
  t.Restart();
  t.Frames(1);
  EXPECT_EQ(Seen("Fire"), "-");
}
