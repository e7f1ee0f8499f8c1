/*
 * Compares the wanted visibility with the last applied one every frame and touches the CanvasGroup
 * when they differ, so a change in Input::touchScreen() is followed while running.
 */
#include "kit/touch/TouchLayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

using namespace eng;

ENG_DEFINE_COMPONENT(TouchLayer, Component) {}

void TouchLayer::Visit(FieldVisitor& v) { v.Field("alwaysShown", alwaysShown); }

void TouchLayer::Start() {
  group_ = gameObject().GetComponent<CanvasGroup>();
  if (!group_) group_ = gameObject().AddComponent<CanvasGroup>();
  Update();
}

void TouchLayer::Update() {
  const bool shown = alwaysShown || Input::touchScreen();
  // shown_ starts at -1, which matches neither 0 nor 1, so the first call applies either state.
  if (static_cast<int>(shown) != shown_) Apply(shown);
}

void TouchLayer::Apply(bool shown) {
  shown_ = shown;
  if (!group_) return;
  group_->SetAlpha(shown ? 1.0f : 0.0f);
  group_->SetBlocksRaycasts(shown);
  group_->SetInteractable(shown);
}
