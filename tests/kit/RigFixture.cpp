/*
 * Assembles a player rig, a canvas with two fades and, on request, a ground box, and hands back
 * references to the parts. Objects are created and parented first, then given components, whose
 * fields are wired to one another: the input record feeds both the walker and the look, and the
 * controller links the player to the weapon object. The player rig stays switched off during all
 * this and is switched on as the last step.
 */
#include "tests/kit/RigFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/fps/CameraController.h"
#include "kit/fps/Ironsights.h"
#include "kit/fps/LookSmoother.h"
#include "kit/fps/PainFade.h"
#include "kit/fps/ScreenFade.h"
#include "kit/fps/Walker.h"
#include "kit/fps/WeaponPivot.h"

using eng::GameObject;

namespace rig_test {

ENG_DEFINE_COMPONENT(TestInput, PlayerInput) {}

namespace {
GameObject* Child(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  return o;
}
}  // namespace

GameObject* Block(const char* name, const eng::Vector3& at, const eng::Vector3& size) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(at);
  o->AddComponent<eng::BoxCollider>()->SetSize(size);
  return o;
}

Rig BuildRig(const RigOptions& options) {
  Rig rig;
  // A centre at -0.5 and a height of 1 put the top face at y = 0. Without the option, rig.ground
  // stays empty.
  if (options.ground) rig.ground = Block("Ground", {0, -0.5f, 0}, {400, 1, 400});

  GameObject* root = GameObject::Create("Player Rig");
  // Switched off before it has children, so components added further down do not wake while half
  // wired.
  root->SetActive(false);
  rig.root = root;

  GameObject* player = Child("Player", root);
  player->SetTag("Player");
  player->SetLayer(kPlayerLayer);
  player->transform().SetPositionAndRotation(options.spawn,
                                             eng::math::AngleAxis(options.spawnYaw, {0, 1, 0}));
  rig.player = player;
  auto* mover = player->AddComponent<eng::CharacterMover>();
  // The mask leaves out the player's own layer, which also holds the capsule added below.
  mover->layerMask = kPlayerMask;
  rig.mover = mover;
  rig.input = player->AddComponent<TestInput>();
  auto* walker = player->AddComponent<Walker>();
  walker->input = rig.input.get();
  rig.walker = walker;
  auto* body = player->AddComponent<eng::CapsuleCollider>();
  body->SetRadius(mover->radius);
  body->SetHeight(walker->standHeight);
  // Raised by half the height so that the capsule starts at the foot: a height of 1.8 would centre
  // it at 0.9.
  body->SetCenter({0, walker->standHeight / 2, 0});
  player->AddComponent<eng::AudioSource>();  // voice and effects
  player->AddComponent<eng::AudioSource>();  // hit marker

  GameObject* fpsCamera = Child("FpsCamera", root);
  rig.fpsCamera = fpsCamera;
  GameObject* camera = Child("Main Camera", fpsCamera);
  camera->SetTag("MainCamera");
  rig.camera = camera;
  GameObject* weapons = Child("Fpsweapon", camera);
  rig.weaponObj = weapons;

  auto* controller = fpsCamera->AddComponent<CameraController>();
  controller->playerObj = player;
  controller->weaponObj = weapons;
  rig.cameraController = controller;
  rig.cameraComponent = camera->AddComponent<eng::Camera>();
  auto* look = camera->AddComponent<LookSmoother>();
  look->body = player;
  look->input = rig.input.get();
  rig.look = look;
  auto* pivot = weapons->AddComponent<WeaponPivot>();
  pivot->childTransform = weapons;
  rig.pivot = pivot;
  rig.ironsights = weapons->AddComponent<Ironsights>();

  // The canvas is not a child of root, so root's switch does not govern it.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  GameObject* pain = Child("Pain Fade", canvas);
  pain->SetActive(false);
  pain->AddComponent<eng::RectTransform>();
  pain->AddComponent<eng::Image>()->SetColor({0.8f, 0, 0, 0.5f});
  rig.painFade = pain->AddComponent<PainFade>();
  rig.painFadeObj = pain;
  GameObject* fade = Child("Level Load Fade", canvas);
  fade->AddComponent<eng::RectTransform>();
  // A clear colour leaves the screen uncovered until a test starts a fade.
  fade->AddComponent<eng::Image>()->SetColor(eng::Color::Clear());
  rig.screenFade = fade->AddComponent<ScreenFade>();
  rig.levelLoadFadeObj = fade;

  // Needs the references above to be in place, since this is where the rig's components wake.
  root->SetActive(true);
  return rig;
}

}  // namespace rig_test
