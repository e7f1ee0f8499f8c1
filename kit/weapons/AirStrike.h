#pragma once
#include <string>

#include "engine/core/Component.h"

// Called-in aircraft: while its object is active it bombs the living targets (objects with
// `targetTag` and a damage receiver) one after another, a blast every `interval` seconds of
// scaled time, nearest to the caller first. The game switches the object on and off.
class AirStrike : public eng::Component {
  ENG_COMPONENT(AirStrike)

 public:
  std::string targetTag = "Enemy";
  float interval = 1.5f, radius = 6, damage = 200, firstDelay = 2;
  std::string explosionSound = "explosion", flybySound = "jets";
  int hitMask = -1;

  void OnEnable() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  int bombsDropped() const { return dropped_; }

 private:
  void DropOne();
  double nextDrop_ = 0;
  int dropped_ = 0;
};
