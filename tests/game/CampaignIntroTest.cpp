// The campaign intro table on its own: each level's steps with and without an intro camera
// in the scene, and no intro for the levels not listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mission/CampaignIntro.h"

namespace {

using A = CampaignIntro::Action;

// The steps a scene runs, one word each; a wait with its seconds, a line with its text.
std::string Played(int level, bool camera) {
  // Steps that do not apply to this camera setting are dropped before anything is written, so an
  // expected string holds just what such a scene would run, in table order. A level without steps
  // gives an empty string.
  std::string out;
  for (const CampaignIntro::Step& s : CampaignIntro::For(level)) {
    if (!CampaignIntro::Applies(s, camera)) continue;
    if (!out.empty()) out += ", ";
    // Each action needs its own case here: the separator is already written at this point, so an
    // action without one would leave two commas with nothing between them.
    switch (s.action) {
      case A::RigOff: out += "rig off"; break;
      case A::RigOn: out += "rig on"; break;
      case A::CameraOff: out += "camera off"; break;
      case A::CameraOn: out += "camera on"; break;
      case A::CameraShot: out += std::string("shot ") + s.text; break;
      case A::CrosshairOff: out += "crosshair off"; break;
      case A::CrosshairOn: out += "crosshair on"; break;
      case A::TouchControlsOff: out += "touch off"; break;
      case A::AutoFireOff: out += "auto fire off"; break;
      // A wait of 0.5 s reads "wait 500ms". The cast drops any part below a millisecond.
      case A::Wait: out += "wait " + std::to_string(static_cast<int>(s.seconds * 1000)) + "ms"; break;
      case A::KeepControls: out += "keep controls"; break;
      case A::Statement: out += std::string("show '") + s.text + "'"; break;
      case A::TypedStatement:
        // Whole seconds are enough for this step, so 2 s reads "2s" and 2.9 s would read the same.
        out += "type after " + std::to_string(static_cast<int>(s.seconds)) + "s '" + s.text + "'";
        break;
    }
  }
  return out;
}

// One row of the table: the name becomes the last part of the test's name, and steps is the exact
// text Played must return for that level and camera setting.
struct IntroCase {
  const char* name;
  int level;
  bool camera;
  std::string steps;
};

struct Intro : ::testing::TestWithParam<IntroCase> {};

TEST_P(Intro, RunsTheLevelsSteps) {
  const IntroCase& c = GetParam();
  EXPECT_EQ(Played(c.level, c.camera), c.steps);
}

// Both level 9 cases end with this text. It is a std::string, not a literal, so that the table can
// join it to a literal with +.
const std::string kMission10 =
    "type after 2s 'Mission 10:\t Danger!..Be careful, these enemies can throw Grenades on you!..'";

// The last argument names each test after its row instead of its position. gtest accepts letters,
// digits and underscores there and wants every name different, so a new row needs a unique name of
// that form.
INSTANTIATE_TEST_SUITE_P(
    Cases, Intro,
    ::testing::ValuesIn(std::vector<IntroCase>{
        {"Level1", 1, true, "rig off, camera off, rig on"},
        {"Level2FilmsTheBomber", 2, true,
         "crosshair off, rig on, wait 500ms, rig off, camera on, shot Level03, show 'Mission 03 : Suicide Bomber', "
         "crosshair on"},
        {"Level2WithoutCameraKeepsTheRig", 2, false,
         "crosshair off, rig on, wait 500ms, keep controls, show 'Mission 03 : Suicide Bomber', crosshair on"},
        {"Level9", 9, true, "auto fire off, touch off, crosshair off, wait 100ms, camera on, rig off, " + kMission10},
        {"Level9WithoutCameraStillTurnsAutoFireOff", 9, false, "auto fire off, keep controls, " + kMission10},
        {"TestLevel", CampaignIntro::kTestLevel, true, "crosshair off, rig on, wait 100ms, rig off, show 'Mission 01'"},
        {"Level0HasNone", 0, true, ""},
        {"Level3HasNone", 3, true, ""},
        {"NegativeHasNone", -1, false, ""},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
