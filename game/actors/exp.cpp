/*
 * Books on() at each OnEnable, and on() sets the explosive off through its ordinary damage call.
 */
#include "game/actors/exp.h"

#include "engine/core/Log.h"
#include "kit/weapons/Explosive.h"

using namespace eng;

namespace fuse {

ENG_DEFINE_COMPONENT(exp, Component) { c.Method("on", &exp::on); }

void exp::Visit(FieldVisitor& v) {
  v.Field("ExplosiveObjectComponent", ExplosiveObjectComponent);
  v.Field("fuseTimeAmt", fuseTimeAmt);
}

void exp::OnEnable() { Invoke("on", 2); }

void exp::on() {
  Explosive* explosive = ExplosiveObjectComponent.get();
  if (!explosive) {
    Log::Line(LogLevel::Warning, "exp on '", gameObject().name(), "': no explosive to set off");
    return;
  }
  // Hit points are read when the fuse ends, so earlier damage is allowed for: 40 left gives 41.
  explosive->ApplyDamage(explosive->hitPointsLeft() + 1, nullptr, false);
}

}  // namespace fuse
