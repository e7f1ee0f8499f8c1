#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {
class AudioSource;
class Image;
class Random;
}  // namespace eng

// The banner that mocks the enemy over play: its sprites and voice lines are parallel lists,
// the first three numbered for the first, second and third kill and the rest drawn at
// random. The pickup banners flash on the same image, silently.
class Taunts {
 public:
  static constexpr int kNumbered = 3;

  eng::Ref<eng::Image> image;
  std::vector<std::string> sprites, sounds;
  std::string healthSprite, gunSprite;

  // The numbered entry for the kills so far: the first kill's is entry 0.
  static int NumberedEntry(int kills) { return kills - 1; }
  // An entry from the random ones, 3 up to the last voice line.
  int RandomEntry(eng::Random& random) const;
  // The entry's sprite fades after `fadeDelay` and its voice line plays on `voice`; an
  // entry beyond either list shows and plays nothing (false).
  bool Show(int entry, float fadeDelay, eng::AudioSource* voice) const;
  void ShowHealth() const;
  void ShowGun() const;
};
