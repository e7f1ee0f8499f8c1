/*
 * Chooses the cry for a blow and the pain flash's colour; gasps and cries share nextAt, so either
 * kind delays the other.
 */
#include "kit/fps/PainCries.h"

#include "engine/core/Random.h"

PainCries::Cry PainCries::At(float now, bool underWater, bool blocked, bool hurtsBadly, eng::Random& random) {
  Cry cry;
  if (underWater) {
    if (now > nextAt && !drowning.empty()) {
      cry.clip = &drowning;
      nextAt = now + random.Range(0.5f, 0.75f);
    }
  } else if (!blocked && now > nextAt && !big.empty() && !little.empty()) {
    cry.clip = hurtsBadly ? &big : &little;
    cry.volume = random.Range(0.0f, 0.5f);
    // After a cry at 10 s and a draw of 0.6, blows up to 10.6 s stay silent.
    nextAt = now + random.Range(0.5f, 0.75f);
  }
  return cry;
}

eng::Color PainCries::FlashColor(const eng::Color& pain, eng::Random& random) {
  eng::Color c = pain;
  c.a += random.Range(0.0f, 0.1f) * 0.999f;
  return c;
}
