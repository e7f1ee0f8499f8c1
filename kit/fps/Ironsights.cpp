/*
 * Slides the active weapon between two offsets. Awake corrects the settings, then LateUpdate moves
 * `raise_` toward 0 or 1 and gives the blended offset to every active child. `zoomMode` is
 * range-checked here but plays no part in the movement.
 */
#include "kit/fps/Ironsights.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

ENG_DEFINE_COMPONENT(Ironsights, eng::Component) {}

void Ironsights::Visit(eng::FieldVisitor& v) {
  v.Field("zoomMode", zoomMode);
  v.Field("hipOffset", hipOffset);
  v.Field("sightOffset", sightOffset);
  v.Field("raiseTime", raiseTime);
}

void Ironsights::Awake() {
  if (zoomMode < 0 || zoomMode > 2) {
    eng::Log::Line(eng::LogLevel::Warning, "Ironsights: zoomMode ", zoomMode, " refused; using 2");
    zoomMode = 2;
  }
  if (raiseTime < 0) {
    eng::Log::Line(eng::LogLevel::Warning, "Ironsights: raiseTime ", raiseTime, " refused; using 0");
    raiseTime = 0;
  }
}

// The weapon in hand is whichever child is switched on; the others wait where they are and
// take the pose when they come out.
void Ironsights::LateUpdate() {
  const float dt = eng::Time::deltaTime();
  // A reload lowers the weapon even while `zoomed` stays set, and it rises again once the reload
  // ends.
  const float target = zoomed && !reloading ? 1.0f : 0.0f;
  if (raiseTime <= 0) raise_ = target;
  else if (dt > 0) {
    // `raiseTime` covers the full travel: at 0.15 s, a 0.03 s frame moves 0.2. The min and max
    // below stop it at the target.
    const float step = dt / raiseTime;
    raise_ = raise_ < target ? std::min(target, raise_ + step) : std::max(target, raise_ - step);
  }
  const eng::Vector3 offset = eng::math::Lerp(hipOffset, sightOffset, raise_);
  for (eng::Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (child->localPosition() != offset) child->SetLocalPosition(offset);
  }
}
