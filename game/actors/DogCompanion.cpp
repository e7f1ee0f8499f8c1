/*
 * Holds the movement, turning, biting and sound steps that the derived dogs put together in their
 * own Update. Start caches the components and parameter ids and makes the player the target; after
 * that a frame measures distance, steers the agent towards Target and, within arrivalDistance,
 * turns and idles. The steps talk through shared fields: distance must be fresh before Steer,
 * canPunch opens BiteCycle, and YPrevAngle must hold the previous frame's heading when TrackYaw
 * runs. Delayed steps are started by name through the method table, so those names must match the
 * strings given to Invoke.
 */
#include "game/actors/DogCompanion.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Selectable.h"
#include "game/actors/LeveLManager.h"

using namespace eng;

// Pointers to virtual methods still dispatch on the object, so "ChangeAnimation" or
// "re_offcollider" called by name runs the derived dog's version. The two spellings
// ChangeAnimation and changeAnimation are different methods: one ends the sniffing, the other
// picks an idle.
ENG_DEFINE_COMPONENT(DogCompanion, Component) {
  c.Method("FollowTarget", &DogCompanion::FollowTarget);
  c.Method("MoveToPlayer", &DogCompanion::MoveToPlayer);
  c.Method("TpsPlayer", &DogCompanion::TpsPlayer);
  c.Method("FpsPlayer", &DogCompanion::FpsPlayer);
  c.Method("EnemyDescision", &DogCompanion::EnemyDescision);
  c.Method("ChangeAnimation", &DogCompanion::ChangeAnimation);
  c.Method("changeAnimation", &DogCompanion::changeAnimation);
  c.Method("re_oncollider", &DogCompanion::re_oncollider);
  c.Method("re_offcollider", &DogCompanion::re_offcollider);
}

namespace {
constexpr float kTurnRate = 6;          // of the remaining angle a second
constexpr float kRepathMetres = 0.3f;   // the target moved this far: a new destination
constexpr float kIdleChangeSeconds = 3;

// fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -30 becomes
// 330.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}
// Into (-180, 180].
float Signed(float degrees) {
  // The short way round: 350 becomes -10 and -340 becomes 20, while 180 stays 180.
  float d = Wrap360(degrees);
  return d > 180 ? d - 360 : d;
}
}  // namespace

void DogCompanion::Visit(FieldVisitor& v) {
  v.Field("Target", Target);
  v.Field("EnemyTarget", EnemyTarget);
  v.Field("tps_player", tps_player);
  v.Field("fps_player", fps_player);
  v.Field("FollowEnemy", FollowEnemy);
  v.Field("dead", dead);
  v.Field("navstopdistance", navstopdistance);
  v.Field("punchRate", punchRate);
  v.Field("max_followdistance", max_followdistance);
  v.Field("enemycol", enemycol);
  v.Field("barksound", barksound);
  v.Field("runningsound", runningsound);
  v.Field("attacksound", attacksound);
  v.Field("isEnemyMood", isEnemyMood);
}

void DogCompanion::Start() {
  animator_ = gameObject().GetComponent<Animator>();
  agent_ = gameObject().GetComponent<NavMeshAgent>();
  audio_ = gameObject().GetComponent<AudioSource>();
  if (animator_) {
    speedId_ = animator_->ParameterId("speed");
    idlesId_ = animator_->ParameterId("Idles");
    snifId_ = animator_->ParameterId("Snif");
    attackId_ = animator_->ParameterId("Attack");
  }
  // Written as a negated test so that NaN is caught as well as a negative number.
  if (!(punchRate >= 0)) {
    Log::Line(LogLevel::Warning, classInfo().name, " on '", gameObject().name(), "': punchRate ", punchRate,
              " is not a time; using 2 s");
    punchRate = 2;
  }
  if (!(navstopdistance >= 0)) navstopdistance = 2;
  PlayerTarget = tps_player;
  Target = tps_player;
  if (!tps_player) {
    Log::Line(LogLevel::Warning, classInfo().name, " on '", gameObject().name(),
              "': no player object to follow; the dog stays where it is");
    // With no player there is nothing to steer to, so the component switches itself off.
    SetEnabled(false);
  }
}

