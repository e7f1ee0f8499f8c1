// The player's input bindings, driven through the virtual input device frame by frame.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/prefs/Prefs.h"
#include "game/actors/InputControl.h"
#include "game/mission/FPSPlayer.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Drives InputControl through the virtual device and checks the public fields it fills on each
// frame. The Bindings fixture builds an app, a scene and a player with both the control and its
// vitals; a test then sets buttons or axes, steps the app with t.Frames and reads the fields.
// Device values stay as set until they are changed or released, so the number of frames between
// two steps is part of what is tested. The frame length chosen here matters too, because the stick
// look is scaled by it.
eng::ApplicationOptions WithFrame(double delta) {
  eng::ApplicationOptions o;
  o.frameDelta = delta;
  return o;
}

struct Bindings : ::testing::Test {
  // Declared first, so the app exists before the player is made and outlives the body of the
  // fixture's destructor.
  TestApp t;
  // Plain pointers that own nothing: the components belong to the player object.
  InputControl* input = nullptr;
  FPSPlayer* vitals = nullptr;

  // The default argument lets GoogleTest build the fixture without arguments, while TutorialHook
  // can ask for longer frames.
  explicit Bindings(double frameDelta = 1.0 / 60) : t(WithFrame(frameDelta)) {
    Scene* s = t.app().CreateScene("Level", 2);
    t.app().ActivateScene(s);
    t.app().SetActiveScene(s);
    // Automatic fire would write the fire fields itself.
    Prefs::SetInt("AutoShootingValue", 0);
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    // Both components go on before the first frame. A control that finds no vitals logs it and
    // leaves its fields alone, as the test with the bare object shows.
    input = player->AddComponent<InputControl>();
    vitals = player->AddComponent<FPSPlayer>();
    t.Frames(1);
  }
  ~Bindings() override {
    // The hook is static and the tutorial tests store a lambda that captures the fixture; left in
    // place, it would point at a destroyed object.
    InputControl::tutorialSwiped = nullptr;
  }
  static VirtualInput& V() { return Input::Virtual(); }
};

TEST_F(Bindings, TheFirstFrameMakesItTheInstance) {
  EXPECT_EQ(InputControl::instance.get(), input);
  // True means that the first big swipe is still to come; the TutorialHook tests watch it fall.
  EXPECT_TRUE(input->firstchk);
}

// Direction buttons: held together they cancel.
struct Direction {
  bool left, right, forward, back;
  // Right and forward are positive. Left with forward gives (-1, 1): the two axes are independent
  // and the diagonal is not shortened to length 1.
  float x, y;
};
struct DirectionButtons : Bindings, ::testing::WithParamInterface<Direction> {};

TEST_P(DirectionButtons, GiveOneAxisEach) {
  const Direction& d = GetParam();
  if (d.left) V().Press("Left");
  if (d.right) V().Press("Right");
  if (d.forward) V().Press("Forward");
  if (d.back) V().Press("Back");
  t.Frames(1);
  EXPECT_EQ(input->moveXButton, d.x);
  EXPECT_EQ(input->moveYButton, d.y);
  // With no stick pushed, the buttons' value must come through unchanged in the final movement.
  EXPECT_EQ(input->moveX, d.x);
  EXPECT_EQ(input->moveY, d.y);
}

INSTANTIATE_TEST_SUITE_P(Table, DirectionButtons,
                         ::testing::Values(Direction{true, false, false, false, -1, 0},
                                           Direction{false, true, false, false, 1, 0},
                                           Direction{true, true, false, false, 0, 0},
                                           Direction{false, false, true, false, 0, 1},
                                           Direction{false, false, false, true, 0, -1},
                                           Direction{false, false, true, true, 0, 0},
                                           Direction{true, true, true, true, 0, 0},
                                           Direction{true, false, true, false, -1, 1}));

// Both sticks share one radial dead zone.
struct Stick {
  float x, y;
  // The zone is 0.25 and the rest is stretched back to 0..1: 0.625 becomes (0.625 - 0.25) / 0.75 =
  // 0.5. It goes by the length of the stick vector, so (0.15, 0.15), about 0.21 long, gives
  // nothing, and (0.6, 0.8), already of length 1, stays as it is. A push of exactly 0.25 still
  // counts as rest.
  float wantX, wantY;
};
struct DeadZone : Bindings, ::testing::WithParamInterface<Stick> {};

