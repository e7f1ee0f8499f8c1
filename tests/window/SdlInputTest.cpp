#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/window/InputDeviceMap.h"
#include "engine/window/SdlInput.h"
#include "engine/window/TouchControls.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// SDL's queue with no window: what a window would post is pushed, and the device sees it
// as it would when the window polls.
class SdlInputTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    device = SdlInput::Plug(app.dataDir() + "/keys.json");
    ASSERT_NE(device, nullptr);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  static void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event drained;
    while (SDL_PollEvent(&drained)) {
    }
  }
  static void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    Push(e);
  }

  TestApp app;
  SdlInput* device = nullptr;
};

TEST_F(SdlInputTest, AKeyReachesTheNamedButtonWithItsEdges) {
  Key(SDL_SCANCODE_SPACE, true);
  app.Frames(1);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Key(SDL_SCANCODE_SPACE, false);
  app.Frames(1);
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(SdlInputTest, TheLeftButtonFiresAndPressesThePointer) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 20;
  Push(e);
  app.Frames(1);
  EXPECT_TRUE(Input::GetButtonDown("Fire"));
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_FLOAT_EQ(Input::pointerPosition().x, 100);
  EXPECT_FLOAT_EQ(Input::pointerPosition().y, 720 - 20);  // no window: the default screen
}

TEST_F(SdlInputTest, APadsTriggerAndStickReadAsTheGamesAxes) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 3;
  e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  e.caxis.value = 32767;
  Push(e);
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  e.caxis.value = -32768;
  Push(e);
  app.Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Xbox R Trigger"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move Y"), 1);
}

TEST_F(SdlInputTest, TheMouseLooksForTheFrameItMovedIn) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = 8;
  Push(e);
  app.Frames(1);
  EXPECT_GT(Input::GetAxis("Mouse X"), 0);
  app.Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
}

// A fast turn: 200 pixels in one frame is many times what a stick held over reads.
TEST_F(SdlInputTest, AFastFlickOfTheMouseIsNotCapped) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = 200;
  e.motion.yrel = -100;
  Push(e);
  app.Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 200 * InputDeviceMap::kDefaultMouseLook);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 100 * InputDeviceMap::kDefaultMouseLook);
}

// A finger on the left half works the move stick; the mouse SDL would make of it does not
// also fire and look. The finger also shows there is a touch screen, for the on-screen controls.
TEST_F(SdlInputTest, AFingerOnTheLeftHalfWorksTheMoveStick) {
  EXPECT_FALSE(Input::touchScreen()) << "the offscreen driver has no touch screen";
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.2f;
  e.tfinger.y = 0.6f;
  Push(e);
  e.type = SDL_FINGERMOTION;
  e.tfinger.y = 0.5f;
  Push(e);
  app.Frames(1);
  EXPECT_NEAR(Input::GetAxis("Joystick Move Y"), 0.1f / TouchControls::kStickRadius, 1e-4f);
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_TRUE(Input::touchScreen());
  e.type = SDL_FINGERUP;
  Push(e);
  app.Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move Y"), 0);
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfAHeldKey) {
  Key(SDL_SCANCODE_W, true);
  app.Frames(1);
  ASSERT_TRUE(Input::GetButton("Forward"));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  app.Frames(1);
  EXPECT_TRUE(Input::GetButtonUp("Forward"));
}

// A default key SDL does not know by that name would never fire, and say nothing.
TEST(SdlKeyNamesTest, EveryDefaultKeyIsOneSdlKnows) {
  for (const InputDeviceMap::Binding& b : InputDeviceMap::Defaults()) {
    if (b.source.starts_with("Mouse ") || b.source.starts_with("Pad ")) continue;
    SDL_Scancode code = SDL_GetScancodeFromName(std::string(b.source).c_str());
    EXPECT_NE(code, SDL_SCANCODE_UNKNOWN) << b.source;
    // And the name SDL gives that key back is the one the map looks up.
    EXPECT_EQ(std::string(SDL_GetScancodeName(code)), b.source);
  }
}

}  // namespace