float DogCompanion::heading() const { return Wrap360(transform().eulerAngles().y); }

bool DogCompanion::TargetGone() const {
  GameObject* t = Target.get();
  return !t || t->destroyPending();
}

std::string DogCompanion::TargetName() const {
  GameObject* t = Target.get();
  return t ? t->name() : std::string("nothing");
}

// The agent is stopped before it is switched off, and only while still enabled, so later frames of
// a dead dog just return true.
bool DogCompanion::Halted() {
  if (!dead) return false;
  if (agent_ && agent_->enabled()) {
    agent_->Stop();
    agent_->SetEnabled(false);
  }
  return true;
}

// With an agent stopping at 3 m the dog counts as arrived at 3.05 m; without an agent
// navstopdistance takes its place.
float DogCompanion::arrivalDistance() const {
  constexpr float kRounding = 0.05f;
  return (agent_ ? agent_->stoppingDistance : navstopdistance) + kRounding;
}

// Uses the distance the caller measured this frame. At max_followdistance or beyond nothing is
// touched, so the agent keeps its last orders.
void DogCompanion::Steer(bool walkNearAnyTarget) {
  GameObject* t = Target.get();
  if (!t || !(distance < max_followdistance)) return;
  if (agent_) {
    if (!agent_->enabled()) {
      agent_->SetEnabled(true);
      // Forgetting the last target makes the test below fail, so an agent just switched on gets a
      // destination even if the target has not moved.
      steeredTo_ = nullptr;
    }
    agent_->SetStoppingDistance(navstopdistance);
    // The agent plans a path for each new destination: a target that barely moved keeps it.
    const Vector3 at = t->transform().position();
    // Compared with the last destination sent, not with last frame's position, so slow movement
    // adds up: a target creeping 0.2 m a frame gets a new path on the second frame.
    if (steeredTo_.get() != t || glm::length(at - steeredAt_) >= kRepathMetres) {
      agent_->SetDestination(at);
      steeredTo_ = t;
      steeredAt_ = at;
    }
  }
  // While sniffing, the destination is still kept up to date but the speed stays as the sending
  // method set it.
  if (snifmood) return;
  const float stop = navstopdistance;
  // With a stop distance of 2 the dog runs from 6 m outwards and walks nearer than that. An enemy
  // target is run at all the way unless walkNearAnyTarget is set.
  if (distance >= 3 * stop) {
    SetSpeedParameter(1);
    SetAgentSpeed(5);
  } else if (walkNearAnyTarget || !t->CompareTag("Enemy")) {
    SetSpeedParameter(0.5f);
    SetAgentSpeed(1);
    ButtonInteractable(true);
  } else {
    SetSpeedParameter(1);
    SetAgentSpeed(5);
  }
}

void DogCompanion::TurnTowardsTarget() {
  GameObject* t = Target.get();
  if (!t) return;
  const Vector3 d = t->transform().position() - transform().position();
  // A target straight above or below gives no horizontal direction, so the heading is left alone.
  if (std::fabs(d.x) < 1e-5f && std::fabs(d.z) < 1e-5f) return;
  // x comes first because yaw is measured from the z axis: a target along +x gives 90 degrees.
  const float want = Wrap360(glm::degrees(std::atan2(d.x, d.z)));
  Vector3 e = transform().eulerAngles();
  // Capped at 1 so a long frame cannot overshoot: 0.25 s would otherwise turn one and a half times
  // the remaining angle.
  const float step = std::min(1.0f, kTurnRate * Time::deltaTime());
  // Signed picks the shorter turn: from 350 to 10 it is 20 degrees, and a step of 0.1 gives 352
  // rather than swinging back through 180.
  e.y = Wrap360(e.y + Signed(want - e.y) * step);
  transform().SetEulerAngles(e);
}

