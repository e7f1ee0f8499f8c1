#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class AggrasiveDogPet;

// The trailer: a fixed-time run of camera switches, a soldier and the attacking dog, in
// scaled time, ending with the gameplay scene loading behind the loading overlay. The dog
// reaching this object's trigger starts the ending.
class TrailerScene : public eng::Component {
  ENG_COMPONENT(TrailerScene)

 public:
  static constexpr const char* kNextScene = "GameScene";

  eng::Ref<eng::GameObject> MainCamera;  // the opening camera
  eng::Ref<eng::GameObject> Camera;      // the second camera
  eng::Ref<eng::GameObject> Dog;         // with its AggrasiveDogPet
  eng::Ref<eng::GameObject> soliderAlive, soliderDead;
  eng::Ref<eng::GameObject> player;
  eng::Ref<eng::GameObject> soliderDogObj;  // what the dog goes for
  eng::Ref<eng::GameObject> AttackAudio;    // carries the attack sound
  eng::Ref<eng::GameObject> Loading;        // the loading overlay

  void Start() override;
  void OnTriggerEnter(eng::GameObject& other) override;
  void Visit(eng::FieldVisitor& v) override;

  // Delayed-call targets, in the order they come.
  void OffMainCamera();
  void SoundOnAttack();
  void DogTarget();
  void DogTargetplayer();
  void SoundOff();
  void LoadScene();

  bool ending() const { return !onetime; }

 private:
  AggrasiveDogPet* TheDog() const;

  bool onetime = true;
};
