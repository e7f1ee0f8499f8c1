/*
 * Plays key, d-pad and stick input against small menus and checks which control holds the focus
 * and what gets clicked or changed. Menu builds the scene and counts clicks by button name, Play
 * turns a string of letters into taps with frames between them, and Focused gives the name to
 * compare. The tests create the TestApp first, then the scene, and run a frame before the first
 * input. The first direction press only shows the focus, so a string of presses makes at most one
 * move fewer than it has letters.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiFocus.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// A menu screen: a full-screen panel image (so a menu is in front of play) holding controls,
// placed by their centres relative to the screen's centre.
class Menu {
 public:
  Menu() {
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
    canvas_->AddComponent<RectTransform>();
    panel_ = Panel("Panel");
  }

  GameObject* Panel(const char* name) {
    // With the anchors at opposite corners, a size delta of zero makes the panel exactly as large
    // as the canvas.
    GameObject* p = Place(name, canvas_, {0, 0}, {0, 0});
    auto* rt = p->GetComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    p->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.1f, 1});
    return p;
  }

  GameObject* Button(const char* name, Vector2 at, Vector2 size = {300, 120}, GameObject* parent = nullptr) {
    GameObject* b = Place(name, parent ? parent : panel_, at, size);
    b->AddComponent<Image>();
    // The name is copied because the listener runs long after the caller's pointer may be gone;
    // MakeList, for one, passes a temporary string. The listener also keeps this Menu's address,
    // so the Menu must outlive the frames that can click.
    std::string key = name;
    // Inside this class the plain name Button means the method above, so the component type needs
    // its namespace.
    b->AddComponent<eng::Button>()->onClick().AddListener([this, key] { ++clicks[key]; });
    return b;
  }

  Slider* MakeSlider(const char* name, Vector2 at) {
    GameObject* s = Place(name, panel_, at, {600, 60});
    s->AddComponent<Image>();
    return s->AddComponent<Slider>();
  }

  Dropdown* MakeDropdown(const char* name, Vector2 at, std::vector<std::string> options) {
    GameObject* d = Place(name, panel_, at, {400, 80});
    d->AddComponent<Image>();
    auto* dropdown = d->AddComponent<Dropdown>();
    dropdown->AddOptions(options);
    return dropdown;
  }

  // A scroll view 300 high showing three of `count` rows 100 apart, from the top.
  ScrollRect* MakeList(const char* name, Vector2 at, int count) {
    GameObject* view = Place(name, panel_, at, {400, 300});
    view->AddComponent<Image>();
    GameObject* content = Place("Content", view, {0, 0}, {400, 100.0f * static_cast<float>(count)});
    auto* rt = content->GetComponent<RectTransform>();
    // Anchor and pivot both sit at the top middle, so position zero lines the content's top edge
    // up with the view's. The extra rows then hang out below: with 8 rows the content is 800 high
    // and 500 of it is out of sight.
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetPivot({0.5f, 1});
    for (int i = 0; i < count; ++i) {
      GameObject* row = Button(("Level " + std::to_string(i)).c_str(), {0, -50.0f - 100.0f * static_cast<float>(i)},
                               {300, 80}, content);
      // Button places a control from its parent's centre; anchoring the row to the top instead
      // makes its offset count down from the content's top edge. Row 0 is centred 50 below it and
      // row 2 at 250, the last that fits in the view's 300.
      auto* r = row->GetComponent<RectTransform>();
      r->SetAnchorMin({0.5f, 1});
      r->SetAnchorMax({0.5f, 1});
    }
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(rt);
    return scroll;
  }

  GameObject* Cover(const char* name, Vector2 at, Vector2 size) {
    GameObject* c = Place(name, panel_, at, size);
    c->AddComponent<Image>();
    return c;
  }

  // The 3x3 grid the moves are played on, rows 200 apart, columns 400 apart, and a wide
  // button under its middle.
  void Grid() {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        names_.push_back("R" + std::to_string(r) + "C" + std::to_string(c));
        // Row 0 is the top one, as y grows upward: R0C0 lands at (-400, 200) and R2C1 at (0,
        // -200). The text pointer is taken after the push, since a later push may move the stored
        // strings.
        Button(names_.back().c_str(), {static_cast<float>((c - 1) * 400), static_cast<float>((1 - r) * 200)});
      }
    Button("Back", {0, -400}, {600, 100});
  }

  GameObject* panel() const { return panel_; }
  // A name enters the map on its first click, so an empty map means that no button was clicked,
  // and comparing whole maps also catches a click on the wrong button.
  std::map<std::string, int> clicks;

 private:
  static GameObject* Place(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    return o;
  }

  GameObject* canvas_ = nullptr;
  GameObject* panel_ = nullptr;
  std::vector<std::string> names_;
};

// No focus gives an empty name, so tests can compare one string without checking a pointer first.
std::string Focused() {
  Selectable* s = UiFocus::focused();
  return s ? s->gameObject().name() : "";
}

// Each press between two frames, as a key or the d-pad gives it.
void Play(TestApp& t, const std::string& presses) {
  for (char p : presses) {
    // Every letter other than U, D and L counts as right, so a mistyped letter moves right instead
    // of failing.
    const char* input = p == 'U' ? UiFocus::kUp : p == 'D' ? UiFocus::kDown : p == 'L' ? UiFocus::kLeft : UiFocus::kRight;
    Input::Virtual().Tap(input);
    t.Frames(2);
  }
}

// The presses start with no focus shown, and want is the name of the control focused after the
// last one.
struct MoveCase {
  const char* what;
  std::string presses;
  std::string want;
};

// GoogleTest finds this by its parameter type and prints the description when a case fails, in
// place of the struct's raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }

class UiFocusMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(UiFocusMoves, GoToTheNearestControlThatWay) {
  TestApp t;
  Menu menu;
  menu.Grid();
  t.Frames(1);
  EXPECT_EQ(Focused(), "") << "no key pressed yet: a mouse player sees no focus";
  Play(t, GetParam().presses);
  EXPECT_EQ(Focused(), GetParam().want);
}

// In "DDDRRD" the first D shows R0C0, two more reach R2C0, two R reach R2C2, and the last D finds
// Back, whose right end at x 300 reaches under that button's left end at 250. A further U goes to
// R2C1, straight above Back's centre, and not to R2C2 where the focus came from. Cases are named
// by index because test names can't hold the spaces and commas of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Grid, UiFocusMoves,
    testing::ValuesIn(std::vector<MoveCase>{
        {"the first press shows the focus at the top left, whichever way", "R", "R0C0"},
        {"the first press does not move it", "D", "R0C0"},
        {"right along the row", "RRR", "R0C2"},
        {"nothing further right, so it stays", "RRRRR", "R0C2"},
        {"nothing above, so it stays", "DU", "R0C0"},
        {"down the column", "DDD", "R2C0"},
        {"down then right", "DDRR", "R1C2"},
        {"and back left", "DDRRLL", "R1C0"},
        {"a wide button below the middle is down from a corner", "DDDRRD", "Back"},
        {"and up from it is the one straight above", "DDDRRDU", "R2C1"},
        {"nothing left of the first column", "DDL", "R1C0"},
    }),
    [](const testing::TestParamInfo<MoveCase>& i) { return "Case" + std::to_string(i.index); });

TEST(UiFocus, SkipsAControlUnderAPanelOnTop) {
  TestApp t;
  Menu menu;
  menu.Grid();
  // Over the middle column, on top of it: those buttons cannot be pressed now.
  menu.Cover("Popup", {0, 0}, {350, 700});
  t.Frames(1);
  // The first R shows R0C0 and the second jumps over the covered R0C1 to R0C2. The cover spans x
  // -175 to 175, wider than the middle buttons' -150 to 150.
  Play(t, "RR");
  EXPECT_EQ(Focused(), "R0C2");
  Play(t, "L");
  EXPECT_EQ(Focused(), "R0C0");
}

TEST(UiFocus, SubmitClicksTheFocusedControlOnce) {
  TestApp t;
  Menu menu;
  menu.Grid();
  t.Frames(1);
  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(2);
  EXPECT_TRUE(menu.clicks.empty()) << "no focus shown, nothing to press";
  // Ending on R1C1 also shows that the earlier Submit did not bring up the focus: had it done so,
  // the first D would have moved, and these presses would end on R2C1.
  Play(t, "DRD");
  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(3);
  EXPECT_EQ(menu.clicks, (std::map<std::string, int>{{"R1C1", 1}}));
}

TEST(UiFocus, MovesToTheNearestControlWhenTheFocusedOneGoes) {
  TestApp t;
  Menu menu;
  menu.Grid();
  t.Frames(1);
  Play(t, "DR");
  ASSERT_EQ(Focused(), "R0C1");
  // Hidden, and Submit pressed before the player could see where the focus went.
  GameObject::Find("R0C1")->SetActive(false);
  // Both changes fall between the same two frames, so the focus must be moved and the press
  // dropped together. R1C1 is 200 from the hidden button, while its neighbours in the row are 400
  // away.
  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(2);
  EXPECT_EQ(Focused(), "R1C1") << "the nearest to where it was";
  EXPECT_TRUE(menu.clicks.empty()) << "the press that found it moved clicks nothing";
  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(2);
  EXPECT_EQ(menu.clicks, (std::map<std::string, int>{{"R1C1", 1}}));

  // The panel changes: the focus goes to the new panel's control nearest the old spot.
  GameObject* next = menu.Panel("Settings");
  menu.Button("Far", {800, -450}, {200, 80}, next);
  menu.Button("Near", {-100, 150}, {200, 80}, next);
  // The old spot is now R1C1 at (0, 0): Near is about 180 from it and Far about 918.
  menu.panel()->SetActive(false);
  t.Frames(2);
  EXPECT_EQ(Focused(), "Near");
}

TEST(UiFocus, APointerGoingDownHidesTheFocus) {
  TestApp t;
  Menu menu;
  menu.Grid();
  t.Frames(1);
  Play(t, "DR");
  ASSERT_EQ(Focused(), "R0C1");
  // The click is away from the focused button, so it is the pointer going down that hides the
  // focus, not a click on the control.
  Input::Virtual().Click({5, 5});
  t.Frames(2);
  EXPECT_EQ(Focused(), "");
}

// A scene is described by whether a camera exists, whether the panel's image is enabled, and the
// time scale; shows tells whether a press should bring up the focus.
struct ScreenCase {
  const char* what;
  bool camera, panel;
  float timeScale;
  bool shows;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.what; }

class UiFocusGate : public testing::TestWithParam<ScreenCase> {};

// Over play the arrows and the stick walk; they pick no button of the heads-up display.
TEST_P(UiFocusGate, ShowsOnlyWhileAMenuIsInFront) {
  TestApp t;
  if (GetParam().camera) GameObject::Create("Eye")->AddComponent<Camera>();
  Menu menu;
  // Only the image is switched off. The panel object stays active, so the Pause button on it
  // remains usable in the cases without a panel.
  menu.panel()->GetComponent<Image>()->SetEnabled(GetParam().panel);
  menu.Button("Pause", {800, 450}, {100, 100});
  Time::SetTimeScale(GetParam().timeScale);
  t.Frames(1);
  Play(t, "D");
  EXPECT_EQ(Focused(), GetParam().shows ? "Pause" : "");
  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(2);
  // Submit has to agree with the focus: one click where it is shown, none where it is not.
  EXPECT_EQ(menu.clicks.size(), GetParam().shows ? 1u : 0u);
}

// The first case is plain play; each of the others changes exactly one of its three conditions,
// and that one change is enough to let the focus show.
INSTANTIATE_TEST_SUITE_P(Scenes, UiFocusGate,
                         testing::ValuesIn(std::vector<ScreenCase>{
                             {"play: the world in view, time running, no panel", true, false, 1, false},
                             {"a menu screen with no view of the world", false, false, 1, true},
                             {"play paused", true, false, 0, true},
                             {"a panel up over play", true, true, 1, true},
                         }),
                         [](const testing::TestParamInfo<ScreenCase>& i) { return "Case" + std::to_string(i.index); });

TEST(UiFocus, GoesWhenPlayComesBack) {
  TestApp t;
  GameObject::Create("Eye")->AddComponent<Camera>();
  Menu menu;
  menu.panel()->GetComponent<Image>()->SetEnabled(false);
  menu.Button("Pause", {800, 450}, {100, 100});
  Time::SetTimeScale(0);
  t.Frames(1);
  Play(t, "D");
  ASSERT_EQ(Focused(), "Pause");
  // Time running again, with a camera and no panel, turns the scene back into play, so a focus
  // already shown must go without another press.
  Time::SetTimeScale(1);
  t.Frames(2);
  EXPECT_EQ(Focused(), "");
  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(2);
  EXPECT_TRUE(menu.clicks.empty()) << "Pad A jumps in play; it presses no button";
}

TEST(UiFocus, ADropdownOpensChoosesAndClosesFromTheKeys) {
  TestApp t;
  Menu menu;
  Dropdown* quality = menu.MakeDropdown("Quality", {0, 300}, {"Low", "Medium", "High"});
  GameObject* back = menu.Button("Back", {0, -300});
  // Cancel reaches the Back button through this component, which lets the test tell a closed list
  // from a pressed button.
  menu.panel()->AddComponent<BackKey>()->SetButton(back->GetComponent<Button>());
  t.Frames(1);
  Play(t, "D");
  ASSERT_EQ(Focused(), "Quality");
  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(2);
  ASSERT_TRUE(quality->shown());
  EXPECT_EQ(Focused(), "Item 0") << "the option nearest the dropdown";
  // Two presses reach Item 2 and the third stays there, although the Back button lies further down
  // the screen.
  Play(t, "DDD");
  EXPECT_EQ(Focused(), "Item 2") << "the options are all there is to move among";
  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(3);
  EXPECT_EQ(quality->value(), 2);
  EXPECT_FALSE(quality->shown());
  EXPECT_EQ(Focused(), "Quality");

  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(2);
  ASSERT_TRUE(quality->shown());
  Input::Virtual().Tap(UiFocus::kCancel);
  t.Frames(2);
  EXPECT_FALSE(quality->shown()) << "back closes the list first";
  EXPECT_TRUE(menu.clicks.empty());
  // With the list already closed, the same key now clicks Back; the chosen value 2 is left as it
  // was.
  Input::Virtual().Tap(UiFocus::kCancel);
  t.Frames(2);
  EXPECT_EQ(menu.clicks, (std::map<std::string, int>{{"Back", 1}}));
  EXPECT_EQ(quality->value(), 2);
}

TEST(UiFocus, MovingPastTheEndOfAListScrollsIt) {
  TestApp t;
  Menu menu;
  ScrollRect* list = menu.MakeList("Levels", {0, 100}, 8);
  menu.Button("Back", {0, -400});
  t.Frames(1);
  Play(t, "D");
  ASSERT_EQ(Focused(), "Level 0");
  // Only rows 0 to 2 are in sight at first, so reaching Level 5 takes scrolling. Its lower edge is
  // 590 below the content's top, so the list must move by at least 290.
  Play(t, "DDDDD");
  EXPECT_EQ(Focused(), "Level 5");
  EXPECT_TRUE(UiFocus::Reachable(*UiFocus::focused())) << "scrolled into sight";
  // A position of 1 is the top of the list, so less than 1 means it has scrolled down.
  EXPECT_LT(list->verticalNormalizedPosition(), 1);
  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(2);
  EXPECT_EQ(menu.clicks, (std::map<std::string, int>{{"Level 5", 1}}));
  Play(t, "UUUUU");
  EXPECT_EQ(Focused(), "Level 0");
  EXPECT_TRUE(UiFocus::Reachable(*UiFocus::focused())) << "scrolled back up to it";
  // From Level 0, seven presses reach Level 7 and the eighth leaves the list for Back.
  Play(t, "DDDDDDDD");
  EXPECT_EQ(Focused(), "Back") << "past the list's last row";
}

// The slider begins at start, the presses are played once it has the focus, and want is the value
// expected at the end.
struct SliderCase {
  const char* what;
  float min, max;
  bool whole;
  float start;
  std::string presses;
  float want;
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.what; }

class UiFocusSlider : public testing::TestWithParam<SliderCase> {};

TEST_P(UiFocusSlider, LeftAndRightStepATenthOfTheRange) {
  TestApp t;
  Menu menu;
  Slider* slider = menu.MakeSlider("Volume", {0, 300});
  slider->SetRange(GetParam().min, GetParam().max);
  slider->SetWholeNumbers(GetParam().whole);
  slider->SetValue(GetParam().start);
  menu.Button("Done", {0, -300});
  t.Frames(1);
  // This press is spent on showing the focus, so all the presses of the case go to the slider.
  Play(t, "U");
  ASSERT_EQ(Focused(), "Volume");
  Play(t, GetParam().presses);
  EXPECT_FLOAT_EQ(slider->value(), GetParam().want);
  EXPECT_EQ(Focused(), "Volume");
}

// A range of 0 to 10 steps by 1, so 9.5 and two presses end at 10, not 11.5. For whole numbers
// from 0 to 3 a tenth is 0.3, which would round back to the old value, so the step is 1. From 10
// down to 0, right lowers the value: 5 becomes 4.
INSTANTIATE_TEST_SUITE_P(
    Steps, UiFocusSlider,
    testing::ValuesIn(std::vector<SliderCase>{
        {"right adds a tenth", 0, 10, false, 5, "R", 6},
        {"left takes a tenth each", 0, 10, false, 5, "LLL", 2},
        {"stops at the end", 0, 10, false, 9.5f, "RR", 10},
        {"a short whole range moves by one, not rounding back", 0, 3, true, 1, "R", 2},
        {"a reversed range: right goes toward its right end", 10, 0, false, 5, "R", 4},
    }),
    [](const testing::TestParamInfo<SliderCase>& i) { return "Case" + std::to_string(i.index); });

TEST(UiFocus, UpAndDownLeaveASliderAndSubmitLeavesItsValue) {
  TestApp t;
  Menu menu;
  Slider* slider = menu.MakeSlider("Volume", {0, 300});
  slider->SetRange(0, 10);
  slider->SetValue(2);
  menu.Button("Done", {0, -300});
  t.Frames(1);
  Play(t, "U");
  Input::Virtual().Tap(UiFocus::kSubmit);
  t.Frames(2);
  EXPECT_FLOAT_EQ(slider->value(), 2) << "a tap at its centre would have set it to half";
  // Up and down are not taken by the slider, so this moves the focus on to Done and the value
  // stays 2.
  Play(t, "D");
  EXPECT_EQ(Focused(), "Done");
  EXPECT_FLOAT_EQ(slider->value(), 2);
}

// The stick held down: one press at once, the next after 0.4 s, then one every 0.12 s.
TEST(UiFocus, TheStickRepeatsWhileHeld) {
  TestApp t;
  Menu menu;
  for (int i = 0; i < 8; ++i) menu.Button(("Row" + std::to_string(i)).c_str(), {0, 420.0f - 120.0f * i}, {300, 80});
  t.Frames(1);
  Input::Virtual().SetAxis(UiFocus::kStickY, -0.45f);
  t.Frames(30);
  EXPECT_EQ(Focused(), "") << "not pushed far enough";

  Input::Virtual().SetAxis(UiFocus::kStickY, -0.9f);
  t.Frames(1);
  EXPECT_EQ(Focused(), "Row0") << "the first push shows the focus";
  struct Step {
    double after;  // seconds since the push was seen
    const char* want;
  };
  // Repeats fall at 0.40, 0.52, 0.64 and 0.76 s, and the samples lie on both sides of them: 0.50
  // still gives Row1, 0.55 gives Row2. The waiting loop can overrun a sample time by up to a
  // frame, so a sample needs that much room before the next repeat; the tightest is 0.50 before
  // 0.52.
  const Step steps[] = {{0.35, "Row0"}, {0.45, "Row1"}, {0.50, "Row1"}, {0.55, "Row2"},
                        {0.60, "Row2"}, {0.70, "Row3"}, {0.79, "Row4"}};
  // Read after the frame that saw the push, as the repeat delays count from there. Unscaled time
  // keeps the measure independent of the time scale.
  const double pushed = t.app().clock().unscaledTime();
  for (const Step& s : steps) {
    while (t.app().clock().unscaledTime() < pushed + s.after) t.Frames(1);
    EXPECT_EQ(Focused(), s.want) << "at " << s.after << " s";
  }
  Input::Virtual().SetAxis(UiFocus::kStickY, 0);
  t.Advance(1);
  EXPECT_EQ(Focused(), "Row4") << "let go, it stops";
  // Letting go ended the repeat, so this counts as a new push with no 0.4 s wait; the focus is
  // still shown, so the push moves it straight from Row4 to Row5.
  Input::Virtual().SetAxis(UiFocus::kStickY, -1);
  t.Frames(1);
  EXPECT_EQ(Focused(), "Row5") << "pushed again, it moves at once";
}

}  // namespace
