// The controls screen: CHANGE asks for a key, the next key pressed becomes the input's, kept
// in keys.json and working at once; Escape gives up asking; RESET puts the defaults back; a
// damaged key file plays the defaults and is never lost. Last, the scene builder's panels,
// loaded and pressed as a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/window/KeyBindings.h"
#include "game/frontend/KeyBindingsScreen.h"
#include "game/shared/SavedState.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
namespace fs = std::filesystem;

namespace {

// A file that is missing reads as an empty string, not an error, because nothing is inserted from
// a stream that did not open.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Null when there is no key file yet or it is empty, so a test can check is_object(). Text that is
// not JSON makes parse throw, and the test fails there.
nlohmann::json KeyFile(const TestApp& t) {
  const std::string text = ReadFile(t.dataDir() + "/keys.json");
  return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

// What a press of `source` (a key, "Mouse …" or "Pad …") makes of the live map.
std::vector<std::string> Press(const std::string& source) {
  std::vector<NamedInputEvent> out;
  InputDeviceMap& map = KeyBindings::map();
  if (source == "Mouse Left") map.Mouse(MouseButton::Left, true, {10, 10}, out);
  else if (source == "Mouse Right") map.Mouse(MouseButton::Right, true, {10, 10}, out);
  else if (source == "Pad Y") map.Pad(0, PadButton::Y, true, out);
  else map.Key(source, true, out);
  // Keeps the presses alone, in order. With the default keys the left button gives two,
  // "(pointer)" for the UI's click and then "Fire". A source not named above is passed on as a
  // key, so another pad button needs a branch here and in Release.
  std::vector<std::string> downs;
  for (const NamedInputEvent& e : out)
    if (e.kind == NamedInputEvent::Kind::Down || e.kind == NamedInputEvent::Kind::PointerDown)
      downs.push_back(e.kind == NamedInputEvent::Kind::Down ? e.name : "(pointer)");
  return downs;
}

void Release(const std::string& source) {
  std::vector<NamedInputEvent> out;
  InputDeviceMap& map = KeyBindings::map();
  if (source == "Mouse Left") map.Mouse(MouseButton::Left, false, {10, 10}, out);
  else if (source == "Mouse Right") map.Mouse(MouseButton::Right, false, {10, 10}, out);
  else if (source == "Pad Y") map.Pad(0, PadButton::Y, false, out);
  else map.Key(source, false, out);
}

using Sources = std::vector<std::string>;

// The screen with a row for every input it rebinds.
struct Screen {
  TestApp& t;
  GameObject* panel = nullptr;
  KeyBindingsScreen* screen = nullptr;
  Text* prompt = nullptr;
  std::map<std::string, Text*> rows;

  explicit Screen(TestApp& app) : t(app) {
    panel = GameObject::Create("KeysPanel");
    panel->SetActive(false);
    screen = panel->AddComponent<KeyBindingsScreen>();
    prompt = Child("Prompt");
    screen->prompt = prompt;
    for (const std::string& input : KeyBindingsScreen::Rebindable()) {
      rows[input] = Child(input);
      screen->rows.push_back({input, rows[input]});
    }
    panel->SetActive(true);
    t.Frames(1);
  }
  Text* Child(const std::string& name) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&panel->transform(), false);
    return o->AddComponent<Text>();
  }
  // CHANGE on `input`'s row, then `source` pressed and let go.
  void Rebind(const std::string& input, const std::string& source) {
    // The order matters: Change asks, the frame brings up the question, the press answers it, and
    // another frame passes before the row and file are looked at. The source is let go at the end,
    // so a test can press it again as a player would.
    screen->Change(input);
    t.Frames(1);
    EXPECT_EQ(prompt->text(), "press a key for " + input + "\u2026");
    EXPECT_TRUE(Press(source).empty()) << "the answer to the question presses nothing";
    t.Frames(1);
    Release(source);
    EXPECT_EQ(prompt->text(), "");
  }
};

struct RebindCase {
  const char* name;
  std::string input, source;
  Sources now;               // the input's sources afterwards
  std::string other;         // a listed input that loses the source ("" none)
  Sources otherNow;
};
void PrintTo(const RebindCase& c, std::ostream* os) { *os << c.name; }

