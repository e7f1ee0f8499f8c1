#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Hides the first-person interface and weapons for the length of a scripted sequence;
// TLend, at the sequence's end, brings them back.
class TimeL : public eng::Component {
  ENG_COMPONENT(TimeL)

 public:
  static inline eng::Ref<TimeL> instance;

  eng::Ref<eng::GameObject> FpsUi;  // holds the first-person interface canvas
  std::vector<eng::Ref<eng::GameObject>> weapons;

  void Awake() override;
  void Start() override;
  void Visit(eng::FieldVisitor& v) override;
  // Canvas on or off, weapons on or off, together.
  void SetRigInterface(bool on);
};
