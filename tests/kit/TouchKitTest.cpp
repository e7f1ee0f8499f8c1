/*
 * Drives on-screen buttons and a stick with simulated fingers and checks what a script would then
 * read from Input. A test builds a fixture that holds the running app and a canvas, puts controls
 * on it and runs at least one frame before measuring or touching them. Pointer events go in
 * through Input::Virtual() at screen positions, frames are stepped so the controls can react, and
 * the result is read back by input name. Where the exact number of frames matters, a probe
 * component counts them from inside the frame loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/CanvasGroup.h"
#include "kit/touch/TouchButton.h"
#include "kit/touch/TouchLayer.h"
#include "kit/touch/TouchStick.h"
#include "tests/support/TestApp.h"

using eng::GameObject;
using eng::Input;
using eng::Vector2;
using testing_support::TestApp;

// Reads one named button each frame, as a script does, and keeps what it saw.
class TouchProbe : public eng::Component {
  ENG_COMPONENT(TouchProbe)

 public:
  std::string name;
  // heldFrames counts frames on which the button is down; downs and ups count its press and
  // release edges.
  int heldFrames = 0, downs = 0, ups = 0;
  // Adding up per frame exposes an edge reported twice or a hold one frame too long, which a
  // single check at the end would miss.
  void Update() override {
    heldFrames += Input::GetButton(name) ? 1 : 0;
    downs += Input::GetButtonDown(name) ? 1 : 0;
    ups += Input::GetButtonUp(name) ? 1 : 0;
  }
};
ENG_DEFINE_COMPONENT(TouchProbe, eng::Component) {}

namespace {

// A touch layer: a canvas with on-screen controls on it.
class TouchLayer {
 public:
  // The TestApp member is constructed before this body runs, so the app is already in place when
  // the canvas objects are created.
  TouchLayer() {
    canvas_ = GameObject::Create("TouchControls");
    canvas_->AddComponent<eng::Canvas>();
    canvas_->AddComponent<eng::RectTransform>();
  }

  // Position and size are in the canvas's units, while pointer events use screen positions, so
  // tests convert through Centre() or ScreenRect(). With the default width of 200, buttons placed
  // at 300 and 600 leave a gap of 100 between them and one finger cannot touch both.
  GameObject* Control(const std::string& name, Vector2 at, Vector2 size = {200, 200}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&canvas_->transform(), false);
    auto* rect = o->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    o->AddComponent<eng::Image>();
    return o;
  }
  // The input name is set after the component is added but before the test steps a frame, so each
  // frame sees the final name.
  TouchButton* Button(const std::string& object, const std::string& input, Vector2 at) {
    GameObject* o = Control(object, at);
    auto* b = o->AddComponent<TouchButton>();
    b->buttonName = input;
    return b;
  }
  // The probe lives on an object of its own outside the canvas, so it reads the input by name
  // alone and has no link to the control that drives it.
  TouchProbe* Probe(const std::string& input) {
    auto* p = GameObject::Create("Probe " + input)->AddComponent<TouchProbe>();
    p->name = input;
    return p;
  }
  GameObject* root() const { return canvas_; }
  // Works from the rectangle as laid out at the time of the call, so call it after at least one
  // frame has run.
  static Vector2 Centre(const eng::Component& c) { return eng::UI::ScreenRect(c.gameObject()).center(); }

  // Public because the tests step frames and count log lines through it.
  TestApp t;

 private:
  GameObject* canvas_ = nullptr;
};

// One hold: the input's name and how many frames pass between the finger landing and lifting.
struct HoldCase {
  const char* input;
  int frames;
};

class TouchButtonHold : public testing::TestWithParam<HoldCase> {};

// The named input is held on exactly as many frames as the finger is, one press edge and one
// release edge, whatever the button is for.
TEST_P(TouchButtonHold, HeldForExactlyTheFramesTheFingerIs) {
  const HoldCase& c = GetParam();
  TouchLayer layer;
  TouchButton* button = layer.Button("Button", c.input, {300, 0});
  TouchProbe* probe = layer.Probe(c.input);
  // The probe runs before the finger lands, so a press reported too early would be counted as
  // well.
  layer.t.Frames(2);

  Input::Virtual().PointerDown(TouchLayer::Centre(*button));
  // Exactly this many frames lie between down and up. A count of 1 is the tightest case: both
  // edges must still be seen though the hold lasts a single frame.
  layer.t.Frames(c.frames);
  Input::Virtual().PointerUp(TouchLayer::Centre(*button));
  // The extra frames give a late release or a repeated edge time to reach the counts. For Reload
  // with 2 frames, a release one frame late would make heldFrames 3.
  layer.t.Frames(4);
  EXPECT_EQ(probe->heldFrames, c.frames);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_FALSE(Input::GetButton(c.input));
}

INSTANTIATE_TEST_SUITE_P(TouchKit, TouchButtonHold,
                         testing::ValuesIn(std::vector<HoldCase>{{"Fire", 1},
                                                                 {"Fire", 30},
                                                                 {"Zoom", 12},
                                                                 {"Reload", 2},
                                                                 {"Jump", 3},
                                                                 {"Throw Grenade", 20},
                                                                 {"Sprint", 45},
                                                                 {"Crouch", 7},
                                                                 {"Use", 5}}),
                         [](const testing::TestParamInfo<HoldCase>& info) {
                           // Test names may not contain spaces and must be unique within the
                           // suite. Fire appears twice, so the frame count is part of the name:
                           // "Throw Grenade" with 20 becomes ThrowGrenadeFor20.
                           std::string n = info.param.input;
                           std::erase(n, ' ');
                           return n + "For" + std::to_string(info.param.frames);
                         });

// A desktop without a touch screen neither shows the controls nor lets a click on them
// press anything; the first finger brings them.
TEST(TouchKit, TheLayerShowsAndTakesFingersOnlyWithATouchScreen) {
  TouchLayer layer;
  // The leading :: picks the kit's component; the plain name here means the fixture class above.
  layer.root()->AddComponent<::TouchLayer>();
  TouchButton* fire = layer.Button("FireButton", "Fire", {300, 0});
  layer.t.Frames(1);
  // The test adds no CanvasGroup itself, so this can only be looked up after the first frame. The
  // assertion stops the test before a null pointer is used.
  auto* group = layer.root()->GetComponent<eng::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0);
  Input::Virtual().PointerDown(TouchLayer::Centre(*fire));
  layer.t.Frames(2);
  EXPECT_FALSE(Input::GetButton("Fire")) << "a click on a hidden control";
  // Lifts the first finger before the touch screen is switched on, so the next PointerDown is a
  // fresh press and not the rest of the ignored one.
  Input::Virtual().PointerUp(TouchLayer::Centre(*fire));
  Input::SetTouchScreen(true);
  // One frame has to be enough to go from alpha 0 to 1, so a gradual fade-in would fail here.
  layer.t.Frames(1);
  EXPECT_EQ(group->alpha(), 1);
  Input::Virtual().PointerDown(TouchLayer::Centre(*fire));
  layer.t.Frames(2);
  EXPECT_TRUE(Input::GetButton("Fire"));
}

// The fire button of a phone: the thumb holding it may slide anywhere to aim and fire stays
// held until it lifts; the button looks pressed while held.
TEST(TouchKit, AnAimingButtonKeepsItsFingerAndLooksPressed) {
  TouchLayer layer;
  TouchButton* fire = layer.Button("FireButton", "Fire", {300, 0});
  fire->aimWhileHeld = true;
  auto* image = fire->gameObject().GetComponent<eng::Image>();
  // A distinctive resting alpha, so the last check can tell that the button restores the image's
  // own value and not some fixed one.
  image->SetColor({1, 1, 1, 0.12f});
  layer.t.Frames(1);
  Input::Virtual().PointerDown(TouchLayer::Centre(*fire));
  layer.t.Frames(2);
  EXPECT_FLOAT_EQ(image->color().a, fire->pressedAlpha);
  // The same point makes a button without aimWhileHeld let go in the next test, so the flag alone
  // accounts for the different result.
  Input::Virtual().PointerMove({5, 5});
  layer.t.Frames(2);
  EXPECT_TRUE(Input::GetButton("Fire")) << "slid off while aiming";
  // The finger lifts away from the button, so the release has to follow the finger and not depend
  // on where it is.
  Input::Virtual().PointerUp({5, 5});
  layer.t.Frames(2);
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_FLOAT_EQ(image->color().a, 0.12f);
}

// With aimWhileHeld left at its default, leaving the button ends the press even though the finger
// is still down.
TEST(TouchKit, SlidingOffTheButtonLetsGo) {
  TouchLayer layer;
  TouchButton* fire = layer.Button("FireButton", "Fire", {300, 0});
  layer.t.Frames(1);
  Input::Virtual().PointerDown(TouchLayer::Centre(*fire));
  layer.t.Frames(3);
  EXPECT_TRUE(Input::GetButton("Fire"));
  Input::Virtual().PointerMove({5, 5});
  layer.t.Frames(2);
  EXPECT_FALSE(Input::GetButton("Fire")) << "slid off, still down on the screen";
  EXPECT_FALSE(fire->held());
  // No PointerUp was sent, so this is the same finger coming back. A new hold needs a new
  // PointerDown.
  Input::Virtual().PointerMove(TouchLayer::Centre(*fire));
  layer.t.Frames(2);
  EXPECT_FALSE(Input::GetButton("Fire")) << "sliding back on is no new press";
}

TEST(TouchKit, SwitchedOffWhileHeldLetsGo) {
  TouchLayer layer;
  TouchButton* sprint = layer.Button("RunButton", "Sprint", {300, 0});
  layer.t.Frames(1);
  Input::Virtual().PointerDown(TouchLayer::Centre(*sprint));
  layer.t.Frames(3);
  EXPECT_TRUE(Input::GetButton("Sprint"));
  // No pointer event accompanies this, so switching the object off must itself end the hold.
  sprint->gameObject().SetActive(false);
  layer.t.Frames(2);
  EXPECT_FALSE(Input::GetButton("Sprint")) << "a hidden panel keeps nothing held";
  // The finger lifts after its button has gone; this late event must not bring the input back.
  Input::Virtual().PointerUp(TouchLayer::Centre(*sprint));
  layer.t.Frames(2);
  EXPECT_FALSE(Input::GetButton("Sprint"));
}

// Two fingers, two buttons: each holds its own input, and one lifting leaves the other.
TEST(TouchKit, TwoButtonsAtOnce) {
  TouchLayer layer;
  TouchButton* fire = layer.Button("FireButton", "Fire", {300, 0});
  TouchButton* zoom = layer.Button("ZoomButton", "Zoom", {600, 0});
  layer.t.Frames(1);
  // The explicit pointer ids keep the two fingers apart, so each lift below ends only the hold
  // that the same id began.
  Input::Virtual().PointerDown(0, TouchLayer::Centre(*fire));
  Input::Virtual().PointerDown(1, TouchLayer::Centre(*zoom));
  layer.t.Frames(3);
  EXPECT_TRUE(Input::GetButton("Fire"));
  EXPECT_TRUE(Input::GetButton("Zoom"));
  Input::Virtual().PointerUp(0, TouchLayer::Centre(*fire));
  layer.t.Frames(2);
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_TRUE(Input::GetButton("Zoom"));
  Input::Virtual().PointerUp(1, TouchLayer::Centre(*zoom));
  layer.t.Frames(2);
  EXPECT_FALSE(Input::GetButton("Zoom"));
}

// Two buttons for one input (fire on both sides of the screen) hold it until both let go.
TEST(TouchKit, TwoButtonsForOneInputHoldItUntilBothLetGo) {
  TouchLayer layer;
  TouchButton* left = layer.Button("FireLeft", "Fire", {-600, 0});
  TouchButton* right = layer.Button("FireRight", "Fire", {600, 0});
  layer.t.Frames(1);
  Input::Virtual().PointerDown(0, TouchLayer::Centre(*left));
  Input::Virtual().PointerDown(1, TouchLayer::Centre(*right));
  layer.t.Frames(2);
  // One of two holds on the same name ends here. If a release simply cleared the input, Fire would
  // drop while the right button is still down.
  Input::Virtual().PointerUp(0, TouchLayer::Centre(*left));
  layer.t.Frames(2);
  EXPECT_TRUE(Input::GetButton("Fire"));
  Input::Virtual().PointerUp(1, TouchLayer::Centre(*right));
  layer.t.Frames(2);
  EXPECT_FALSE(Input::GetButton("Fire"));
}

// The on-screen controls are a device of their own: letting go of the on-screen button does
// not release what the keyboard or the autopilot holds under the same name.
TEST(TouchKit, LettingGoOnScreenKeepsAnotherDevicesHold) {
  TouchLayer layer;
  TouchButton* fire = layer.Button("FireButton", "Fire", {300, 0});
  layer.t.Frames(1);
  // Stands for the other device and starts before the finger lands, so Fire has two independent
  // holders until the finger lifts.
  Input::Virtual().Press("Fire");
  Input::Virtual().PointerDown(TouchLayer::Centre(*fire));
  layer.t.Frames(2);
  Input::Virtual().PointerUp(TouchLayer::Centre(*fire));
  layer.t.Frames(3);
  EXPECT_TRUE(Input::GetButton("Fire"));
  Input::Virtual().Release("Fire");
  layer.t.Frames(2);
  EXPECT_FALSE(Input::GetButton("Fire"));
}

TEST(TouchKit, AButtonNamingNoInputSaysSoOnceAndDoesNothing) {
  TouchLayer layer;
  TouchButton* blank = layer.Button("Blank", "", {300, 0});
  layer.t.Frames(1);
  Input::Virtual().PointerDown(TouchLayer::Centre(*blank));
  layer.t.Frames(2);
  Input::Virtual().PointerUp(TouchLayer::Centre(*blank));
  layer.t.Frames(2);
  // Five frames and a full press have passed by now, so the message must be repeated neither per
  // frame nor per press.
  EXPECT_EQ(layer.t.CountLogged("touch button 'Blank' names no input"), 1);
  EXPECT_FALSE(blank->held());
}

// One finger position and the axis values it should give, with full deflection being 1 and up
// positive.
struct StickCase {
  const char* name;
  Vector2 offset;  // in stick radii from its centre
  Vector2 expected;
};

class TouchStickAxes : public testing::TestWithParam<StickCase> {};

TEST_P(TouchStickAxes, OffsetFromTheCentreOverTheRadius) {
  const StickCase& c = GetParam();
  TouchLayer layer;
  GameObject* joystick = layer.Control("Joystick", {-600, -200}, {240, 240});
  auto* stick = joystick->AddComponent<TouchStick>();
  layer.t.Frames(1);
  // Measured on screen after layout, so the offsets below scale with the stick's real size and not
  // with its nominal 240 units.
  const eng::Rect r = eng::UI::ScreenRect(*joystick);
  const float radius = std::min(r.width(), r.height()) * 0.5f;

  // Lands near the centre and slides to the offset: the stick follows the finger even off
  // its image.
  Input::Virtual().PointerDown(r.center() + Vector2(1, 0));
  // The landing gets a frame of its own, so the press starts on the stick before the finger moves,
  // in the largest case to five radii away.
  layer.t.Frames(1);
  Input::Virtual().PointerMove(r.center() + c.offset * radius);
  layer.t.Frames(2);
  EXPECT_NEAR(Input::GetAxis("Joystick Move X"), c.expected.x, 1e-3f);
  EXPECT_NEAR(Input::GetAxis("Joystick Move Y"), c.expected.y, 1e-3f);

  Input::Virtual().PointerUp(r.center() + c.offset * radius);
  layer.t.Frames(2);
  // Compared exactly, unlike the tolerance above: a released stick must rest at zero, as even a
  // tiny leftover would keep moving whatever reads the axis.
  EXPECT_EQ(Input::GetAxis("Joystick Move X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Joystick Move Y"), 0.0f);
  EXPECT_EQ(stick->value(), Vector2(0));
}

// Offsets inside the rim pass through unchanged: (-0.3, -0.4) has length 0.5. Longer ones are
// scaled back to length 1, so (3, 4) with length 5 gives (0.6, 0.8). Limiting each axis separately
// would give (1, 1) and bend the direction.
INSTANTIATE_TEST_SUITE_P(TouchKit, TouchStickAxes,
                         testing::ValuesIn(std::vector<StickCase>{
                             {"Centre", {0, 0}, {0, 0}},
                             {"HalfRight", {0.5f, 0}, {0.5f, 0}},
                             {"FullUp", {0, 1}, {0, 1}},
                             {"DownLeft", {-0.3f, -0.4f}, {-0.3f, -0.4f}},
                             {"BeyondTheRimHoldsFull", {2, 0}, {1, 0}},
                             {"BeyondOnADiagonalKeepsTheDirection", {3, 4}, {0.6f, 0.8f}},
                         }),
                         [](const testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

// Thumb on the stick, another finger on fire: both work at once.
TEST(TouchKit, StickAndFireAtOnce) {
  TouchLayer layer;
  GameObject* joystick = layer.Control("Joystick", {-600, -200}, {240, 240});
  joystick->AddComponent<TouchStick>();
  TouchButton* fire = layer.Button("FireButton", "Fire", {600, 0});
  layer.t.Frames(1);
  const eng::Rect r = eng::UI::ScreenRect(*joystick);
  // Lands directly on the top rim without sliding there, so full deflection shows that the offset
  // is taken from the stick's centre and not from where the finger landed. The stick is square, so
  // half its height is one radius.
  Input::Virtual().PointerDown(0, r.center() + Vector2(0, r.height() * 0.5f));
  Input::Virtual().PointerDown(1, TouchLayer::Centre(*fire));
  layer.t.Frames(2);
  EXPECT_NEAR(Input::GetAxis("Joystick Move Y"), 1.0f, 1e-3f);
  EXPECT_TRUE(Input::GetButton("Fire"));
  Input::Virtual().PointerUp(1, TouchLayer::Centre(*fire));
  layer.t.Frames(2);
  EXPECT_NEAR(Input::GetAxis("Joystick Move Y"), 1.0f, 1e-3f) << "the stick's finger is still down";
  EXPECT_FALSE(Input::GetButton("Fire"));
}

TEST(TouchKit, StickSwitchedOffCentres) {
  TouchLayer layer;
  GameObject* joystick = layer.Control("Joystick", {-600, -200}, {240, 240});
  joystick->AddComponent<TouchStick>();
  layer.t.Frames(1);
  const eng::Rect r = eng::UI::ScreenRect(*joystick);
  Input::Virtual().PointerDown(r.center() + Vector2(r.width() * 0.5f, 0));
  layer.t.Frames(2);
  EXPECT_NEAR(Input::GetAxis("Joystick Move X"), 1.0f, 1e-3f);
  // The finger is still down at full deflection and no PointerUp follows, so only switching the
  // stick off can bring the axis back to zero.
  joystick->SetActive(false);
  layer.t.Frames(2);
  EXPECT_EQ(Input::GetAxis("Joystick Move X"), 0.0f);
}

}  // namespace
