// The settings panel: the volume slider and quality buttons kept and applied at once, cancel
// putting back what was in force when the panel opened, and the desktop's look speed, invert
// and full screen reaching the key map and the device.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "apps/game/HeadlessRun.h"
#include "engine/app/App.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/window/KeyBindings.h"
#include "game/frontend/DesktopSettings.h"
#include "game/frontend/GameSettingsManager.h"
#include "game/shared/SavedState.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The panel as the hub holds it: hidden until opened, a volume slider as the scene places it
// (full), four highlights, the desktop settings beside.
struct Panel {
  // Borrowed, not owned, like the plain object pointers below: a Panel must not outlive its app,
  // and the tests that restart the app let their Panel go out of scope first.
  TestApp& t;
  GameObject* panel = nullptr;
  GameSettingsManager* settings = nullptr;
  DesktopSettings* desktop = nullptr;
  Slider* volume = nullptr;
  Slider* mouse = nullptr;
  Text* invertCaption = nullptr;
  Text* fullCaption = nullptr;
  // A highlight's place in the array is the quality level it stands for, and lit() reads them in
  // the same order.
  std::array<Image*, 4> glows{};

  explicit Panel(TestApp& app) : t(app) {
    panel = GameObject::Create("SettingsPanel");
    // Switched off before the components go on, so a test can still set the slider, the store or
    // the engine between building the Panel and the first Open.
    panel->SetActive(false);
    volume = Child<Slider>("Volume");
    volume->SetValueWithoutNotify(1);
    mouse = Child<Slider>("MouseLook");
    // The range goes on before the listener is joined, so setting it can report no change to
    // DesktopSettings.
    mouse->SetRange(DesktopSettings::kMinMouse, DesktopSettings::kMaxMouse);
    invertCaption = Child<Text>("InvertCaption");
    fullCaption = Child<Text>("FullScreenCaption");
    settings = panel->AddComponent<GameSettingsManager>();
    settings->SliderValue = volume;
    for (size_t i = 0; i < glows.size(); ++i) {
      glows[i] = Child<Image>("Glow" + std::to_string(i));
      glows[i]->SetEnabled(false);
      settings->GlowImages.emplace_back(glows[i]);
    }
    desktop = panel->AddComponent<DesktopSettings>();
    desktop->mouseSlider = mouse;
    desktop->invertCaption = invertCaption;
    desktop->fullScreenCaption = fullCaption;
    // As the scene's bindings do.
    volume->onValueChanged().AddListener([this](float v) { settings->OnSliderValueChanged(v); });
    // Both listeners keep `this`, so a Panel has to stay where it was built: a copied or moved one
    // would leave the sliders calling into the old address.
    mouse->onValueChanged().AddListener([this](float v) { desktop->OnMouseSensitivityChanged(v); });
  }
  template <class C>
  C* Child(const std::string& name) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&panel->transform(), false);
    return o->AddComponent<C>();
  }
  void Open() {
    panel->SetActive(true);
    // A frame passes so that the components have run with the panel shown before a test reads the
    // sliders, captions or volume.
    t.Frames(1);
  }
  void Close() {
    panel->SetActive(false);
    t.Frames(1);
  }
  // One digit for each highlight, level 0 first: with level 2 alone lit it gives "0010".
  std::string lit() const {
    std::string s;
    for (Image* g : glows) s += g->enabled() ? '1' : '0';
    return s;
  }
};

// The look axes of one frame in which the mouse moved by `motion` pixels.
Vector2 MouseLook(Vector2 motion) {
  std::vector<NamedInputEvent> out;
  InputDeviceMap& map = KeyBindings::map();
  map.EndFrame(out);  // whatever an earlier frame left
  // Drops what the flush above wrote, so the look is built from this motion alone.
  out.clear();
  map.MouseMove({100, 100}, motion, out);
  map.EndFrame(out);
  Vector2 look(0);
  for (const NamedInputEvent& e : out) {
    if (e.name == "Mouse X") look.x = e.value;
    if (e.name == "Mouse Y") look.y = e.value;
  }
  return look;
}