struct Rebind : ::testing::TestWithParam<RebindCase> {};

TEST_P(Rebind, TheNextKeyIsKeptInTheKeyFileAndWorksAtOnce) {
  const RebindCase& c = GetParam();
  TestApp t;
  Screen s(t);
  s.Rebind(c.input, c.source);

  EXPECT_EQ(KeyBindings::map().SourcesOf(c.input), c.now);
  EXPECT_EQ(s.rows[c.input]->text(), KeyBindingsScreen::Describe(c.now));
  const nlohmann::json file = KeyFile(t);
  ASSERT_TRUE(file.is_object()) << ReadFile(t.dataDir() + "/keys.json");
  EXPECT_EQ(file[c.input].get<Sources>(), c.now) << file.dump();
  if (!c.other.empty()) {
    EXPECT_EQ(KeyBindings::map().SourcesOf(c.other), c.otherNow);
    EXPECT_EQ(file[c.other].get<Sources>(), c.otherNow) << file.dump();
  }
  // The left button is also the UI's pointer, whatever it is bound to, so its press gives
  // "(pointer)" and then the input; the other sources give the input alone. An old owner of the
  // source would show up in this list if it still answered.
  EXPECT_EQ(Press(c.source), Sources(c.source == "Mouse Left" ? Sources{"(pointer)", c.input} : Sources{c.input}))
      << "the live map answers the new key";
  Release(c.source);

  // The next run reads what the screen wrote.
  t.Restart();
  EXPECT_EQ(KeyBindings::map().SourcesOf(c.input), c.now);
  EXPECT_FALSE(t.Logged({"playing with the default keys"}));
}

// Keyboard and mouse count as one side, the pad as the other, and a new source replaces those on
// its own side. Jump starts with Space and Pad A: Pad Y leaves {Pad Y, Space}, Mouse Left leaves
// {Mouse Left, Pad A}. Losing R leaves Reload its Pad X, while an input with nothing else, such as
// Zoom, ends up empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rebind,
    ::testing::ValuesIn(std::vector<RebindCase>{
        {"FireOnAKey", "Fire", "K", {"K"}, "", {}},
        {"ForwardLosesBothArrowAndLetter", "Forward", "I", {"I"}, "", {}},
        {"JumpKeepsItsSpaceForAPadButton", "Jump", "Pad Y", {"Pad Y", "Space"}, "Select Next Weapon", {}},
        {"AKeyTakenFromAnotherInput", "Fire", "R", {"R"}, "Reload", {"Pad X"}},
        {"AMouseButtonTakenFromZoom", "Fire", "Mouse Right", {"Mouse Right"}, "Zoom", {}},
        {"TheMouseButtonTheUiClicksWith", "Jump", "Mouse Left", {"Mouse Left", "Pad A"}, "Fire", {}}}));

TEST(KeyBindings, EscapeGivesUpAskingAndChangesNothing) {
  TestApp t;
  Screen s(t);
  s.Rebind("Fire", "Escape");
  EXPECT_EQ(KeyBindings::map().SourcesOf("Fire"), Sources{"Mouse Left"});
  // "Escape" is the name of an input here as well as of a key. The key feeds two inputs, so the
  // press below gives both "Escape" and "Cancel".
  EXPECT_EQ(KeyBindings::map().SourcesOf("Escape"), (Sources{"Escape", "Pad Back", "Pad Start"}));
  EXPECT_FALSE(fs::exists(t.dataDir() + "/keys.json")) << "nothing to keep";
  EXPECT_EQ(Press("Escape"), (Sources{"Escape", "Cancel"})) << "asking is over: Escape is the back key again";
}

TEST(KeyBindings, LeavingTheScreenWhileItAsksLetsTheNextKeyThrough) {
  TestApp t;
  Screen s(t);
  s.screen->Change("Fire");
  t.Frames(1);
  // Hiding the panel has to end the question at once, as no frame runs before the press; a
  // question still open would swallow R and Reload would not come.
  s.panel->SetActive(false);
  EXPECT_EQ(Press("R"), Sources{"Reload"});
}

