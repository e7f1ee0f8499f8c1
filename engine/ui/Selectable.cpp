/*
 * Decides whether a control may act right now: its own switch, its active and enabled state and
 * the canvas groups around it must agree.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

ENG_DEFINE_COMPONENT(Selectable, eng::Component) {
  c.Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Visit(FieldVisitor& v) { v.Field("interactable", interactable_); }

}  // namespace eng
