/*
 * Walks a CharacterMover against box geometry and checks where it ends up: at walls, corners,
 * kerbs, ramps, a ceiling and ledges. The fixture builds the floor and the walker and lets it
 * settle, so a test begins with a grounded mover near the origin. The test then adds its own
 * blocks, feeds the mover fixed steps of 0.02 s and reads the position back from the transform.
 * The tests run no frames themselves; they call the mover directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

constexpr float kDt = 0.02f;

GameObject* Block(const char* name, Vector3 at, Vector3 size, float tiltDegrees = 0) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(at);
  if (tiltDegrees != 0) o->transform().SetRotation(math::AngleAxis(tiltDegrees, {0, 0, 1}));
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

// A floor whose top is at y = 0 and a walker standing on it at the origin.
class MoverTest : public ::testing::Test {
 protected:
  MoverTest() {
    Block("Floor", {0, -0.5f, 0}, {60, 1, 60});
    GameObject* o = GameObject::Create("Walker");
    o->transform().SetPosition({0, 0.05f, 0});
    mover = o->AddComponent<CharacterMover>();
    // Ten idle steps let the walker drop the 0.05 it starts above the floor; the jump tests need
    // it standing before their first call.
    Walk({0, 0, 0}, 0.2f);
  }
  void Walk(Vector3 velocity, float seconds) {
    // Rounded, not truncated: 0.2f / 0.02f may come out just under 10, and a cast alone would then
    // lose a step.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) mover->Walk(velocity, kDt);
  }
  Vector3 at() const { return mover->transform().position(); }
  TestApp t;
  CharacterMover* mover;
};

TEST_F(MoverTest, SettlesOnTheFloor) {
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_NEAR(at().y, 0.0f, 0.02f);
}

TEST_F(MoverTest, StopsAtAWallWithoutPassingIt) {
  Block("Wall", {3, 1.5f, 0}, {1, 3, 20});
  Walk({5, 0, 0}, 2);
  // The wall's near face is at 3 - 0.5 = 2.5. The strict bound on the next line also asks that a
  // small gap remains.
  EXPECT_NEAR(at().x, 2.5f - mover->radius, 0.03f);
  EXPECT_LT(at().x, 2.5f - mover->radius);
  EXPECT_TRUE(mover->isGrounded());
  // Pressing on for a long time never tunnels.
  Walk({50, 0, 0}, 2);
  // At 50 units a second each step asks for one whole unit, as much as the wall is thick.
  EXPECT_LT(at().x, 2.5f - mover->radius);
}

TEST_F(MoverTest, SlidesAlongAWallItMeetsAtAnAngle) {
  Block("Wall", {3, 1.5f, 0}, {1, 3, 40});
  Walk({4, 0, 4}, 2);
  EXPECT_LT(at().x, 2.5f - mover->radius);
  EXPECT_GT(at().z, 6.0f);
  EXPECT_NEAR(at().y, 0.0f, 0.03f);
}

TEST_F(MoverTest, SlidesIntoACornerAndStaysThere) {
  Block("WallX", {3, 1.5f, 0}, {1, 3, 20});
  Block("WallZ", {0, 1.5f, 3}, {20, 3, 1});
  Walk({4, 0, 4}, 2);
  const Vector3 corner = at();
  EXPECT_NEAR(corner.x, 2.5f - mover->radius, 0.03f);
  EXPECT_NEAR(corner.z, 2.5f - mover->radius, 0.03f);
  Walk({4, 0, 4}, 1);
  EXPECT_NEAR(glm::length(at() - corner), 0.0f, 1e-3f);  // no hammering back and forth
}

struct StepCase {
  const char* name;
  float height;
  bool climbs;
};

class MoverStepTest : public MoverTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoverStepTest, StepsUpWhatIsLowEnough) {
  const float h = GetParam().height;
  Block("Kerb", {5, h / 2, 0}, {6, h, 20});  // from x = 2 to 8
  // Unhindered, this ends near x = 6: past the kerb's front at 2 and short of its back at 8, so a
  // climber is still on top when checked.
  Walk({3, 0, 0}, 2);
  if (GetParam().climbs) {
    EXPECT_GT(at().x, 4.0f);
    EXPECT_NEAR(at().y, h, 0.03f);
    EXPECT_TRUE(mover->isGrounded());
  } else {
    EXPECT_LT(at().x, 2.0f - mover->radius + 0.01f);
    EXPECT_NEAR(at().y, 0.0f, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Kerbs, MoverStepTest,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"Low", 0.2f, true}, {"AtTheStepHeight", 0.33f, true}, {"TooHigh", 0.6f, false}}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

struct SlopeCase {
  const char* name;
  float degrees;
  bool climbs;
};

class MoverSlopeTest : public MoverTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(MoverSlopeTest, WalksUpGentleSlopesAndNotSteepOnes) {
  const float a = GetParam().degrees * math::kPi / 180;
  // A ten-metre ramp whose top face starts at x = 2 on the floor.
  const Vector3 middle{2 + 5 * std::cos(a), 5 * std::sin(a), 0};
  // The box is placed by its centre, half its thickness below the top face along the tilted normal
  // (-sin a, cos a). At 25 degrees the top's middle is about (6.53, 2.11) and the centre about
  // (6.74, 1.66). Without the shift the top face would not start at x = 2 on the floor.
  Block("Ramp", middle - Vector3{-0.5f * std::sin(a), 0.5f * std::cos(a), 0}, {10, 1, 20}, GetParam().degrees);
  Walk({3, 0, 0}, 2);
  if (GetParam().climbs) {
    EXPECT_GT(at().y, 1.0f);
    EXPECT_TRUE(mover->isGrounded());
  } else {
    // The mover may still step onto the foot of the ramp, so a rise of up to stepHeight is
    // allowed.
    EXPECT_LT(at().y, mover->stepHeight + 0.05f);
    EXPECT_LT(at().x, 2.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Ramps, MoverSlopeTest,
                         ::testing::ValuesIn(std::vector<SlopeCase>{{"Gentle", 25, true}, {"Steep", 60, false}}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.name); });

TEST_F(MoverTest, JumpsAndLandsAgain) {
  ASSERT_TRUE(mover->Jump(6));
  EXPECT_FALSE(mover->Jump(6));  // not twice in the air
  Walk({0, 0, 0}, 0.2f);
  EXPECT_GT(at().y, 0.6f);
  EXPECT_FALSE(mover->isGrounded());
  Walk({0, 0, 0}, 1.5f);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_NEAR(at().y, 0.0f, 0.03f);
}

TEST_F(MoverTest, JumpIsStoppedByACeiling) {
  Block("Ceiling", {0, 2.5f, 0}, {10, 0.4f, 10});  // underside at 2.3
  mover->Jump(8);
  Walk({0, 0, 0}, 0.3f);
  EXPECT_LT(at().y + mover->height, 2.3f);
  Walk({0, 0, 0}, 2);
  EXPECT_TRUE(mover->isGrounded());
}

TEST_F(MoverTest, FollowsTheGroundDownALowStepAndFallsOffALedge) {
  Block("Platform", {-10, 0.1f, 0}, {20, 0.2f, 20});  // top at 0.2, edge at x = 0
  mover->transform().SetPosition({-2, 0.25f, 0});
  Walk({0, 0, 0}, 0.2f);
  ASSERT_NEAR(at().y, 0.2f, 0.03f);
  bool everInAir = false;
  // Fifty steps of 0.06 carry the walker from x = -2 to about 1, over the edge at 0, and it must
  // count as grounded after each one.
  for (int i = 0; i < 50; ++i) {
    mover->Walk({3, 0, 0}, kDt);
    everInAir = everInAir || !mover->isGrounded();
  }
  EXPECT_FALSE(everInAir);
  EXPECT_NEAR(at().y, 0.0f, 0.03f);

  Block("Tower", {20, 1, 0}, {10, 2, 10});  // top at 2, edge at x = 15
  mover->transform().SetPosition({18, 2.05f, 0});
  Walk({0, 0, 0}, 0.2f);
  ASSERT_TRUE(mover->isGrounded());
  // A hundred steps of 0.08 go from x = 18 to about 10. The edge at 15 is passed after some 38 of
  // them, which leaves over a second to fall 2 units and land.
  for (int i = 0; i < 100; ++i) {
    mover->Walk({-4, 0, 0}, kDt);
    everInAir = everInAir || !mover->isGrounded();
  }
  EXPECT_TRUE(everInAir);
  EXPECT_NEAR(at().y, 0.0f, 0.03f);
}

}  // namespace
