#pragma once
// The player rig as scenes lay it out, built in code for the kits' tests:
//
//   "Player Rig"
//     "Player" (tag Player, layer 8): CharacterMover, Walker, TestInput, CapsuleCollider,
//                                     two AudioSources (voice and effects, hit marker)
//     "FpsCamera": CameraController (playerObj = Player, weaponObj = Fpsweapon)
//       "Main Camera" (tag MainCamera): Camera, LookSmoother (body = Player)
//         "Fpsweapon": WeaponPivot (childTransform = itself), Ironsights
//   "Canvas": Canvas
//     "Pain Fade": Image, PainFade (switched off, as scenes keep it)
//     "Level Load Fade": Image, ScreenFade
//   "Ground" (layer 0): a flat box whose top is at y = 0
//
// The weapon set and the weapons are left to the tests that need them: add them to
// `weaponObj` (WeaponSet) and under it (one child per weapon).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "kit/fps/PlayerInput.h"
#include "tests/support/TestApp.h"

class CameraController;
class Ironsights;
class LookSmoother;
class PainFade;
class ScreenFade;
class Walker;
class WeaponPivot;
namespace eng {
class Camera;
class CharacterMover;
}  // namespace eng

namespace rig_test {

constexpr int kPlayerLayer = 8;
// What the walker and the weapons see: everything but the player.
constexpr int kPlayerMask = ~(1 << kPlayerLayer);

// A plain intent record the test fills in place of the game's input bindings.
class TestInput : public PlayerInput {
  ENG_COMPONENT(TestInput)
};

struct RigOptions {
  eng::Vector3 spawn{0, 0.05f, 0};  // where the player's foot starts
  float spawnYaw = 0;               // degrees the player faces, clockwise from +z seen from above
  bool ground = true;
};

struct Rig {
  eng::Ref<eng::GameObject> root, player, fpsCamera, camera, weaponObj, ground;
  eng::Ref<eng::GameObject> painFadeObj, levelLoadFadeObj;
  eng::Ref<TestInput> input;
  eng::Ref<eng::CharacterMover> mover;
  eng::Ref<Walker> walker;
  eng::Ref<CameraController> cameraController;
  eng::Ref<LookSmoother> look;
  eng::Ref<eng::Camera> cameraComponent;
  eng::Ref<WeaponPivot> pivot;
  eng::Ref<Ironsights> ironsights;
  eng::Ref<PainFade> painFade;
  eng::Ref<ScreenFade> screenFade;
};

// Builds the rig switched off, then switches it on in one go, as a scene load would: every
// component has its fields before its Awake. Needs a running application (a TestApp).
Rig BuildRig(const RigOptions& options = {});

// A box collider on layer 0 centred at `at`.
eng::GameObject* Block(const char* name, const eng::Vector3& at, const eng::Vector3& size);

// A test with an application and the rig, run for a quarter of a second: every Start has
// happened and a player spawned just above the ground stands on it (a jump asked for in
// the air does nothing).
class RigFixture : public ::testing::Test {
 protected:
  RigFixture() : RigFixture(RigOptions{}) {}
  explicit RigFixture(const RigOptions& options) : rig(BuildRig(options)) { app.Advance(kSettleSeconds); }

  static constexpr double kSettleSeconds = 0.25;

  testing_support::TestApp app;
  Rig rig;
};

}  // namespace rig_test
