#pragma once
#include "engine/core/Component.h"

namespace eng {
class CanvasGroup;
}

// The root of the on-screen controls: shown, and taking fingers, only on a device with a
// touch screen. On a desktop the mouse and keys do the same work, and the controls would
// only cover the view.
class TouchLayer : public eng::Component {
  ENG_COMPONENT(TouchLayer)

 public:
  bool alwaysShown = false;  // shown on any device (for pictures of the layer)

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

 private:
  void Apply(bool shown);
  eng::CanvasGroup* group_ = nullptr;
  int shown_ = -1;  // -1 until first applied
};
