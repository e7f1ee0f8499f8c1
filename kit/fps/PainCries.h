#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Random;
}  // namespace eng

// The player's cries at a blow, no more often than every half to three quarters of a
// second: a gasp while under water, otherwise (unless the blow was blocked) the big cry for
// a bad blow or the little one, at a random volume up to half. A cry needs its clips: with
// either of the two cries missing the player stays silent above water.
class PainCries {
 public:
  std::string little, big, drowning;
  float nextAt = -1;  // no cry before this

  struct Cry {
    const std::string* clip = nullptr;  // null: none
    float volume = 1;
  };
  Cry At(float now, bool underWater, bool blocked, bool hurtsBadly, eng::Random& random);

  // The pain flash: the pain colour, up to a tenth more opaque.
  static eng::Color FlashColor(const eng::Color& pain, eng::Random& random);
};
