#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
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

GameObject* MakeCanvas(const char* name, int sortingOrder = 0) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  return o;
}

template <class G = Image>
G* Element(const char* name, GameObject* parent, Vector2 pos, Vector2 size, Color color = Color::White()) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  G* g = o->AddComponent<G>();
  g->SetColor(color);
  return g;
}

// Pins the element's pivot and anchors to one corner of its parent.
void PinTo(Component* c, Vector2 corner) {
  auto* rt = c->gameObject().GetComponent<RectTransform>();
  rt->SetAnchorMin(corner);
  rt->SetAnchorMax(corner);
  rt->SetPivot(corner);
}

// Colours that tell the elements apart in the list.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.min.x, want.min.x, 0.01f);
  EXPECT_NEAR(got.min.y, want.min.y, 0.01f);
  EXPECT_NEAR(got.size.x, want.size.x, 0.01f);
  EXPECT_NEAR(got.size.y, want.size.y, 0.01f);
}

// The quad drawn last (so on top) that covers the point.
const UiQuad* TopAt(const UiDrawList& list, Vector2 p) {
  const UiQuad* top = nullptr;
  for (const UiQuad& q : list.quads())
    if (q.screen.Contains(p)) top = &q;
  return top;
}

}  // namespace

TEST(RenderUiDrawList, DrawsBackToFrontInTheOrderClicksSeeIt) {
  TestApp test;
  // Made in the opposite order of their sorting: the order decides, not creation.
  GameObject* top = MakeCanvas("Popups", 1);
  GameObject* bottom = MakeCanvas("Hud", 0);
  Image* popup = Element("Popup", top, {0, 0}, {400, 400}, kRed);
  Image* back = Element("Back", bottom, {0, 0}, {800, 800}, kGreen);
  Image* front = Element("Front", bottom, {300, 0}, {400, 400}, kBlue);
  UiDrawList list;
  list.Build({1920, 1080});
  ASSERT_EQ(list.quads().size(), 3u);
  EXPECT_EQ(list.quads()[0].color, kGreen);
  EXPECT_EQ(list.quads()[1].color, kBlue);
  EXPECT_EQ(list.quads()[2].color, kRed);
  // Wherever one looks, the colour on top belongs to the graphic a click there hits.
  const struct {
    Vector2 point;
    Graphic* graphic;
  } probes[] = {{{960, 540}, popup}, {{1230, 540}, front}, {{660, 240}, back}};
  for (const auto& p : probes) {
    SCOPED_TRACE(p.graphic->gameObject().name());
    const UiQuad* q = TopAt(list, p.point);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->color, p.graphic->color());
    EXPECT_EQ(UI::Raycast(p.point), p.graphic);
  }
}

struct ScalingCase {
  const char* name;
  Vector2 screen;
  float scale;  // screen pixels per canvas unit at this size, matching halfway in log space
};

class RenderUiScaling : public testing::TestWithParam<ScalingCase> {};

TEST_P(RenderUiScaling, KeepsCornersInTheirCornersAndAgreesWithTheHitTest) {
  const ScalingCase& c = GetParam();
  TestApp test;
  GameObject* canvas = MakeCanvas("Hud");
  canvas->GetComponent<Canvas>()->SetReferenceResolution({1920, 1080});
  Image* health = Element("Health", canvas, {10, 20}, {200, 100}, kRed);
  PinTo(health, {0, 0});
  Image* pause = Element("Pause", canvas, {0, 0}, {100, 50}, kBlue);
  PinTo(pause, {1, 1});
  UiDrawList list;
  list.Build(c.screen);
  EXPECT_EQ(UI::screenSize(), c.screen) << "clicks must be tested against the drawn layout";
  ASSERT_EQ(list.quads().size(), 2u);
  const float s = c.scale;
  ExpectRect(list.quads()[0].screen, {{10 * s, 20 * s}, {200 * s, 100 * s}});
  ExpectRect(list.quads()[1].screen, {c.screen - Vector2{100 * s, 50 * s}, {100 * s, 50 * s}});
  ExpectRect(list.quads()[0].screen, UI::ScreenRect(health->gameObject()));
  ExpectRect(list.quads()[1].screen, UI::ScreenRect(pause->gameObject()));
  EXPECT_EQ(UI::Raycast(list.quads()[1].screen.center()), pause);
}

