#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SoundManager;

// A gameplay scene's praise voice: good job, great or excellent, a second after it is
// asked for, through the SoundManager on the object tagged "Sound".
class SOundControllerL1 : public eng::Component {
  ENG_COMPONENT(SOundControllerL1)

 public:
  void Start() override;

  void goodJobSound();
  void GreatSound();
  void ExcellentSound();

 private:
  eng::Routine Praise(int soundId);
  SoundManager* Manager();

  eng::Ref<SoundManager> soundManager_;
  bool saidMissing_ = false;
};
