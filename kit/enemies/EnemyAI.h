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

// A soldier that finds its target, walks to it over the navigation mesh and shoots it: idle
// until it sees the target, then chase until within attack range, then stand, face it and
// fire. A target out of sight for a while is looked for where it was last seen. Friendly
// characters (faction 1) never take the player for a target; the player's use action can
// make them follow or stay.
class EnemyAI : public eng::Component {
  ENG_COMPONENT(EnemyAI)

 public:
  enum class State { Idle, Chase, Attack };
  static constexpr int kOwnLayer = 13;  // enemies and friendly characters; shots leave it out

  // Scene fields.
  eng::Ref<eng::GameObject> target;  // when unset: the object tagged "Player" (enemies only)
  int faction = 0;                   // 0 enemy, 1 friendly character
  bool followOnUse = false;          // a friendly character the player's use action commands
  float sightRange = 60;             // metres
  float attackRange = 15;            // metres; stops and shoots within it
  float eyeHeight = 1.6f;            // above the object's origin
  float chestHeight = 1.2f;          // above the target's origin
  float fireRate = 0.6f;             // seconds between shots
  float damage = 5;                  // per shot
  float spread = 3;                  // degrees off the aim a shot may go
  float targetRadius = 0.4f;         // a shot passing nearer than this to the chest hits
  float loseSightTime = 3;           // seconds out of sight before it goes looking
  float turnSpeed = 360;             // degrees a second it turns to face the target
  // The moment to aim, the wide first shots, range and a moving target (scene fields
  // "aimTime", "settleTime", "firstSpread", "falloffRange", "trailTime", "facingDegrees").
  SoldierAim::Tuning aiming;
  // Set by the game's strength rules as the enemy wakes.
  float shotDamageGrowth = 0;       // added to `damage` before every shot, for good
  bool randomDoubleDamage = false;  // a shot deals between `damage` and twice it

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void Visit(eng::FieldVisitor& v) override;

  // Friendly characters: the player's commands.
  void CommandFollow();
  void CommandStay();
  void MoveTo(const eng::Vector3& point);
  // The player stands behind this character (for a stab in the back).
  bool PlayerBehind() const;
  bool alive() const;
  // Ends the AI for good: the agent stops and nothing more is done (death).
  void Halt();

  State state() const { return state_; }
  bool inert() const { return inert_; }
  bool following() const { return following_; }
  int shotsFired() const { return shots_; }
  bool seesTarget() const { return sees_; }
  // Whom it fights: its target, or the player when none is set; null when there is none.
  eng::GameObject* currentTarget() { return Target(); }
  // "Enemy 3": a number per soldier in the order they first asked, for the log.
  const std::string& label();
  // Keeps it still for good, saying why in one line (bad scene numbers).
  void Refuse(const std::string& why);
  // Told by the damage component: an attacker it had not seen becomes its target's last place.
  void Alerted(eng::Transform* attacker);

 private:
  eng::GameObject* Target();
  bool LineOfSight(eng::GameObject& t) const;
  Marksman::Aim AimFrom() const;
  void Chase(const eng::Vector3& where);
  void Face(const eng::Vector3& where, float dt);
  // Keeps the aim on `t` while it is seen (taking it anew after a loss); false while not.
  bool Aim(eng::GameObject& t, double now, float dt);
  // The aim has settled enough, the shot is due and it faces the target.
  bool MayShoot(const eng::Vector3& there, double now) const;
  void Shoot(eng::GameObject& t, float distance, double now);
  // Reports through ReachReport when the answer changes.
  void WriteInRange(bool inRange);
  void FollowPlayer();

  eng::Ref<eng::NavMeshAgent> agent_;
  TargetPicker targets_;
  State state_ = State::Idle;
  bool inert_ = false;
  bool halted_ = false;
  bool sees_ = false;
  bool inRange_ = false;
  bool following_ = false;
  eng::Vector3 followedAt_{0, 0, 0};
  bool followSet_ = false;
  bool haveLastKnown_ = false;
  bool announcedSight_ = false;
  eng::Vector3 lastKnown_{0, 0, 0};
  eng::Vector3 chasing_{0, 0, 0};
  bool chaseSet_ = false;
  double nextSight_ = 0;
  float outOfSight_ = 0;
  double nextShot_ = 0;
  SoldierAim aim_;
  int shots_ = 0;
  std::string label_;
};
