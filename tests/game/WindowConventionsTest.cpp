// What the window front end tells the game's scripts about the window itself.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/ApplicationPause.h"
#include "apps/game/WindowPrefs.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Keeps the values it was told in the order they came, so a test can tell a missed call from a
// wrong or repeated one. It can also switch another object off while a signal is still being
// handed round, which lets a test change the set of listeners mid-delivery.
class PauseListener : public Component {
  ENG_COMPONENT(PauseListener)
 public:
  std::vector<bool> heard;
  // Not owned; left null, the listener just records.
  GameObject* switchOffWhenPaused = nullptr;
  void OnApplicationPause(bool paused) override {
    heard.push_back(paused);
    // The value is stored first, so this listener's own record holds whatever the switching off
    // does. The return (false) switches nothing back on.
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
  // The other way of being off: here the object stays active and its component is disabled, while
  // "Parked" has an enabled component on an inactive object. Neither may hear anything.
  auto* disabled = GameObject::Create("Disabled")->AddComponent<PauseListener>();
  disabled->SetEnabled(false);
  test.Frames(1);

  // No frame runs between these calls and the checks, so delivery has to happen inside the call
  // itself.
  eng::SendApplicationPause(test.app(), true);
  eng::SendApplicationPause(test.app(), false);
  EXPECT_EQ(awake->heard, (std::vector<bool>{true, false}));
  EXPECT_TRUE(asleep->heard.empty());
  EXPECT_TRUE(disabled->heard.empty());
}

TEST(WindowFocus, AScriptSwitchedOffByAnEarlierListenerHearsNothing) {
  TestApp test;
  auto* first = GameObject::Create("Menu")->AddComponent<PauseListener>();
  GameObject* hud = GameObject::Create("Hud");
  auto* second = hud->AddComponent<PauseListener>();
  // This relies on "Menu", created first, being told before "Hud". Whether a listener is active
  // must be looked at when its turn comes; a list of active listeners fixed beforehand would still
  // reach "Hud".
  first->switchOffWhenPaused = hud;
  test.Frames(1);

  eng::SendApplicationPause(test.app(), true);
  EXPECT_EQ(first->heard, (std::vector<bool>{true}));
  EXPECT_TRUE(second->heard.empty());
}

TEST(WindowPrefsFile, TheSizeAndFullScreenChoiceComeBackAsTheyWereKept) {
  TestApp test;
  const std::string path = test.dataDir() + "/window.json";
  // The count on the following line matches any logged text containing "window", so even a message
  // that merely named window.json would fail it.
  EXPECT_EQ(WindowPrefs::Load(path).width, 1280);  // no file yet: the defaults, and no word
  EXPECT_EQ(test.CountLogged("window"), 0);
  WindowPrefs kept;
  kept.width = 1600;
  kept.height = 900;
  kept.fullscreen = true;
  ASSERT_TRUE(kept.Save(path));
  WindowPrefs back = WindowPrefs::Load(path);
  EXPECT_EQ(back.width, 1600);
  EXPECT_EQ(back.height, 900);
  EXPECT_TRUE(back.fullscreen);
}

// The raw file text, the size expected after loading it, and a piece of the message that must be
// logged exactly once.
struct BadPrefsCase {
  const char* name;
  const char* text;
  int width, height;
  const char* logged;
};

class WindowPrefsDamaged : public testing::TestWithParam<BadPrefsCase> {};

TEST_P(WindowPrefsDamaged, IsSaidOnceAndTheGoodPartsOrDefaultsAreUsed) {
  TestApp test;
  const BadPrefsCase& c = GetParam();
  const std::string path = test.dataDir() + "/window.json";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Load opens the file.
  std::ofstream(path) << c.text;
  WindowPrefs prefs = WindowPrefs::Load(path);
  EXPECT_EQ(prefs.width, c.width);
  EXPECT_EQ(prefs.height, c.height);
  EXPECT_FALSE(prefs.fullscreen);
  EXPECT_EQ(test.CountLogged(c.logged), 1);
}

// Width and height are judged separately: in "TooWide" 99999999999 does not fit a 32-bit int, so
// width falls back to 1280 while the height of 900 is kept. Text that does not parse, or is not an
// object, gives both defaults. "Text" also has a bad fullscreen value, which must leave it false;
// the count there looks at the width message alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPrefsDamaged,
    testing::ValuesIn(std::vector<BadPrefsCase>{
        {"NotJson", "{\"width\": 16", 1280, 720, "is not a window settings file"},
        {"NotAnObject", "[1600, 900]", 1280, 720, "is not a window settings file"},
        {"TooWide", R"({"width": 99999999999, "height": 900})", 1280, 900, "width is not a whole number"},
        {"Negative", R"({"width": 1600, "height": -5})", 1600, 720, "height is not a whole number"},
        {"Text", R"({"width": "big", "height": 800, "fullscreen": "yes"})", 1280, 800, "width is not a whole number"},
        {"Fraction", R"({"width": 1600.5, "height": 800})", 1280, 800, "width is not a whole number"},
    }),
    [](const testing::TestParamInfo<BadPrefsCase>& info) { return info.param.name; });

}  // namespace