TEST_P(DeadZone, MoveAndLookSticks) {
  const Stick& s = GetParam();
  V().SetAxis("Joystick Move X", s.x);
  V().SetAxis("Joystick Move Y", s.y);
  V().SetAxis("Joystick Look X", s.x);
  V().SetAxis("Joystick Look Y", s.y);
  t.Frames(1);
  EXPECT_FLOAT_EQ(input->moveX, s.wantX);
  EXPECT_FLOAT_EQ(input->moveY, s.wantY);
  // lookInput() is the stick after the dead zone but before the squaring: for a push of 0.625 it
  // holds 0.5 while lookX ends at 0.25.
  EXPECT_FLOAT_EQ(input->lookInput().x, s.wantX);
  EXPECT_FLOAT_EQ(input->lookInput().y, s.wantY);
}

INSTANTIATE_TEST_SUITE_P(Table, DeadZone,
                         ::testing::Values(Stick{0.2f, 0, 0, 0}, Stick{0.25f, 0, 0, 0}, Stick{0.15f, 0.15f, 0, 0},
                                           Stick{1, 0, 1, 0}, Stick{0, -1, 0, -1}, Stick{0.625f, 0, 0.5f, 0},
                                           Stick{0.6f, 0.8f, 0.6f, 0.8f}, Stick{-0.6f, -0.8f, -0.6f, -0.8f}));

TEST_F(Bindings, FullDeflectionIsExactlyOne) {
  V().SetAxis("Joystick Move X", 1);
  t.Frames(1);
  // Compared exactly, unlike the table above: rounding must not leave a full push slightly below
  // or above 1.
  EXPECT_EQ(input->moveX, 1.0f);
  EXPECT_EQ(InputControl::ApplyDeadzone(Vector2(0, -1), 0.25f), Vector2(0, -1));
}

TEST_F(Bindings, TheStickLookIsSquaredPerFrame) {
  V().SetAxis("Joystick Look X", 0.625f);  // 0.5 past the dead zone
  V().SetAxis("Mouse Y", 0.3f);
  t.Frames(1);
  // 0.5 squared is 0.25. At 60 frames a second the frame factor is 1; at 20 it is 3, which the
  // tutorial tests rely on.
  EXPECT_FLOAT_EQ(input->lookX, 0.25f);
  // The mouse is added raw. The dead zone would have cut 0.3 to about 0.07, and squaring would
  // have made it 0.09.
  EXPECT_FLOAT_EQ(input->lookY, 0.3f);
}

TEST_F(Bindings, TheOnScreenFireButtonLatchesUntilFirepressUp) {
  input->fireDown();
  t.Frames(1);
  EXPECT_TRUE(input->fireHold);
  input->fireUp();
  // Lifting the finger is not enough; several frames pass so that a delayed drop would show as
  // well.
  t.Frames(3);
  EXPECT_TRUE(input->fireHold);
  input->FirepressUp();
  t.Frames(1);
  EXPECT_FALSE(input->fireHold);
}

// A mouse button or trigger fires while held and stops when let go; only the on-screen
// button's latch outlives its finger.
TEST_F(Bindings, TheTriggerAndTheFireButtonFireWhileHeld) {
  // A trigger is an axis and needs a threshold: 0.05 must not fire, 0.5 must.
  V().SetAxis("Xbox R Trigger", 0.05f);
  t.Frames(1);
  EXPECT_FALSE(input->fireHold);
  V().SetAxis("Xbox R Trigger", 0.5f);
  t.Frames(1);
  EXPECT_TRUE(input->fireHold);
  V().SetAxis("Xbox R Trigger", 0);
  t.Frames(1);
  EXPECT_FALSE(input->fireHold) << "the trigger let go";
  V().Press("Fire");
  // Two frames, so that the second one shows the hold and not just the press.
  t.Frames(2);
  EXPECT_TRUE(input->fireHold);
  V().Release("Fire");
  t.Frames(1);
  EXPECT_FALSE(input->fireHold) << "the fire button let go";

  // Both sources are held at once and both let go. Releasing the device's button must not clear
  // the latch, which falls only with FirepressUp.
  input->fireDown();
  V().Press("Fire");
  t.Frames(1);
  V().Release("Fire");
  input->fireUp();
  t.Frames(2);
  EXPECT_TRUE(input->fireHold) << "the on-screen latch still holds";
  input->FirepressUp();
  t.Frames(1);
  EXPECT_FALSE(input->fireHold);
}

