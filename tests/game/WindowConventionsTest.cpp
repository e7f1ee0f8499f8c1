// What the window front end tells the game's scripts about the window itself.
#include <gtest/gtest.h>

#include <vector>

#include "apps/game/ApplicationPause.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

class PauseListener : public Component {
  ENG_COMPONENT(PauseListener)
 public:
  std::vector<bool> heard;
  GameObject* switchOffWhenPaused = nullptr;
  void OnApplicationPause(bool paused) override {
    heard.push_back(paused);
    if (paused && switchOffWhenPaused) switchOffWhenPaused->SetActive(false);
  }
};

ENG_DEFINE_COMPONENT(PauseListener, eng::Component) {}

TEST(WindowFocus, EveryScriptThatIsOnHearsThePauseAndTheReturn) {
  TestApp test;
  auto* awake = GameObject::Create("Awake")->AddComponent<PauseListener>();
  GameObject* parked = GameObject::Create("Parked");
  auto* asleep = parked->AddComponent<PauseListener>();
  parked->SetActive(false);
  auto* disabled = GameObject::Create("Disabled")->AddComponent<PauseListener>();
  disabled->SetEnabled(false);
  test.Frames(1);

  SendApplicationPause(test.app(), true);
  SendApplicationPause(test.app(), false);
  EXPECT_EQ(awake->heard, (std::vector<bool>{true, false}));
  EXPECT_TRUE(asleep->heard.empty());
  EXPECT_TRUE(disabled->heard.empty());
}

TEST(WindowFocus, AScriptSwitchedOffByAnEarlierListenerHearsNothing) {
  TestApp test;
  auto* first = GameObject::Create("Menu")->AddComponent<PauseListener>();
  GameObject* hud = GameObject::Create("Hud");
  auto* second = hud->AddComponent<PauseListener>();
  first->switchOffWhenPaused = hud;
  test.Frames(1);

  SendApplicationPause(test.app(), true);
  EXPECT_EQ(first->heard, (std::vector<bool>{true}));
  EXPECT_TRUE(second->heard.empty());
}

}  // namespace
