/*
 * Plays a scripted scene through delayed calls booked by name. Start books the camera cut, the
 * attack sound and the dog's first target; the dog entering the trigger books its second target,
 * the silencing and the scene load. The two chains are independent: nothing makes the trigger wait
 * for the timed steps. They share only the switched objects, and the onetime flag keeps the ending
 * to one run.
 */
#include "game/actors/TrailerScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/AggrasiveDogPet.h"
#include "game/shared/SceneObjects.h"

using namespace eng;

// Invoke takes its target as text, so these names must match the strings passed to it below.
ENG_DEFINE_COMPONENT(TrailerScene, Component) {
  c.Method("OffMainCamera", &TrailerScene::OffMainCamera);
  c.Method("SoundOnAttack", &TrailerScene::SoundOnAttack);
  c.Method("DogTarget", &TrailerScene::DogTarget);
  c.Method("DogTargetplayer", &TrailerScene::DogTargetplayer);
  c.Method("SoundOff", &TrailerScene::SoundOff);
  c.Method("LoadScene", &TrailerScene::LoadScene);
}

namespace {
constexpr auto Switch = &SceneObjects::Switch;
}

void TrailerScene::Visit(FieldVisitor& v) {
  v.Field("MainCamera", MainCamera);
  v.Field("Camera", Camera);
  v.Field("Dog", Dog);
  v.Field("soliderAlive", soliderAlive);
  v.Field("soliderDead", soliderDead);
  v.Field("player", player);
  v.Field("soliderDogObj", soliderDogObj);
  v.Field("AttackAudio", AttackAudio);
  v.Field("Loading", Loading);
}

AggrasiveDogPet* TrailerScene::TheDog() const {
  AggrasiveDogPet* dog = Dog ? Dog->GetComponent<AggrasiveDogPet>() : nullptr;
  if (!dog) Log::Warning("TrailerScene: no attacking dog set; the dog's part of the trailer is skipped");
  return dog;
}

void TrailerScene::Start() {
  // These stay hidden until OffMainCamera brings them on at 22 seconds, in the same call that
  // drops the opening camera.
  Switch(Camera, false);
  Switch(Dog, false);
  Switch(soliderAlive, false);
  Switch(player, false);
  Invoke("OffMainCamera", 22);
  Invoke("SoundOnAttack", 26);
  Invoke("DogTarget", 28);
}

void TrailerScene::OffMainCamera() {
  Switch(MainCamera, false);
  Switch(Camera, true);
  Switch(Dog, true);
  Switch(soliderAlive, true);
  Switch(player, true);
}

void TrailerScene::SoundOnAttack() { Switch(AttackAudio, true); }

void TrailerScene::DogTarget() {
  Switch(AttackAudio, false);
  if (AggrasiveDogPet* dog = TheDog()) {
    dog->Target = soliderDogObj;
    dog->FollowTargetForTrailerScene();
  }
}

void TrailerScene::OnTriggerEnter(GameObject& other) {
  // A second Dog-tagged entry would otherwise book the ending again and load the next scene twice.
  if (!other.CompareTag("Dog") || !onetime) return;
  onetime = false;
  // All three delays count from the entry, so the dog turns on its new target 2.1 seconds before
  // its sound stops.
  Invoke("DogTargetplayer", 2.4f);
  Invoke("SoundOff", 4.5f);
  Invoke("LoadScene", 11);
}

void TrailerScene::DogTargetplayer() {
  if (AggrasiveDogPet* dog = TheDog()) dog->Target = dog->tps_player;
  Switch(soliderAlive, false);
  Switch(soliderDead, true);
}

void TrailerScene::SoundOff() {
  if (AudioSource* audio = Dog ? Dog->GetComponent<AudioSource>() : nullptr) audio->SetEnabled(false);
}

void TrailerScene::LoadScene() {
  Time::SetTimeScale(1);
  Switch(Loading, true);
  auto op = SceneManager::LoadSceneAsync(kNextScene);
  // A load can fail without an operation or with one marked failed, so both are tested.
  if (!op || op->failed) {
    // The scene manager has said why; without the overlay the player is not left looking at
    // a load that never comes.
    Log::Line(LogLevel::Error, "TrailerScene: the trailer is over but \"", kNextScene,
              "\" cannot be loaded; it stays on its last shot");
    Switch(Loading, false);
  }
}
