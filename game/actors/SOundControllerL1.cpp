#include "game/actors/SOundControllerL1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/actors/SoundManager.h"

using namespace eng;

ENG_DEFINE_COMPONENT(SOundControllerL1, eng::Component) {
  c.Method("goodJobSound", &SOundControllerL1::goodJobSound);
  c.Method("GreatSound", &SOundControllerL1::GreatSound);
  c.Method("ExcellentSound", &SOundControllerL1::ExcellentSound);
}

namespace {
constexpr int kGoodJob = 5, kGreat = 6, kExcellent = 7;
}

void SOundControllerL1::Start() { Manager(); }

// The sound object may come after this scene's first frame (a menu that makes it late);
// until one is there the praise is skipped, said once.
SoundManager* SOundControllerL1::Manager() {
  // The kept one first: a reopened scene's own sound object is on its way out.
  if (!soundManager_) soundManager_ = SoundManager::kept;
  if (!soundManager_)
    if (GameObject* o = GameObject::FindWithTag("Sound")) soundManager_ = o->GetComponent<SoundManager>();
  if (!soundManager_ && !saidMissing_) {
    saidMissing_ = true;
    Log::Line(LogLevel::Warning, "SOundControllerL1 on '", gameObject().name(),
              "': no SoundManager on an object tagged \"Sound\"; praise is not heard");
  }
  return soundManager_.get();
}

void SOundControllerL1::goodJobSound() { StartRoutine(Praise(kGoodJob), "Praise"); }
void SOundControllerL1::GreatSound() { StartRoutine(Praise(kGreat), "Praise"); }
void SOundControllerL1::ExcellentSound() { StartRoutine(Praise(kExcellent), "Praise"); }

// Real time: praise asked for as a panel pauses the game still comes.
Routine SOundControllerL1::Praise(int soundId) {
  co_await WaitRealSeconds(1);
  if (SoundManager* m = Manager()) m->PlaySound(soundId);
}
