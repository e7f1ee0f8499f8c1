#pragma once
#include "engine/core/Component.h"

namespace eng {

// The ears of the scene, usually on the camera. Its volume scales every sound and its
// pause holds every sound (they carry on from where they were when it lifts); both
// belong to the run, not to one listener object.
class AudioListener : public Component {
  ENG_COMPONENT(AudioListener)
 public:
  static float volume();
  // Clamped to 0..1.
  static void SetVolume(float volume);
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace eng
