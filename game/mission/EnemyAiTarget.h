#pragma once
#include <string>

#include "engine/core/Component.h"

// The component on the main camera that makes the player a target for the enemy AI. The
// squad-AI kit's target derives from it; a scene without one has no AI to aim at the
// player, and an arcade start expects no AI controller there.
class EnemyAiTarget : public eng::Component {
 public:
  // The scene's enemy-AI controller exists, so switching the target on makes sense.
  virtual bool ControllerPresent() const = 0;
  // The controller's name, for the line that says it is missing.
  virtual std::string ControllerName() const = 0;
};
