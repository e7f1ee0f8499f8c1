/*
 * Passes presses and releases on to bindable events, without saying which pointer it was or where.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/GameObject.h"

namespace eng {

ENG_DEFINE_COMPONENT(PointerEvents, eng::Selectable) {}

void PointerEvents::OnPointerDown(int, const Vector2&) { onPointerDown_.Invoke(gameObject(), "onPointerDown"); }

void PointerEvents::OnPointerUp(int, const Vector2&, bool slidOff) {
  if (slidOff) onPointerExit_.Invoke(gameObject(), "onPointerExit");
  // Also fired after an exit, so whatever the press started is ended on a slide-off too.
  onPointerUp_.Invoke(gameObject(), "onPointerUp");
}

void PointerEvents::Visit(FieldVisitor& v) {
  Selectable::Visit(v);
  v.Field("onPointerDown", onPointerDown_.persistentCalls());
  v.Field("onPointerUp", onPointerUp_.persistentCalls());
  v.Field("onPointerExit", onPointerExit_.persistentCalls());
}

}  // namespace eng