TEST(GameSettings, MovingTheSliderToHalfKeepsHalfAndHalvesTheMasterVolume) {
  TestApp t;
  Panel p(t);
  p.Open();
  ASSERT_FLOAT_EQ(AudioListener::volume(), 1.0f) << "opening applies the slider's full position";
  // SetValue reports the change, unlike SetValueWithoutNotify, so this runs the listener joined in
  // Panel and through it the store, the master volume and the log line checked below.
  p.volume->SetValue(0.5f);
  EXPECT_FLOAT_EQ(SavedState::Get(savekeys::Sound), 0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  EXPECT_TRUE(t.Logged({"Index :0.5"}));
  EXPECT_EQ(GameSettingsManager::instance.get(), p.settings);
}

struct QualityCase {
  int index;
  bool accepted;
  std::string lit;
};
void PrintTo(const QualityCase& c, std::ostream* os) { *os << "SetQuality(" << c.index << ")"; }

struct Quality : ::testing::TestWithParam<QualityCase> {};

TEST_P(Quality, AButtonKeepsItsLevelLightsItAndSwitchesTheEngine) {
  const QualityCase& c = GetParam();
  TestApp t;
  Panel p(t);
  p.Open();
  // A known level first, so that a refused index has something to leave standing: with 4, `want`
  // is 1 and the highlight stays at "0100". A refusal that stored the bad index or put the lights
  // out would show.
  p.settings->SetQuality(1);
  p.settings->SetQuality(c.index);
  const int want = c.accepted ? c.index : 1;
  EXPECT_EQ(SavedState::Get(savekeys::Quality), want);
  EXPECT_EQ(QualitySettings::level(), want);
  EXPECT_EQ(p.lit(), c.lit);
  if (!c.accepted) {
    EXPECT_TRUE(t.Logged({"quality level", std::to_string(c.index), "is not one of 0 to 3"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Quality,
                         ::testing::ValuesIn(std::vector<QualityCase>{{0, true, "1000"},
                                                                      {2, true, "0010"},
                                                                      {3, true, "0001"},
                                                                      {4, false, "0100"},
                                                                      {-1, false, "0100"}}));

TEST(GameSettings, CancelPutsBackAndKeepsWhatWasInForceWhenThePanelOpened) {
  TestApp t;
  Panel p(t);
  p.volume->SetValueWithoutNotify(0.8f);  // a player's volume from an earlier visit
  AudioListener::SetVolume(0.8f);
  // Volume and level are set in the engine and not in the store, so the panel must take its notes
  // from what is in force. The 0.8 and 1 found in the store at the end are written by the cancel,
  // over the 0.3 and 3 chosen in between.
  QualitySettings::SetLevel(1);
  p.Open();
  p.volume->SetValue(0.3f);
  p.settings->SetQuality(3);
  p.desktop->OnMouseSensitivityChanged(2.5f);
  p.desktop->ToggleInvertLook();
  ASSERT_FLOAT_EQ(AudioListener::volume(), 0.3f);

  p.settings->CancelSettings();
  p.desktop->CancelSettings();
  EXPECT_FLOAT_EQ(SavedState::Get(savekeys::Sound), 0.8f);
  EXPECT_EQ(SavedState::Get(savekeys::Quality), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f) << "the ears hear what the store says";
  EXPECT_EQ(QualitySettings::level(), 1);
  EXPECT_EQ(p.lit(), "0100");
  EXPECT_FLOAT_EQ(p.volume->value(), 0.8f) << "the slider shows it, so the next opening keeps it";
  EXPECT_FLOAT_EQ(SavedState::Get(savekeys::MouseSensitivity), 1.0f);
  EXPECT_FALSE(KeyBindings::map().invertY());
  EXPECT_EQ(p.invertCaption->text(), "INVERT LOOK: OFF");

  p.Close();
  p.Open();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);
  EXPECT_FLOAT_EQ(SavedState::Get(savekeys::Sound), 0.8f);
}

TEST(GameSettings, AKeptVolumeSurvivesTheNextVisitToThePanel) {
  TestApp t;
  // Stored before the settings are applied and before the Panel exists, whose slider stands at 1:
  // a kept value has to win over the slider's position, while with nothing kept, as in the tests
  // above, the position itself is applied.
  SavedState::Set(savekeys::Sound, 0.4f);
  SavedState::Set(savekeys::Quality, 2);
  ApplyPlayerSettings();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f) << "in force from the start of the run";
  EXPECT_EQ(QualitySettings::level(), 2);
  Panel p(t);  // the scene places its slider at full volume
  p.Open();
  EXPECT_FLOAT_EQ(p.volume->value(), 0.4f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
  EXPECT_FLOAT_EQ(SavedState::Get(savekeys::Sound), 0.4f) << "opening the panel does not set it back to full";
  EXPECT_EQ(p.lit(), "0010");
}

// `look` is the motion times kPerPixel times the sensitivity, with y turned over unless inverted,
// since pixels count downwards. Double turns {10, -4} into {20, 8} times kPerPixel;
// InvertedAndFast turns {-2, 5} into {-6, 15} times kPerPixel.
struct LookCase {
  const char* name;
  float sensitivity;  // < 0: left as it is
  bool invert;
  Vector2 motion, look;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

struct Look : ::testing::TestWithParam<LookCase> {};

// Screen up is positive: moving the mouse up (negative pixels) looks up unless inverted.
constexpr float kPerPixel = InputDeviceMap::kDefaultMouseLook;

TEST_P(Look, TheSettingsReachTheMouseLookAtOnceAndAfterARestart) {
  const LookCase& c = GetParam();
  TestApp t;
  {
    // The Panel's own block ends before the restart, so the second reading rests on the store and
    // ApplyPlayerSettings alone.
    Panel p(t);
    p.Open();
    // Goes through the slider, not straight to DesktopSettings, so its range applies: 0.01 becomes
    // kMinMouse. A negative sensitivity leaves the slider alone and tests the default of 1.
    if (c.sensitivity >= 0) p.mouse->SetValue(c.sensitivity);
    if (c.invert) p.desktop->ToggleInvertLook();
    const Vector2 look = MouseLook(c.motion);
    EXPECT_NEAR(look.x, c.look.x, 1e-5f);
    EXPECT_NEAR(look.y, c.look.y, 1e-5f);
  }
  t.Restart();
  ApplyPlayerSettings();
  const Vector2 look = MouseLook(c.motion);
  EXPECT_NEAR(look.x, c.look.x, 1e-5f) << "read again at the start of the next run";
  EXPECT_NEAR(look.y, c.look.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Look,
    ::testing::ValuesIn(std::vector<LookCase>{
        {"Untouched", -1, false, {10, -4}, {10 * kPerPixel, 4 * kPerPixel}},
        {"Double", 2, false, {10, -4}, {20 * kPerPixel, 8 * kPerPixel}},
        {"Slow", 0.5f, false, {10, 6}, {5 * kPerPixel, -3 * kPerPixel}},
        {"Inverted", -1, true, {10, -4}, {10 * kPerPixel, -4 * kPerPixel}},
        {"InvertedAndFast", 3, true, {-2, 5}, {-6 * kPerPixel, 15 * kPerPixel}},
        {"BelowTheSliderHeldAtItsEnd", 0.01f, false, {10, 0}, {10 * kPerPixel * DesktopSettings::kMinMouse, 0}}}));

TEST(GameSettings, InvertLookTurnsThePadsLookStickToo) {
  TestApp t;
  SavedState::Set(savekeys::InvertLook, 1);
  ApplyPlayerSettings();
  std::vector<NamedInputEvent> out;
  // 32767 is the top of a signed 16-bit axis, the stick pushed all the way, so the value comes out
  // as a full 1.
  KeyBindings::map().Pad(0, PadAxis::RightY, 32767, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].name, "Joystick Look Y");
  EXPECT_FLOAT_EQ(out[0].value, 1.0f) << "the stick pushed down looks up";
}

TEST(GameSettings, FullScreenIsKeptAskedOfTheDeviceAndReadAtTheNextStart) {
  TestApp t;
  {
    Panel p(t);
    p.Open();
    EXPECT_EQ(p.fullCaption->text(), "FULL SCREEN: OFF");
    p.desktop->ToggleFullScreen();
    EXPECT_TRUE(App::services().fullScreen());
    EXPECT_EQ(SavedState::Get(savekeys::FullScreen), 1);
    EXPECT_EQ(p.fullCaption->text(), "FULL SCREEN: ON");
    // The window's own key turns it off behind the panel's back: the caption follows.
    DesktopSettings::KeepFullScreen(false);
    // KeepFullScreen is static and is given no panel, so it cannot change this caption itself; the
    // panel catches up during the next frame.
    t.Frames(1);
    EXPECT_EQ(p.fullCaption->text(), "FULL SCREEN: OFF");
    // Turned on again so that the store holds 1 when the app restarts; the toggle starts from the
    // off just kept, not from the panel's earlier on.
    p.desktop->ToggleFullScreen();
  }
  t.Restart();
  EXPECT_FALSE(App::services().fullScreen()) << "a fresh run asks nothing until the settings are read";
  ApplyPlayerSettings();
  EXPECT_TRUE(App::services().fullScreen());
}

TEST(GameSettings, TheTouchPadsSpeedIsTheStoredSlidervalue) {
  TestApp t;
  Panel p(t);
  Slider* touch = p.Child<Slider>("TouchLook");
  // The 1.4 set below has to lie within this range, or the slider would stop at its end and the
  // store would hold that instead.
  touch->SetRange(DesktopSettings::kMinTouch, DesktopSettings::kMaxTouch);
  p.desktop->touchSlider = touch;
  touch->onValueChanged().AddListener([&p](float v) { p.desktop->OnTouchSensitivityChanged(v); });
  p.Open();
  EXPECT_FLOAT_EQ(touch->value(), 1.0f) << "the pad plays at 1.0 while nothing is kept";
  touch->SetValue(1.4f);
  EXPECT_FLOAT_EQ(SavedState::Get(savekeys::slidervalue), 1.4f);
}

// The level's look-pad speed slider belongs to a touch screen: with a mouse the settings panel
// holds both speeds, and the slider would only cover the view.
TEST(GameSettings, TheLevelsLookPadSliderIsOnlyOnATouchScreen) {
  TestApp t;
  ASSERT_NE(SceneManager::LoadNow("GameScene"), nullptr);
  t.Frames(2);
  GameObject* slider = GameObject::Find("SensitivitySlider");
  ASSERT_NE(slider, nullptr);
  // The click is aimed at a point on the screen and not at the object by name, so it finds
  // whatever a player would hit there.
  const Vector2 centre = UI::ScreenRect(*slider).center();
  const Selectable* control = slider->GetComponent<Slider>();
  EXPECT_NE(UI::Click(centre).selectable.get(), control) << "no touch screen: the click goes past it";
  // The touch flag is switched in the running scene and a frame passes before the click, so the
  // slider must come into play without the level being loaded again.
  Input::SetTouchScreen(true);
  t.Frames(1);
  const UI::ClickResult touched = UI::Click(centre);
  EXPECT_EQ(touched.selectable.get(), control);
  EXPECT_TRUE(touched.accepted);
}

}  // namespace
