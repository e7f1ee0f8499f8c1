#include "game/actors/GIFImgController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace eng;

ENG_DEFINE_COMPONENT(GIFImgController, eng::Component) {
  c.Method("StartWorking", &GIFImgController::StartWorking);
  c.Method("ArrowsOff", &GIFImgController::ArrowsOff);
}

void GIFImgController::Visit(FieldVisitor& v) {
  v.Field("Useforanimator", Useforanimator);
  v.Field("StartDelay", StartDelay);
  v.Field("delaybetween", delaybetween);
}

void GIFImgController::OnEnable() {
  ArrowsOff();
  // Delayed calls outlive a switch-off: a start left pending by an earlier activation
  // would run a second flip-book on top of this one.
  CancelInvoke("StartWorking");
  Invoke("StartWorking", StartDelay);
}

void GIFImgController::StartWorking() {
  if (!gameObject().activeInHierarchy()) return;
  StopRoutine("Animation");
  StartRoutine(Animation(), "Animation");
}

void GIFImgController::ArrowsOff() {
  Transform& t = transform();
  for (size_t i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
}

// Real time: the arrows and hints it animates are shown over paused screens too.
Routine GIFImgController::Animation() {
  for (;;) {
    if (transform().childCount() == 0) {
      if (Useforanimator) co_return;
      // Nothing to cycle through yet: wait one interval per round instead of spinning, so
      // frames added later still get shown.
      if (!saidEmpty_) {
        saidEmpty_ = true;
        Log::Line(LogLevel::Warning, "GIFImgController on '", gameObject().name(),
                  "': no frames to cycle; waiting for some");
      }
      co_await WaitRealSeconds(delaybetween);
      continue;
    }
    for (size_t x = 0; x < transform().childCount(); ++x) {
      co_await WaitRealSeconds(delaybetween);
      if (!Useforanimator) ArrowsOff();
      if (x < transform().childCount()) transform().GetChild(x)->gameObject().SetActive(true);
    }
    if (Useforanimator) co_return;
  }
}
