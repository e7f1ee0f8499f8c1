/*
 * Chooses entries and flashes them on one shared image, pairing sprite and voice line by index.
 */
#include "game/mission/Taunts.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/mission/Banners.h"

namespace {
// The pickup banners stay a little longer than a numbered taunt before they fade.
constexpr float kPickupFadeDelay = 0.5f;
}  // namespace

// The range follows the voice lines alone; Show checks the sprite list as well.
int Taunts::RandomEntry(eng::Random& random) const { return random.Range(kNumbered, static_cast<int>(sounds.size())); }

bool Taunts::Show(int i, float fadeDelay, eng::AudioSource* voice) const {
  // Also turns away the -1 that NumberedEntry gives for zero kills, before the casts to size_t.
  if (i < 0 || i >= static_cast<int>(sounds.size()) || i >= static_cast<int>(sprites.size())) return false;
  Banners::Flash(image, sprites[static_cast<size_t>(i)], fadeDelay);
  const std::string& line = sounds[static_cast<size_t>(i)];
  // Without a voice or a line the banner still counts as shown.
  if (voice && !line.empty()) voice->PlayOneShot(line);
  return true;
}

void Taunts::ShowHealth() const { Banners::Flash(image, healthSprite, kPickupFadeDelay); }
void Taunts::ShowGun() const { Banners::Flash(image, gunSprite, kPickupFadeDelay); }