TEST_F(Bindings, ZoomFollowsTheLeftTriggerOrTheButton) {
  V().SetAxis("Xbox L Trigger", 0.5f);
  t.Frames(1);
  EXPECT_TRUE(input->zoomHold);
  // The trigger goes back to rest first, so that the button alone has to raise zoomHold
  // afterwards.
  V().SetAxis("Xbox L Trigger", 0);
  t.Frames(1);
  EXPECT_FALSE(input->zoomHold);
  V().Press("Zoom");
  t.Frames(1);
  EXPECT_TRUE(input->zoomHold);
}

TEST_F(Bindings, WhileThePlayerRestartsOnlyTheFireLatchFalls) {
  V().Press("Crouch");
  V().Press("Right");
  V().SetAxis("Mouse Scroll Wheel", 0.5f);
  input->fireDown();
  t.Frames(1);
  ASSERT_TRUE(input->fireHold);
  vitals->restarting = true;
  // Lets go of everything on the device while the restart is on. The latch set by fireDown is the
  // control's own state and is not touched by this.
  V().ReleaseAll();
  t.Frames(2);
  EXPECT_FALSE(input->fireHold);
  // The device is released by now, so these values can only be the ones from before the restart:
  // the fields are frozen, not cleared.
  EXPECT_TRUE(input->crouchHold);
  EXPECT_TRUE(input->rightHold);
  EXPECT_EQ(input->moveX, 1);
  EXPECT_FLOAT_EQ(input->mouseWheel, 0.5f);
  vitals->restarting = false;
  // The first frame after the restart reads the device again, and the releases made meanwhile
  // arrive all at once.
  t.Frames(1);
  EXPECT_FALSE(input->crouchHold);
  EXPECT_EQ(input->moveX, 0);
  EXPECT_TRUE(input->fireHold);  // the on-screen button is still down
}

TEST_F(Bindings, WithoutThePlayersVitalsNothingButTheLatchMoves) {
  GameObject* bare = GameObject::Create("Bare");
  InputControl* lone = bare->AddComponent<InputControl>();
  t.Frames(1);
  EXPECT_TRUE(t.Logged({"InputControl on 'Bare'", "no player vitals"}));
  V().Press("Jump");
  lone->FirepressDown();
  t.Frames(1);
  // The fixture's own control sees the same press, which proves that the device delivered it and
  // that the bare control ignored it.
  EXPECT_TRUE(input->jumpPress);
  EXPECT_FALSE(lone->jumpPress);
  EXPECT_FALSE(lone->fireHold);
}

// The game pad's direction pad: one press per push, in each direction.
struct Pad {
  const char* axis;
  float push;
  // Pointers to members let one test body serve all four directions; the other pair names the
  // opposite direction on the same axis.
  bool InputControl::*press;
  bool InputControl::*hold;
  bool InputControl::*otherPress;
  bool InputControl::*otherHold;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Pad.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Pad& p, std::ostream* os) { *os << p.axis << " " << p.push; }
struct DirectionPad : Bindings, ::testing::WithParamInterface<Pad> {};

TEST_P(DirectionPad, PressesOnExactlyOneFramePerPush) {
  const Pad& p = GetParam();
  std::vector<bool> presses, holds;
  // Sets the axis, runs one frame and records both fields, so entry i of each list belongs to
  // frame i of the sequence below.
  auto frame = [&](float value) {
    V().SetAxis(p.axis, value);
    t.Frames(1);
    presses.push_back(input->*p.press);
    holds.push_back(input->*p.hold);
  };
  // Frame 1 presses and frames 2 and 3 only hold. The rest at frame 4 arms the next press, at
  // frame 5. Frame 7 goes straight to the opposite side, which ends the hold, and frame 8 comes
  // straight back and must count as a new press without passing through zero.
  for (float v : {p.push, p.push, p.push, 0.0f, p.push, p.push, -p.push, p.push}) frame(v);
  EXPECT_EQ(presses, (std::vector<bool>{true, false, false, false, true, false, false, true}));
  EXPECT_EQ(holds, (std::vector<bool>{true, true, true, false, true, true, false, true}));
  // The frame it went the other way: the other direction pressed once, held, then let go.
  V().SetAxis(p.axis, -p.push);
  t.Frames(1);
  EXPECT_TRUE(input->*p.otherPress);
  EXPECT_TRUE(input->*p.otherHold);
  EXPECT_FALSE(input->*p.press);
  EXPECT_FALSE(input->*p.hold);
  // The axis is still pushed the other way, so only the press ends here.
  t.Frames(1);
  EXPECT_FALSE(input->*p.otherPress);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DirectionPad,
    ::testing::Values(Pad{"Xbox Dpad X", 1, &InputControl::xboxDpadRightPress, &InputControl::xboxDpadRightHold,
                          &InputControl::xboxDpadLeftPress, &InputControl::xboxDpadLeftHold},
                      Pad{"Xbox Dpad X", -1, &InputControl::xboxDpadLeftPress, &InputControl::xboxDpadLeftHold,
                          &InputControl::xboxDpadRightPress, &InputControl::xboxDpadRightHold},
                      Pad{"Xbox Dpad Y", 1, &InputControl::xboxDpadUpPress, &InputControl::xboxDpadUpHold,
                          &InputControl::xboxDpadDownPress, &InputControl::xboxDpadDownHold},
                      Pad{"Xbox Dpad Y", -1, &InputControl::xboxDpadDownPress, &InputControl::xboxDpadDownHold,
                          &InputControl::xboxDpadUpPress, &InputControl::xboxDpadUpHold}));

