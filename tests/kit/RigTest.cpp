#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "kit/fps/Walker.h"
#include "tests/kit/RigFixture.h"

using namespace rig_test;

namespace {

class RigTest : public RigFixture {};

TEST_F(RigTest, WalksForwardOnTheGround) {
  rig.input->moveY = 1;
  app.Advance(1.0);
  EXPECT_NEAR(rig.player->transform().position().z, rig.walker->walkSpeed, 0.3f);
  EXPECT_TRUE(rig.walker->moving);
}

}  // namespace
