/*
 * Swings one clip forward and back without end, provided Start finds an Animation on the same
 * object. The turns are timed in real seconds, so a stopped game clock does not hold them up.
 */
#include "game/frontend/MainMenuAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"

using namespace eng;

ENG_DEFINE_COMPONENT(MainMenuAnimation, Component) {
  c.Routine("PlayBackAndForth", &MainMenuAnimation::PlayBackAndForth);
}

void MainMenuAnimation::Start() {
  Anim = gameObject().GetComponent<Animation>();
  if (!Anim) {
    Log::Line(LogLevel::Warning, "MainMenuAnimation on '", gameObject().name(), "': no Animation beside it; still");
    return;
  }
  StartRoutine("PlayBackAndForth");
}

Routine MainMenuAnimation::PlayBackAndForth() {
  for (;;) {
    if (Animation* a = Anim.get()) {
      a->SetSpeed(kClip, 1);
      a->Stop(kClip);
      a->Play(kClip);
    }
    co_await WaitRealSeconds(kHoldSeconds);
    // Looked up again after the wait, since the Animation may have gone meanwhile.
    if (Animation* a = Anim.get()) {
      a->SetSpeed(kClip, -1);
      // At speed -1 the clip must start from its end, normalized time 1, to have anything to play.
      a->SetNormalizedTime(kClip, 1);
      a->Play(kClip);
    }
    co_await WaitRealSeconds(kHoldSeconds);
  }
}
