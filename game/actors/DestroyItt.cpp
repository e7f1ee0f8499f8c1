/*
 * Schedules the object's destruction in Start, replacing a negative, NaN or infinite delay with
 * the default first.
 */
#include "game/actors/DestroyItt.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace eng;

ENG_DEFINE_COMPONENT(DestroyItt, Component) {}

namespace {
constexpr float kDefaultTime = 4;
}

void DestroyItt::Visit(FieldVisitor& v) { v.Field("time", time); }

void DestroyItt::Start() {
  // Zero passes and is kept; infinity would pass the first test, so isfinite has to stop it.
  if (!(time >= 0) || !std::isfinite(time)) {
    Log::Line(LogLevel::Warning, "DestroyItt on '", gameObject().name(), "': time ", time, " is not a usable delay; using ",
              kDefaultTime, " s");
    time = kDefaultTime;
  }
  GameObject::Destroy(&gameObject(), time);
}
