/*
 * Passes a click on to onClick, and visits that event's scene bindings after the fields of
 * Selectable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace eng {

ENG_DEFINE_COMPONENT(Button, eng::Selectable) {}

void Button::OnPointerClick(const Vector2&) { onClick_.Invoke(gameObject(), "onClick"); }

void Button::Visit(FieldVisitor& v) {
  Selectable::Visit(v);
  v.Field("onClick", onClick_.persistentCalls());
}

}  // namespace eng
