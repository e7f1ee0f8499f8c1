/*
 * Checks when play should hold the mouse cursor, by building a small screen and asking
 * CursorCapture::Wanted. Each table row changes a fresh Hud in its own way, then the shared test
 * body compares the answer with the row's expected one. Together the rows say that the cursor is
 * held while time runs with the world in view, unless Free Cursor is pressed or a large clickable
 * panel with a usable control is on the screen. A last test asks the same with no application
 * running.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/window/CursorCapture.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The parent must already have been created, and the object is attached to it before its size is
// set. The Image is what one case later makes deaf to clicks.
GameObject* Element(const char* name, GameObject* parent, Vector2 size) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  o->AddComponent<Image>();
  return o;
}

// A gameplay screen at 1920x1080: a crosshair and a small pause button on the HUD, and a
// pause panel (a full-screen image with a Resume button on it) that each case may put up.
struct Hud {
  // Must stay the first member: members initialise in declaration order, and the canvas right
  // below is created inside this application.
  TestApp test;
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* crosshair = nullptr;
  GameObject* pauseButton = nullptr;
  GameObject* panel = nullptr;
  GameObject* resume = nullptr;
  Hud() {
    canvas->AddComponent<Canvas>();
    crosshair = Element("Crosshair", canvas, {40, 40});
    pauseButton = Element("PauseButton", canvas, {120, 120});
    pauseButton->AddComponent<Button>();
    // The zero size is added to the span of the anchors, so with anchors from 0 to 1 the panel
    // covers its whole parent.
    panel = Element("PausePanel", canvas, {0, 0});
    panel->GetComponent<RectTransform>()->SetAnchorMin({0, 0});
    panel->GetComponent<RectTransform>()->SetAnchorMax({1, 1});
    // A child of the panel, so it appears and disappears with it.
    resume = Element("Resume", panel, {300, 100});
    resume->AddComponent<Button>();
    // Off by default, which leaves plain play as the starting state that each case alters.
    panel->SetActive(false);
  }
};

struct Case {
  const char* name;
  std::function<void(Hud&)> setup;
  // The answer expected from Wanted: true when the cursor is to be captured.
  bool held;
  bool worldInView = true;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CursorCaptureTest : public testing::TestWithParam<Case> {};

TEST_P(CursorCaptureTest, HeldInPlayFreeOnPauseAndOverPanels) {
  Hud hud;
  // The setup runs before the question is asked. Most rows run no frame, so Wanted has to answer
  // from the UI as it stands at that moment.
  GetParam().setup(hud);
  EXPECT_EQ(CursorCapture::Wanted(GetParam().worldInView), GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Rule, CursorCaptureTest,
                         testing::ValuesIn(std::vector<Case>{
                             {"in play with the HUD's small buttons", [](Hud&) {}, true},
                             {"paused, with no panel yet", [](Hud&) { Time::SetTimeScale(0); }, false},
                             {"in play with Free Cursor held, for the HUD's buttons",
                              [](Hud& h) {
                                Input::Virtual().Press(CursorCapture::kFreeCursor);
                                // Lets the virtual press reach the input state before it is read.
                                h.test.Frames(1);
                              },
                              false},
                             {"a menu of small buttons with no view of the world (the lobby)", [](Hud&) {},
                              false, false},
                             {"the pause panel up", [](Hud& h) { h.panel->SetActive(true); }, false},
                             {"a full-screen picture with no control on it (a victory sign)",
                              [](Hud& h) {
                                // The panel still covers the screen, but without a control there
                                // is nothing to point at and play keeps the cursor.
                                h.resume->SetActive(false);
                                h.panel->SetActive(true);
                              },
                              true},
                             {"a panel whose only control is switched off",
                              [](Hud& h) {
                                // The button is visible yet can't be used, so it counts as no
                                // control.
                                h.resume->GetComponent<Button>()->SetInteractable(false);
                                h.panel->SetActive(true);
                              },
                              true},
                             {"a panel that takes no clicks",
                              [](Hud& h) {
                                h.panel->GetComponent<Image>()->SetRaycastTarget(false);
                                h.panel->SetActive(true);
                              },
                              true},
                             {"a panel faded out by its canvas group",
                              [](Hud& h) {
                                h.panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                                h.panel->SetActive(true);
                              },
                              true},
                             {"a quarter of the screen with a button is a panel",
                              [](Hud& h) {
                                // Half of each side is 960 by 540, a quarter of the screen's area,
                                // which is still enough to count as a panel.
                                h.panel->GetComponent<RectTransform>()->SetAnchorMax({0.5f, 0.5f});
                                h.panel->SetActive(true);
                              },
                              false},
                             {"a panel mostly off the screen is not",
                              [](Hud& h) {
                                // The panel is a full screen wide but runs from 0.9 to 1.9, so
                                // only 192 of its 1920 pixels show. The visible part is what
                                // counts, and a tenth is too little.
                                h.panel->GetComponent<RectTransform>()->SetAnchorMin({0.9f, 0});
                                h.panel->GetComponent<RectTransform>()->SetAnchorMax({1.9f, 1});
                                h.panel->SetActive(true);
                              },
                              true},
                         }));

// No TestApp is made here, so the question must be answerable without a current application.
TEST(CursorCaptureNoRun, NothingRunningHoldsNothing) { EXPECT_FALSE(CursorCapture::Wanted(true)); }

}  // namespace
