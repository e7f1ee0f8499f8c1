#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/gl/Window.h"

using namespace eng;

namespace {

// A real window on SDL's offscreen driver; a machine that cannot make a GL 3.3 context
// there skips, saying why.
class WindowEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = Window::Open(WindowOptions{}, error);
    if (!window) GTEST_SKIP() << "no window here: " << error;
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  std::unique_ptr<Window> window;
};

// Esc is the phone's back key: the menus step back on it and a level pauses, so it must
// reach the game and never close the window.
TEST_F(WindowEventsTest, EscIsTheBackKeyAndOnlyTheCloseButtonQuits) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  Push(key);
  EXPECT_FALSE(window->Poll().quit);
  SDL_Event close{};
  close.type = SDL_QUIT;
  Push(close);
  EXPECT_TRUE(window->Poll().quit);
}

// The device tiers read the graphics device's name from the driver: the context has one.
TEST_F(WindowEventsTest, TheRendererHasAName) {
  const std::string name = window->rendererName();
  EXPECT_FALSE(name.empty());
  EXPECT_NE(name, "unknown");
}

}  // namespace
