/*
 * Drives virtual pointers over two side-by-side controls and checks which down, up and exit events
 * each control raises, and in what order. The fixture builds the scene, and its listeners append
 * to one journal string, so a whole run is compared with a single expected text. Table cases
 * replay short step lists through that journal; the other tests look at bound method calls, a tap
 * that falls between frames and the state Input reports per pointer. Input takes effect as frames
 * run, so each check follows a call to Frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Two held controls side by side, A on the left and B on the right, each writing what it is
// told into one journal.
class PointerEventsFixture {
 public:
  // Members are built before this body runs, so the application already exists when
  // GameObject::Create is called here.
  PointerEventsFixture() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    a = Make(canvas, "A", {-400, 0});
    b = Make(canvas, "B", {400, 0});
    t.Frames(1);
  }

  // Turns a symbolic place into a screen point. "A+" lies 20 by 10 from A's centre and is used as
  // a second point still on A. Other text, such as "off", falls through to {5, 5}, so a misspelt
  // name silently means off both controls.
  Vector2 Where(const std::string& at) const {
    if (at == "A") return UI::ScreenRect(a->gameObject()).center();
    if (at == "A+") return UI::ScreenRect(a->gameObject()).center() + Vector2(20, 10);
    if (at == "B") return UI::ScreenRect(b->gameObject()).center();
    return {5, 5};
  }

  TestApp t;
  // Set once by the constructor through Make; the fixture never deletes them.
  PointerEvents* a = nullptr;
  PointerEvents* b = nullptr;
  std::string journal;

 private:
  PointerEvents* Make(GameObject* canvas, const std::string& name, Vector2 at) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&canvas->transform(), false);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 200});
    rect->SetAnchoredPosition(at);
    o->AddComponent<Image>();
    auto* events = o->AddComponent<PointerEvents>();
    // The listeners hold the fixture's address, so it must not be copied or moved. The name is
    // captured by value because the parameter may refer to a temporary that is gone once Make
    // returns.
    events->onPointerDown().AddListener([this, name] { journal += name + " down;"; });
    events->onPointerUp().AddListener([this, name] { journal += name + " up;"; });
    events->onPointerExit().AddListener([this, name] { journal += name + " exit;"; });
    return events;
  }
};

// One scripted action. The place is a name Where understands; for 'x' only "A" selects A, and
// other text selects B.
struct Step {
  int pointer;
  char action;  // d down, m move, u up, x: the control at `at` stops being interactable
  const char* at;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  // The exact text, with a semicolon after each event, so an extra or repeated event fails the
  // case.
  const char* journal;
  // Locks B before the first step, whereas an 'x' step locks a control part way through.
  bool bLocked = false;
};

class PointerEventsTable : public testing::TestWithParam<Case> {};

TEST_P(PointerEventsTable, Journal) {
  const Case& c = GetParam();
  PointerEventsFixture f;
  if (c.bLocked) f.b->SetInteractable(false);
  for (const Step& s : c.steps) {
    const Vector2 p = f.Where(s.at);
    switch (s.action) {
      case 'd': Input::Virtual().PointerDown(s.pointer, p); break;
      case 'm': Input::Virtual().PointerMove(s.pointer, p); break;
      case 'u': Input::Virtual().PointerUp(s.pointer, p); break;
      // The std::string makes this a comparison of text rather than of pointers.
      case 'x': (std::string(s.at) == "A" ? f.a : f.b)->SetInteractable(false); break;
      default: FAIL() << "unknown step";
    }
    // One frame per step keeps a down and its up in different frames.
    f.t.Frames(1);
  }
  // Extra frames let a late or repeated event show up in the journal before it is compared.
  f.t.Frames(2);
  EXPECT_EQ(f.journal, c.journal);
}

// In SlideOffLetsGoOnce the move off A gives "A exit;A up;", and the later lift adds nothing. The
// lambda turns each case name into a test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PointerEvents, PointerEventsTable,
    testing::ValuesIn(std::vector<Case>{
        {"DownThenUp", {{0, 'd', "A"}, {0, 'u', "A"}}, "A down;A up;"},
        {"HeldWhileItMovesOnTheControl", {{0, 'd', "A"}, {0, 'm', "A+"}, {0, 'm', "A"}}, "A down;"},
        {"SlideOffLetsGoOnce", {{0, 'd', "A"}, {0, 'm', "off"}, {0, 'u', "off"}}, "A down;A exit;A up;"},
        {"SlideOntoAnotherDoesNotPressIt",
         {{0, 'd', "A"}, {0, 'm', "B"}, {0, 'u', "B"}},
         "A down;A exit;A up;"},
        {"DownOffAndSlideOnPressesNothing", {{0, 'd', "off"}, {0, 'm', "A"}, {0, 'u', "A"}}, ""},
        {"TwoFingersOnTwoControls",
         {{0, 'd', "A"}, {1, 'd', "B"}, {0, 'u', "A"}, {1, 'u', "B"}},
         "A down;B down;A up;B up;"},
        {"TwoFingersOnOneControlEachGetTheirUp",
         {{0, 'd', "A"}, {3, 'd', "A"}, {3, 'u', "A"}, {0, 'u', "A"}},
         "A down;A down;A up;A up;"},
        {"ASecondFingerSlidingOffLeavesTheFirst",
         {{0, 'd', "A"}, {1, 'd', "B"}, {1, 'm', "off"}},
         "A down;B down;B exit;B up;"},
        {"ALockedControlGetsNothing", {{0, 'd', "B"}, {0, 'u', "B"}}, "", true},
        {"LockedWhileHeldLetsGo", {{0, 'd', "A"}, {0, 'x', "A"}, {0, 'u', "A"}}, "A down;A up;"},
    }),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The scene file binds the events by method name, like a button's onClick: here the object's
// own SetActive, so the held control shows a marker only while it is down.
TEST(PointerEvents, SceneBindingsRunOnDownAndUp) {
  PointerEventsFixture f;
  GameObject* marker = GameObject::Create("Marker");
  marker->SetActive(false);
  PersistentCall show;
  show.target = marker;
  show.methodName = "SetActive";
  show.mode = PersistentCall::Mode::Bool;
  show.boolArgument = true;
  // Copied after the target, method and mode are set, so only the argument differs.
  PersistentCall hide = show;
  hide.boolArgument = false;
  f.a->onPointerDown().AddPersistentCall(show);
  f.a->onPointerUp().AddPersistentCall(hide);

  Input::Virtual().PointerDown(f.Where("A"));
  f.t.Frames(1);
  EXPECT_TRUE(marker->activeSelf());
  f.t.Frames(5);
  EXPECT_TRUE(marker->activeSelf()) << "held, not tapped";
  Input::Virtual().PointerUp(f.Where("A"));
  f.t.Frames(1);
  EXPECT_FALSE(marker->activeSelf());
}

// A tap between two frames still gives a down and then an up, one frame apart.
TEST(PointerEvents, ATapBetweenFramesIsADownAndAnUp) {
  PointerEventsFixture f;
  Input::Virtual().Click(f.Where("A"));
  // Click has queued both halves by now, yet the first frame may deliver only the down.
  f.t.Frames(1);
  EXPECT_EQ(f.journal, "A down;");
  f.t.Frames(1);
  EXPECT_EQ(f.journal, "A down;A up;");
}

// Every finger is a pointer of its own: one lifting leaves the other down.
TEST(PointerEvents, ASecondPointerStaysDownWhenTheFirstLifts) {
  PointerEventsFixture f;
  Input::Virtual().PointerDown(0, f.Where("A"));
  Input::Virtual().PointerDown(1, f.Where("B"));
  f.t.Frames(1);
  EXPECT_TRUE(Input::GetPointer(0));
  EXPECT_TRUE(Input::GetPointer(1));
  EXPECT_EQ(Input::pointerPosition(1), f.Where("B"));
  Input::Virtual().PointerUp(0, f.Where("A"));
  f.t.Frames(1);
  EXPECT_FALSE(Input::GetPointer(0));
  EXPECT_TRUE(Input::GetPointer(1));
  EXPECT_FALSE(Input::GetPointer(Input::kMaxPointers)) << "out of range reads idle";
}

}  // namespace