// Sets the yaw at once rather than easing it, so when called after TurnTowardsTarget it replaces
// that method's yaw.
void DogCompanion::FacePlayerDirection() {
  GameObject* p = PlayerTarget.get();
  if (!p) return;
  // The spot the dog keeps is a child of the player's body, which turns with the look.
  const Transform* body = p->transform().parent() ? p->transform().parent() : &p->transform();
  Vector3 e = transform().eulerAngles();
  e.y = body->eulerAngles().y;
  transform().SetEulerAngles(e);
}

void DogCompanion::Arrived() {
  SetSpeedParameter(0);
  // changed marks an idle change as already waiting. Without it every frame at the target would
  // queue another one; changeAnimation clears it.
  if (changed) return;
  changed = true;
  Invoke("changeAnimation", kIdleChangeSeconds);
}

// Going from 358 to 3 degrees counts as a turn of 5, not -355.
void DogCompanion::TrackYaw() {
  const float now = heading();
  m_Yaw = Signed(now - YPrevAngle);
}

// rate gathers seconds only while canPunch holds and keeps its value in between, so a dog that
// leaves and returns goes on with the same wait.
void DogCompanion::BiteCycle() {
  if (!canPunch) return;
  if (rate > punchRate) {
    rate = 0;
    Bite();
  } else {
    rate += Time::deltaTime();
  }
}

// The collider is live from 0.5 s to 1.5 s after the bite starts. Earlier audio is cleared first
// so a looping bark does not run on under the attack sound.
void DogCompanion::Bite() {
  ClearAudio();
  if (animator_) animator_->SetTrigger(attackId_);
  Invoke("re_oncollider", 0.5f);
  Invoke("re_offcollider", 1.5f);
  if (audio_ && !attacksound.empty()) audio_->PlayOneShot(attacksound, 0.3f);
}

void DogCompanion::changeAnimation() {
  changed = false;
  const float idles = static_cast<float>(Random::Shared().Range(1, 100)) / 100.0f;
  if (animator_) animator_->SetFloat(idlesId_, idles);
}

void DogCompanion::re_oncollider() {
  if (CapsuleCollider* c = enemycol.get()) c->SetEnabled(true);
}

void DogCompanion::EnemyDescision() {
  EnemyTarget = nullptr;
  // Starting at infinity lets the first enemy present win whatever its distance.
  float best = std::numeric_limits<float>::infinity();
  if (LeveLManager* level = LeveLManager::Find()) {
    const Vector3 here = transform().position();
    for (const Ref<GameObject>& entry : level->ThisLevelEnemies) {
      GameObject* e = entry.get();
      // Switched-off enemies wait for a later step of the mission: not there to be found yet.
      if (!e || e->destroyPending() || !e->activeInHierarchy()) continue;
      const float d = glm::length(e->transform().position() - here);
      Measured(*e, d);
      if (d < best) {
        best = d;
        EnemyTarget = e;
      }
    }
  }
  if (!EnemyTarget) EnemyTarget = PlayerTarget;
}

void DogCompanion::SetSpeedParameter(float v) {
  if (animator_) animator_->SetFloat(speedId_, v);
}

void DogCompanion::SetAgentSpeed(float v) {
  if (agent_) agent_->SetSpeed(v);
}

void DogCompanion::SetSniffing(bool on) {
  snifmood = on;
  if (animator_) animator_->SetBool(snifId_, on);
}

void DogCompanion::ButtonInteractable(bool on) {
  if (GameObject* b = FollowEnemy.get())
    if (auto* s = b->GetComponent<Selectable>()) s->SetInteractable(on);
}

void DogCompanion::BiteOverBark(bool loop) {
  if (CapsuleCollider* c = enemycol.get()) c->SetEnabled(false);
  if (!audio_) return;
  // The clip is set even when barksound is empty, which replaces the previous one, but then
  // nothing is played.
  audio_->SetClip(barksound);
  audio_->SetLoop(loop);
  if (!barksound.empty()) audio_->Play();
}

void DogCompanion::StopLooping() {
  if (audio_) audio_->SetLoop(false);
}

void DogCompanion::ClearAudio() {
  if (!audio_) return;
  audio_->SetClip("");
  audio_->SetLoop(false);
  audio_->Stop();
}
