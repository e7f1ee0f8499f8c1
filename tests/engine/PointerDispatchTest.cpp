#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// A pointer that goes down and up on a button taps it, through the devices' pointer the
// way a mouse or a finger does; a press that slides off before lifting does nothing.
TEST(PointerDispatch, DownAndUpOnTheSameButtonClicksIt) {
  TestApp t;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  GameObject* play = GameObject::Create("Play");
  play->transform().SetParent(&canvas->transform(), false);
  auto* rect = play->AddComponent<RectTransform>();
  rect->SetSizeDelta({300, 100});
  play->AddComponent<Image>();
  int clicks = 0;
  play->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
  t.Frames(1);

  Vector2 centre = UI::ScreenRect(*play).center();
  Input::Virtual().Click(centre);
  t.Frames(3);
  EXPECT_EQ(clicks, 1);

  Input::Virtual().PointerDown(centre);
  t.Frames(1);
  Input::Virtual().PointerMove({5, 5});
  Input::Virtual().PointerUp({5, 5});
  t.Frames(3);
  EXPECT_EQ(clicks, 1) << "released off the button";

  Input::Virtual().PointerDown({5, 5});
  t.Frames(1);
  Input::Virtual().PointerUp(centre);
  t.Frames(3);
  EXPECT_EQ(clicks, 1) << "pressed off the button";
}

// A second finger taps a button while the first is held elsewhere: every pointer clicks.
TEST(PointerDispatch, AnyPointerClicks) {
  TestApp t;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  GameObject* pause = GameObject::Create("Pause");
  pause->transform().SetParent(&canvas->transform(), false);
  pause->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
  pause->AddComponent<Image>();
  int clicks = 0;
  pause->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
  t.Frames(1);

  const Vector2 centre = UI::ScreenRect(*pause).center();
  Input::Virtual().PointerDown(0, {5, 5});
  t.Frames(1);
  Input::Virtual().PointerDown(2, centre);
  Input::Virtual().PointerUp(2, centre);
  t.Frames(3);
  EXPECT_EQ(clicks, 1);
  Input::Virtual().PointerUp(0, {5, 5});
  t.Frames(2);
  EXPECT_EQ(clicks, 1) << "the first finger went down and up off the button";
}

}  // namespace