TEST(KeyBindings, ResetPutsTheDefaultsBackAndEmptiesTheFileButItsLook) {
  TestApp t;
  {
    // The empty list leaves Crouch with no key, so the reset has something to bring back besides
    // Fire. The unnamed stream closes at the end of the statement, so the text is written out when
    // the restart reads it.
    std::ofstream(t.dataDir() + "/keys.json") << R"({"mouseLook": 0.08, "Crouch": []})";
  }
  t.Restart();
  Screen s(t);
  s.Rebind("Fire", "K");
  s.screen->Reset();
  EXPECT_EQ(KeyBindings::map().SourcesOf("Fire"), Sources{"Mouse Left"});
  EXPECT_EQ(KeyBindings::map().SourcesOf("Crouch"), (Sources{"C", "Pad B"}));
  EXPECT_EQ(s.rows["Crouch"]->text(), "C, Pad B");
  // Both Fire and Crouch are gone from the file: an input left out plays its default. mouseLook is
  // not a key, so it stays.
  EXPECT_EQ(KeyFile(t), nlohmann::json::parse(R"({"mouseLook": 0.08})"));
  EXPECT_FLOAT_EQ(KeyBindings::map().mouseLook(), 0.08f);
}

struct DamagedCase {
  const char* name;
  std::string text;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

struct DamagedKeyFile : ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedKeyFile, PlaysTheDefaultsSaysSoOnceAndIsKeptAsideWhenTheScreenWrites) {
  TestApp t;
  const std::string path = t.dataDir() + "/keys.json";
  { std::ofstream(path, std::ios::binary) << GetParam().text; }
  t.Restart();
  EXPECT_EQ(KeyBindings::map().SourcesOf("Fire"), Sources{"Mouse Left"});
  EXPECT_EQ(t.CountLogged("playing with the default keys"), 1);

  Screen s(t);
  s.Rebind("Jump", "J");
  // Just the rebound input is written. J replaces Space, and Pad A comes from the defaults in
  // play, not from the damaged file.
  EXPECT_EQ(KeyFile(t), nlohmann::json::parse(R"({"Jump": ["J", "Pad A"]})"));
  EXPECT_EQ(ReadFile(path + ".damaged"), GetParam().text) << "the damaged file is kept, not overwritten";
  EXPECT_TRUE(t.Logged({"keys:", "was not a key file; moved to"}));
}

// The cases fail at different depths: text cut short, valid JSON of the wrong shape, a wrong type
// for the sources, a name made of a control character, and bytes that are no text. The length 3 is
// needed because the first byte is zero and would end the string at once.
INSTANTIATE_TEST_SUITE_P(Files, DamagedKeyFile,
                         ::testing::ValuesIn(std::vector<DamagedCase>{
                             {"NotJson", "{\"Fire\": [\"K\""},
                             {"AList", "[\"Fire\", \"K\"]"},
                             {"ANumberForAKey", "{\"Fire\": 5}"},
                             {"AControlCharacterForAKey", "{\"Fire\": \"\\u0001\"}"},
                             {"Binary", std::string("\x00\xff\x10", 3)},
                         }));

