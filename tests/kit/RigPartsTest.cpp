// The rig's parts found from the player on their own: everything a scene's rig holds, parts
// the scene set kept, and a rig without weapons named in the log.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "kit/fps/CameraController.h"
#include "kit/fps/Ironsights.h"
#include "kit/fps/LookSmoother.h"
#include "kit/fps/PlayerInput.h"
#include "kit/fps/ScreenFade.h"
#include "kit/fps/Walker.h"
#include "kit/fps/WeaponPivot.h"
#include "kit/weapons/RigParts.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"
#include "tests/kit/RigFixture.h"

using namespace eng;
using rig_test::RigFixture;

namespace {

// Starts a part search from the fixture's player and compares each reference it fills with the one
// the rig was built with. The first test completes the rig and expects no complaint in the log.
// The second leaves the weapon set out and fills one reference beforehand, to show that a search
// keeps what it is given and reports what it can't find.
class RigPartsTest : public RigFixture {};

TEST_F(RigPartsTest, FindsEveryPartFromThePlayer) {
  // The fixture builds no weapon set, so it has to be added before the search or the log check at
  // the end would fail.
  auto* set = rig.weaponObj->AddComponent<WeaponSet>();
  RigParts parts;
  // The fade is given as an object, and the search takes the ScreenFade component from it.
  parts.fadeObject = rig.levelLoadFadeObj;
  parts.Find(*rig.player, "Player");
  EXPECT_EQ(parts.input.get(), rig.input.get());
  EXPECT_EQ(parts.walker.get(), rig.walker.get());
  EXPECT_EQ(parts.look.get(), rig.look.get());
  EXPECT_EQ(parts.cameraControl.get(), rig.cameraController.get());
  EXPECT_EQ(parts.mainCamera.get(), rig.camera.get());
  EXPECT_EQ(parts.weaponObject.get(), rig.weaponObj.get());
  EXPECT_EQ(parts.weapons.get(), set);
  EXPECT_EQ(parts.sights.get(), rig.ironsights.get());
  EXPECT_EQ(parts.pivot.get(), rig.pivot.get());
  EXPECT_EQ(parts.fade.get(), rig.screenFade.get());
  EXPECT_EQ(parts.weapon(), nullptr) << "nothing in hand yet";
  EXPECT_EQ(app.CountLogged("part of the rig is missing"), 0);
}

TEST_F(RigPartsTest, KeepsWhatTheSceneSetAndNamesWhatIsMissing) {
  GameObject* other = GameObject::Create("Other Weapons");
  auto* sights = other->AddComponent<Ironsights>();
  RigParts parts;
  // The rig has Ironsights of its own, so a search that overwrote filled references would show up
  // here as the wrong pointer.
  parts.sights = sights;
  parts.Find(*rig.player, "Player");
  EXPECT_EQ(parts.sights.get(), sights) << "set in the scene, kept";
  // The missing set leaves a null reference, so code using these parts has to allow for that; the
  // search only logs it.
  EXPECT_EQ(parts.weapons.get(), nullptr);
  EXPECT_TRUE(app.Logged({"Player on 'Player': part of the rig is missing (weapon set)"}));
}

}  // namespace