INSTANTIATE_TEST_SUITE_P(Aspects, RenderUiScaling,
                         testing::ValuesIn(std::vector<ScalingCase>{
                             {"SmallerLandscape", {1280, 720}, 2.0f / 3.0f},
                             // Wider: the width's 4/3 and the height's 1 blend in log space.
                             {"UltraWide", {2560, 1080}, std::exp2(0.5f * std::log2(4.0f / 3.0f))},
                             // A phone held upright: a narrower width and a taller height cancel out.
                             {"Portrait", {1080, 1920}, 1.0f},
                         }),
                         [](const testing::TestParamInfo<ScalingCase>& i) {
                           return std::string(i.param.name);
                         });

TEST(RenderUiDrawList, CanvasGroupsMultiplyTheirAlphaIntoEverythingBelow) {
  TestApp test;
  GameObject* canvas = MakeCanvas("Hud");
  Image* panel = Element("Panel", canvas, {0, 0}, {400, 400}, {1, 1, 1, 0.8f});
  panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* inner = Element("Inner", &panel->gameObject(), {0, 0}, {100, 100}, kGrey);
  CanvasGroup* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  UiDrawList list;
  list.Build({1920, 1080});
  ASSERT_EQ(list.quads().size(), 2u);
  EXPECT_FLOAT_EQ(list.quads()[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(list.quads()[1].color.a, 0.25f);
  EXPECT_FLOAT_EQ(list.quads()[1].color.r, 0.5f) << "alpha fades; it does not darken";

  // A group faded out entirely draws nothing, though it may still take clicks.
  innerGroup->SetAlpha(0);
  list.Build({1920, 1080});
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_EQ(UI::Raycast({960, 540}), inner);
  // A switched-off group counts for nothing.
  innerGroup->SetEnabled(false);
  list.Build({1920, 1080});
  ASSERT_EQ(list.quads().size(), 2u);
  EXPECT_FLOAT_EQ(list.quads()[1].color.a, 0.5f);
}

TEST(RenderUiDrawList, FilledImagesShowOnlyTheirFillFromTheLeft) {
  const struct {
    const char* name;
    Image::Type type;
    float fill;
    float width;  // drawn width of a 400-unit bar; 0 for nothing drawn
  } cases[] = {
      {"a quarter-full bar", Image::Type::Filled, 0.25f, 100},
      {"a full bar", Image::Type::Filled, 1, 400},
      {"an empty bar draws nothing", Image::Type::Filled, 0, 0},
      {"the fill means nothing to a simple image", Image::Type::Simple, 0.25f, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp test;
    Image* bar = Element("Bar", MakeCanvas("Hud"), {0, 0}, {400, 40}, kRed);
    bar->SetType(c.type);
    bar->SetFillAmount(c.fill);
    UiDrawList list;
    list.Build({1920, 1080});
    if (c.width == 0) {
      EXPECT_TRUE(list.quads().empty());
      continue;
    }
    ASSERT_EQ(list.quads().size(), 1u);
    ExpectRect(list.quads()[0].screen, {{760, 520}, {c.width, 40}});
  }
}

TEST(RenderUiDrawList, TextIsSizedByTheCanvasScaleAndEmptyLabelsAreLeftOut) {
  TestApp test;
  GameObject* canvas = MakeCanvas("Hud");
  Text* ammo = Element<Text>("Ammo", canvas, {0, 0}, {300, 60}, kGrey);
  ammo->SetText("30 / 90");
  ammo->SetFontSize(30);
  Element<Text>("Blank", canvas, {0, 0}, {300, 60}, kGrey);
  UiDrawList list;
  list.Build({1280, 720});
  ASSERT_EQ(list.quads().size(), 1u);
  const UiQuad& q = list.quads()[0];
  EXPECT_EQ(q.kind, UiQuad::Kind::Text);
  ASSERT_NE(q.text, nullptr);
  EXPECT_EQ(*q.text, "30 / 90");
  EXPECT_EQ(q.fontPixels, 20);
  EXPECT_EQ(q.color, kGrey);
}

TEST(RenderUiDrawList, AControlThatRefusesClicksLooksIt) {
  TestApp test;
  GameObject* canvas = MakeCanvas("Menu");
  Image* play = Element("Play", canvas, {0, 0}, {200, 100}, kGrey);
  Button* button = play->gameObject().AddComponent<Button>();
  UiDrawList list;
  list.Build({1920, 1080});
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_EQ(list.quads()[0].color, kGrey);
  button->SetInteractable(false);
  list.Build({1920, 1080});
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_EQ(list.quads()[0].color, UiDrawList::DisabledTint(kGrey));
  EXPECT_LT(list.quads()[0].color.a, 1);
  // A canvas group that locks the control says the same.
  button->SetInteractable(true);
  canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
  list.Build({1920, 1080});
  EXPECT_EQ(list.quads()[0].color, UiDrawList::DisabledTint(kGrey));
}

TEST(RenderUiDrawList, AScrollViewShowsItsContentOnlyInsideTheViewport) {
  TestApp test;
  // A 200x200 view centred on screen (y 440..640) over a 600-tall list scrolled to its top,
  // so the list runs from y 40 to 640 and its centre is at 340.
  Image* view = Element("Scores", MakeCanvas("Canvas"), {0, 0}, {200, 200}, kGrey);
  Image* list = Element("List", &view->gameObject(), {0, 0}, {200, 600}, kGreen);
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->SetContent(list->gameObject().GetComponent<RectTransform>());
  scroll->SetNormalizedPosition({0, 1});
  Element("Top", &list->gameObject(), {0, 250}, {200, 50}, kRed);    // 565..615: in view
  Element("Edge", &list->gameObject(), {0, 100}, {200, 50}, kBlue);  // 415..465: half out
  Text* label = Element<Text>("EdgeLabel", &list->gameObject(), {0, 100}, {200, 50}, kGrey);
  label->SetText("Ninth place");
  Element("Far", &list->gameObject(), {0, -250}, {200, 50}, kRed);  // 65..115: out of view
  UiDrawList drawn;
  drawn.Build({1920, 1080});
  ASSERT_EQ(drawn.quads().size(), 5u) << "the item scrolled out of view is left out";
  const Rect port{{860, 440}, {200, 200}};
  const UiQuad &back = drawn.quads()[0], &content = drawn.quads()[1], &top = drawn.quads()[2],
               &edge = drawn.quads()[3], &text = drawn.quads()[4];
  EXPECT_FALSE(back.clipped) << "the view's own background is not its content";
  ExpectRect(back.screen, port);
  ExpectRect(content.screen, port);
  ExpectRect(top.screen, {{860, 565}, {200, 50}});
  ExpectRect(edge.screen, {{860, 440}, {200, 25}});
  ASSERT_EQ(text.kind, UiQuad::Kind::Text);
  EXPECT_TRUE(text.clipped);
  ExpectRect(text.clip, port);
  // A label keeps its layout and is cut as it is drawn.
  ExpectRect(text.screen, {{860, 415}, {200, 50}});

  // Scrolled to the bottom, the far item comes into view and the top one leaves.
  scroll->SetNormalizedPosition({0, 0});
  drawn.Build({1920, 1080});
  ASSERT_EQ(drawn.quads().size(), 3u);
  ExpectRect(drawn.quads()[2].screen, {{860, 465}, {200, 50}});
}

TEST(RenderUiDrawList, TheControlUnderThePointerShowsItAndShowsBeingHeld) {
  TestApp test;
  GameObject* canvas = MakeCanvas("Menu");
  Image* play = Element("Play", canvas, {0, 0}, {200, 100}, kGrey);
  Button* button = play->gameObject().AddComponent<Button>();
  Image* quit = Element("Quit", canvas, {0, -200}, {200, 100}, kGrey);
  quit->gameObject().AddComponent<Button>();
  UiDrawList list;
  auto colours = [&] {
    list.Build({1920, 1080});
    EXPECT_EQ(list.quads().size(), 2u);
    return std::pair{list.quads().at(0).color, list.quads().at(1).color};
  };

  Input::Virtual().PointerMove({960, 540});
  test.Frames(1);
  EXPECT_EQ(colours(), std::pair(UiDrawList::HoverTint(kGrey), kGrey));
  Input::Virtual().PointerDown({960, 540});
  test.Frames(1);
  EXPECT_EQ(colours(), std::pair(UiDrawList::PressedTint(kGrey), kGrey));
  Input::Virtual().PointerUp({960, 340});
  test.Frames(1);
  EXPECT_EQ(colours(), std::pair(kGrey, UiDrawList::HoverTint(kGrey))) << "the pointer moved onto Quit";

  // A panel over Play takes the pointer: Play is no longer under it, whatever is beneath.
  Input::Virtual().PointerMove({960, 540});
  test.Frames(1);
  Element("Cover", canvas, {0, 0}, {400, 400}, Color::Clear());
  EXPECT_EQ(colours(), std::pair(kGrey, kGrey));
  GameObject::Find("Menu/Cover")->SetActive(false);
  // A control that refuses clicks looks disabled, not pointed at.
  button->SetInteractable(false);
  EXPECT_EQ(colours(), std::pair(UiDrawList::DisabledTint(kGrey), kGrey));
}

TEST(RenderUiDrawList, ASliderShowsItsValueOverItsTrack) {
  TestApp test;
  // A bare 300x40 track centred on screen (x 810..1110), as the game's sensitivity slider is.
  Image* track = Element("Sensitivity", MakeCanvas("Controls"), {0, 0}, {300, 40}, {1, 1, 1, 0.3f});
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->SetRange(1, 10);
  slider->SetValue(4);
  UiDrawList list;
  list.Build({1920, 1080});
  ASSERT_EQ(list.quads().size(), 3u);
  ExpectRect(list.quads()[0].screen, {{810, 520}, {300, 40}});
  ExpectRect(list.quads()[1].screen, {{810, 520}, {100, 40}});  // a third of the way from 1 to 10
  EXPECT_GT(list.quads()[1].color.a, list.quads()[0].color.a);
  EXPECT_NEAR(list.quads()[2].screen.center().x, 910, 0.01f);
  EXPECT_GT(list.quads()[2].color.a, list.quads()[1].color.a);

  // At its minimum there is no fill, only the handle at the left end.
  slider->SetValue(1);
  list.Build({1920, 1080});
  ASSERT_EQ(list.quads().size(), 2u);
  EXPECT_NEAR(list.quads()[1].screen.center().x, 810, 0.01f);
}

// Screen-wide boxes of one colour are folded into what they cover instead of blended over
// it; the picture must be the one blending them in order gives. Each case is a stack from
// the bottom up over a 3D view of one colour: veils cover the screen, the others are small
// boxes at the centre, where the colour is compared.
struct VeilLayer {
  bool veil;
  Color color;
};

struct VeilCase {
  const char* name;
  std::vector<VeilLayer> layers;
  size_t quadsLeft;
};

class RenderUiVeils : public testing::TestWithParam<VeilCase> {};

namespace {

Vector3 Blend(const Vector3& under, const Color& c) {
  const Color k{math::Clamp01(c.r), math::Clamp01(c.g), math::Clamp01(c.b), math::Clamp01(c.a)};
  return under * (1 - k.a) + Vector3(k.r, k.g, k.b) * k.a;
}

}  // namespace

TEST_P(RenderUiVeils, FoldingThemGivesThePictureBlendingThemDoes) {
  const VeilCase& c = GetParam();
  TestApp test;
  GameObject* canvas = MakeCanvas("Hud");
  int n = 0;
  for (const VeilLayer& l : c.layers) {
    const std::string name = "Layer " + std::to_string(n++);
    if (l.veil) Element(name.c_str(), canvas, {0, 0}, {4000, 4000}, l.color);
    else Element(name.c_str(), canvas, {0, 0}, {100, 100}, l.color);
  }
  const Vector3 view{0.3f, 0.6f, 0.2f};
  Vector3 want = view;
  for (const VeilLayer& l : c.layers) want = Blend(want, l.color);

  UiDrawList list;
  list.Build({1920, 1080});
  list.FoldVeils();
  EXPECT_EQ(list.quads().size(), c.quadsLeft);
  const Color under = list.veil().Over({view.x, view.y, view.z, 1});
  Vector3 got{under.r, under.g, under.b};
  for (const UiQuad& q : list.quads()) {
    EXPECT_FALSE(q.screen.size.x > 1000) << "a veil was left in the list";
    got = Blend(got, q.color);
  }
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, RenderUiVeils,
    testing::ValuesIn(std::vector<VeilCase>{
        {"APainFlashOverTheHud", {{false, kGrey}, {false, {1, 1, 1, 0.5f}}, {true, {0.8f, 0, 0, 0.3f}}}, 2},
        {"ADarkCoverUnderAPanelAndAFadeOverBoth",
         {{false, kGreen}, {true, {0, 0, 0, 0.7f}}, {false, {1, 1, 1, 0.9f}}, {true, {0, 0, 0, 0.29f}}},
         2},
        {"FlashesOneOverAnother", {{true, {0, 0, 1, 0.5f}}, {true, {1, 0, 0, 0.25f}}}, 0},
        // A colour past what the screen holds is clamped before it is blended.
        {"TooBrightAColour", {{false, {2, 0.5f, -1, 1.5f}}, {true, {1.5f, 0, 0, 0.4f}}}, 1},
        {"ABlackCoverHidesWhatIsUnderIt", {{false, kRed}, {true, {0, 0, 0, 1}}, {false, kBlue}}, 1},
    }),
    [](const testing::TestParamInfo<VeilCase>& i) { return std::string(i.param.name); });

TEST(RenderUiVeils, AnOpaqueCoverHidesTheViewAndEverythingUnderIt) {
  TestApp test;
  GameObject* canvas = MakeCanvas("Hud");
  Element("Health", canvas, {0, 0}, {100, 100}, kRed);
  Element("Black cover", canvas, {0, 0}, {4000, 4000}, {0, 0, 0, 1});
  UiDrawList list;
  list.Build({1920, 1080});
  list.FoldVeils();
  EXPECT_TRUE(list.quads().empty());
  EXPECT_TRUE(list.veil().opaque()) << "the 3D view under it need not be drawn";
}

// Only a plain box over the whole screen is one colour everywhere: a picture, a label, a
// box that leaves an edge free or one cut by a scroll view is drawn as it is.
TEST(RenderUiVeils, OnlyPlainBoxesOverTheWholeScreenAreFolded) {
  TestApp test;
  GameObject* canvas = MakeCanvas("Hud");
  Element("Picture", canvas, {0, 0}, {4000, 4000}, {1, 1, 1, 0.5f})->SetSprite("ring");
  Element("Not quite", canvas, {0, 0}, {1918, 1080}, {0, 0, 0, 0.5f});
  Element<Text>("Label", canvas, {0, 0}, {4000, 4000}, {1, 1, 1, 0.5f})->SetText("Wave 3");
  Image* view = Element("View", canvas, {0, 0}, {200, 200}, kGrey);
  Image* content = Element("Content", &view->gameObject(), {0, 0}, {4000, 4000}, {0, 0, 0, 0.5f});
  view->gameObject().AddComponent<ScrollRect>()->SetContent(content->gameObject().GetComponent<RectTransform>());
  UiDrawList list;
  list.Build({1920, 1080});
  const std::vector<UiQuad> before = list.quads();
  list.FoldVeils();
  ASSERT_EQ(list.quads().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(list.quads()[i].color, before[i].color) << i;
  EXPECT_EQ(list.veil().keep, 1.0f);
}