// The scene builder's two panels in a scene of their own, as tools/scenegen/settings.py writes it.
class BuiltPanels : public ::testing::Test {
 protected:
  // Written once for the suite: the builder is the same for every test.
  static void SetUpTestSuite() {
    // Returning here leaves `scene` empty, which SetUp takes as a reason to skip. A builder that
    // runs and fails leaves `written` false instead, and that fails the tests.
    if (std::system("python3 -c '' 2>/dev/null") != 0) return;
    const fs::path tools = fs::path(STRIKEHOUND_CONTENT_DIR) / ".." / "tools" / "scenegen" / "settings.py";
    folder = testing_support::MakeTempDir("sh-settings-panels-");
    scene = folder + "/settings-panels.json";
    command = "python3 '" + tools.string() + "' --write '" + scene + "' 2>&1";
    written = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
  void SetUp() override {
    if (scene.empty()) GTEST_SKIP() << "no python3 to build the panels";
    ASSERT_TRUE(written) << command;
    ASSERT_TRUE(SceneManager::LoadNowFromFile(scene));
    t.Frames(1);
  }
  // Under the canvas, hidden or shown (a lookup by path finds only active objects).
  static GameObject* At(const std::string& path) {
    GameObject* canvas = GameObject::Find("Canvas");
    Transform* found = canvas ? canvas->transform().Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
  }
  void Open(const char* panel) {
    GameObject* o = At(panel);
    // An ASSERT leaves this helper and not the test that called it, so the failure is noted and
    // the test's later checks still run.
    ASSERT_NE(o, nullptr) << panel;
    o->SetActive(true);
    t.Frames(1);
  }
  void Click(const std::string& path) {
    ASSERT_TRUE(UI::ClickObject("Canvas/" + path).accepted) << path;
    t.Frames(1);
  }
  std::string TextOf(const std::string& path) {
    // A missing object or text comes back as a message with the path, which then stands in the
    // failed comparison instead of a crash on null.
    GameObject* o = At(path);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text() : "(no text at " + path + ")";
  }
  // A new app for each test, while the static members below are shared by the suite, so the panels
  // are loaded afresh from one written file.
  TestApp t;
  static inline std::string folder, scene, command;
  static inline bool written = false;
};

TEST_F(BuiltPanels, LoadWithNoProblemButTheBackKeyComponentNotYetInTheEngine) {
  for (const std::string& line : t.lines()) {
    // Lines that name no object of this scene are passed over; of the rest, the one complaint
    // allowed is the unknown BackKey.
    if (line.find("settings-panels.json: object '") == std::string::npos) continue;
    EXPECT_NE(line.find("unknown component 'BackKey'"), std::string::npos) << line;
  }
}

TEST_F(BuiltPanels, TheSettingsButtonsKeepAndApplyWhatTheySay) {
  Open("SettingsPanel");
  EXPECT_EQ(TextOf("SettingsPanel/Volume/VolumeValue"), "100%");
  // No listeners are joined in this test: the click has to reach the settings through the bindings
  // in the built scene.
  Click("SettingsPanel/Quality/Quality2");
  EXPECT_EQ(SavedState::Get(savekeys::Quality), 2);
  EXPECT_EQ(QualitySettings::level(), 2);
  Click("SettingsPanel/InvertLook");
  EXPECT_EQ(TextOf("SettingsPanel/InvertLook/Caption"), "INVERT LOOK: ON");
  EXPECT_TRUE(KeyBindings::map().invertY());
  Click("SettingsPanel/FullScreen");
  EXPECT_EQ(TextOf("SettingsPanel/FullScreen/Caption"), "FULL SCREEN: ON");
  EXPECT_TRUE(App::services().fullScreen());
  Click("SettingsPanel/Cancel");
  // One Cancel button undoes the quality and both desktop switches; 0 was the level in force when
  // the panel opened.
  EXPECT_EQ(SavedState::Get(savekeys::Quality), 0);
  EXPECT_EQ(QualitySettings::level(), 0);
  EXPECT_FALSE(KeyBindings::map().invertY());
  EXPECT_FALSE(App::services().fullScreen());
}

TEST_F(BuiltPanels, TheControlsScreenRebindsFromItsChangeButton) {
  Open("KeysPanel");
  EXPECT_EQ(TextOf("KeysPanel/Fire/Keys"), "Mouse Left");
  Click("KeysPanel/Fire/Change");
  EXPECT_EQ(TextOf("KeysPanel/Prompt"), "press a key for Fire\u2026");
  Press("F");
  t.Frames(1);
  EXPECT_EQ(TextOf("KeysPanel/Fire/Keys"), "F");
  EXPECT_EQ(KeyFile(t)["Fire"], nlohmann::json::parse(R"(["F"])"));
  Click("KeysPanel/Reset");
  EXPECT_EQ(TextOf("KeysPanel/Fire/Keys"), "Mouse Left");
}

}  // namespace
