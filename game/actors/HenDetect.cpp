#include "game/actors/HenDetect.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "kit/enemies/EnemyAI.h"

using namespace eng;

ENG_DEFINE_COMPONENT(HenDetect, Component) { c.Method("Offf", &HenDetect::Offf); }

namespace {
constexpr float kRunSpeed = 2, kRunAnimationSpeed = 0.5f;
}

void HenDetect::Visit(FieldVisitor& v) {
  v.Field("AIComponent", AIComponent);
  v.Field("sound", sound);
  v.Field("AS", AS);
}

void HenDetect::Offf() {
  EnemyAI* ai = AIComponent.get();
  if (!ai) {
    Log::Line(LogLevel::Warning, "HenDetect on '", gameObject().name(), "': no enemy to slow down");
    return;
  }
  // The soldier runs on its agent and its legs swing with the ground it covers; an animator,
  // where it has one, plays the run at half speed.
  GameObject& enemy = ai->gameObject();
  if (auto* agent = enemy.GetComponent<NavMeshAgent>()) agent->SetSpeed(kRunSpeed);
  else Log::Line(LogLevel::Warning, "HenDetect: enemy '", enemy.name(), "' has no navigation agent to slow");
  if (auto* animator = enemy.GetComponentInChildren<Animator>(true)) animator->SetSpeed(kRunAnimationSpeed);
}
