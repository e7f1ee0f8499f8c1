/*
 * Drives the engine's UI the way a player would: it builds canvases and widgets, clicks screen
 * points or objects, and compares what was hit, which bindings ran and where rects end up. The
 * UiClick tests start from a Menu, whose button calls a probe script; the list of calls the probe
 * received is what they check. A TestApp has to be alive before any object is made, and it also
 * captures the log lines in which the UI reports refused input. Table tests build a fresh Menu or
 * TestApp for each row, so no row sees another's objects. Screen y grows upwards, so a rect's min
 * is its lower-left corner. The last test loads similar widgets from a scene file instead of
 * building them in code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Stands in for the game scripts that buttons call: it writes down every call it gets.
class UiTestProbe : public Component {
  ENG_COMPONENT(UiTestProbe)

 public:
  // Kept in order of arrival. Tests compare the whole list with exact text, so a changed format or
  // one extra call fails them.
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void TakeInt(int v) { calls.push_back("int " + std::to_string(v)); }
  // std::to_string prints a float with six decimals, so 2.5f is recorded as "float 2.500000"; the
  // expected strings in the tests rely on that.
  void TakeFloat(float v) { calls.push_back("float " + std::to_string(v)); }
  void TakeString(std::string s) { calls.push_back("string " + s); }
  void TakeBool(bool b) { calls.push_back(b ? "bool true" : "bool false"); }
  void TakeObject(GameObject* o) { calls.push_back("object " + (o ? o->name() : std::string("null"))); }
};

// Bindings find a method by its name as text, so the strings registered here must match the
// methodName the tests and the scene file use.
ENG_DEFINE_COMPONENT(UiTestProbe, eng::Component) {
  c.Method("Ping", &UiTestProbe::Ping);
  c.Method("TakeInt", &UiTestProbe::TakeInt);
  c.Method("TakeFloat", &UiTestProbe::TakeFloat);
  c.Method("TakeString", &UiTestProbe::TakeString);
  c.Method("TakeBool", &UiTestProbe::TakeBool);
  c.Method("TakeObject", &UiTestProbe::TakeObject);
}

// A second script with a method of the same name, to show which one a binding reaches.
class UiTestOtherProbe : public Component {
  ENG_COMPONENT(UiTestOtherProbe)

 public:
  // A plain counter, separate from UiTestProbe's list, so a test can tell which of the two scripts
  // a Ping reached.
  int pings = 0;
  void Ping() { ++pings; }
};

ENG_DEFINE_COMPONENT(UiTestOtherProbe, eng::Component) { c.Method("Ping", &UiTestOtherProbe::Ping); }

// Makes an object with a RectTransform and a graphic of type G, an Image unless told otherwise.
// Pass void for a bare rect without a graphic, as the scroll tests do for a list. A null parent
// leaves the object unparented.
template <class G = Image>
GameObject* Element(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* o = GameObject::Create(name);
  if (parent) o->transform().SetParent(&parent->transform(), false);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  // The check is made at compile time, because AddComponent<void>() must not even be instantiated.
  if constexpr (!std::is_same_v<G, void>) o->AddComponent<G>();
  return o;
}

// A full-screen image, drawn over everything made before it under the same parent.
GameObject* Panel(const char* name, GameObject* parent) {
  GameObject* o = Element(name, parent, {0, 0}, {0, 0});
  // With the anchors at opposite corners the size delta is added to the parent's size, so the {0,
  // 0} given above makes the rect equal to its parent's.
  o->GetComponent<RectTransform>()->SetAnchorMin({0, 0});
  o->GetComponent<RectTransform>()->SetAnchorMax({1, 1});
  return o;
}

// Canvases of equal order are covered by the later one, and a lower order stays underneath, so a
// popup canvas needs an equal or higher number than the menu's.
GameObject* MakeCanvas(const char* name, int sortingOrder = 0) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  return o;
}

// A 1920x1080 canvas at scale 1 with a 200x100 "Play" button in the middle, bound to the
// probe's Ping; the button covers (860, 490)..(1060, 590).
struct Menu {
  // Members are initialised in the order they are declared, and the later ones use the earlier
  // ones: the app must exist before any object, the canvas before the button's object, and the
  // game manager before its probe. Keep this order.
  TestApp test;
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* gameManager = GameObject::Create("GameManager");
  UiTestProbe* probe = gameManager->AddComponent<UiTestProbe>();
  GameObject* play = Element("Play", canvas, {0, 0}, {200, 100});
  Button* button = play->AddComponent<Button>();

  // Runs once the members are set up, since Binding reads gameManager. Tests that want other
  // bindings clear this one first.
  Menu() { button->onClick().AddPersistentCall(Binding("Ping")); }

  // Leaves the component name unset, so the call goes to every script on GameManager that has the
  // method. For modes with a stored argument the caller still has to fill in the matching field.
  PersistentCall Binding(std::string method, PersistentCall::Mode mode = PersistentCall::Mode::EventDefined) {
    PersistentCall call;
    call.target = gameManager;
    call.methodName = std::move(method);
    call.mode = mode;
    return call;
  }
  // Counts only entries that are exactly "Ping"; calls with arguments are recorded with other text
  // and are not counted.
  int pings() const { return static_cast<int>(std::count(probe->calls.begin(), probe->calls.end(), "Ping")); }
};

// An empty reference becomes "", which is how the test tables write that nothing was hit.
std::string NameOf(const Ref<GameObject>& o) { return o ? o->name() : std::string(); }

TEST(UiClick, GoesToTheTopmostTargetAndOnlyToAnInteractableButton) {
  // fires and hit are separate because a click can be taken by something that does not react: a
  // blocking panel is the hit although no button fires.
  struct Case {
    const char* name;
    std::function<void(Menu&)> setup;
    bool fires;
    const char* hit;  // the object that takes the click; "" for none
    // The default is the centre of the 1920x1080 screen, which is also the centre of the Play
    // button.
    Vector2 point{960, 540};
  };
  // The edge row clicks (960 - 100, 540 - 50) = (860, 490), the button's lower-left corner, so the
  // minimum edge belongs to the rect. In the label row the hit is the child, while the Button on
  // its parent is what fires.
  const Case cases[] = {
      {"a click on the button fires it", [](Menu&) {}, true, "Play"},
      {"a click beside it hits nothing", [](Menu&) {}, false, "", {100, 100}},
      {"its edge still counts", [](Menu&) {}, true, "Play", {860, 490}},
      {"a panel drawn over it blocks it", [](Menu& m) { Panel("Blocker", m.canvas); }, false, "Blocker"},
      {"a panel drawn under it does not",
       [](Menu& m) { Panel("Backdrop", m.canvas)->transform().SetSiblingIndex(0); }, true, "Play"},
      {"a panel that is no raycast target lets the click through",
       [](Menu& m) { Panel("Glass", m.canvas)->GetComponent<Image>()->SetRaycastTarget(false); }, true, "Play"},
      {"a panel whose image is switched off lets it through",
       [](Menu& m) { Panel("Hidden", m.canvas)->GetComponent<Image>()->SetEnabled(false); }, true, "Play"},
      {"an inactive panel lets it through", [](Menu& m) { Panel("Closed", m.canvas)->SetActive(false); }, true,
       "Play"},
      {"a later canvas with the same order covers it", [](Menu&) { Panel("Popup", MakeCanvas("Popups")); },
       false, "Popup"},
      {"a later canvas sorted lower stays underneath",
       [](Menu&) { Panel("Scenery", MakeCanvas("Background", -1)); }, true, "Play"},
      {"a label on the button takes the hit and the button fires",
       [](Menu& m) { Element<Text>("Label", m.play, {0, 0}, {200, 100}); }, true, "Label"},
      {"a non-interactable button takes the click and does nothing",
       [](Menu& m) { m.button->SetInteractable(false); }, false, "Play"},
      {"an inactive button cannot be hit", [](Menu& m) { m.play->SetActive(false); }, false, ""},
      {"a switched-off Button component does not fire", [](Menu& m) { m.button->SetEnabled(false); }, false,
       "Play"},
      {"a canvas group that is not interactable locks the button",
       [](Menu& m) { m.canvas->AddComponent<CanvasGroup>()->SetInteractable(false); }, false, "Play"},
      {"a canvas group that does not block raycasts makes the button click-through",
       [](Menu& m) { m.play->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, false, ""},
      {"a panel in such a group does not block the button",
       [](Menu& m) { Panel("Toast", m.canvas)->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, true,
       "Play"},
      {"a switched-off canvas group counts for nothing",
       [](Menu& m) {
         auto* g = m.canvas->AddComponent<CanvasGroup>();
         // The same setting locks the button in an earlier row, so the button firing here shows
         // that switching the component off cancels its effect.
         g->SetInteractable(false);
         g->SetEnabled(false);
       },
       true, "Play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The canvases a setup adds would cover the next row's button, so each row gets its own Menu.
    Menu m;
    c.setup(m);
    UI::ClickResult r = UI::Click(c.point);
    EXPECT_EQ(m.pings(), c.fires ? 1 : 0);
    // The result converts to true only when the click set something off; hit is filled in even
    // when it is false, as with the blocker.
    EXPECT_EQ(bool(r), c.fires);
    EXPECT_EQ(NameOf(r.hit), c.hit);
  }
}

TEST(UiClick, ClickingAnObjectByNameGoesThroughTheSameHitTest) {
  Menu m;
  EXPECT_TRUE(UI::ClickObject("Play"));
  // A path with slashes names the object through its parents and reaches the same button, hence
  // two pings.
  EXPECT_TRUE(UI::ClickObject("Canvas/Play"));
  EXPECT_EQ(m.pings(), 2);

  Panel("Tutorial", m.canvas);
  // Clicking an object aims at it but does not bypass what lies on top: the panel takes the click
  // and is reported as the hit.
  UI::ClickResult covered = UI::ClickObject(*m.play);
  EXPECT_FALSE(covered);
  EXPECT_EQ(NameOf(covered.hit), "Tutorial");
  EXPECT_TRUE(m.test.Logged({"click on 'Play'", "'Tutorial'"}));

  EXPECT_FALSE(UI::ClickObject("Quit"));
  EXPECT_TRUE(m.test.Logged({"no active object named 'Quit'"}));
  // Neither the covered click nor the one on a missing name may reach the button, so the count
  // stays at two.
  EXPECT_EQ(m.pings(), 2);
}

TEST(UiClick, BindingsPassTheArgumentKindTheyStore) {
  using Mode = PersistentCall::Mode;
  struct Case {
    Mode mode;
    const char* method;
    // Fills in the one argument field that belongs to the mode. The second parameter is an object
    // made for the row, used by the Object mode.
    std::function<void(PersistentCall&, GameObject& other)> arg;
    const char* received;
  };
  // The last row stores an int but names a method that takes a float: 3 is converted and arrives
  // as "float 3.000000" rather than being refused.
  const Case cases[] = {
      {Mode::EventDefined, "Ping", [](PersistentCall&, GameObject&) {}, "Ping"},
      {Mode::Void, "Ping", [](PersistentCall&, GameObject&) {}, "Ping"},
      {Mode::Int, "TakeInt", [](PersistentCall& p, GameObject&) { p.intArgument = 7; }, "int 7"},
      {Mode::Float, "TakeFloat", [](PersistentCall& p, GameObject&) { p.floatArgument = 2.5f; }, "float 2.500000"},
      {Mode::String, "TakeString", [](PersistentCall& p, GameObject&) { p.stringArgument = "Level2"; },
       "string Level2"},
      {Mode::Bool, "TakeBool", [](PersistentCall& p, GameObject&) { p.boolArgument = true; }, "bool true"},
      {Mode::Object, "TakeObject", [](PersistentCall& p, GameObject& o) { p.objectArgument = &o; },
       "object Player"},
      {Mode::Int, "TakeFloat", [](PersistentCall& p, GameObject&) { p.intArgument = 3; }, "float 3.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    Menu m;
    GameObject* player = GameObject::Create("Player");
    // Drops the Ping binding that Menu adds, since the check below compares the complete list of
    // calls.
    m.button->onClick().persistentCalls().clear();
    PersistentCall call = m.Binding(c.method, c.mode);
    // The argument is set before the call is handed to the event, so it does not matter whether
    // the event keeps its own copy.
    c.arg(call, *player);
    m.button->onClick().AddPersistentCall(call);
    ASSERT_TRUE(UI::Click({960, 540}));
    EXPECT_EQ(m.probe->calls, std::vector<std::string>{c.received});
  }
}

TEST(UiClick, ABindingThatReachesNothingSaysWhichButtonAndMethod) {
  Menu m;
  m.button->onClick().persistentCalls().clear();
  m.button->onClick().AddPersistentCall(m.Binding("StartGaem"));
  m.button->onClick().AddPersistentCall(m.Binding("Ping"));
  // The click still counts as successful, because it reached an interactable button; a binding
  // that finds no method shows up in the log instead.
  EXPECT_TRUE(UI::Click({960, 540}));
  EXPECT_TRUE(m.test.Logged({"'Play'", "onClick", "StartGaem", "GameManager"}));
  EXPECT_EQ(m.pings(), 1) << "the bindings after a broken one still run";

  // GameManager does have a Ping, so it is the component name alone that makes this binding fail.
  PersistentCall wrongClass = m.Binding("Ping");
  wrongClass.component = "NoSuchScript";
  m.button->onClick().AddPersistentCall(wrongClass);
  UI::Click({960, 540});
  EXPECT_TRUE(m.test.Logged({"'Play'", "NoSuchScript"}));
}

TEST(UiClick, ABindingNamingAComponentCallsOnlyThatOne) {
  Menu m;
  // Added to the same object as the probe, so one binding to GameManager has two scripts with a
  // Ping to choose from.
  auto* other = m.gameManager->AddComponent<UiTestOtherProbe>();
  UI::Click({960, 540});
  EXPECT_EQ(m.pings(), 1);
  EXPECT_EQ(other->pings, 1) << "without a class name every script with the method hears it";

  // Changes the stored binding in place; index 0 is the one Menu added. The next click then raises
  // only the other script's count, from 1 to 2.
  m.button->onClick().persistentCalls()[0].component = "UiTestOtherProbe";
  UI::Click({960, 540});
  EXPECT_EQ(m.pings(), 1);
  EXPECT_EQ(other->pings, 2);
}

TEST(UiClick, ABindingCanSwitchAnObjectOff) {
  Menu m;
  // Order 1 puts this canvas above the menu's, which has order 0, so the full-screen panel covers
  // Play until it is closed.
  GameObject* popup = Panel("Popup", MakeCanvas("Popups", 1));
  GameObject* close = Element("Close", popup, {0, 0}, {50, 50});
  PersistentCall hide;
  hide.target = popup;
  // The target is the popup object itself and the method is GameObject's own SetActive, so a
  // binding is not limited to methods of scripts.
  hide.methodName = "SetActive";
  hide.mode = PersistentCall::Mode::Bool;
  hide.boolArgument = false;
  // The button sits inside the popup it hides, so its own parent goes inactive while the click is
  // still being handled.
  close->AddComponent<Button>()->onClick().AddPersistentCall(hide);

  EXPECT_TRUE(UI::ClickObject(*close));
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_TRUE(UI::ClickObject(*m.play)) << "the popup no longer covers the menu";
}

TEST(UiClick, ListenersFromCodeRunAfterTheSceneBindingsAndCanBeRemoved) {
  Menu m;
  std::vector<std::string> order;
  m.probe->calls.clear();
  // The listener records the ping count at the moment it runs. "listener 1" therefore proves that
  // the scene binding had already called the probe. The returned number is what RemoveListener
  // needs.
  int first = m.button->onClick().AddListener([&] { order.push_back("listener " + std::to_string(m.pings())); });
  m.button->onClick().AddListener([&] { order.push_back("second"); });
  UI::Click({960, 540});
  EXPECT_EQ(order, (std::vector<std::string>{"listener 1", "second"}));

  m.button->onClick().RemoveListener(first);
  order.clear();
  UI::Click({960, 540});
  EXPECT_EQ(order, std::vector<std::string>{"second"});
  m.button->onClick().RemoveAllListeners();
  UI::Click({960, 540});
  EXPECT_EQ(order, std::vector<std::string>{"second"});
  // Three clicks gave three pings: RemoveAllListeners takes away what code added and leaves the
  // scene bindings in place.
  EXPECT_EQ(m.pings(), 3);
}

TEST(UiLayout, ScreenRectsFollowAnchorsPivotScaleAndTheCanvasScale) {
  struct Case {
    const char* name;
    Vector2 screen;
    // How the canvas weighs the width ratio against the height ratio to the 1920x1080 reference.
    // At 0 only the width counts: 960 / 1920 gives scale 0.5 whatever the height. At 0.5 a
    // 1080x1920 screen has ratios 0.5625 and 1.7778, whose product is 1, so the scale stays 1; a
    // plain average would give about 1.17.
    float match;
    std::function<GameObject*(GameObject* canvas)> make;
    // Written as the lower-left corner and the size, not as two corners.
    Rect expected;
  };
  // The half-size row shows that offsets scale too: the centre is 480 + 100 * 0.5 = 530 and the
  // width 100, so the left edge is at 480. Vertically it is 270 - 25 = 245.
  const Case cases[] = {
      {"centred", {1920, 1080}, 0.5f, [](GameObject* c) { return Element("E", c, {0, 0}, {200, 100}); },
       {{860, 490}, {200, 100}}},
      {"bottom-left corner, offset",
       {1920, 1080},
       0.5f,
       [](GameObject* c) {
         GameObject* e = Element("E", c, {10, 20}, {200, 100});
         auto* rt = e->GetComponent<RectTransform>();
         rt->SetAnchorMin({0, 0});
         rt->SetAnchorMax({0, 0});
         // With anchors and pivot all in the lower-left corner, the anchored position is the
         // distance from the canvas corner to the element's corner, so {10, 20} is also the
         // expected min.
         rt->SetPivot({0, 0});
         return e;
       },
       {{10, 20}, {200, 100}}},
      {"stretched with a margin",
       {1920, 1080},
       0.5f,
       [](GameObject* c) {
         GameObject* e = Panel("E", c);
         // A negative size delta shrinks a stretched rect: 1920 - 100 = 1820 and 1080 - 100 = 980.
         // The pivot is central, so 50 is left free on every side.
         e->GetComponent<RectTransform>()->SetSizeDelta({-100, -100});
         return e;
       },
       {{50, 50}, {1820, 980}}},
      {"scaled by its transform",
       {1920, 1080},
       0.5f,
       [](GameObject* c) {
         GameObject* e = Element("E", c, {0, 0}, {200, 100});
         // Scaling works around the pivot, here the centre (960, 540), so the doubled 400x200 rect
         // starts at (760, 440).
         e->transform().SetLocalScale({2, 2, 1});
         return e;
       },
       {{760, 440}, {400, 200}}},
      {"half-size screen halves everything", {960, 540}, 0.5f,
       [](GameObject* c) { return Element("E", c, {100, 0}, {200, 100}); }, {{480, 245}, {100, 50}}},
      {"portrait screen at match 0.5 keeps scale 1", {1080, 1920}, 0.5f,
       [](GameObject* c) { return Element("E", c, {0, 0}, {200, 100}); }, {{440, 910}, {200, 100}}},
      {"match 0 follows the width", {960, 1080}, 0.0f,
       [](GameObject* c) { return Element("E", c, {0, 0}, {200, 100}); }, {{430, 515}, {100, 50}}},
      {"left half of a corner panel",
       {1920, 1080},
       0.5f,
       [](GameObject* c) {
         GameObject* corner = Element("Corner", c, {0, 0}, {400, 300});
         auto* rt = corner->GetComponent<RectTransform>();
         rt->SetAnchorMin({1, 1});
         rt->SetAnchorMax({1, 1});
         // The pivot moves to the top right as well, so the panel lies inside the screen, from
         // (1520, 780) to (1920, 1080).
         rt->SetPivot({1, 1});
         GameObject* e = Element("E", corner, {0, 0}, {0, 0});
         e->GetComponent<RectTransform>()->SetAnchorMin({0, 0});
         // Anchors are fractions of the parent: the left half of a 400x300 panel is 200x300,
         // starting at the panel's own corner.
         e->GetComponent<RectTransform>()->SetAnchorMax({0.5f, 1});
         return e;
       },
       {{1520, 780}, {200, 300}}},
      {"inside a half-scale parent",
       {1920, 1080},
       0.5f,
       [](GameObject* c) {
         GameObject* parent = Element("Parent", c, {0, 0}, {400, 400});
         // The parent's scale applies to the child's offset as well as its size: the centre moves
         // by 50, not 100, to x = 1010, and the 50-wide rect starts at 985.
         parent->transform().SetLocalScale({0.5f, 0.5f, 1});
         return Element("E", parent, {100, 0}, {100, 100});
       },
       {{985, 515}, {50, 50}}},
      {"an object without a rect fills its parent",
       {1920, 1080},
       0.5f,
       [](GameObject* c) {
         GameObject* parent = Element("Parent", c, {0, 0}, {200, 100});
         // Has no RectTransform at all, so asking for its screen rect yields the parent's.
         GameObject* e = GameObject::Create("Plain");
         e->transform().SetParent(&parent->transform(), false);
         return e;
       },
       {{860, 490}, {200, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp test;
    // Has to come after the TestApp, because a new run starts again at the default screen size.
    UI::SetScreenSize(c.screen);
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->GetComponent<Canvas>()->SetMatchWidthOrHeight(c.match);
    Rect r = UI::ScreenRect(*c.make(canvas));
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3);
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3);
    EXPECT_NEAR(r.width(), c.expected.width(), 1e-3);
    EXPECT_NEAR(r.height(), c.expected.height(), 1e-3);
  }
}

TEST(UiLayout, EveryRunStartsAtTheDefaultScreenAndRefusesBadSizes) {
  {
    TestApp test;
    UI::SetScreenSize({800, 600});
    // A zero width is refused as a whole, so the last good size stays in force.
    UI::SetScreenSize({0, 600});
    EXPECT_EQ(UI::screenSize(), Vector2(800, 600));
    EXPECT_TRUE(test.Logged({"screen size", "refused"}));
  }
  // The first app is gone by the end of the block above; its 800x600 must not carry over into this
  // run.
  TestApp test;
  EXPECT_EQ(UI::screenSize(), Vector2(1920, 1080));
}

TEST(UiLayout, AThreeDimensionalAnchoredPositionMovesTheRectByItsXAndY) {
  TestApp test;
  GameObject* e = Element("E", MakeCanvas("Canvas"), {50, 50}, {200, 100});
  auto* rt = e->GetComponent<RectTransform>();
  // The element starts at {50, 50}, so reading back {0, 0} proves that the position given as a
  // Vector3 was applied.
  rt->SetAnchoredPosition(Vector3(0, 0, 0));
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
  rt->SetAnchoredPosition3D({10, 0, -5});
  // Half of 1920 minus half the width is 860, plus the offset of 10 gives 870. The depth of -5 is
  // stored but does not shift the rect.
  EXPECT_EQ(UI::ScreenRect(*rt).min, Vector2(870, 490));
  EXPECT_EQ(rt->anchoredPosition3D().z, -5);
}

TEST(UiLayout, ACanvasRefusesAnUnusableReferenceResolution) {
  TestApp test;
  auto* canvas = MakeCanvas("Hud")->GetComponent<Canvas>();
  canvas->SetReferenceResolution({1280, 0});
  // The usable 1280 is not taken over on its own: one bad component refuses the pair and the
  // default stays, which on the default screen means scale 1.
  EXPECT_EQ(canvas->referenceResolution(), Vector2(1920, 1080));
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  EXPECT_TRUE(test.Logged({"canvas 'Hud'", "reference resolution", "refused"}));
}

TEST(UiCanvasGroup, AlphaMultipliesDownTheTreeAndIsClamped) {
  TestApp test;
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = Element("Panel", canvas, {0, 0}, {100, 100});
  GameObject* icon = Element("Icon", panel, {0, 0}, {10, 10});
  canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* group = panel->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  // The groups on the canvas and on the panel both lie above the icon, so their alphas multiply:
  // 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.25f);
  group->SetAlpha(3);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  group->SetAlpha(-1);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0);

  // Starts outside the range an alpha can have, so the test fails if the icon is never visited. A
  // fully transparent graphic is thus still listed, with alpha 0.
  float drawnAlpha = -1;
  UI::ForEachGraphic([&](const UI::DrawItem& item) {
    if (&item.graphic->gameObject() == icon) drawnAlpha = item.groupAlpha;
  });
  EXPECT_FLOAT_EQ(drawnAlpha, 0);
}

TEST(UiSlider, ValuesAreClampedToTheRangeAndRoundedForWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float set;
    float expected;
  };
  // Whole numbers are rounded and still kept in range: 3.6 becomes 4, while 12.2 ends at 10. A
  // range given as 10..0 also works, with 11 clamped to 10 and 4 left alone, and an empty range
  // 2..2 has a single value.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},     {0, 1, false, -3, 0},
      {0, 10, true, 3.6f, 4},      {0, 10, true, 12.2f, 10}, {10, 0, false, 11, 10},
      {10, 0, false, 4, 4},        {2, 2, false, 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set);
    TestApp test;
    auto* slider = GameObject::Create("Volume")->AddComponent<Slider>();
    slider->SetRange(c.min, c.max);
    slider->SetWholeNumbers(c.whole);
    std::vector<float> heard;
    slider->onValueChanged().AddListener([&](float v) { heard.push_back(v); });
    // Read after the range and rounding are set, because those may already move the value. The
    // check below can then tell a real change from a set that ends where it began.
    float before = slider->value();
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    if (c.expected == before) EXPECT_TRUE(heard.empty()) << "no change, no event";
    else EXPECT_EQ(heard, std::vector<float>{c.expected});
  }
}

TEST(UiSlider, ANonNumberIsLoggedAndTheSliderStaysInRange) {
  TestApp test;
  auto* slider = GameObject::Create("Sensitivity")->AddComponent<Slider>();
  slider->SetRange(1, 5);
  // NaN compares false with both limits, so an ordinary clamp would let it through; the slider has
  // to catch it separately and ends at its minimum.
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_TRUE(test.Logged({"slider 'Sensitivity'", "not a number"}));
}

TEST(UiSlider, AClickMovesItToThePointAndBindingsHearTheValue) {
  Menu m;
  GameObject* track = Element("Volume", m.canvas, {0, -300}, {400, 40});  // x from 760 to 1160
  auto* slider = track->AddComponent<Slider>();
  slider->onValueChanged().AddPersistentCall(m.Binding("TakeFloat"));
  // The point is 1060 - 760 = 300 into a track 400 wide, which gives 0.75. The track spans y 220
  // to 260, so 240 is its middle line.
  EXPECT_TRUE(UI::Click({1060, 240}));
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_EQ(m.probe->calls, std::vector<std::string>{"float 0.750000"});

  slider->SetInteractable(false);
  // This point would set 0.25 if the slider still reacted.
  UI::Click({860, 240});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST(UiScrollRect, PositionsAreClampedAndMoveTheContent) {
  struct Case {
    Vector2 set, expected;
    // The list is 400 taller than the viewport, so its lower edge lies at 440 - 400 * y: 40 at the
    // top, 240 halfway, 440 at the bottom. It is as wide as the viewport, so x is clamped and
    // stored without moving anything sideways.
    float contentBottom;  // screen y of the content's lower edge
  };
  // A 200x200 viewport centred on screen (y 440..640) showing a 600-tall list.
  const Case cases[] = {
      {{0, 1}, {0, 1}, 40},      // top of the list in view
      {{0, 0}, {0, 0}, 440},     // bottom in view
      {{0, 0.5f}, {0, 0.5f}, 240},
      {{-2, 7}, {0, 1}, 40},
      {{1.5f, -0.5f}, {1, 0}, 440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.set.x << ", " << c.set.y);
    TestApp test;
    GameObject* view = Element<void>("Scores", MakeCanvas("Canvas"), {0, 0}, {200, 200});
    GameObject* list = Element<void>("List", view, {0, 0}, {200, 600});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(list->GetComponent<RectTransform>());
    scroll->SetNormalizedPosition(c.set);
    EXPECT_EQ(scroll->normalizedPosition(), c.expected);
    EXPECT_NEAR(UI::ScreenRect(*list).min.y, c.contentBottom, 1e-3);
  }
}

// A row scrolled out of sight is not drawn where it lies, so a click there does not press it.
TEST(UiScrollRect, ARowScrolledOutOfSightTakesNoClick) {
  Menu m;
  GameObject* view = Element<Image>("Levels", m.canvas, {0, 300}, {200, 200});  // y 740..940
  GameObject* list = Element<void>("List", view, {0, 0}, {200, 600});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetContent(list->GetComponent<RectTransform>());
  scroll->SetNormalizedPosition({0, 1});  // the top rows in view, the list hangs below
  // The list now spans y 340 to 940 with its centre at 640, so the row's centre is at 440, well
  // under the viewport's lower edge of 740. It also misses the Play button, which starts at 490
  // and would add a ping of its own.
  GameObject* row = Element<Image>("Row", list, {0, -200}, {200, 100});
  row->AddComponent<Button>()->onClick().AddPersistentCall(m.Binding("Ping"));
  const Vector2 centre = UI::ScreenRect(*row).center();
  ASSERT_LT(centre.y, 740) << "the row lies below the viewport";
  UI::Click(centre);
  EXPECT_EQ(m.pings(), 0);
  scroll->SetNormalizedPosition({0, 0});  // scrolled to the bottom: the row is in sight
  // The rect is asked for again because scrolling moved the row: the list's centre is now at 1040,
  // which puts the row at 840, the middle of the viewport.
  UI::Click(UI::ScreenRect(*row).center());
  EXPECT_EQ(m.pings(), 1);
}

TEST(UiDropdown, TheValueStaysAnOptionAndTheCaptionShowsIt) {
  Menu m;
  GameObject* quality = Element("Quality", m.canvas, {0, 300}, {200, 50});
  auto* dropdown = quality->AddComponent<Dropdown>();
  auto* caption = Element<Text>("Caption", quality, {0, 0}, {200, 50})->GetComponent<Text>();
  dropdown->AddOptions({"Low", "Medium", "High"});
  dropdown->SetCaptionText(caption);
  // Bound after the options and caption are set up, so the recorded calls come from the SetValue
  // calls below.
  dropdown->onValueChanged().AddPersistentCall(m.Binding("TakeInt"));
  EXPECT_EQ(caption->text(), "Low");

  dropdown->SetValue(2);
  EXPECT_EQ(caption->text(), "High");
  // An index past the end is refused and logged, keeping the old value, whereas -1 below falls
  // back to the first option. Only the changes to 2 and 0 are announced.
  dropdown->SetValue(5);
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_TRUE(m.test.Logged({"dropdown 'Quality'", "option 5"}));
  dropdown->SetValue(-1);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text(), "Low");
  EXPECT_EQ(m.probe->calls, (std::vector<std::string>{"int 2", "int 0"}));
}

// The open list lies over everything on the canvas, even what was made after the dropdown.
TEST(UiDropdown, AClickOpensTheListAnOptionChoosesItAndAClickBesideClosesIt) {
  Menu m;
  GameObject* quality = Element<Image>("Quality", m.canvas, {0, 300}, {300, 60});
  auto* dropdown = quality->AddComponent<Dropdown>();
  dropdown->AddOptions({"Low", "Medium", "High"});
  dropdown->onValueChanged().AddPersistentCall(m.Binding("TakeInt"));
  // Covers y 490 to 790. The list drops from 810 to 630, so the "High" row, centred at 660, lies
  // over this image and must still get the click.
  Element<Image>("Later", m.canvas, {0, 100}, {600, 300});  // where the list opens
  const Rect box = UI::ScreenRect(*quality);

  UI::Click(box.center());
  ASSERT_TRUE(dropdown->shown());
  GameObject* list = dropdown->list();
  // One child per option, in the order they were added; this has to hold before the third child is
  // read below.
  ASSERT_EQ(list->transform().childCount(), 3u);
  const Rect shown = UI::ScreenRect(*list);
  EXPECT_NEAR(shown.max().y, box.min.y, 0.5f) << "under the dropdown";
  EXPECT_NEAR(shown.height(), 3 * box.height(), 0.5f);
  GameObject* high = &list->transform().children()[2]->gameObject();
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->GetComponentInChildren<Text>()->text(), "High");
  UI::Click(UI::ScreenRect(*high).center());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_FALSE(dropdown->shown());
  // Lets a frame pass to confirm that the choice is announced once and not repeated later.
  m.test.Frames(1);
  EXPECT_EQ(m.probe->calls, (std::vector<std::string>{"int 2"}));

  UI::Click(box.center());
  ASSERT_TRUE(dropdown->shown());
  UI::Click(UI::ScreenRect(*m.play).center());
  EXPECT_FALSE(dropdown->shown());
  EXPECT_EQ(m.pings(), 0) << "the click that closes the list does nothing else";
  EXPECT_EQ(dropdown->value(), 2);
}

TEST(UiDropdown, NearTheBottomTheListOpensAbove) {
  Menu m;
  // Spans y 10 to 70. Three rows of 60 need 180, but only 10 is free below, so the list must start
  // at the upper edge instead.
  GameObject* quality = Element<Image>("Quality", m.canvas, {0, -500}, {300, 60});
  auto* dropdown = quality->AddComponent<Dropdown>();
  dropdown->AddOptions({"Low", "Medium", "High"});
  UI::Click(UI::ScreenRect(*quality).center());
  ASSERT_TRUE(dropdown->shown());
  EXPECT_NEAR(UI::ScreenRect(*dropdown->list()).min.y, UI::ScreenRect(*quality).max().y, 0.5f);
}

}  // namespace

namespace {

// The menu a designer writes: every field by the name the scene file uses.
TEST(UiScene, AMenuFromASceneFileLoadsCleanlyAndItsButtonsWork) {
  ApplicationOptions options;
  // Set before the TestApp is built from these options, so the scene is looked up among the
  // fixtures.
  options.contentDir = std::string(STRIKEHOUND_FIXTURES) + "/content";
  TestApp test(options);
  ASSERT_TRUE(SceneManager::LoadNow("UiMenu"));
  EXPECT_EQ(test.CountLogged("UiMenu.json"), 0) << "every field is known and well formed";

  auto* probe = GameObject::Find("Menu")->GetComponent<UiTestProbe>();
  EXPECT_TRUE(UI::ClickObject("Play")) << "its caption is no raycast target, so the button is hit";
  EXPECT_EQ(probe->calls, std::vector<std::string>{"int 3"});

  auto* slider = GameObject::Find("Volume")->GetComponent<Slider>();
  EXPECT_EQ(slider->value(), 10) << "clamped into its range on waking";
  EXPECT_EQ(GameObject::Find("Volume")->GetComponent<Image>()->fillAmount(), 1);
  // The track starts at 760 and is 400 wide, so 40 in is a tenth; with the range ending at 10 the
  // value becomes 1, which the scene's binding passes to the probe as a float.
  EXPECT_TRUE(UI::Click({960 - 200 + 40, 440}));  // a tenth of the way along the track
  EXPECT_EQ(slider->value(), 1);
  EXPECT_EQ(probe->calls.back(), "float 1.000000");

  EXPECT_EQ(GameObject::Find("Canvas/Quality/Label")->GetComponent<Text>()->text(), "High");
  test.Frames(1);  // the scroll view places its list when it starts
  EXPECT_NEAR(UI::ScreenRect(*GameObject::Find("List")).min.y, 440, 1e-3) << "scrolled to the bottom";
}

}  // namespace
