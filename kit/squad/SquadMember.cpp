/*
 * Runs a soldier that follows its leader, fights what it sees and searches where it last saw it.
 * Awake and Start settle whether it can work at all and which slot it holds; Update then looks for
 * the target at intervals and feeds a three-state machine. The result of the last look, kept in
 * sees_ and lastKnown_, is what the states steer by. Once inert_ or halted_ is set, Update does
 * nothing and alerts are ignored.
 */
#include "kit/squad/SquadMember.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/combat/Marksman.h"
#include "kit/squad/SquadBullet.h"
#include "kit/squad/SquadHealth.h"
#include "kit/squad/SquadLeader.h"

using eng::GameObject;
using eng::Log;
using eng::LogLevel;
using eng::Vector3;

namespace {
constexpr double kSightInterval = 0.1;
constexpr float kRepathDistance = 0.5f;
// Bit 13 is cleared and the rest are set. AimFrom gives this one mask to both the sight check and
// the shot, so the two leave out the same layer.
constexpr int kShotMask = ~(1 << SquadMember::kOwnLayer);

// Height is left out, so a last known point above or below the member's own origin can still count
// as reached.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

ENG_DEFINE_COMPONENT(SquadMember, eng::Component) {}

void SquadMember::Visit(eng::FieldVisitor& v) {
  v.Field("leader", leader);
  v.Field("target", target);
  v.Field("sightRange", sightRange);
  v.Field("attackRange", attackRange);
  v.Field("eyeHeight", eyeHeight);
  v.Field("chestHeight", chestHeight);
  v.Field("fireRate", fireRate);
  v.Field("spread", spread);
  v.Field("targetRadius", targetRadius);
  v.Field("loseSightTime", loseSightTime);
  v.Field("turnSpeed", turnSpeed);
  SoldierAim::VisitFields(v, aiming);
}

void SquadMember::Refuse(const std::string& why) {
  if (inert_) return;
  inert_ = true;
  Log::Line(LogLevel::Warning, "SquadMember on '", gameObject().name(), "': ", why, "; it stays where it is");
  if (agent_) agent_->Stop();
}

void SquadMember::Awake() {
  agent_ = gameObject().GetComponent<eng::NavMeshAgent>();
  bullet_ = gameObject().GetComponent<SquadBullet>();
  if (!agent_) return Refuse("no NavMeshAgent to walk with");
  if (!bullet_) return Refuse("no SquadBullet to shoot with");
  // The negated test refuses NaN too, since every ordered comparison with NaN is false.
  if (!(fireRate > 0)) return Refuse("fire rate " + std::to_string(fireRate) + " is not above zero");
  if (!(attackRange > 0)) return Refuse("attack range " + std::to_string(attackRange) + " is not above zero");
  if (!(sightRange > 0)) return Refuse("sight range " + std::to_string(sightRange) + " is not above zero");
  if (!SoldierAim::Sane(aiming))
    Log::Line(LogLevel::Warning, "SquadMember on '", gameObject().name(),
              "': an aiming number out of range was taken as its default");
  if (!(spread >= 0 && spread <= 45)) {
    const float was = spread;
    // A spread of 60 becomes 45 and -3 becomes 0, while NaN or an infinity becomes 0 instead of
    // being clamped.
    spread = std::isfinite(spread) ? std::clamp(spread, 0.0f, 45.0f) : 0.0f;
    Log::Line(LogLevel::Warning, "SquadMember on '", gameObject().name(), "': spread ", was, " taken as ",
              spread);
  }
}

void SquadMember::Start() {
  if (auto* h = gameObject().GetComponent<SquadHealth>(); h && h->inert()) inert_ = true;
  if (inert_) {
    if (agent_) agent_->Stop();
    return;
  }
  if (!leader)
    if (eng::Transform* up = transform().parent())
      leader = up->gameObject().GetComponentInParent<SquadLeader>();
  if (leader && &leader->gameObject() != &gameObject()) slot_ = leader->Join(*this);
  else leader.reset();  // a leader that fights leads itself: no place to keep
}

void SquadMember::OnDestroy() {
  if (leader) leader->Leave(*this);
}

bool SquadMember::alive() const {
  if (halted_) return false;
  const auto* d = gameObject().GetComponent<DamageReceiver>();
  return !d || d->alive();
}

void SquadMember::Halt() {
  // OnDestroy calls Leave again for a halted member that still has its leader, so Leave has to
  // accept one that is already gone.
  halted_ = true;
  if (leader) leader->Leave(*this);
  if (agent_) {
    agent_->Stop();
    agent_->SetEnabled(false);
  }
}

GameObject* SquadMember::Target() { return targets_.Pick(target, true); }

bool SquadMember::LineOfSight(GameObject& t) const { return Marksman::LineOfSight(AimFrom(), t); }

Marksman::Aim SquadMember::AimFrom() const {
  return {transform().position() + eng::math::kUp * eyeHeight, chestHeight, kShotMask};
}

void SquadMember::Walk(const Vector3& where) {
  // The new point is compared with the last one ordered, not the last one asked for, so small
  // moves add up: a slot drifting 0.3 m at a time changes nothing at 0.3 and gets a new
  // destination at 0.6.
  if (!walkSet_ || glm::length(where - walking_) > kRepathDistance) {
    agent_->SetDestination(where);
    walking_ = where;
    walkSet_ = true;
  }
  if (agent_->isStopped()) agent_->Resume();
}

void SquadMember::Face(const Vector3& where, float dt) { Marksman::TurnToward(transform(), where, turnSpeed, dt); }

bool SquadMember::Aim(GameObject& t, double now, float dt) {
  return aim_.Track(sees_, t, t.transform().position() + eng::math::kUp * chestHeight, now, dt, aiming);
}

bool SquadMember::MayShoot(const Vector3& there, double now) const {
  return now >= nextShot_ && aim_.Ready(now, aiming) &&
         Marksman::Faces(transform(), there, aiming.facingDegrees);
}

void SquadMember::Shoot(GameObject& t, float distance, double now) {
  ++shots_;
  const float cone = aim_.SpreadNow(spread, distance, now, aiming);
  if (!Marksman::Shoot(AimFrom(), t, aim_.point(), cone, targetRadius)) return;
  if (DamageReceiver* receiver = DamageReceiver::Find(t)) bullet_->Apply(*receiver, &transform());
}

void SquadMember::Investigate(const Vector3& where) {
  if (inert_ || halted_ || state_ == State::Fight) return;
  lastKnown_ = where;
  outOfSight_ = 0;
  state_ = State::Search;
}

void SquadMember::Alerted(eng::Transform* attacker) {
  if (attacker) Investigate(attacker->position());
}

void SquadMember::Update() {
  if (inert_ || halted_) return;
  const float dt = eng::Time::deltaTime();
  if (dt <= 0) return;
  GameObject* t = Target();
  const Vector3 here = transform().position();
  float distance = 0;
  const double now = eng::Time::time();
  if (t) {
    distance = glm::length(t->transform().position() - here);
    if (now >= nextSight_) {
      nextSight_ = now + kSightInterval;
      // The range test comes first, so a target too far off costs no line-of-sight check. Between
      // looks sees_ keeps its value.
      sees_ = distance <= sightRange && LineOfSight(*t);
      // Only a look tells where the target is: between looks it may have slipped away.
      if (sees_) lastKnown_ = t->transform().position();
    }
  } else {
    // Each later use of t is guarded by sees_, so clearing it here keeps a null target from being
    // dereferenced.
    sees_ = false;
  }
  if (sees_) {
    outOfSight_ = 0;
    if (state_ != State::Fight) {
      // The state changes before the leader is told, so if Engage comes back to this member's
      // Investigate, the call is turned away instead of dropping it into Search.
      state_ = State::Fight;
      Log::Line(LogLevel::Info, "Squad member ", gameObject().name(), " sees ",
                t->CompareTag("Player") ? std::string("the player") : t->name());
      if (leader) leader->Engage(lastKnown_);
    }
  } else {
    outOfSight_ += dt;
  }

  switch (state_) {
    case State::Follow:
      if (leader) Walk(leader->SlotPosition(slot_));
      break;
    case State::Fight:
      if (!sees_ && outOfSight_ > loseSightTime) {
        aim_.Lose();
        state_ = State::Search;
        Walk(lastKnown_);
        break;
      }
      if (sees_ && distance <= attackRange) {
        if (!agent_->isStopped()) agent_->Stop();
        walkSet_ = false;
        Face(lastKnown_, dt);
        // Stood still, it takes aim before the first shot.
        if (Aim(*t, now, dt) && MayShoot(t->transform().position(), now)) {
          nextShot_ = now + fireRate;
          Shoot(*t, distance, now);
        }
      } else {
        aim_.Lose();
        // The gap between the two ranges stops it from dithering at the edge: with attackRange 18
        // it stands at 18 or nearer, and once stopped sets off again only beyond 20.3 or when
        // sight is lost. In between it goes on walking or standing as it was, without an aim.
        if (!sees_ || distance > attackRange * 1.1f + 0.5f) Walk(lastKnown_);
      }
      break;
    case State::Search:
      Walk(lastKnown_);
      if (Flat(here, lastKnown_) < 1.5f) {
        // Nobody where it was last seen: back to the wedge.
        state_ = State::Follow;
        walkSet_ = false;
        // With a leader the next Follow step walks to the slot; alone, nothing in Follow would
        // replace the search destination.
        if (!leader) agent_->Stop();
      }
      break;
  }
}
