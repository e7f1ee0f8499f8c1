/*
 * Feeds InputDeviceMap raw key, mouse and pad changes and compares the named input events it
 * produces, in exact order. The map appends to the vector it is given, so tests either clear it
 * between steps or compare the whole run. Parameterized suites cover the default bindings and the
 * refused key files. Single tests cover what the map remembers between calls: which sources hold
 * an input, mouse motion gathered until EndFrame, capture, and rebinding. Each test makes its own
 * map and so starts with nothing held; no window or device is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/window/InputDeviceMap.h"

using namespace eng;
using Kind = NamedInputEvent::Kind;

namespace {

// Button events carry no value and no point, so both stay zero in the expected events.
NamedInputEvent Down(std::string name) { return {Kind::Down, std::move(name), 0, Vector2(0)}; }
NamedInputEvent Up(std::string name) { return {Kind::Up, std::move(name), 0, Vector2(0)}; }
NamedInputEvent Axis(std::string name, float v) { return {Kind::Axis, std::move(name), v, Vector2(0)}; }
// Differs from Axis in the last field, set to true. Mouse movement and the wheel are expected in
// this form, sticks, triggers and the d-pad as plain Axis.
NamedInputEvent Motion(std::string name, float v) {
  return {Kind::Axis, std::move(name), v, Vector2(0), true};
}

// Turns events into text for failure messages, since a bare mismatch of two vectors would be hard
// to read.
std::string Show(const std::vector<NamedInputEvent>& events) {
  std::string s;
  for (const NamedInputEvent& e : events) {
    // Indexed by the number of the kind, so the order must follow NamedInputEvent::Kind; a kind
    // added there needs a name here or the lookup runs past the end.
    static const char* kinds[] = {"down", "up", "axis", "pointer down", "pointer up", "pointer move"};
    s += std::string(kinds[static_cast<int>(e.kind)]) + " '" + e.name + "' " + std::to_string(e.value) +
         " (" + std::to_string(e.point.x) + "," + std::to_string(e.point.y) + "); ";
  }
  return s;
}

// The keys a window library would know by name; the real device asks SDL.
bool TestKey(std::string_view name) {
  // std::less<> lets the set be searched with a string_view without building a string. Mouse and
  // pad names are not in it, yet key files below use them, so the map has to know those by itself.
  static const std::set<std::string, std::less<>> keys = {
      "W",          "A",           "S", "D", "Up", "Down", "Left", "Right",  "R",         "Space",
      "Left Shift", "Right Shift", "C", "G", "E",  "F",    "Q",    "Escape", "Left Ctrl", "0", "Left Alt",
      "1",          "2",           "3", "4", "5",  "6",    "7",    "8",      "9"};
  return keys.count(name) > 0;
}

// One key and the inputs it drives by default, in the order their events are expected.
struct KeyCase {
  const char* key;
  std::vector<std::string> inputs;
};

// GoogleTest finds this by argument-dependent lookup and prints the key name instead of the raw
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.key; }

class KeyboardMapTest : public testing::TestWithParam<KeyCase> {};

// The release must name the same inputs in the same order as the press. For a key bound to nothing
// both lists stay empty, so the map has to stay silent.
TEST_P(KeyboardMapTest, PressAndReleaseGiveTheNamedInputsEdges) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out, want;
  map.Key(GetParam().key, true, out);
  for (const std::string& i : GetParam().inputs) want.push_back(Down(i));
  EXPECT_EQ(out, want) << Show(out);
  out.clear();
  want.clear();
  map.Key(GetParam().key, false, out);
  for (const std::string& i : GetParam().inputs) want.push_back(Up(i));
  EXPECT_EQ(out, want) << Show(out);
}

// The arrow keys serve play and menus at once, while W, A, S and D move without touching the
// menus. Escape gives both Escape and Cancel, but AC Back gives Cancel alone. F stands for an
// unbound key.
INSTANTIATE_TEST_SUITE_P(Defaults, KeyboardMapTest,
                         testing::ValuesIn(std::vector<KeyCase>{{"W", {"Forward"}},
                                                                {"S", {"Back"}},
                                                                {"A", {"Left"}},
                                                                {"D", {"Right"}},
                                                                {"Up", {"Forward", "UI Up"}},
                                                                {"Down", {"Back", "UI Down"}},
                                                                {"Left", {"Left", "UI Left"}},
                                                                {"Right", {"Right", "UI Right"}},
                                                                {"R", {"Reload"}},
                                                                {"Space", {"Jump"}},
                                                                {"Left Shift", {"Sprint"}},
                                                                {"Right Shift", {"Sprint"}},
                                                                {"C", {"Crouch"}},
                                                                {"G", {"Throw Grenade"}},
                                                                {"E", {"Use"}},
                                                                {"1", {"Select Weapon 1"}},
                                                                {"5", {"Select Weapon 5"}},
                                                                {"9", {"Select Weapon 9"}},
                                                                {"0", {"Select Weapon 0"}},
                                                                {"Escape", {"Escape", "Cancel"}},
                                                                {"Return", {"Submit"}},
                                                                {"Keypad Enter", {"Submit"}},
                                                                {"AC Back", {"Cancel"}},
                                                                {"F", {}}}));

// Press and release are written out separately because a d-pad release is not a plain mirror of
// its press: the axis returns to 0 while the menu button gets an Up.
struct PadButtonCase {
  PadButton button;
  std::vector<NamedInputEvent> down, up;
};

void PrintTo(const PadButtonCase& c, std::ostream* os) { *os << InputDeviceMap::SourceName(c.button); }

class PadButtonMapTest : public testing::TestWithParam<PadButtonCase> {};

// The same pad number is used for both halves, since a release counts against the pad that made
// the press.
TEST_P(PadButtonMapTest, PressAndRelease) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.Pad(0, GetParam().button, true, out);
  EXPECT_EQ(out, GetParam().down) << Show(out);
  out.clear();
  map.Pad(0, GetParam().button, false, out);
  EXPECT_EQ(out, GetParam().up) << Show(out);
}

// A and B each drive one play input and one menu input. Start and Back both give Escape, and Guide
// is left unbound.
INSTANTIATE_TEST_SUITE_P(Defaults, PadButtonMapTest,
                         testing::ValuesIn(std::vector<PadButtonCase>{
                             {PadButton::A, {Down("Jump"), Down("Submit")}, {Up("Jump"), Up("Submit")}},
                             {PadButton::B, {Down("Crouch"), Down("Cancel")}, {Up("Crouch"), Up("Cancel")}},
                             {PadButton::X, {Down("Reload")}, {Up("Reload")}},
                             {PadButton::Y, {Down("Select Next Weapon")}, {Up("Select Next Weapon")}},
                             {PadButton::LeftShoulder, {Down("Throw Grenade")}, {Up("Throw Grenade")}},
                             {PadButton::RightShoulder, {Down("Use")}, {Up("Use")}},
                             {PadButton::LeftStick, {Down("Sprint")}, {Up("Sprint")}},
                             {PadButton::RightStick, {Down("Melee Attack")}, {Up("Melee Attack")}},
                             {PadButton::Start, {Down("Escape")}, {Up("Escape")}},
                             {PadButton::Back, {Down("Escape")}, {Up("Escape")}},
                             {PadButton::Guide, {}, {}},
                             // The d-pad is two axes to play and four buttons to the menus.
                             {PadButton::DpadRight,
                              {Axis("Xbox Dpad X", 1), Down("UI Right")},
                              {Axis("Xbox Dpad X", 0), Up("UI Right")}},
                             {PadButton::DpadLeft,
                              {Axis("Xbox Dpad X", -1), Down("UI Left")},
                              {Axis("Xbox Dpad X", 0), Up("UI Left")}},
                             {PadButton::DpadUp, {Axis("Xbox Dpad Y", 1), Down("UI Up")}, {Axis("Xbox Dpad Y", 0), Up("UI Up")}},
                             {PadButton::DpadDown,
                              {Axis("Xbox Dpad Y", -1), Down("UI Down")},
                              {Axis("Xbox Dpad Y", 0), Up("UI Down")}}}));

// The raw value is a signed 16-bit reading, from -32768 to 32767, so the negative side reaches one
// step further than the positive.
struct PadAxisCase {
  PadAxis axis;
  int16_t raw;
  std::vector<NamedInputEvent> want;
};

void PrintTo(const PadAxisCase& c, std::ostream* os) { *os << "axis " << int(c.axis) << " at " << c.raw; }

class PadAxisMapTest : public testing::TestWithParam<PadAxisCase> {};

// Readings are scaled by 32767, so 16384 gives 16384/32767, and -32768 must still come out as
// exactly 1 in size, not slightly more. A fresh map has its axes at 0, which is why a raw 0 is no
// change and gives no event.
TEST_P(PadAxisMapTest, ReadsAsTheNamedAxis) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.Pad(0, GetParam().axis, GetParam().raw, out);
  EXPECT_EQ(out, GetParam().want) << Show(out);
}

// Up on a stick is positive, as on the on-screen joysticks; the device reports it negative.
INSTANTIATE_TEST_SUITE_P(Defaults, PadAxisMapTest,
                         testing::ValuesIn(std::vector<PadAxisCase>{
                             {PadAxis::LeftX, 32767, {Axis("Joystick Move X", 1)}},
                             {PadAxis::LeftX, -32768, {Axis("Joystick Move X", -1)}},
                             {PadAxis::LeftY, -32768, {Axis("Joystick Move Y", 1)}},
                             {PadAxis::LeftY, 32767, {Axis("Joystick Move Y", -1)}},
                             {PadAxis::RightX, 16384, {Axis("Joystick Look X", 16384.0f / 32767.0f)}},
                             {PadAxis::RightY, 32767, {Axis("Joystick Look Y", -1)}},
                             {PadAxis::LeftTrigger, 32767, {Axis("Xbox L Trigger", 1)}},
                             {PadAxis::RightTrigger, 32767, {Axis("Xbox R Trigger", 1)}},
                             {PadAxis::RightTrigger, 0, {}}}));  // resting where it started tells nothing

TEST(InputDeviceMapTest, MouseButtonsFireZoomAndPointTheUi) {
  InputDeviceMap map;
  map.SetScreen(640, 360, 1280, 720);  // a high-density screen: two pixels per window unit
  std::vector<NamedInputEvent> out;
  // Points are scaled to pixels and flipped so that y grows upwards from the bottom: (10, 0)
  // becomes (20, 720 - 0), and (320, 180) becomes (640, 720 - 360).
  map.Mouse(MouseButton::Left, true, Vector2(10, 0), out);
  map.Mouse(MouseButton::Right, true, Vector2(10, 0), out);
  map.Mouse(MouseButton::Left, false, Vector2(320, 180), out);
  map.Mouse(MouseButton::Middle, true, Vector2(10, 0), out);
  // The left button gives its pointer event before Fire. The right button moves no pointer, and
  // the middle one has no default binding, so it adds nothing.
  std::vector<NamedInputEvent> want = {{Kind::PointerDown, "", 0, Vector2(20, 720)},
                                       Down("Fire"),
                                       Down("Zoom"),
                                       {Kind::PointerUp, "", 0, Vector2(640, 360)},
                                       Up("Fire")};
  EXPECT_EQ(out, want) << Show(out);
}

TEST(InputDeviceMapTest, MouseLookIsEachFramesMotionAndStopsWithTheMouse) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  // Movement adds up within a frame: x is 4 + 6 = 10, y is 2 - 6 = -4, which is 4 upwards once
  // flipped. The pointer moves are told straight away, but the look axes wait for EndFrame.
  map.MouseMove(Vector2(100, 100), Vector2(4, 2), out);
  map.MouseMove(Vector2(106, 100), Vector2(6, -6), out);
  map.MouseWheel(1);
  ASSERT_EQ(out.size(), 2u);
  // With no SetScreen call the map works at one pixel per unit and a height of 720, so y = 100
  // reads as 620.
  EXPECT_EQ(out[1], (NamedInputEvent{Kind::PointerMove, "", 0, Vector2(106, 620)}));
  out.clear();
  map.EndFrame(out);
  const float k = InputDeviceMap::kDefaultMouseLook;
  // Screen-up motion looks up: "Mouse Y" is positive when the mouse moves away from the player.
  std::vector<NamedInputEvent> want = {Motion("Mouse X", 10 * k), Motion("Mouse Y", 4 * k),
                                       Motion("Mouse Scroll Wheel", InputDeviceMap::kWheelPerNotch)};
  EXPECT_EQ(out, want) << Show(out);
  out.clear();
  // A frame without movement sends zeros once, so the look axes do not keep the last frame's
  // value. After that a still mouse sends nothing.
  map.EndFrame(out);
  want = {Motion("Mouse X", 0), Motion("Mouse Y", 0), Motion("Mouse Scroll Wheel", 0)};
  EXPECT_EQ(out, want) << Show(out);
  out.clear();
  map.EndFrame(out);
  EXPECT_TRUE(out.empty()) << Show(out);
}

// Forward goes down with the first of its keys and up with the last. Pressing Up while W is held
// adds just UI Up, and letting W go changes nothing.
TEST(InputDeviceMapTest, AnInputHeldThroughTwoKeysStaysHeldUntilBothLetGo) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.Key("W", true, out);
  map.Key("Up", true, out);
  map.Key("W", false, out);
  EXPECT_EQ(out, (std::vector<NamedInputEvent>{Down("Forward"), Down("UI Up")})) << Show(out);
  map.Key("Up", false, out);
  EXPECT_EQ(out, (std::vector<NamedInputEvent>{Down("Forward"), Down("UI Up"), Up("Forward"), Up("UI Up")}))
      << Show(out);
}

// Events come from changes of state: a release with no press before it and a repeated press are
// both dropped, leaving one Down and one Up from five calls.
TEST(InputDeviceMapTest, RepeatsAndStrayReleasesMeanNothing) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.Key("R", false, out);  // pressed in another window, released in ours
  map.Key("R", true, out);
  map.Key("R", true, out);  // the key repeating
  map.Key("R", false, out);
  map.Key("R", false, out);
  EXPECT_EQ(out, (std::vector<NamedInputEvent>{Down("Reload"), Up("Reload")})) << Show(out);
}

// Holding is counted per pad as well as per button, so pad 2 still keeps Jump and Submit down
// after pad 1 lets go.
TEST(InputDeviceMapTest, TwoPadsHoldOneInputUntilBothLetGo) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.Pad(1, PadButton::A, true, out);
  map.Pad(2, PadButton::A, true, out);
  map.Pad(1, PadButton::A, false, out);
  EXPECT_EQ(out, (std::vector<NamedInputEvent>{Down("Jump"), Down("Submit")})) << Show(out);
}

// The axis is the sum of both directions: left gives -1, adding right gives 0, and letting left go
// leaves 1. The menu buttons do not cancel each other; each follows its own direction.
TEST(InputDeviceMapTest, DpadBothWaysAtOnceCancels) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.Pad(0, PadButton::DpadLeft, true, out);
  map.Pad(0, PadButton::DpadRight, true, out);
  map.Pad(0, PadButton::DpadLeft, false, out);
  std::vector<NamedInputEvent> want = {Axis("Xbox Dpad X", -1), Down("UI Left"), Axis("Xbox Dpad X", 0),
                                       Down("UI Right"), Axis("Xbox Dpad X", 1), Up("UI Left")};
  EXPECT_EQ(out, want) << Show(out);
}

// A pad that is gone can send no releases of its own, so without these events its inputs would
// stay held.
TEST(InputDeviceMapTest, AnUnpluggedPadLetsGoOfEverythingItHeld) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.Pad(7, PadButton::A, true, out);
  map.Pad(7, PadButton::DpadUp, true, out);
  map.Pad(7, PadAxis::RightTrigger, 30000, out);
  map.Pad(7, PadAxis::LeftX, -20000, out);
  out.clear();
  map.PadRemoved(7, out);
  // Buttons come first, then sticks and triggers. The left stick is let go before the right
  // trigger although the trigger moved first, so the order is not that of the presses.
  std::vector<NamedInputEvent> want = {Up("Jump"),          Up("Submit"),
                                       Axis("Xbox Dpad Y", 0), Up("UI Up"),
                                       Axis("Joystick Move X", 0), Axis("Xbox R Trigger", 0)};
  EXPECT_EQ(out, want) << Show(out);
  out.clear();
  // Nothing is held any more, so a second removal must not repeat the releases.
  map.PadRemoved(7, out);
  EXPECT_TRUE(out.empty());
  // Plugged in again, it starts from rest.
  map.Pad(7, PadButton::A, true, out);
  EXPECT_EQ(out, (std::vector<NamedInputEvent>{Down("Jump"), Down("Submit")})) << Show(out);
}

// Covers all three kinds of device at once, with Forward held by two keys, to show that each input
// is let go a single time.
TEST(InputDeviceMapTest, LosingFocusLetsGoOfEverythingWithoutClickingTheUi) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.Key("W", true, out);
  map.Key("Up", true, out);
  map.Mouse(MouseButton::Left, true, Vector2(5, 5), out);
  map.Pad(0, PadButton::A, true, out);
  map.Pad(0, PadAxis::LeftTrigger, 20000, out);
  out.clear();
  map.ReleaseAll(out);
  // The pointer is let go at (-1, -1), outside the screen, so whatever lay under the press at (5,
  // 5) does not take it as a click.
  std::vector<NamedInputEvent> want = {{Kind::PointerUp, "", 0, Vector2(-1, -1)},
                                       Up("Fire"),
                                       Up("UI Up"),
                                       Up("Forward"),
                                       Up("Jump"),
                                       Up("Submit"),
                                       Axis("Xbox L Trigger", 0)};
  EXPECT_EQ(out, want) << Show(out);
  out.clear();
  // The first call left nothing held, so asking again gives no events.
  map.ReleaseAll(out);
  EXPECT_TRUE(out.empty()) << Show(out);
  // Back in the window, a key pressed again is pressed afresh.
  map.Key("W", true, out);
  EXPECT_EQ(out, std::vector<NamedInputEvent>{Down("Forward")}) << Show(out);
}

TEST(InputDeviceMapTest, AKeyFileReplacesTheBindingsOfTheInputsItNames) {
  InputDeviceMap map;
  std::string problem;
  // A binding may be a list or a single name, and an empty list unbinds the input. "mouseLook" is
  // a setting and takes a number instead of keys.
  ASSERT_TRUE(map.LoadBindings(R"({"Fire": ["Left Ctrl", "Mouse Left"], "Jump": "Pad B", "Crouch": [],
                                   "mouseLook": 0.2})",
                               TestKey, problem))
      << problem;
  EXPECT_EQ(map.SourcesOf("Fire"), (std::vector<std::string>{"Left Ctrl", "Mouse Left"}));
  // Reload is not named in the file, so its defaults remain.
  EXPECT_EQ(map.SourcesOf("Reload"), (std::vector<std::string>{"Pad X", "R"}));
  EXPECT_FLOAT_EQ(map.mouseLook(), 0.2f);
  std::vector<NamedInputEvent> out;
  map.Key("Left Ctrl", true, out);
  map.Key("C", true, out);  // crouch unbound
  // Jump now has Pad B as its one source, so Space, its default key, gives nothing.
  map.Key("Space", true, out);
  map.Pad(0, PadButton::B, true, out);  // crouch and back before; now back and jump
  EXPECT_EQ(out, (std::vector<NamedInputEvent>{Down("Fire"), Down("Cancel"), Down("Jump")})) << Show(out);
}

// The text is a std::string because some cases are built at run time, with thousands of repeated
// characters.
struct BadFile {
  const char* what;
  std::string text;
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.what; }

class BadKeyFileTest : public testing::TestWithParam<BadFile> {};

// Loading is all or nothing. One case gives a valid Jump before a bad Fire, and Jump must still
// have both of its defaults afterwards, so nothing may be applied until the whole file has been
// checked.
TEST_P(BadKeyFileTest, IsRefusedWholeAndTheBindingsStand) {
  InputDeviceMap map;
  std::string problem;
  EXPECT_FALSE(map.LoadBindings(GetParam().text, TestKey, problem));
  EXPECT_FALSE(problem.empty());
  // Keeps the message fit for one log line: the case with a 5000-character key must not be quoted
  // in full.
  EXPECT_LE(problem.size(), 160u) << "quotes too much: " << problem;
  EXPECT_EQ(map.SourcesOf("Fire"), std::vector<std::string>{"Mouse Left"});
  EXPECT_EQ(map.SourcesOf("Jump"), (std::vector<std::string>{"Pad A", "Space"}));
  EXPECT_FLOAT_EQ(map.mouseLook(), InputDeviceMap::kDefaultMouseLook);
}

// Several cases have a single thing wrong with them. All nine names in "too many keys" are known
// to TestKey, so their number is what gets refused, and "too big" is well-formed JSON padded with
// 70 KiB of spaces. For mouseLook both 0 and 5 are out of range, where 0.2 was accepted above.
INSTANTIATE_TEST_SUITE_P(Files, BadKeyFileTest,
                         testing::ValuesIn(std::vector<BadFile>{
                             {"empty", ""},
                             {"cut short", R"({"Fire": ["Mouse Left")"},
                             {"not an object", R"(["Fire", "Mouse Left"])"},
                             {"a number for keys", R"({"Jump": "Space", "Fire": 3})"},
                             {"a list holding a number", R"({"Fire": ["Mouse Left", 1]})"},
                             {"an unknown key", R"({"Jump": "Space", "Fire": "Mouse Left Left"})"},
                             {"a long unknown key", "{\"Fire\": \"" + std::string(5000, 'k') + "\"}"},
                             {"too many keys", R"({"Fire": ["1","2","3","4","5","6","7","8","9"]})"},
                             {"an empty input", R"({"": "Space"})"},
                             {"too deep", R"({"Fire": [["Mouse Left"]]})"},
                             {"deeper still", std::string(200, '[') + std::string(200, ']')},
                             {"a look of nothing", R"({"mouseLook": 0})"},
                             {"a look too wild", R"({"mouseLook": 5})"},
                             {"a look as text", R"({"mouseLook": "fast"})"},
                             {"too big", "{\"Fire\": \"Mouse Left\"" + std::string(70 * 1024, ' ') + "}"}}),
                         [](const testing::TestParamInfo<BadFile>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "cut short" becomes cut_short. The names must also differ
                           // from each other.
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST(InputDeviceMapTest, AMalformedKeyFileIsOneLogLineAndTheDefaults) {
  const auto path = std::filesystem::temp_directory_path() / "strikehound-keys-test.json";
  {
    // The inner block closes the stream, so the text is on disk before LoadFile reads it. The JSON
    // breaks off after a valid Fire entry.
    std::ofstream f(path);
    f << R"({"Fire": "Mouse Left", "Jump": )";
  }
  std::vector<std::string> lines;
  // The sink holds a reference to the local vector, so it has to be removed before the test ends.
  // It stores copies of the text.
  int sink = Log::AddSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  InputDeviceMap map;
  map.LoadFile(path.string(), TestKey);
  map.LoadFile((path.string() + ".absent"), TestKey);  // no file: quietly the defaults
  Log::RemoveSink(sink);
  std::filesystem::remove(path);
  // One line for the broken file and none for the absent one. The line must name the file so that
  // a player can find it.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("strikehound-keys-test.json"), std::string::npos) << lines[0];
  EXPECT_EQ(map.SourcesOf("Jump"), (std::vector<std::string>{"Pad A", "Space"}));
}

// A key pressed to answer "press a key" reaches no input, and neither does its release: W
// holding Forward while Up is captured keeps Forward held until W lets go.
TEST(InputDeviceMapTest, ACapturedPressAndItsReleaseReachNoInput) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.Key("W", true, out);
  ASSERT_EQ(out, std::vector<NamedInputEvent>{Down("Forward")});
  out.clear();
  // Capture starts with W already held, so the map must tell the key that answers from one pressed
  // earlier.
  map.BeginCapture();
  map.Key("Up", true, out);
  map.Key("Up", false, out);
  EXPECT_TRUE(out.empty()) << Show(out);
  // Taking the answer empties it, so the second call gives nullopt.
  EXPECT_EQ(map.TakeCaptured(), std::optional<std::string>("Up"));
  EXPECT_EQ(map.TakeCaptured(), std::nullopt) << "told once";
  // W was pressed before the capture and its release must still get through, or Forward would stay
  // held.
  map.Key("W", false, out);
  EXPECT_EQ(out, std::vector<NamedInputEvent>{Up("Forward")}) << Show(out);
}

TEST(InputDeviceMapTest, TheMouseButtonThatAnswersClicksNothingOnTheScreen) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.BeginCapture();
  // A left press normally gives a PointerDown as well as Fire, and both must be swallowed, or the
  // answer would also press whatever is under the pointer. The name comes back in the form that
  // key files use.
  map.Mouse(MouseButton::Left, true, {5, 5}, out);
  map.Mouse(MouseButton::Left, false, {5, 5}, out);
  EXPECT_TRUE(out.empty()) << Show(out);
  EXPECT_EQ(map.TakeCaptured(), std::optional<std::string>("Mouse Left"));
}

TEST(InputDeviceMapTest, AnInputReboundWhileHeldLetsGoAtTheEndOfTheFrame) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.Key("R", true, out);
  out.clear();
  // Bind takes no event list, so the release it causes has to wait for EndFrame. Without that
  // release Reload would stay down, as R no longer leads to it.
  map.Bind("Reload", {"T"});
  map.EndFrame(out);
  EXPECT_EQ(out, std::vector<NamedInputEvent>{Up("Reload")}) << Show(out);
  out.clear();
  // R is still physically down from before; its release must not give a second Up. T then works as
  // a fresh press.
  map.Key("R", false, out);
  map.Key("T", true, out);
  EXPECT_EQ(out, std::vector<NamedInputEvent>{Down("Reload")}) << Show(out);
}

TEST(InputDeviceMapTest, LookSpeedAndInvertScaleAndFlipTheMouseAndThePadsLookStick) {
  InputDeviceMap map;
  std::vector<NamedInputEvent> out;
  map.SetLookScale(2);
  map.SetInvertY(true);
  // The mouse moves 10 right and 10 up. Upward motion would normally read positive, so inverting
  // makes it -f, while x is scaled but keeps its sign.
  map.MouseMove({0, 0}, {10, -10}, out);
  out.clear();
  map.EndFrame(out);
  const float f = 2 * InputDeviceMap::kDefaultMouseLook * 10;
  EXPECT_EQ(out, (std::vector<NamedInputEvent>{Motion("Mouse X", f), Motion("Mouse Y", -f)})) << Show(out);
  out.clear();
  // Fully up reads as 1, and inverting turns that into -1. The look scale of 2 does not push the
  // value beyond full deflection.
  map.Pad(0, PadAxis::RightY, -32767, out);
  EXPECT_EQ(out, std::vector<NamedInputEvent>{Axis("Joystick Look Y", -1)}) << Show(out);
  // A value that is not a number falls back to 1, and one that is too large is held at the
  // maximum, so a bad setting cannot spoil the look axes.
  map.SetLookScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(map.lookScale(), 1.0f);
  map.SetLookScale(100);
  EXPECT_EQ(map.lookScale(), InputDeviceMap::kMaxLookScale);
}

}  // namespace
