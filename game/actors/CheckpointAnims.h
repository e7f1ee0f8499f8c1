#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class RectTransform;
}

// The "checkpoint reached" flourish: a punch graphic for a second, then a banner sliding to
// the middle of its parent, each with its sound through the main camera. It counts real
// time, so it plays through a pause, and takes itself away when it is done.
class CheckpointAnims : public eng::Component {
  ENG_COMPONENT(CheckpointAnims)

 public:
  static constexpr float kPunchSeconds = 1, kSlideSeconds = 1;
  static constexpr float kQuietest = 0.1f, kLoudest = 0.9f;

  eng::Ref<eng::GameObject> punchobj;
  eng::Ref<eng::RectTransform> tweenobj;
  std::string punchsound, tweensound;

  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;

  eng::Routine runcheckanimation();

 private:
  // Once, at a volume drawn from [kQuietest, kLoudest].
  void PlayThroughMainCamera(const std::string& clip);
};
