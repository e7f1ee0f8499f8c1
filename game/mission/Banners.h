#pragma once
#include <string>

#include "engine/core/Handle.h"

namespace eng {
class AudioSource;
class GameObject;
class Image;
}  // namespace eng

// What a mission flashes over play: an image banner (a taunt, a pickup) that fades away,
// and the victory or defeat sign springing in to its jingle.
class Banners {
 public:
  // The sprite on the image, white and opaque, fading to clear over 0.7 s after `fadeDelay`.
  static void Flash(const eng::Ref<eng::Image>& image, const std::string& sprite, float fadeDelay);
  // The sign springs to anchored (0, 0, 0) in 0.5 s of real time; the jingle plays once.
  static void Sign(eng::GameObject* sign, eng::AudioSource* source, const std::string& jingle);
};
