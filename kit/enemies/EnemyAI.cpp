/*
 * Decides each frame whom a soldier fights and whether he idles, chases or stands and shoots.
 * Update picks the target, refreshes sees_ and lastKnown_ at intervals, then lets the current
 * state act on them: Chase steers the agent, Attack turns, aims through SoldierAim and fires
 * through Marksman. With no target, a friend may follow the player instead. Awake must come first:
 * it finds the agent and marks the soldier inert if he cannot work, and since inert soldiers leave
 * Update and MoveTo early, the code behind those checks uses agent_ without a null test.
 */
#include "kit/enemies/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/combat/EnemyTuning.h"
#include "kit/combat/Marksman.h"
#include "kit/combat/ReachReport.h"
#include "kit/enemies/EnemyDamage.h"
#include "kit/enemies/NpcRegistry.h"

using eng::GameObject;
using eng::Log;
using eng::LogLevel;
using eng::Vector3;

namespace {
constexpr double kSightInterval = 0.1;   // seconds between sight checks: a ray each
constexpr float kRepathDistance = 0.5f;  // the target moved this far: ask for a new path
constexpr float kFollowDistance = 2.5f;  // a follower stands this far from the player
// All layers but the soldier's own, for sight lines and shots alike.
constexpr int kShotMask = ~(1 << EnemyAI::kOwnLayer);

// Distance over the ground; a difference in height does not count.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

ENG_DEFINE_COMPONENT(EnemyAI, eng::Component) {
  c.Method("CommandFollow", &EnemyAI::CommandFollow);
  c.Method("CommandStay", &EnemyAI::CommandStay);
}

void EnemyAI::Visit(eng::FieldVisitor& v) {
  v.Field("target", target);
  v.Field("faction", faction);
  v.Field("followOnUse", followOnUse);
  v.Field("sightRange", sightRange);
  v.Field("attackRange", attackRange);
  v.Field("eyeHeight", eyeHeight);
  v.Field("chestHeight", chestHeight);
  v.Field("fireRate", fireRate);
  v.Field("damage", damage);
  v.Field("spread", spread);
  v.Field("targetRadius", targetRadius);
  v.Field("loseSightTime", loseSightTime);
  v.Field("turnSpeed", turnSpeed);
  v.Field("shotDamageGrowth", shotDamageGrowth);
  v.Field("randomDoubleDamage", randomDoubleDamage);
  SoldierAim::VisitFields(v, aiming);
}

// Named on first use, from one counter for both factions: "Enemy 1" may be followed by "Friend 2".
const std::string& EnemyAI::label() {
  static int numbered = 0;
  if (label_.empty()) label_ = (faction == 1 ? "Friend " : "Enemy ") + std::to_string(++numbered);
  return label_;
}

void EnemyAI::Refuse(const std::string& why) {
  if (inert_) return;
  inert_ = true;
  Log::Line(LogLevel::Warning, "EnemyAI on '", gameObject().name(), "': ", why, "; it stays where it is");
  if (agent_) agent_->Stop();
}

// The agent is fetched before the checks so that Refuse can stop it. The first refusal ends the
// method, leaving the later corrections and the strength rule unapplied.
void EnemyAI::Awake() {
  agent_ = gameObject().GetComponent<eng::NavMeshAgent>();
  if (!agent_) return Refuse("no NavMeshAgent to walk with");
  if (!(fireRate > 0)) return Refuse("fire rate " + std::to_string(fireRate) + " is not above zero");
  if (!(attackRange > 0)) return Refuse("attack range " + std::to_string(attackRange) + " is not above zero");
  if (!(sightRange > 0)) return Refuse("sight range " + std::to_string(sightRange) + " is not above zero");
  if (faction != 0 && faction != 1)
    return Refuse("faction " + std::to_string(faction) + " is neither 0 nor 1");
  if (!(damage >= 0)) {
    Log::Line(LogLevel::Warning, "EnemyAI on '", gameObject().name(), "': damage ", damage, " taken as 0");
    damage = 0;
  }
  if (!(spread >= 0 && spread <= 45)) {
    const float was = spread;
    // Clamping cannot repair NaN, so a spread that is not finite becomes 0, while 60 becomes 45.
    spread = std::isfinite(spread) ? std::clamp(spread, 0.0f, 45.0f) : 0.0f;
    Log::Line(LogLevel::Warning, "EnemyAI on '", gameObject().name(), "': spread ", was, " taken as ",
              spread);
  }
  if (!SoldierAim::Sane(aiming))
    Log::Line(LogLevel::Warning, "EnemyAI on '", gameObject().name(),
              "': an aiming number out of range was taken as its default");
  if (auto strength = EnemyTuning::For(EnemyKind::Soldier)) {
    shotDamageGrowth = strength->shotDamageGrowth;
    randomDoubleDamage = strength->randomDoubleDamage;
  }
}

void EnemyAI::Start() {
  // A damage component that refused its numbers has said so; the soldier stays still too.
  if (auto* d = gameObject().GetComponent<EnemyDamage>(); d && d->inert()) inert_ = true;
  if (inert_) {
    if (agent_) agent_->Stop();
    return;
  }
  // Inert friends have returned above, so they are never added here.
  if (faction == 1)
    if (NpcRegistry* registry = NpcRegistry::Find()) registry->Add(*this);
}

void EnemyAI::OnDisable() {
  if (agent_) agent_->Stop();
}

// Halting overrides the hit points, and a soldier without a damage receiver counts as alive until
// halted.
bool EnemyAI::alive() const {
  if (halted_) return false;
  const auto* d = gameObject().GetComponent<DamageReceiver>();
  return !d || d->alive();
}

void EnemyAI::Halt() {
  halted_ = true;
  state_ = State::Idle;
  if (agent_) {
    agent_->Stop();
    agent_->SetEnabled(false);
  }
}

// Friendly characters never take the player for a target.
GameObject* EnemyAI::Target() { return targets_.Pick(target, faction == 0); }

bool EnemyAI::LineOfSight(GameObject& t) const { return Marksman::LineOfSight(AimFrom(), t); }

Marksman::Aim EnemyAI::AimFrom() const {
  return {transform().position() + eng::math::kUp * eyeHeight, chestHeight, kShotMask};
}

// The distance is measured from the last requested destination, not the last frame, so slow
// movement adds up: at 0.2 a call the third call asks for a new path. Clearing chaseSet_ forces a
// request.
void EnemyAI::Chase(const Vector3& where) {
  if (!chaseSet_ || glm::length(where - chasing_) > kRepathDistance) {
    agent_->SetDestination(where);
    chasing_ = where;
    chaseSet_ = true;
  }
  if (agent_->isStopped()) agent_->Resume();
}

void EnemyAI::Face(const Vector3& where, float dt) { Marksman::TurnToward(transform(), where, turnSpeed, dt); }

void EnemyAI::WriteInRange(bool inRange) {
  if (inRange == inRange_) return;
  inRange_ = inRange;
  ReachReport::Report(inRange ? ReachReport::Event::InReach : ReachReport::Event::OutOfReach);
}

bool EnemyAI::Aim(GameObject& t, double now, float dt) {
  // Uses the same chestHeight as AimFrom, so the point aimed at and the chest Marksman tests for a
  // hit agree.
  return aim_.Track(sees_, t, t.transform().position() + eng::math::kUp * chestHeight, now, dt, aiming);
}

bool EnemyAI::MayShoot(const Vector3& there, double now) const {
  return now >= nextShot_ && aim_.Ready(now, aiming) &&
         Marksman::Faces(transform(), there, aiming.facingDegrees);
}

void EnemyAI::Shoot(GameObject& t, float distance, double now) {
  ++shots_;
  // The growth stays and counts for misses too: damage 10 with growth 2 makes the first shot 12
  // and the second 14. Doubling then draws from 12 to 24 for the first.
  damage += shotDamageGrowth;
  const float dealt = randomDoubleDamage ? eng::Random::Shared().Range(damage, 2 * damage) : damage;
  const float cone = aim_.SpreadNow(spread, distance, now, aiming);
  if (!Marksman::Shoot(AimFrom(), t, aim_.point(), cone, targetRadius)) return;
  if (DamageReceiver* receiver = DamageReceiver::Find(t)) receiver->ApplyDamage(dealt, &transform(), false);
}

// Only an idle soldier reacts. He walks to where the attacker stood at that moment, and gives up
// there if he still sees nobody.
void EnemyAI::Alerted(eng::Transform* attacker) {
  if (inert_ || halted_ || !attacker || state_ != State::Idle) return;
  lastKnown_ = attacker->position();
  haveLastKnown_ = true;
  state_ = State::Chase;
}

void EnemyAI::CommandFollow() {
  if (faction != 1 || inert_ || halted_) return;
  following_ = true;
  // Makes the next FollowPlayer ask for a path even if the player has not moved since the last
  // one.
  followSet_ = false;
  Log::Line(LogLevel::Info, label(), " follows the player");
}

void EnemyAI::CommandStay() {
  if (faction != 1 || inert_ || halted_) return;
  following_ = false;
  if (agent_) agent_->Stop();
  Log::Line(LogLevel::Info, label(), " stays");
}

void EnemyAI::MoveTo(const Vector3& point) {
  if (inert_ || halted_) return;
  following_ = false;
  // The agent's destination is now the ordered point. Without this, a later Chase to nearly its
  // old place would skip the request and keep walking to the point.
  chaseSet_ = false;
  agent_->SetDestination(point);
  agent_->Resume();
}

void EnemyAI::FollowPlayer() {
  GameObject* p = targets_.Player();
  if (!p) return;
  const Vector3 at = p->transform().position();
  if (Flat(at, transform().position()) <= kFollowDistance) {
    if (!agent_->isStopped()) agent_->Stop();
    // Forgetting the old path here makes the follower ask for a new one as soon as the player is
    // beyond 2.5 again.
    followSet_ = false;
    return;
  }
  if (!followSet_ || glm::length(at - followedAt_) > kRepathDistance) {
    agent_->SetDestination(at);
    followedAt_ = at;
    followSet_ = true;
  }
  if (agent_->isStopped()) agent_->Resume();
}

bool EnemyAI::PlayerBehind() const {
  // The picker searches only when it needs the player, so it may know none yet; the tag lookup
  // covers that.
  GameObject* p = targets_.knownPlayer() ? targets_.knownPlayer() : GameObject::FindWithTag("Player");
  if (!p) return false;
  Vector3 to = p->transform().position() - transform().position();
  to.y = 0;
  if (glm::length(to) < 1e-3f) return false;
  Vector3 ahead = transform().forward();
  ahead.y = 0;
  if (glm::length(ahead) < 1e-3f) return false;
  // Behind: more than 120 degrees off the way it faces.
  return glm::dot(glm::normalize(ahead), glm::normalize(to)) < -0.5f;
}

void EnemyAI::Update() {
  if (inert_ || halted_) return;
  const float dt = eng::Time::deltaTime();
  if (dt <= 0) return;  // paused
  GameObject* t = Target();
  if (!t) {
    sees_ = false;
    if (faction == 0) WriteInRange(false);
    // A soldier already idle is left alone here, which lets a walk ordered by MoveTo go on.
    if (following_) FollowPlayer();
    else if (state_ != State::Idle) {
      state_ = State::Idle;
      agent_->Stop();
    }
    return;
  }
  const Vector3 here = transform().position();
  const Vector3 there = t->transform().position();
  const float distance = glm::length(there - here);
  const double now = eng::Time::time();
  // Between looks sees_ keeps its last answer, while the distance is fresh every frame.
  if (now >= nextSight_) {
    nextSight_ = now + kSightInterval;
    sees_ = distance <= sightRange && LineOfSight(*t);
    // Only a look tells where the target is: between looks it may have slipped away.
    if (sees_) lastKnown_ = there;
  }
  if (sees_) {
    haveLastKnown_ = true;
    outOfSight_ = 0;
    if (!announcedSight_) {
      announcedSight_ = true;
      Log::Line(LogLevel::Info, label(), " sees ",
                t->CompareTag("Player") ? std::string("the player") : t->name());
    }
  } else {
    outOfSight_ += dt;
  }
  if (faction == 0) WriteInRange(distance < attackRange);

  // At most one state runs per frame; a change made here takes effect in the next Update, apart
  // from the Chase call on leaving Attack.
  switch (state_) {
    case State::Idle:
      if (sees_) state_ = State::Chase;
      else if (following_) FollowPlayer();
      break;
    case State::Chase:
      if (sees_ && distance <= attackRange) {
        state_ = State::Attack;
        agent_->Stop();
        chaseSet_ = false;
        break;
      }
      if (haveLastKnown_) Chase(lastKnown_);
      if (!sees_ && outOfSight_ > loseSightTime && Flat(here, lastKnown_) < 1.5f) {
        // Where it was last seen, and nobody there.
        state_ = State::Idle;
        haveLastKnown_ = false;
        // Lets the next sighting be logged again.
        announcedSight_ = false;
        chaseSet_ = false;
        agent_->Stop();
        Log::Line(LogLevel::Info, label(), " lost ",
                  t->CompareTag("Player") ? std::string("the player") : t->name());
      }
      break;
    // With attackRange 10 he begins to attack at 10 but walks again only beyond 11.5.
    case State::Attack:
      // A little beyond the range before it walks again, so it does not stutter at the edge.
      if (distance > attackRange * 1.1f + 0.5f || (!sees_ && outOfSight_ > loseSightTime)) {
        state_ = State::Chase;
        // The next stand has to take aim afresh, with the full aimTime wait and the wide first
        // shots.
        aim_.Lose();
        Chase(lastKnown_);
        break;
      }
      // Turning comes before MayShoot, so its facing test sees this frame's turn.
      Face(sees_ ? there : lastKnown_, dt);
      // Stood still, it takes aim before the first shot; a target lost from sight is aimed
      // at anew when it shows again.
      if (Aim(*t, now, dt) && MayShoot(there, now)) {
        // fireRate is thus the seconds between shots, not shots per second: 0.5 allows at most two
        // a second.
        nextShot_ = now + fireRate;
        Shoot(*t, distance, now);
      }
      break;
  }
}
