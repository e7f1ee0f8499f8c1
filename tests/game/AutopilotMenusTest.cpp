// The autopilot's taps on the screens outside a level: what it reads on a screen and which
// control it must tap for its route.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "apps/game/AutopilotMenus.h"

using Route = AutopilotMenus::Route;
using Control = AutopilotMenus::Control;

namespace {

// Builds a control as the menu reader would report it. Left out, `on` gives a control that can be
// tapped, and `screen` one with no known screen title, for which the spoken line says "this
// screen".
Control C(const char* name, const char* caption, bool on = true, const char* screen = "") {
  Control c;
  c.name = name;
  c.caption = caption;
  c.interactable = on;
  c.screen = screen;
  return c;
}

// The cover over a locked mode's button, itself a button that offers the video.
Control LockOver(const char* mode) {
  Control c = C("Lock", "WATCH A VIDEO TO UNLOCK");
  c.owner = mode;
  return c;
}

// `chosenLevel` is the level already picked on the screen, or -1 for none yet. `says` is compared
// only when a tap is expected.
struct MenuCase {
  const char* name;
  Route route;
  std::vector<Control> controls;
  int chosenLevel;
  const char* tapped;  // nullptr: nothing to tap
  const char* says;
};

class AutopilotMenusChoice : public ::testing::TestWithParam<MenuCase> {};

// The choice is an index into the list passed in, so it is turned back into a name for the
// comparison. A null `tapped` means that the autopilot must return no choice at all, not a
// harmless one.
TEST_P(AutopilotMenusChoice, TapsTowardItsRoute) {
  const MenuCase& c = GetParam();
  std::optional<AutopilotMenus::Choice> choice = AutopilotMenus::Choose(c.route, c.controls, c.chosenLevel);
  if (!c.tapped) {
    EXPECT_FALSE(choice);
    return;
  }
  ASSERT_TRUE(choice);
  EXPECT_EQ(c.controls[choice->control].name, c.tapped);
  EXPECT_EQ(choice->says, c.says);
}

// Several cases put a tempting control first to show that list order does not decide. The consent
// form beats PLAY, and NOT NOW beats both the level and the star. With two locks on screen, the
// one whose owner is "Arcade" is taken. With levels 1 and 2 open and 3 locked, 2 is tapped; once 2
// is the chosen level, the next tap is PLAY. While PLAY is disabled there is nothing to tap.
const MenuCase kCases[] = {
    {"ConsentFirst", Route::Campaign, {C("Play", "PLAY"), C("Agree", "I AGREE")}, -1, "Agree",
     "the consent form asks; agreeing"},
    {"ARatingIsPutOff", Route::Campaign,
     {C("L2", "2", true, "\"CAMPAIGN\""), C("Star5", ""), C("NotNow", "NOT NOW")}, -1, "NotNow",
     "asked to rate the game; not now"},
    {"MainMenuPlay", Route::Campaign, {C("Settings", "SETTINGS"), C("Play", "PLAY", true, "\"STRIKEHOUND\"")}, -1, "Play",
     "on \"STRIKEHOUND\", pressing PLAY"},
    {"ModeChoiceCampaign", Route::Campaign,
     {C("Arcade", "ARCADE"), C("Campaign", "CAMPAIGN", true, "\"CHOOSE A MODE\""), C("Back", "BACK")}, -1, "Campaign",
     "on \"CHOOSE A MODE\", choosing CAMPAIGN"},
    {"ModeChoiceArcade", Route::Arcade, {C("Campaign", "CAMPAIGN"), C("Arcade", "ARCADE")}, -1, "Arcade",
     "on this screen, choosing ARCADE"},
    {"LockedArcadeTakesItsVideo", Route::Arcade,
     {C("Campaign", "CAMPAIGN"), C("Arcade", "ARCADE", false), LockOver("Survival"), LockOver("Arcade")}, -1,
     "Lock", "the arcade is locked; watching a video to unlock it"},
    // The highest open level is the player's progress; a locked one above it is passed by.
    {"HighestOpenLevel", Route::Campaign,
     {C("L1", "1", true, "\"CAMPAIGN\""), C("L2", "2", true, "\"CAMPAIGN\""), C("L3", "3", false, "\"CAMPAIGN\""),
      C("Play", "PLAY", true, "\"CAMPAIGN\"")},
     -1, "L2", "on \"CAMPAIGN\", choosing level 2"},
    {"ChosenThenPlay", Route::Campaign,
     {C("L1", "1", true, "\"CAMPAIGN\""), C("L2", "2", true, "\"CAMPAIGN\""), C("Play", "PLAY", true, "\"CAMPAIGN\"")}, 2,
     "Play", "on \"CAMPAIGN\", pressing PLAY for level 2"},
    {"ChosenButNoPlayYet", Route::Campaign, {C("L1", "1"), C("Play", "PLAY", false)}, 1, nullptr, ""},
    {"NothingLeadsOn", Route::Campaign, {C("Settings", "SETTINGS"), C("Back", "BACK")}, -1, nullptr, ""},
};

INSTANTIATE_TEST_SUITE_P(Screens, AutopilotMenusChoice, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `r` starts as the other route, so the first check proves that it was written. An unknown name is
// refused by the return value.
TEST(AutopilotMenusRoute, ParsesItsTwoNames) {
  Route r = Route::Arcade;
  EXPECT_TRUE(AutopilotMenus::ParseRoute("campaign", r));
  EXPECT_EQ(r, Route::Campaign);
  EXPECT_TRUE(AutopilotMenus::ParseRoute("arcade", r));
  EXPECT_EQ(r, Route::Arcade);
  EXPECT_FALSE(AutopilotMenus::ParseRoute("survival", r));
}

}  // namespace
