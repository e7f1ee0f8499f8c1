#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFocus.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

struct Stack {
  const char* what;
  bool upperShown = true;       // the overlay above the panel is up
  bool upperKeyOn = true;       // its BackKey is enabled
  bool upperPressable = true;   // its close button is interactable
  bool lowerSortsHigher = false;  // the panel's canvas sorts above the overlay's
  std::vector<std::string> want;  // the buttons clicked by one press, in order
};

void PrintTo(const Stack& c, std::ostream* os) { *os << c.what; }

class BackKeyStack : public testing::Test {
 protected:
  // A full-screen panel with its back button; pressing it closes the panel, as back does.
  GameObject* Panel(const char* name, int sortingOrder, Vector2 buttonAt) {
    GameObject* canvas = GameObject::Create(std::string(name) + "Canvas");
    canvas->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    canvas->AddComponent<RectTransform>();
    GameObject* panel = Child(name, canvas);
    auto* rt = panel->GetComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    panel->AddComponent<Image>();
    GameObject* close = Child((std::string(name) + "Close").c_str(), panel);
    close->GetComponent<RectTransform>()->SetAnchoredPosition(buttonAt);
    close->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    close->AddComponent<Image>();
    auto* button = close->AddComponent<Button>();
    std::string clicked = close->name();
    button->onClick().AddListener([this, clicked, panel] {
      clicks.push_back(clicked);
      panel->SetActive(false);
    });
    panel->AddComponent<BackKey>()->SetButton(button);
    return panel;
  }
  static GameObject* Child(const char* name, GameObject* parent) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    o->AddComponent<RectTransform>();
    return o;
  }

  std::vector<std::string> clicks;
};

class BackKeyPress : public BackKeyStack, public testing::WithParamInterface<Stack> {};

TEST_P(BackKeyPress, TheTopMostBackKeyClicksItsButtonOncePerPress) {
  TestApp t;
  const Stack& c = GetParam();
  // Made lower first; what is drawn last is on top, whatever the order of making.
  GameObject* lower = Panel("Panel", c.lowerSortsHigher ? 1 : 0, {-500, 300});
  GameObject* upper = Panel("Overlay", 0, {500, 300});
  upper->SetActive(c.upperShown);
  upper->GetComponent<BackKey>()->SetEnabled(c.upperKeyOn);
  upper->GetComponent<BackKey>()->button()->SetInteractable(c.upperPressable);
  t.Frames(1);
  Input::Virtual().Tap(UiFocus::kCancel);
  t.Frames(3);
  EXPECT_EQ(clicks, c.want);
  EXPECT_EQ(lower->activeSelf(), c.want != std::vector<std::string>{"PanelClose"});
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, BackKeyPress,
    testing::ValuesIn(std::vector<Stack>{
        {"the overlay drawn over the panel closes, and only it", true, true, true, false, {"OverlayClose"}},
        {"a canvas sorted higher is on top", true, true, true, true, {"PanelClose"}},
        {"with the overlay hidden, the panel's", false, true, true, false, {"PanelClose"}},
        // The panel's key is then top-most, but its button is under the overlay, where a
        // finger could not press it either.
        {"a disabled back key takes no press", true, false, true, false, {}},
        {"a locked back button: nothing, not the one below", true, true, false, false, {}},
    }),
    [](const testing::TestParamInfo<Stack>& i) { return "Case" + std::to_string(i.index); });

TEST_F(BackKeyStack, EachPressStepsBackOneLayer) {
  TestApp t;
  Panel("Panel", 0, {-500, 300});
  Panel("Overlay", 0, {500, 300});
  t.Frames(1);
  for (int press = 0; press < 3; ++press) {
    Input::Virtual().Tap(UiFocus::kCancel);
    t.Frames(2);
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"OverlayClose", "PanelClose"}));
}

// The way a screen carries it: the panel's BackKey names its back button by object id.
TEST(BackKey, ASceneFileNamesItsButtonById) {
  TestApp t;
  const std::string path = t.dataDir() + "/Back.json";
  std::ofstream(path) << R"({"objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
      {"id": 2, "name": "Settings", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image"},
        {"type": "BackKey", "button": 3}], "children": [
        {"id": 3, "name": "BACK", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"}]}]}]}]})";
  ASSERT_TRUE(SceneManager::LoadNowFromFile(path));
  t.Frames(1);
  GameObject* back = GameObject::Find("BACK");
  ASSERT_NE(back, nullptr);
  int clicks = 0;
  back->GetComponent<Button>()->onClick().AddListener([&] { ++clicks; });
  Input::Virtual().Tap(UiFocus::kCancel);
  t.Frames(2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
