// An animal's legs swing while it moves, in diagonal pairs, and stand straight once it stops.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/presentation/Gait.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Angles above 180 come back as negatives, so a leg at 330 reads -30 and can be compared with one
// at 30 by a plain minus sign.
float Swing(GameObject* leg) {
  float x = leg->transform().localEulerAngles().x;
  return x > 180 ? x - 360 : x;
}

TEST(Gait, LegsSwingInDiagonalPairsWhileMovingAndComeToRest) {
  TestApp t;
  GameObject* dog = GameObject::Create("Dog");
  auto* gait = dog->AddComponent<Gait>();
  std::vector<GameObject*> legs;
  // The order matters below: indices 0 and 2 are one diagonal pair, and index 1 belongs to the
  // opposite one.
  for (const char* name : {"FL", "FR", "BR", "BL"}) {
    GameObject* leg = GameObject::Create(name);
    leg->transform().SetParent(&dog->transform(), false);
    legs.push_back(leg);
    gait->legs.push_back(leg);
  }
  t.Frames(1);
  float most = 0;
  for (int i = 0; i < 60; ++i) {
    dog->transform().SetPosition(dog->transform().position() + Vector3(0, 0, 0.08f));  // about 5 m/s
    t.Frames(1);
    EXPECT_NEAR(Swing(legs[0]), Swing(legs[2]), 1e-3f);
    EXPECT_NEAR(Swing(legs[0]), -Swing(legs[1]), 1e-3f);
    EXPECT_LE(std::fabs(Swing(legs[0])), gait->stride + 1e-3f);
    // Keeps the widest swing seen; without it, legs that stayed at zero would pass the three
    // comparisons above.
    most = std::max(most, std::fabs(Swing(legs[0])));
  }
  EXPECT_GT(most, gait->stride * 0.5f) << "a run swings the legs well out";
  // A second and a half at 60 frames a second without moving the dog.
  t.Frames(90);
  EXPECT_NEAR(Swing(legs[0]), 0, 0.5f) << "standing, the legs hang straight";
}

}  // namespace
