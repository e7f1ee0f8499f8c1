#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "kit/combat/Marksman.h"
#include "kit/combat/SoldierAim.h"
#include "kit/combat/TargetPicker.h"

namespace eng {
class NavMeshAgent;
}
class DamageReceiver;
class SquadBullet;
class SquadLeader;

// A squad soldier: keeps its place in the leader's wedge through its agent until it (or a
// squad mate) sees the target, then closes to attack range, stands and shoots with its
// SquadBullet; a target lost from sight is looked for where it was last seen, and then the
// member goes back to its place.
class SquadMember : public eng::Component {
  ENG_COMPONENT(SquadMember)

 public:
  enum class State { Follow, Fight, Search };
  static constexpr int kOwnLayer = 13;

  eng::Ref<SquadLeader> leader;      // when unset: the nearest leader above it, or none
  eng::Ref<eng::GameObject> target;  // when unset: the object tagged "Player"
  float sightRange = 50;
  float attackRange = 18;
  float eyeHeight = 1.6f;
  float chestHeight = 1.2f;
  float fireRate = 0.8f;  // seconds between shots
  float spread = 4;       // degrees
  float targetRadius = 0.4f;
  float loseSightTime = 4;
  float turnSpeed = 360;
  // As the first-person kit's soldiers aim (see SoldierAim), a little slower to the first shot.
  SoldierAim::Tuning aiming{.aimTime = 1.0f};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Visit(eng::FieldVisitor& v) override;

  // Heads for `where` unless it is fighting already (a squad mate saw the target there).
  void Investigate(const eng::Vector3& where);
  // Hit by someone: goes to find them unless it is fighting already.
  void Alerted(eng::Transform* attacker);
  // Stops for good (death).
  void Halt();
  bool alive() const;

  State state() const { return state_; }
  bool inert() const { return inert_; }
  int slot() const { return slot_; }
  int shotsFired() const { return shots_; }

 private:
  eng::GameObject* Target();
  bool LineOfSight(eng::GameObject& t) const;
  Marksman::Aim AimFrom() const;
  void Walk(const eng::Vector3& where);
  void Face(const eng::Vector3& where, float dt);
  // Keeps the aim on `t` while it is seen (taking it anew after a loss); false while not.
  bool Aim(eng::GameObject& t, double now, float dt);
  // The aim has settled enough, the shot is due and it faces the target.
  bool MayShoot(const eng::Vector3& there, double now) const;
  void Shoot(eng::GameObject& t, float distance, double now);
  void Refuse(const std::string& why);

  eng::Ref<eng::NavMeshAgent> agent_;
  eng::Ref<SquadBullet> bullet_;
  TargetPicker targets_;
  State state_ = State::Follow;
  bool inert_ = false;
  bool halted_ = false;
  bool sees_ = false;
  int slot_ = -1;
  eng::Vector3 lastKnown_{0, 0, 0};
  eng::Vector3 walking_{0, 0, 0};
  bool walkSet_ = false;
  double nextSight_ = 0;
  float outOfSight_ = 0;
  double nextShot_ = 0;
  SoldierAim aim_;
  int shots_ = 0;
};