// At 60 frames a second a full swipe reads 1 from the stick and at most 1 more from the
// mouse, never past the hook's 2; at 20 the stick alone reads 3.
struct TutorialHook : Bindings {
  TutorialHook() : Bindings(1.0 / 20) {}
  int told = 0;
  // Holds a full push for the given frames and then centres the stick for one, so that two calls
  // make two separate swipes.
  void Swipe(int frames) {
    V().SetAxis("Joystick Look X", 1);
    t.Frames(frames);
    V().SetAxis("Joystick Look X", 0);
    t.Frames(1);
  }
};

TEST_F(TutorialHook, FiresOnceForTheFirstSwipe) {
  InputControl::tutorialSwiped = [this] { ++told; };
  Swipe(5);
  Swipe(5);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(t.CountLogged("yeesssss"), 1);
  // The cleared flag goes with the single report: the second swipe was just as large and told
  // nobody.
  EXPECT_FALSE(input->firstchk);
}

TEST_F(TutorialHook, NeverFiresOnceTheLookStepIsDone) {
  InputControl::tutorialSwiped = [this] { ++told; };
  // Set after the fixture has already run its first frame, so the preference must count at the
  // time of the swipe and not only at start.
  Prefs::SetInt("TuPreffs", 1);
  Swipe(5);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(t.CountLogged("yeesssss"), 0);
  // The flag is still up, so it was the preference and not an earlier swipe that kept the hook
  // quiet.
  EXPECT_TRUE(input->firstchk);
}

TEST_F(TutorialHook, ASmallLookDoesNotCount) {
  InputControl::tutorialSwiped = [this] { ++told; };
  V().SetAxis("Joystick Look X", 0.7f);  // (0.6 past the zone) squared, times 3: about 1.1
  t.Frames(5);
  EXPECT_EQ(told, 0);
  EXPECT_TRUE(input->firstchk);
}

TEST_F(TutorialHook, WithNoTutorialItOnlyLogsOnce) {
  // The hook is empty in this test; the swipe must be handled and logged without calling it.
  Swipe(5);
  Swipe(5);
  EXPECT_EQ(t.CountLogged("yeesssss"), 1);
}

TEST_F(Bindings, OnScreenJumpAndReloadLastUntilTheNextFrame) {
  input->jumppressdown();
  input->reLoad();
  // The fields rise inside the calls themselves, before any frame has run.
  EXPECT_TRUE(input->jumpPress);
  EXPECT_TRUE(input->reloadPress);
  // The jump is taken back by a routine of this name, which must already be pending when the call
  // returns.
  EXPECT_TRUE(input->IsRoutineRunning("jumppressup"));
  t.Frames(1);
  EXPECT_FALSE(input->jumpPress);
  EXPECT_FALSE(input->reloadPress);
}

