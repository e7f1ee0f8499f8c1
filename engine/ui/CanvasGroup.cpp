/*
 * Combines the groups found between an object and its root: the two switches are ANDed and the
 * alphas multiplied, so the order of the walk does not matter, and an object without groups gets
 * true, true and 1. Nothing is cached; each query walks the parents again.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

ENG_DEFINE_COMPONENT(CanvasGroup, eng::Component) {
  // Registered by name, which is how a PersistentCall finds the method to call.
  c.Method("SetAlpha", &CanvasGroup::SetAlpha);
  c.Method("SetInteractable", &CanvasGroup::SetInteractable);
  c.Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

void CanvasGroup::SetAlpha(float a) { alpha_ = std::isnan(a) ? 1.0f : math::Clamp01(a); }

template <class Fn>
static void ForEachGroupUp(const GameObject& object, Fn&& fn) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->destroyPending())
        fn(*g);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable_; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts_; });
  return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  // Groups at 0.5 and 0.4 give 0.2.
  ForEachGroupUp(object, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
  return alpha;
}

// Loading fills alpha_ directly, so the range is enforced here.
void CanvasGroup::Awake() { SetAlpha(alpha_); }

void CanvasGroup::Visit(FieldVisitor& v) {
  v.Field("alpha", alpha_);
  v.Field("interactable", interactable_);
  v.Field("blocksRaycasts", blocksRaycasts_);
}

}  // namespace eng
