// The on-screen controls of the touch layer reach the player's input record as a finger holds them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/actors/InputControl.h"
#include "game/mission/FPSPlayer.h"
#include "kit/touch/TouchButton.h"
#include "kit/touch/TouchStick.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// A player with the input record and an empty canvas to which each test adds the controls it
// needs.
struct TouchLayer : ::testing::Test {
  TestApp t;
  InputControl* input = nullptr;
  GameObject* layer = nullptr;

  TouchLayer() {
    Scene* s = t.app().CreateScene("Level", 2);
    t.app().ActivateScene(s);
    t.app().SetActiveScene(s);
    // Stored before the player's components are added, so whichever of them reads it finds 0.
    Prefs::SetInt("AutoShootingValue", 0);
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    input = player->AddComponent<InputControl>();
    player->AddComponent<FPSPlayer>();
    layer = GameObject::Create("TouchControls");
    layer->AddComponent<Canvas>();
    layer->AddComponent<RectTransform>();
  }
  // A static outlives this fixture's app, so it is emptied to keep it from reaching the next test.
  ~TouchLayer() override { InputControl::tutorialSwiped = nullptr; }

  // Controls are 200 by 200, so positions must differ by more than that in x or y to stay apart;
  // Zoom and Sprint are 300 apart.
  GameObject* Control(const std::string& name, Vector2 at) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&layer->transform(), false);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 200});
    rect->SetAnchoredPosition(at);
    o->AddComponent<Image>();
    return o;
  }
  Vector2 Button(const std::string& input, Vector2 at) {
    GameObject* o = Control(input + "Button", at);
    o->AddComponent<TouchButton>()->buttonName = input;
    // The frame lets the canvas lay the button out before its rectangle is read. The pointer works
    // in screen coordinates, so the screen centre is returned and not the anchored position.
    t.Frames(1);
    return UI::ScreenRect(*o).center();
  }
};

TEST_F(TouchLayer, HoldingFireFiresUntilTheFingerLifts) {
  const Vector2 fire = Button("Fire", {700, -200});
  Input::Virtual().PointerDown(fire);
  t.Frames(3);
  EXPECT_TRUE(input->fireHold);
  t.Frames(30);
  EXPECT_TRUE(input->fireHold) << "held, not tapped";
  Input::Virtual().PointerUp(fire);
  t.Frames(3);
  EXPECT_FALSE(input->fireHold) << "the on-screen button does not latch as the old handlers do";
}

TEST_F(TouchLayer, ZoomAndSprintAreHeldWhileTheirFingersAre) {
  const Vector2 zoom = Button("Zoom", {700, 100});
  const Vector2 sprint = Button("Sprint", {400, 100});
  // The first argument tells the fingers apart. Lifting finger 0 later must release Zoom and leave
  // Sprint, held by finger 1, alone.
  Input::Virtual().PointerDown(0, zoom);
  Input::Virtual().PointerDown(1, sprint);
  t.Frames(3);
  EXPECT_TRUE(input->zoomHold);
  EXPECT_TRUE(input->sprintHold);
  Input::Virtual().PointerUp(0, zoom);
  t.Frames(3);
  EXPECT_FALSE(input->zoomHold);
  EXPECT_TRUE(input->sprintHold);
}

TEST_F(TouchLayer, JumpIsOnePressPerTouch) {
  const Vector2 jump = Button("Jump", {700, 300});
  int presses = 0;
  Input::Virtual().PointerDown(jump);
  // The finger is never lifted, so a press repeated while it is held would raise the count above
  // 1.
  for (int i = 0; i < 20; ++i) {
    t.Frames(1);
    presses += input->jumpPress ? 1 : 0;
  }
  EXPECT_EQ(presses, 1);
}

TEST_F(TouchLayer, TheStickAtItsRimMovesAtFullSpeed) {
  GameObject* joystick = Control("Joystick", {-700, -250});
  joystick->AddComponent<TouchStick>();
  t.Frames(1);
  const Rect r = UI::ScreenRect(*joystick);
  // Half the height above the centre is the upper edge, which must give full forward and no
  // sideways movement.
  Input::Virtual().PointerDown(r.center() + Vector2(0, r.height() * 0.5f));
  t.Frames(3);
  EXPECT_NEAR(input->moveY, 1.0f, 1e-4f);
  EXPECT_NEAR(input->moveX, 0.0f, 1e-4f);
  // Lifted at the centre rather than at the rim; the value has to fall to exactly 0.
  Input::Virtual().PointerUp(r.center());
  t.Frames(3);
  EXPECT_EQ(input->moveY, 0.0f);
}

}  // namespace
