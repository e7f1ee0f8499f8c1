// The first-aid kits on their own: the count on the label, the video offer that takes its
// place when the kits run out, and a kit picked up that brings the count and the button back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/mission/FirstAidKits.h"
#include "game/shared/SavedState.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The health button with its label, and the offer beside it, switched off as scenes keep it.
struct Hud {
  TestApp t;
  FirstAidKits kits;
  GameObject *button = nullptr, *offer = nullptr;
  Button* selectable = nullptr;
  Text* label = nullptr;
  explicit Hud(int stored) {
    SavedState::Set(savekeys::FirstAidKit, stored);
    GameObject* bar = GameObject::Create("Controls");
    button = GameObject::Create("HealthBtn");
    button->transform().SetParent(&bar->transform(), false);
    selectable = button->AddComponent<Button>();
    selectable->SetInteractable(false);
    offer = GameObject::Create("VideoAdHealth");
    offer->transform().SetParent(&bar->transform(), false);
    offer->SetActive(false);
    GameObject* count = GameObject::Create("TotalKits");
    count->transform().SetParent(&button->transform(), false);
    label = count->AddComponent<Text>();
    kits.label = label;
    t.Frames(1);
    kits.Attach(button);
  }
  std::string shown() const {
    return (offer->activeSelf() ? "offer " : "") + (label->gameObject().activeSelf() ? label->text() : "-");
  }
};

// 'u' a kit used (then the check for none left), 'p' one picked up.
struct KitCase {
  const char* name;
  int stored;
  std::string steps;
  int kitsAfter;
  std::string shown;
};

struct Kits : ::testing::TestWithParam<KitCase> {};

TEST_P(Kits, TheCountOrTheOffer) {
  const KitCase& c = GetParam();
  Hud h(c.stored);
  EXPECT_TRUE(h.selectable->interactable());
  for (char s : c.steps) {
    if (s == 'u') {
      h.kits.Spend();
      h.kits.OfferWhenOut();
    } else {
      h.selectable->SetInteractable(false);
      h.kits.PickUp(h.button);
      EXPECT_TRUE(h.selectable->interactable()) << "a kit picked up makes the button usable";
    }
  }
  EXPECT_EQ(SavedState::Get(savekeys::FirstAidKit), c.kitsAfter);
  EXPECT_EQ(h.shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, Kits,
                         ::testing::ValuesIn(std::vector<KitCase>{
                             {"LevelStart", 15, "", 15, "15"},
                             {"OneUsed", 15, "u", 14, "14"},
                             {"LastUsedShowsTheOffer", 1, "u", 0, "offer -"},
                             {"PickedUpAfterRunningOut", 1, "up", 1, "1"},
                             {"PickedUpWithKitsLeft", 3, "p", 4, "4"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
