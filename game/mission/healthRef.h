#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Anchors the health interface object for scripts that want it; it starts hidden.
class healthRef : public eng::Component {
  ENG_COMPONENT(healthRef)

 public:
  static inline eng::Ref<healthRef> instance;
  eng::Ref<eng::GameObject> HealthUI, DeathCrate;

  void Awake() override;
  void Start() override;
  void Visit(eng::FieldVisitor& v) override;
};
