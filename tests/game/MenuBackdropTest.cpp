// The lobby's presentation pieces on objects made in code: the self-filling loading bar, the
// backdrop camera that moves from target to target, and the backdrop's clip played there and
// back with the keys that move its soldier.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/ClipKeys.h"
#include "game/frontend/LoadingFill.h"
#include "game/frontend/MainMenuAnimation.h"
#include "game/frontend/SmoothFollowMainMenu.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
using math::Near;

namespace {

// Checks the lobby's loading bar, follow camera and clip-driven soldier by advancing a test clock
// and reading their state at chosen moments. MakeScene has to run before a test builds its own
// objects, so that a scene is active to hold them; the pure pose and angle tests need no
// application, and the last test loads the real lobby instead. Times add up from one Advance to
// the next, so changing an early step shifts the checks after it.
void MakeScene(TestApp& t) {
  Scene* s = t.app().CreateScene("Menu", 1);
  t.app().ActivateScene(s);
  t.app().SetActiveScene(s);
}

struct Bar {
  LoadingFill* fill;
  Image* image;
  Text* text;
  std::vector<GameObject*> stages;
};

// All references are wired before the first frame runs, so they are there when the bar starts. The
// stages begin switched off, so a lit one was lit by the bar.
Bar MakeBar(float delay) {
  Bar b;
  GameObject* o = GameObject::Create("Bar");
  b.image = o->AddComponent<Image>();
  b.text = GameObject::Create("Percent")->AddComponent<Text>();
  b.fill = o->AddComponent<LoadingFill>();
  b.fill->delay = delay;
  b.fill->fillimg = b.image;
  b.fill->loading_text = b.text;
  for (int i = 0; i < 5; ++i) {
    GameObject* stage = GameObject::Create("Stage" + std::to_string(i));
    stage->SetActive(false);
    b.stages.push_back(stage);
    b.fill->Loading_T.emplace_back(stage);
  }
  return b;
}

std::vector<bool> Lit(const Bar& b) {
  std::vector<bool> lit;
  for (GameObject* s : b.stages) lit.push_back(s->activeSelf());
  return lit;
}

TEST(LoadingFill, HalfWayAtAQuarterOfItsStepsTimeAndFullAtTheEnd) {
  TestApp t;
  MakeScene(t);
  Bar b = MakeBar(0.02f);
  t.Frames(1);
  EXPECT_EQ(LoadingFill::instance.get(), b.fill);
  // At 1.25 s, about 62 delays of 0.02 s, the bar is expected at half with the middle of its five
  // stages lit; by 3.25 s in all it must have finished.
  t.Advance(1.25);
  EXPECT_EQ(b.text->text(), "<size=35>50%</size>");
  EXPECT_NEAR(b.image->fillAmount(), 0.5f, 0.01f);
  EXPECT_EQ(Lit(b), (std::vector<bool>{false, false, true, false, false}));
  t.Advance(2);
  EXPECT_EQ(b.text->text(), "<size=35>100%</size>");
  EXPECT_FLOAT_EQ(b.image->fillAmount(), 1.0f);
  EXPECT_FALSE(b.fill->isLoading());
  EXPECT_EQ(Lit(b), (std::vector<bool>{false, false, false, false, true})) << "the last picture stays lit";
  t.Advance(1);
  EXPECT_EQ(b.text->text(), "<size=35>100%</size>") << "it stops at full";
}

TEST(LoadingFill, AStepDelayThatIsNoNumberIsReplaced) {
  TestApp t;
  MakeScene(t);
  // Less-than and greater-than tests against a NaN are false, so a wait measured by it might never
  // end. The replacement delay must be short enough to fill the bar within the 3 s below.
  Bar b = MakeBar(std::nanf(""));
  t.Frames(1);
  EXPECT_TRUE(t.Logged({"step delay", "refused"}));
  t.Advance(3);
  EXPECT_FALSE(b.fill->isLoading());
}

// --- the backdrop camera --------------------------------------------------------------------

struct Follow {
  SmoothFollowMainMenu* camera;
  std::vector<GameObject*> targets;
};

Follow MakeFollow(int targets) {
  Follow f;
  GameObject* cam = GameObject::Create("MenuCamera");
  f.camera = cam->AddComponent<SmoothFollowMainMenu>();
  f.camera->targetSwitchTime = 5;
  for (int i = 0; i < targets; ++i) {
    GameObject* target = GameObject::Create("Target" + std::to_string(i));
    target->transform().SetPosition({static_cast<float>(i) * 30, 0, 0});
    target->transform().SetEulerAngles({0, static_cast<float>(i) * 90, 0});
    f.targets.push_back(target);
    f.camera->target.emplace_back(target);
  }
  return f;
}

TEST(SmoothFollowMainMenu, EachOfThreeTargetsHasItsFiveSecondsInTurn) {
  TestApp t;
  MakeScene(t);
  Follow f = MakeFollow(3);
  std::vector<int> order;
  for (int second = 0; second < 25; ++second) {
    t.Advance(1);
    // Samples fall after 3, 8, 13, 18 and 23 s, well inside each five-second turn, so a switch a
    // few frames early or late does not matter. The fourth one shows the wrap to target 0.
    if (second % 5 == 2) order.push_back(f.camera->currentTarget());
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(SmoothFollowMainMenu, SettlesBehindAndAboveItsTargetLookingAtIt) {
  TestApp t;
  MakeScene(t);
  Follow f = MakeFollow(1);
  f.targets[0]->transform().SetPosition({5, 1, 5});
  f.targets[0]->transform().SetEulerAngles({0, 90, 0});
  // Gives the smoothed follow time to settle. For a target at (5, 1, 5) the expected place is x =
  // 5 - 20 = -15, y = 1 + 12 = 13, z = 5.
  t.Advance(4);
  const Vector3 at = f.camera->transform().position();
  // Behind a target facing +x is at -x, `distance` away on the ground, `height` up.
  EXPECT_TRUE(Near(at, Vector3{5 - 20, 13, 5}, 0.05f)) << at.x << " " << at.y << " " << at.z;
  const Vector3 toTarget = glm::normalize(Vector3{5, 1, 5} - at);
  EXPECT_GT(glm::dot(f.camera->transform().forward(), toTarget), 0.999f);
}

TEST(SmoothFollowMainMenu, ADestroyedTargetLeavesTheCameraWhereItIs) {
  TestApp t;
  MakeScene(t);
  Follow f = MakeFollow(2);
  t.Advance(6);  // on target 1 now
  ASSERT_EQ(f.camera->currentTarget(), 1);
  GameObject::Destroy(f.targets[1]);
  t.Frames(1);
  const Vector3 before = f.camera->transform().position();
  t.Advance(2);
  EXPECT_TRUE(Near(f.camera->transform().position(), before));
  // The clock goes from about 8 s to 11 s, past the switch at 10 s: a destroyed target still uses
  // up its turn, and the camera moves again once target 0 comes round.
  t.Advance(3);  // back on target 0, which is still there
  EXPECT_EQ(f.camera->currentTarget(), 0);
  EXPECT_FALSE(Near(f.camera->transform().position(), before));
}

// From 350 to 10 the short way is +20, so half of it gives 360, not wrapped to 0; from 10 to 350
// it is -20, which gives 0.
TEST(SmoothFollowMainMenu, LerpAngleGoesTheShortWayRound) {
  EXPECT_NEAR(SmoothFollowMainMenu::LerpAngle(350, 10, 0.5f), 360, 1e-3);
  EXPECT_NEAR(SmoothFollowMainMenu::LerpAngle(10, 350, 0.5f), 0, 1e-3);
  EXPECT_NEAR(SmoothFollowMainMenu::LerpAngle(0, 90, 2), 90, 1e-3) << "the share is held to 0..1";
}

// --- the backdrop's clip --------------------------------------------------------------------

TEST(MainMenuAnimation, PlaysItsClipThereAndBackAndTheKeysWalkTheSoldierBothWays) {
  TestApp t;
  MakeScene(t);
  GameObject* scene = GameObject::Create("RobotIntocar");
  auto* anim = scene->AddComponent<Animation>();
  anim->SetPlayAutomatically(false);
  anim->AddClip(MainMenuAnimation::kClip, 2);
  scene->AddComponent<MainMenuAnimation>();
  GameObject* soldier = GameObject::Create("Driver");
  auto* keys = soldier->AddComponent<ClipKeys>();
  keys->animation = anim;
  keys->clipName = MainMenuAnimation::kClip;
  keys->keys = {{0, {2, 0, 0}, {0, 270, 0}}, {2, {0, 0.5f, 0}, {0, 0, 0}}};
  t.Frames(2);
  EXPECT_TRUE(anim->IsPlaying(MainMenuAnimation::kClip));
  t.Advance(1);
  EXPECT_NEAR(soldier->transform().localPosition().x, 1, 0.05f) << "half way in";
  // At 3.5 s the clip has run backwards for 0.5 s from its end, to 1.5 s, so x is 2 * (1 - 1.5 /
  // 2) = 0.5. The way back ends at 5 s and the next forward run starts at 6 s, which the checks at
  // 5.5 s and 6.5 s rely on.
  t.Advance(2.5);  // forward done, then held until three seconds have passed, then back
  EXPECT_LT(anim->speed(MainMenuAnimation::kClip), 0);
  EXPECT_NEAR(soldier->transform().localPosition().x, 0.5f, 0.1f) << "a quarter of the way out again";
  t.Advance(2);
  EXPECT_TRUE(Near(soldier->transform().localPosition(), Vector3{2, 0, 0}, 0.01f)) << "back out";
  t.Advance(1);
  EXPECT_GT(anim->speed(MainMenuAnimation::kClip), 0) << "and in again";
}

// Times outside the keys take the nearest end's pose, and an empty list gives the zero position.
// The gaps are uneven: 2 s lies halfway between the keys at 1 s and 3 s, so y is 2.
TEST(ClipKeys, PosesBetweenKeysAndHoldsTheEnds) {
  const std::vector<ClipKeys::Key> keys = {{0, {0, 0, 0}, {0, 0, 0}}, {1, {10, 0, 0}, {0, 90, 0}},
                                           {3, {10, 4, 0}, {0, 90, 0}}};
  EXPECT_TRUE(Near(ClipKeys::At(keys, -1).position, {0, 0, 0}));
  EXPECT_TRUE(Near(ClipKeys::At(keys, 0.5f).position, {5, 0, 0}));
  EXPECT_NEAR(ClipKeys::At(keys, 0.5f).rotation.y, 45, 0.01f);
  EXPECT_TRUE(Near(ClipKeys::At(keys, 2).position, {10, 2, 0}));
  EXPECT_TRUE(Near(ClipKeys::At(keys, 9).position, {10, 4, 0}));
  EXPECT_TRUE(Near(ClipKeys::At({}, 1).position, {0, 0, 0}));
}

TEST(LobbyBackdrop, TheLobbysCameraLooksAtItsCampAndItsSoldierClimbsIn) {
  TestApp t;
  ASSERT_TRUE(SceneManager::LoadNow("LobbyScene"));
  t.Frames(2);
  GameObject* camera = GameObject::FindWithTag("MainCamera");
  ASSERT_TRUE(camera);
  ASSERT_TRUE(camera->GetComponent<SmoothFollowMainMenu>());
  EXPECT_GE(camera->GetComponent<SmoothFollowMainMenu>()->target.size(), 2u);
  GameObject* driver = GameObject::Find("Backdrop/RobotIntocar/Driver");
  ASSERT_TRUE(driver);
  // Measuring from where the scene's driver stands keeps the check independent of his exact keys,
  // as long as he moves more than one unit.
  const Vector3 start = driver->transform().localPosition();
  t.Advance(2.5);
  EXPECT_GT(glm::length(driver->transform().localPosition() - start), 1) << "it moved into the jeep";
}

}  // namespace