// Every button action: the field it fills and on which edge. Several fields may share a
// button; every other field of the table must stay down.
using Field = bool PlayerInput::*;
struct ActionCase {
  const char* button;
  InputControl::Edge edge;
  Field field;
};
using E = InputControl::Edge;
// Built on the first call and then shared. The list is both the source of the test cases and the
// set of fields that ExpectOnly watches, so a new row is driven itself and also checked for
// silence while other buttons are driven.
const std::vector<ActionCase>& ActionCases() {
  static const std::vector<ActionCase> cases{
      {"Fire", E::Press, &PlayerInput::firePress},
      {"Zoom", E::Press, &PlayerInput::zoomPress},
      {"Reload", E::Press, &PlayerInput::reloadPress},
      {"Fire Mode", E::Press, &PlayerInput::fireModePress},
      {"Jump", E::Press, &PlayerInput::jumpPress},
      {"Crouch", E::Hold, &PlayerInput::crouchHold},
      {"Prone", E::Hold, &PlayerInput::proneHold},
      {"Sprint", E::Hold, &PlayerInput::sprintHold},
      {"Lean Left", E::Hold, &PlayerInput::leanLeftHold},
      {"Lean Right", E::Hold, &PlayerInput::leanRightHold},
      {"Use", E::Hold, &PlayerInput::useHold},
      {"Use", E::Press, &PlayerInput::usePress},
      {"Use", E::Release, &PlayerInput::usePressUp},
      {"Throw Grenade", E::Hold, &PlayerInput::grenadeHold},
      {"AirSupport", E::Hold, &PlayerInput::gh},
      {"Melee Attack", E::Press, &PlayerInput::meleePress},
      {"Toggle Flashlight", E::Press, &PlayerInput::flashlightPress},
      {"Holster Weapon", E::Press, &PlayerInput::holsterPress},
      {"Drop Weapon", E::Press, &PlayerInput::dropPress},
      {"Bullet Time", E::Press, &PlayerInput::bulletTimePress},
      {"Toggle Deadzone Aiming", E::Press, &PlayerInput::deadzonePress},
      {"Help", E::Press, &PlayerInput::helpPress},
      {"Main Menu", E::Press, &PlayerInput::menuPress},
      {"Pause", E::Press, &PlayerInput::pausePress},
      {"Select Next Weapon", E::Press, &PlayerInput::selectNextPress},
      {"Select Previous Weapon", E::Press, &PlayerInput::selectPrevPress},
      {"Select Next Grenade", E::Press, &PlayerInput::selectGrenPress},
      {"Select Weapon 1", E::Press, &PlayerInput::selectWeap1Press},
      {"Select Weapon 2", E::Press, &PlayerInput::selectWeap2Press},
      {"Select Weapon 3", E::Press, &PlayerInput::selectWeap3Press},
      {"Select Weapon 4", E::Press, &PlayerInput::selectWeap4Press},
      {"Select Weapon 5", E::Press, &PlayerInput::selectWeap5Press},
      {"Select Weapon 6", E::Press, &PlayerInput::selectWeap6Press},
      {"Select Weapon 7", E::Press, &PlayerInput::selectWeap7Press},
      {"Select Weapon 8", E::Press, &PlayerInput::selectWeap8Press},
      {"Select Weapon 9", E::Press, &PlayerInput::selectWeap9Press},
      {"Select Weapon 0", E::Press, &PlayerInput::selectWeap0Press},
  };
  return cases;
}

struct ActionTable : Bindings, ::testing::WithParamInterface<ActionCase> {
  // Which fields of the table are up now, by the edge each of them should have.
  void ExpectOnly(const std::string& button, bool pressFrame, bool held, bool releaseFrame) {
    for (const ActionCase& c : ActionCases()) {
      bool want = false;
      if (button == c.button) {
        // Rows that share the driven button are judged by their own edge. On the first frame of
        // Use, usePress and useHold must be up and usePressUp down; on the release frame only
        // usePressUp is up.
        want = c.edge == E::Press ? pressFrame : c.edge == E::Hold ? held : releaseFrame;
      }
      EXPECT_EQ(input->*c.field, want) << "'" << c.button << "' seen while '" << button << "' is driven";
    }
  }
};

// Walks through the four states of a button: the frame it goes down, a frame held, the frame it is
// let go and a frame at rest. The second and fourth frames catch a press or release that lasts
// longer than one frame.
TEST_P(ActionTable, FillsItsFieldOnItsEdge) {
  const std::string button = GetParam().button;
  V().Press(button);
  t.Frames(1);
  ExpectOnly(button, true, true, false);
  t.Frames(1);
  ExpectOnly(button, false, true, false);
  V().Release(button);
  t.Frames(1);
  ExpectOnly(button, false, false, true);
  t.Frames(1);
  ExpectOnly(button, false, false, false);
}

std::string ActionName(const ::testing::TestParamInfo<ActionCase>& info) {
  // Indexed by the enum's value, so the order here must match the enumerators of
  // InputControl::Edge.
  static const char* const kEdges[] = {"Press", "Hold", "Release"};
  std::string name;
  // Test names may not hold spaces, so Lean Left becomes LeanLeft. The cast keeps isalnum defined
  // for negative char values.
  for (char c : std::string(info.param.button))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  // The edge keeps names unique where a button has several rows: UseHold, UsePress and UseRelease.
  return name + kEdges[static_cast<int>(info.param.edge)];
}

INSTANTIATE_TEST_SUITE_P(Table, ActionTable, ::testing::ValuesIn(ActionCases()), ActionName);

}  // namespace
