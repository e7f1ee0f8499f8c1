/*
 * Builds a small screen with two buttons on a panel, taps the down key and checks which button has
 * a frame drawn round it. The check reads the drawing list itself: a fresh list is built for each
 * question, and the colour of the top quad beside the control gives the answer. Frames run after
 * each tap so that the press is handled before the list is built.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/VirtualInput.h"
#include "engine/input/Input.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiFocus.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

GameObject* Element(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  o->AddComponent<Image>()->SetColor({0.2f, 0.3f, 0.4f, 1});
  return o;
}

// Whether the quad on top just outside the control's left edge is the focus frame's line.
bool FramedAt(const char* name) {
  UiDrawList list;
  list.Build(UI::screenSize());
  const Rect r = UI::ScreenRect(*GameObject::Find(name));
  const Vector2 justLeft(r.min.x - 1, r.center().y);
  // Later quads lie over earlier ones, so the last match wins; without a frame that is the panel
  // behind the button.
  const UiQuad* top = nullptr;
  for (const UiQuad& q : list.quads())
    if (q.screen.Contains(justLeft)) top = &q;
  return top && top->color == UiDrawList::FocusColor();
}

TEST(UiDrawListFocus, TheFocusedControlHasABrightFrameRoundIt) {
  TestApp t;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  GameObject* panel = Element("Panel", canvas, {0, 0}, {1600, 900});
  Element("Play", panel, {0, 200}, {400, 120})->AddComponent<Button>();
  Element("Quit", panel, {0, -200}, {400, 120})->AddComponent<Button>();
  t.Frames(1);
  EXPECT_FALSE(FramedAt("Play")) << "no key pressed: no frame";
  Input::Virtual().Tap(UiFocus::kDown);
  t.Frames(2);
  EXPECT_TRUE(FramedAt("Play"));
  EXPECT_FALSE(FramedAt("Quit"));
  // The first press only showed the focus on Play; this one moves it to Quit.
  Input::Virtual().Tap(UiFocus::kDown);
  t.Frames(2);
  EXPECT_FALSE(FramedAt("Play"));
  EXPECT_TRUE(FramedAt("Quit"));
}

}  // namespace
