#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"

namespace eng {
class Text;
}

// A wall-clock countdown label measured from the first start of the game.
class ArcadeModeTime : public eng::Component {
  ENG_COMPONENT(ArcadeModeTime)

 public:
  static inline eng::LocalDateTime startDate;
  static inline eng::LocalDateTime today;

  eng::Ref<eng::Text> timertxt;
  std::string timeformated;
  eng::LocalDateTime currdateone;

  void Awake() override;
  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  void get_times_first();
  // Whole minutes since the first start (the name is the game's; it counts minutes).
  float GetDaysPassed() const;
};
