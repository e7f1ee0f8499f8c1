#pragma once
#include "engine/core/Component.h"

namespace eng {

// Fades, locks or makes click-through a whole subtree: alpha multiplies into everything
// below, interactable off makes every selectable below refuse clicks, blocksRaycasts off
// lets clicks pass through the subtree to whatever is underneath.
class CanvasGroup : public Component {
  ENG_COMPONENT(CanvasGroup)

 public:
  float alpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // What the groups on `object` and above it add up to (switched-off groups count for nothing).
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
  static float EffectiveAlpha(const GameObject& object);

  void Awake() override;
  void Visit(FieldVisitor& v) override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace eng
