// The presentation components on objects made in code: spinning per frame or per second,
// sliding pieces, the sky's turn, the growing bar, and the small switches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/CameraFacingBillboard.h"
#include "game/presentation/HorizontalMovement.h"
#include "game/presentation/HorizontalRotation.h"
#include "game/presentation/Lightflicker.h"
#include "game/presentation/OnEnableDisable.h"
#include "game/presentation/Rotate.h"
#include "game/presentation/RotateByFrame.h"
#include "game/presentation/Rotator.h"
#include "game/presentation/RotatorByFrame.h"
#include "game/presentation/SkyBoxRotation.h"
#include "game/presentation/SoundManger.h"
#include "game/presentation/TweeningForFillAmount.h"
#include "game/presentation/VerticalRotation.h"
#include "game/presentation/punchtween.h"
#include "game/presentation/showcube.h"
#include "game/presentation/tweens.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
using math::Near;

namespace {

// Each test calls this right after building its TestApp and before creating any object, so a scene
// is already active by then. The name matters to the sky tests, which pass their own because
// SkyBoxRotation behaves differently by scene.
void MakeScene(TestApp& t, const char* name = "GameScene Old") {
  Scene* s = t.app().CreateScene(name, 2);
  t.app().ActivateScene(s);
  t.app().SetActiveScene(s);
}

// Runs whole seconds at a frame rate of the test's choosing.
void RunAt(TestApp& t, int fps, double seconds) {
  // Each frame lasts 1/fps seconds, so the same stretch of time is cut into more or fewer frames:
  // one second is 30 frames at 30 fps and 60 at 60. Rounding, where a plain cast would truncate,
  // keeps a product that lands just under a whole number from losing a frame.
  for (int i = 0; i < static_cast<int>(std::lround(fps * seconds)); ++i) t.app().Frame(1.0 / fps);
}

// ---- Spinning -----------------------------------------------------------------------------

enum class Spinner { Rotator, rotator, Rotate, rotate };

struct SpinCase {
  const char* name;
  Spinner spinner;
  int fps;
  float degrees;  // turned in one second
};

class Spin : public ::testing::TestWithParam<SpinCase> {};

// The angle is taken between the start and end orientations alone, so whole turns made in between
// would not show. The expected degrees therefore stay well under half a turn.
TEST_P(Spin, PerFrameOnesFollowTheFrameRateAndPerSecondOnesDoNot) {
  const SpinCase& c = GetParam();
  TestApp t;
  MakeScene(t);
  GameObject* prop = GameObject::Create("Prop");
  switch (c.spinner) {
    case Spinner::Rotator: {
      auto* r = prop->AddComponent<Rotator>();
      r->dir = {0, 0, 1};
      r->speed = 60;
      break;
    }
    // This speed is not in degrees: the table expects 45 after 30 frames, so 0.05 has to come out
    // as 1.5 degrees a frame.
    case Spinner::rotator: prop->AddComponent<rotator>()->speed = 0.05f; break;
    // No speed is set, so the 100 degrees in the table pin the component's default rate per
    // second.
    case Spinner::Rotate: prop->AddComponent<Rotate>(); break;
    case Spinner::rotate: {
      auto* r = prop->AddComponent<rotate>();
      // With the other two axes stopped the turn is about Y alone, and the angle is simply 1.5
      // times the frame count: 45 after 30 frames, 90 after 60.
      r->XSpeed = r->ZSpeed = 0;
      r->YSpeed = 1.5f;
      break;
    }
  }
  const Quaternion before = prop->transform().rotation();
  RunAt(t, c.fps, 1.0);
  EXPECT_NEAR(math::Angle(before, prop->transform().rotation()), c.degrees, 0.5f);
}

// Each spinner appears at both frame rates. Equal degrees in a pair mark a per-second spinner, and
// doubled degrees mark a per-frame one.
const std::vector<SpinCase> kSpins = {
    {"RotatorAt30", Spinner::Rotator, 30, 60},  {"RotatorAt60", Spinner::Rotator, 60, 60},
    {"rotatorAt30", Spinner::rotator, 30, 45},  {"rotatorAt60", Spinner::rotator, 60, 90},
    {"RotateAt30", Spinner::Rotate, 30, 100},   {"RotateAt60", Spinner::Rotate, 60, 100},
    {"rotateAt30", Spinner::rotate, 30, 45},    {"rotateAt60", Spinner::rotate, 60, 90},
};

// GoogleTest needs a distinct name for each case. Some of these differ only in the case of their
// first letter, as the component names do.
INSTANTIATE_TEST_SUITE_P(Rates, Spin, ::testing::ValuesIn(kSpins),
                         [](const auto& info) { return std::string(info.param.name); });

// The target is pointed at another object on purpose. After running, the component must have
// replaced it with its own object, and the other object must not have turned at all.
TEST(SpinTarget, RotatorSpinsItselfWhateverTargetTheSceneGave) {
  TestApp t;
  MakeScene(t);
  GameObject* other = GameObject::Create("Other");
  GameObject* prop = GameObject::Create("Prop");
  auto* r = prop->AddComponent<Rotator>();
  r->target = other;
  t.Advance(0.5);
  EXPECT_EQ(r->target.get(), prop);
  // Quaternion(1, 0, 0, 0) is no rotation, w first. Speed is left at its default here, so the
  // check asks for a clear turn and not an exact angle.
  EXPECT_GT(math::Angle(Quaternion(1, 0, 0, 0), prop->transform().rotation()), 10);
  EXPECT_NEAR(math::Angle(Quaternion(1, 0, 0, 0), other->transform().rotation()), 0, 1e-3f);
}

// ---- Sliding pieces -----------------------------------------------------------------------

struct SlideCase {
  const char* name;
  // Values 0 to 4 pick a starting offset. A value outside that range means no slide, no tween and
  // no completion.
  int buttonTween;
  Vector3 from;  // offset it starts at; unused when it does nothing
  bool slides;
};

class Slide : public ::testing::TestWithParam<SlideCase> {};

// Activating the piece starts the slide, so it is kept inactive until its home, side, children and
// delay are all set.
TEST_P(Slide, ComesBackIntoPlaceFromItsSideOrDoesNothingOutsideTheTable) {
  const SlideCase& c = GetParam();
  TestApp t;
  MakeScene(t);
  GameObject* child = GameObject::Create("Badge");
  child->SetActive(false);
  GameObject* piece = GameObject::Create("PlayButton");
  piece->SetActive(false);
  auto* rect = piece->AddComponent<RectTransform>();
  // Home is away from the origin, which shows that the offset is added to it: a piece from the
  // left starts at (-980, -40, 0).
  const Vector3 home{20, -40, 0};
  rect->SetAnchoredPosition3D(home);
  auto* slide = piece->AddComponent<tweens>();
  slide->buttonTween = c.buttonTween;
  slide->onchild_obj = true;
  slide->ChildObjs = {child};
  slide->delaytime = 0.2f;
  Time::SetTimeScale(0);  // slides in over a paused screen all the same
  piece->SetActive(true);
  if (!c.slides) {
    EXPECT_TRUE(Near(rect->anchoredPosition3D(), home));
    EXPECT_FALSE(Tween::IsTweening(*piece));
    t.Advance(2);
    EXPECT_TRUE(Near(rect->anchoredPosition3D(), home));
    EXPECT_FALSE(child->activeSelf()) << "no completion either";
    return;
  }
  // No frame has run since activation, so SetActive itself must have moved the piece out.
  // Otherwise it would show at home for a moment first.
  EXPECT_TRUE(Near(rect->anchoredPosition3D(), home + c.from));
  // These two waits bracket the landing: the children are still hidden 0.6 seconds after
  // activation, and the piece is home by 1.4, with the 0.2 second delay included.
  t.Advance(0.6);
  EXPECT_FALSE(child->activeSelf()) << "still on its way";
  t.Advance(0.8);
  EXPECT_TRUE(Near(rect->anchoredPosition3D(), home, 1e-3f));
  EXPECT_TRUE(child->activeSelf()) << "the children show when it lands";
  piece->SetActive(false);
  EXPECT_FALSE(child->activeSelf()) << "and hide with it";
}

// InPlace has a zero offset, so it never visibly moves, yet it still has to complete and show its
// child. The values -1 and 5 sit just outside either end of the valid range.
const std::vector<SlideCase> kSlides = {
    {"InPlace", 0, {0, 0, 0}, true},         {"FromTheLeft", 1, {-1000, 0, 0}, true},
    {"FromTheRight", 2, {1000, 0, 0}, true}, {"FromAbove", 3, {0, 1000, 0}, true},
    {"FromBelow", 4, {0, -1000, 0}, true},   {"Negative", -1, {}, false},
    {"PastTheTable", 5, {}, false},          {"FarPast", 99, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Sides, Slide, ::testing::ValuesIn(kSlides),
                         [](const auto& info) { return std::string(info.param.name); });

// This piece has no RectTransform, so the slide works on the transform's local position.
TEST(SlideEnd, APieceThatHidesOnCompletionIsBackInPlaceForItsNextShow) {
  TestApp t;
  MakeScene(t);
  GameObject* piece = GameObject::Create("Banner");
  piece->SetActive(false);
  piece->transform().SetLocalPosition({5, 0, 0});
  auto* slide = piece->AddComponent<tweens>();
  slide->buttonTween = 3;
  slide->canDisableOnComplete = true;
  piece->SetActive(true);
  t.Advance(1.2);
  EXPECT_FALSE(piece->activeSelf());
  EXPECT_TRUE(Near(piece->transform().localPosition(), {5, 0, 0}));
  piece->SetActive(true);
  // The start is again exactly 1000 above home. Had the first run left the piece anywhere else,
  // the second offset would have been added to the wrong place.
  EXPECT_TRUE(Near(piece->transform().localPosition(), {5, 1000, 0})) << "it slides in again";
}

// ---- The sky ------------------------------------------------------------------------------

struct SkyCase {
  const char* scene;
  bool turns;
};

class Sky : public ::testing::TestWithParam<SkyCase> {};

TEST_P(Sky, TurnsWithTimeExceptInTheSquareRounderScene) {
  TestApp t;
  MakeScene(t, GetParam().scene);
  auto* sky = GameObject::Create("Sky")->AddComponent<SkyBoxRotation>();
  sky->Speed = 3;
  t.Advance(2.5);
  EXPECT_EQ(sky->enabled(), GetParam().turns);
  if (GetParam().turns)
    EXPECT_NEAR(sky->Rotation(), std::fmod(Time::time() * 3, 360.0), 0.01);
  else
    EXPECT_FLOAT_EQ(sky->Rotation(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Sky,
                         ::testing::Values(SkyCase{"square rounder env", false}, SkyCase{"GameScene Old", true},
                                           SkyCase{"3 envirment new lightning", true}),
                         [](const auto& info) {
                           std::string n;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the spaces are dropped and "square rounder env" becomes
                           // "squarerounderenv". The cast matters because isalnum is undefined for
                           // negative char values.
                           for (char ch : std::string(info.param.scene)) if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
                           return n;
                         });

// ---- The growing bar ----------------------------------------------------------------------

class FillBar : public ::testing::TestWithParam<float> {};

// The fill that the image holds when the bar is activated is taken as the goal, so it is set while
// the bar is still inactive.
TEST_P(FillBar, GrowsFromEmptyToItsFill) {
  const float fill = GetParam();
  TestApp t;
  MakeScene(t);
  GameObject* helper = GameObject::Create("FillHelper");
  // Starting away from the origin lets the last check tell a helper that was reset from one that
  // was never touched.
  helper->transform().SetPosition({3, 4, 5});
  GameObject* bar = GameObject::Create("HealthBar");
  bar->SetActive(false);
  Image* image = bar->AddComponent<Image>();
  image->SetFillAmount(fill);
  auto* grow = bar->AddComponent<TweeningForFillAmount>();
  grow->tweenobj = helper;
  bar->SetActive(true);
  t.Advance(0.2);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0) << "empty while the delay runs";
  float last = 0;
  // Eight steps of 0.075 cover 0.6 seconds, up to 0.8 after activation. Equal readings are
  // allowed, since the delay may still be running in the first steps, but the fill may never drop.
  for (int i = 0; i < 8; ++i) {
    t.Advance(0.075);
    EXPECT_GE(image->fillAmount(), last);
    last = image->fillAmount();
  }
  EXPECT_GT(last, 0);
  t.Advance(0.5);
  EXPECT_NEAR(image->fillAmount(), fill, 1e-4f);
  EXPECT_FLOAT_EQ(grow->value, fill);
  bar->SetActive(false);
  EXPECT_TRUE(Near(helper->transform().position(), {0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Fills, FillBar, ::testing::Values(0.25f, 0.7f, 1.0f));

// ---- Axis tweens --------------------------------------------------------------------------

TEST(AxisTweens, MovementAndVerticalRotationSlideWhileHorizontalRotationSwings) {
  TestApp t;
  MakeScene(t);
  GameObject* arrow = GameObject::Create("Arrow");
  auto* move = arrow->AddComponent<HorizontalMovement>();
  move->axis = "x";
  move->value = 4;
  GameObject* hint = GameObject::Create("Hint");
  // Despite its name this component moves the object along the axis; the checks below want a
  // changed position and an unchanged rotation.
  auto* vertical = hint->AddComponent<VerticalRotation>();
  vertical->axis = "y";
  vertical->value = 2;
  GameObject* dial = GameObject::Create("Dial");
  auto* swing = dial->AddComponent<HorizontalRotation>();
  swing->axis = "z";
  swing->value = 40;
  // One leg takes about a second, so this samples just after the far end and the next wait samples
  // just after the return. The loose tolerances absorb that small overshoot in time.
  t.Advance(1.02);
  EXPECT_NEAR(arrow->transform().localPosition().x, 4, 0.2f);
  EXPECT_NEAR(hint->transform().localPosition().y, 2, 0.1f);
  EXPECT_NEAR(math::Angle(Quaternion(1, 0, 0, 0), hint->transform().rotation()), 0, 1e-3f) << "a slide, not a turn";
  EXPECT_NEAR(dial->transform().localEulerAngles().z, 40, 2);
  t.Advance(1.0);
  EXPECT_NEAR(arrow->transform().localPosition().x, 0, 0.2f) << "and back again";
  EXPECT_NEAR(dial->transform().localEulerAngles().z, 0, 2);
}

// A bad axis must leave the object where it is and log a message with both the component's name
// and the quoted value.
TEST(AxisTweens, AnAxisThatIsNotOneIsSaidAndLeftStill) {
  TestApp t;
  MakeScene(t);
  GameObject* arrow = GameObject::Create("Arrow");
  auto* move = arrow->AddComponent<HorizontalMovement>();
  move->axis = "sideways";
  move->value = 4;
  t.Advance(1);
  EXPECT_TRUE(Near(arrow->transform().localPosition(), {0, 0, 0}));
  EXPECT_TRUE(t.Logged({"HorizontalMovement", "'sideways'"}));
}

// ---- Small ones ---------------------------------------------------------------------------

TEST(Flicker, TheLightWandersWithinItsBounds) {
  TestApp t;
  MakeScene(t);
  GameObject* lamp = GameObject::Create("Lamp");
  Light* light = lamp->AddComponent<Light>();
  lamp->AddComponent<Lightflicker>();
  // Both start outside the allowed range on the wrong side, so the first reading replaces them. If
  // no frame ran, the spread would be -20 and the last check would fail.
  float low = 10, high = -10;
  for (int i = 0; i < 300; ++i) {
    t.Frames(1);
    low = std::min(low, light->intensity);
    high = std::max(high, light->intensity);
  }
  EXPECT_GE(low, 0.5f);
  EXPECT_LE(high, 2.5f);
  EXPECT_GT(high - low, 0.2f) << "it flickers";
}

TEST(Billboard, FacesTheWayTheCameraLooksAndRisesOnce) {
  TestApp t;
  MakeScene(t);
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  // The camera is pitched as well as turned. A sign that matched only the 70 degree turn would
  // score about 0.985 in the dot product below and fail.
  eye->transform().SetEulerAngles({10, 70, 0});
  GameObject* sign = GameObject::Create("Sign");
  sign->transform().SetPosition({1, 1, 8});
  sign->AddComponent<CameraFacingBillboard>();
  Time::SetTimeScale(0);
  t.Advance(3);
  // The sign points the same way as the camera and not back towards it; 0.9999 allows a difference
  // of about 0.8 degrees.
  EXPECT_GT(glm::dot(sign->transform().forward(), eye->transform().forward()), 0.9999f);
  EXPECT_NEAR(sign->transform().position().y, 3, 1e-3f) << "risen by 2 with the game paused";
}

TEST(ShowHide, ShownAndHiddenTogether) {
  TestApp t;
  MakeScene(t);
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->SetActive(false);
  b->SetActive(false);
  GameObject* panel = GameObject::Create("Panel");
  panel->SetActive(false);
  auto* both = panel->AddComponent<OnEnableDisable>();
  both->TempObj = a;
  both->TempObj2 = b;
  panel->SetActive(true);
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  panel->SetActive(false);
  EXPECT_FALSE(a->activeSelf() || b->activeSelf());
  GameObject::Destroy(b);
  // A frame runs after Destroy so that b is really gone before the panel is shown again with
  // TempObj2 still set to it.
  t.Frames(1);
  panel->SetActive(true);  // one of them gone: the other still shows
  EXPECT_TRUE(a->activeSelf());

  GameObject* cube = GameObject::Create("Cube");
  cube->SetActive(false);
  auto* show = GameObject::Create("Trigger")->AddComponent<showcube>();
  show->cube = cube;
  // The method is called by its registered name, not directly, so this also checks that the string
  // is known to the component.
  ASSERT_TRUE(show->CallMethod("sShowcube"));
  EXPECT_TRUE(cube->activeSelf());
}

// Counts the completion a punch sends to its object.
class PunchProbe : public Component {
  ENG_COMPONENT(PunchProbe)
 public:
  int completions = 0;
  void tweenComplete() { ++completions; }
};
// Registering the method under this string makes it reachable by name, which is how the punch's
// completion gets to the probe.
ENG_DEFINE_COMPONENT(PunchProbe, Component) { c.Method("tweenComplete", &PunchProbe::tweenComplete); }

TEST(Punch, SwellsAndSettlesThenSaysSo) {
  TestApp t;
  MakeScene(t);
  GameObject* badge = GameObject::Create("Badge");
  badge->SetActive(false);
  // The scale is not 1, so the final check proves that the punch returns to the object's own scale
  // and not to a unit one.
  badge->transform().SetLocalScale({2, 2, 2});
  auto* probe = badge->AddComponent<PunchProbe>();
  badge->AddComponent<punchtween>();
  Time::SetTimeScale(0);
  badge->SetActive(true);
  t.Advance(0.2);
  EXPECT_NE(badge->transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(badge->transform().localScale().z, 2.0f) << "width and height only";
  t.Advance(1.0);
  EXPECT_TRUE(Near(badge->transform().localScale(), {2, 2, 2}));
  // Exactly one completion is expected, so a punch that repeated or reported twice would fail
  // here.
  EXPECT_EQ(probe->completions, 1);
}

// The trigger methods are called directly, with no physics involved. The enemy's enter must not
// start the sound, and its exit must not stop it while the player is still inside.
TEST(Zone, ItsSoundPlaysWhileThePlayerIsInside) {
  TestApp t;
  MakeScene(t);
  GameObject* zone = GameObject::Create("Waterfall");
  auto* source = zone->AddComponent<AudioSource>();
  // With play on awake switched off, the silence after the enemy enters can be put down to the
  // zone ignoring it.
  source->SetPlayOnAwake(false);
  source->SetClip("jets");
  source->SetLoop(true);
  auto* sound = zone->AddComponent<SoundManger>();
  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  GameObject* enemy = GameObject::Create("Soldier");
  enemy->SetTag("Enemy");
  sound->OnTriggerEnter(*enemy);
  EXPECT_FALSE(source->isPlaying());
  sound->OnTriggerEnter(*player);
  EXPECT_TRUE(source->isPlaying());
  sound->OnTriggerExit(*enemy);
  EXPECT_TRUE(source->isPlaying());
  sound->OnTriggerExit(*player);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
