#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WeaponSet;

// An enemy vehicle of a campaign mission. Its path mover drives it; this decides when it
// stops and lets its soldiers off (after a time set by its name, when the player touches it
// on level index 8, or a second after the player's shots reach it) and what its explosion
// does: every soldier still to be counted is one progress event and goes with it, and the
// panels and the model fly apart on rigid bodies.
class JeepController : public eng::Component {
  ENG_COMPONENT(JeepController)

 public:
  std::vector<eng::Ref<eng::GameObject>> Enemies;    // on board, children of the vehicle until they get off
  std::vector<eng::Ref<eng::GameObject>> Colliders;  // body panels that fly off in the explosion
  eng::Ref<eng::GameObject> Jeep;                    // the model; may be unset

  void Start() override;
  void OnTriggerEnter(eng::GameObject& other) override;
  void Visit(eng::FieldVisitor& v) override;

  // Stops and lets the soldiers off (a delayed call).
  void LoadingDelayFunction();
  // The vehicle blew up.
  void Progressed();

  // How long a vehicle of this name drives before it stops by itself; negative: it never does.
  static float DismountDelay(std::string_view vehicleName);
  // From now on a shot of these weapons that reaches a vehicle stops it, and its soldiers
  // get off a second later. Installing twice changes nothing; a hook already there is kept.
  static void HearShotsOf(WeaponSet& weapons);
  static void ShotHit(eng::GameObject& hit);

  bool exploded() const { return exploded_; }

 private:
  // Colliders off and the path mover halted where it is.
  void Halt();
  // Off its parent onto a rigid body of its own, pushed by up to `push` each way (upwards
  // only), gone two seconds later.
  static void Fling(eng::GameObject& piece, float push);

  bool exploded_ = false;
  bool dismounted_ = false;
};
