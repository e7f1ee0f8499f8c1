/*
 * Plays scripted finger actions into a fresh TouchControls and compares the whole stream of events
 * it emits with an expected list, in order. A case is a row of steps and wanted events, so new
 * behaviour is usually covered by a new row and not by new test code. Steps give positions as
 * fractions of the screen with y growing downwards, while pointer events come back in pixels with
 * y growing upwards: on the 1000x500 screen (0.1, 0.1) becomes (100, 450). A separate test covers
 * out-of-range look scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/window/TouchControls.h"

using namespace eng;
using Kind = NamedInputEvent::Kind;

namespace {

// One thing a finger did; `ui` says whether the UI's hit test found a control where it landed.
using Landing = TouchControls::Landing;
// Built through the helpers below. EndFrame and FocusLost steps read none of the other fields, so
// those keep their defaults.
struct Step {
  enum class What { Down, Move, Up, EndFrame, FocusLost } what;
  int64_t finger = 0;
  Vector2 at{0};
  Landing ui = Landing::Open;
};
// `ui` is a plain bool to keep the rows short; a control that also turns the view needs DownAiming
// instead.
Step Down(int64_t f, Vector2 at, bool ui = false) {
  return {Step::What::Down, f, at, ui ? Landing::Control : Landing::Open};
}
Step DownAiming(int64_t f, Vector2 at) { return {Step::What::Down, f, at, Landing::AimingControl}; }
Step Move(int64_t f, Vector2 at) { return {Step::What::Move, f, at}; }
Step Up(int64_t f, Vector2 at) { return {Step::What::Up, f, at}; }
Step Frame() { return {Step::What::EndFrame}; }
Step FocusLost() { return {Step::What::FocusLost}; }

// Stick and Look differ only in the delta flag: a stick value is a position that holds until the
// next event, a look value is the movement of one frame.
NamedInputEvent Stick(const char* name, float v) { return {Kind::Axis, name, v, Vector2(0), false}; }
NamedInputEvent Look(const char* name, float v) { return {Kind::Axis, name, v, Vector2(0), true}; }
// The pointer number defaults to 0, the one the first finger on a control gets, so only rows with
// a second finger spell it out.
NamedInputEvent Pointer(Kind k, Vector2 p, uint16_t pointer = 0) { return {k, "", 0, p, false, pointer}; }

struct TouchCase {
  const char* name;
  float lookScale;
  std::vector<Step> steps;
  std::vector<NamedInputEvent> want;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TouchCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

// Flattens the events for failure messages. The kind appears as its enum number, and a "d" after
// the value marks a delta.
std::string Show(const std::vector<NamedInputEvent>& events) {
  std::string s;
  for (const NamedInputEvent& e : events)
    s += std::to_string(static_cast<int>(e.kind)) + " '" + e.name + "' " + std::to_string(e.value) +
          (e.delta ? "d" : "") + " #" + std::to_string(e.pointer) + " (" + std::to_string(e.point.x) + "," + std::to_string(e.point.y) + "); ";
  return s;
}

class TouchControlsTest : public testing::TestWithParam<TouchCase> {};

// A 1000x500 screen: an aspect of 2, so a stick offset of 0.06 screen widths is 0.12 heights.
TEST_P(TouchControlsTest, FingersWorkTheStickThePadAndTheButtons) {
  const TouchCase& c = GetParam();
  TouchControls touch;
  touch.SetScreen(1000, 500);
  touch.SetLookScale(c.lookScale);
  // Never cleared between steps, so the comparison also covers the order of events across calls
  // and catches any extra ones.
  std::vector<NamedInputEvent> out;
  for (const Step& s : c.steps) {
    switch (s.what) {
      case Step::What::Down: touch.Down(s.finger, s.at, s.ui, out); break;
      case Step::What::Move: touch.Move(s.finger, s.at, out); break;
      case Step::What::Up: touch.Up(s.finger, s.at, out); break;
      case Step::What::EndFrame: touch.EndFrame(out); break;
      case Step::What::FocusLost: touch.ReleaseAll(out); break;
    }
  }
  // Must be an ASSERT: with lists of different lengths the loop below would index past the end of
  // the shorter one.
  ASSERT_EQ(out.size(), c.want.size()) << Show(out);
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].kind, c.want[i].kind) << i << ": " << Show(out);
    EXPECT_EQ(out[i].name, c.want[i].name) << i << ": " << Show(out);
    EXPECT_NEAR(out[i].value, c.want[i].value, 1e-4f) << i << ": " << Show(out);
    EXPECT_EQ(out[i].delta, c.want[i].delta) << i << ": " << Show(out);
    EXPECT_NEAR(out[i].point.x, c.want[i].point.x, 1e-3f) << i << ": " << Show(out);
    EXPECT_NEAR(out[i].point.y, c.want[i].point.y, 1e-3f) << i << ": " << Show(out);
    EXPECT_EQ(out[i].pointer, c.want[i].pointer) << i << ": " << Show(out);
  }
}

// Expected look values are built from the class's own constant, so retuning the look speed doesn't
// break the rows.
constexpr float kLook = TouchControls::kLookPerScreen;

// Stick rows expect an event only for an axis that changed. Its radius is 0.12 screen heights, 60
// pixels here: moving 0.03 widths is 30 pixels, so X reads 0.5. Look values are in heights too, so
// a drag of 0.05 widths counts as 0.1, and a frame without movement sends one zero to stop the
// view. Pointer numbers are reused lowest first: once finger 3 lifts, finger 6 takes number 0
// while finger 5 keeps 1. After losing focus, pointers lift at (-1, -1), outside the screen, so
// the release lands on no control.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchControlsTest,
    testing::ValuesIn(std::vector<TouchCase>{
        {"the stick reads its offset from where the finger landed, full at its radius",
         1,
         {Down(1, {0.2f, 0.7f}), Move(1, {0.23f, 0.7f}), Move(1, {0.23f, 0.64f}), Up(1, {0.23f, 0.64f})},
         {Stick("Joystick Move X", 0.5f), Stick("Joystick Move Y", 0.5f), Stick("Joystick Move X", 0),
          Stick("Joystick Move Y", 0)}},
        {"pushed past its radius the stick stays on its rim",
         1,
         {Down(1, {0.2f, 0.5f}), Move(1, {0.2f, 0.9f})},
         {Stick("Joystick Move Y", -1)}},
        {"the pad reads each frame's drag, scaled by the stored slider, and stops with the finger",
         0.5f,
         {Down(2, {0.7f, 0.5f}), Move(2, {0.75f, 0.45f}), Frame(), Frame()},
         {Look("Joystick Look X", 0.1f * kLook * 0.5f), Look("Joystick Look Y", 0.05f * kLook * 0.5f),
          Look("Joystick Look X", 0), Look("Joystick Look Y", 0)}},
        {"a flick of the pad is not capped",
         1,
         {Down(2, {0.6f, 0.5f}), Move(2, {0.99f, 0.5f}), Frame()},
         {Look("Joystick Look X", 0.78f * kLook)}},
        {"a finger on a button is the UI's pointer, wherever it is",
         1,
         {Down(3, {0.1f, 0.1f}, true), Move(3, {0.8f, 0.2f}), Up(3, {0.8f, 0.2f})},
         {Pointer(Kind::PointerDown, {100, 450}), Pointer(Kind::PointerMove, {800, 400}),
          Pointer(Kind::PointerUp, {800, 400})}},
        {"stick and pad at once, each with its own finger",
         1,
         {Down(1, {0.2f, 0.5f}), Down(2, {0.8f, 0.5f}), Move(1, {0.26f, 0.5f}), Move(2, {0.8f, 0.4f}),
          Frame()},
         {Stick("Joystick Move X", 1), Look("Joystick Look Y", 0.1f * kLook)}},
        {"a second finger on the stick's half is ignored while the first holds it",
         1,
         {Down(1, {0.2f, 0.5f}), Down(4, {0.3f, 0.5f}), Move(4, {0.4f, 0.5f}), Up(4, {0.4f, 0.5f})},
         {}},
        {"losing focus centres the stick and lifts the pointer off every control",
         1,
         {Down(1, {0.2f, 0.5f}), Move(1, {0.2f, 0.44f}), Down(3, {0.9f, 0.1f}, true), FocusLost()},
         {Stick("Joystick Move Y", 0.5f), Pointer(Kind::PointerDown, {900, 450}), Stick("Joystick Move Y", 0),
          Pointer(Kind::PointerUp, {-1, -1})}},
        {"a second finger on a control is a second pointer, so fire is held while the thumb holds the stick",
         1,
         {Down(3, {0.1f, 0.8f}, true), Down(5, {0.9f, 0.5f}, true), Move(3, {0.12f, 0.8f}),
          Move(5, {0.91f, 0.5f}), Up(3, {0.12f, 0.8f}), Down(6, {0.5f, 0.5f}, true), Up(5, {0.91f, 0.5f})},
         {Pointer(Kind::PointerDown, {100, 100}), Pointer(Kind::PointerDown, {900, 250}, 1),
          Pointer(Kind::PointerMove, {120, 100}), Pointer(Kind::PointerMove, {910, 250}, 1),
          Pointer(Kind::PointerUp, {120, 100}), Pointer(Kind::PointerDown, {500, 250}),
          Pointer(Kind::PointerUp, {910, 250}, 1)}},
        {"losing focus lifts every finger off the controls",
         1,
         {Down(3, {0.1f, 0.8f}, true), Down(5, {0.9f, 0.5f}, true), FocusLost()},
         {Pointer(Kind::PointerDown, {100, 100}), Pointer(Kind::PointerDown, {900, 250}, 1),
          Pointer(Kind::PointerUp, {-1, -1}), Pointer(Kind::PointerUp, {-1, -1}, 1)}},
        {"a finger on the fire button is its pointer and turns the view as it drags, beside the pad's finger",
         1,
         {DownAiming(3, {0.8f, 0.5f}), Down(2, {0.7f, 0.5f}), Move(3, {0.85f, 0.5f}), Move(2, {0.7f, 0.45f}),
          Frame(), Up(3, {0.85f, 0.5f})},
         {Pointer(Kind::PointerDown, {800, 250}), Pointer(Kind::PointerMove, {850, 250}),
          Look("Joystick Look X", 0.1f * kLook), Look("Joystick Look Y", 0.05f * kLook),
          Pointer(Kind::PointerMove, {850, 250}), Pointer(Kind::PointerUp, {850, 250})}},
        {"moves and lifts of a finger never seen down mean nothing",
         1,
         {Move(9, {0.5f, 0.5f}), Up(9, {0.5f, 0.5f})},
         {}},
    }));

// NaN falls back to 1, while a negative number is clamped to 0, which stops the view from turning
// but never reverses it. NaN compares false with everything, so a plain range clamp can't be
// relied on to catch it.
TEST(TouchControlsScale, ANonsenseSliderValueLooksAtTheDefaultSpeed) {
  TouchControls touch;
  touch.SetLookScale(std::nanf(""));
  EXPECT_EQ(touch.lookScale(), 1.0f);
  touch.SetLookScale(-3);
  EXPECT_EQ(touch.lookScale(), 0.0f);
}

}  // namespace
