#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Animation;
}

// The keys of a legacy clip, for one object: where it stands and how it is turned at given
// times of the clip named `clipName` on `animation`. Late in each frame it takes the clip's time
// and puts its object between the keys either side (linear in place, spherical in turn),
// so a clip played backward walks it back the same way.
class ClipKeys : public eng::Component {
  ENG_COMPONENT(ClipKeys)

 public:
  struct Key {
    float time = 0;
    eng::Vector3 position{0, 0, 0};  // local
    eng::Vector3 rotation{0, 0, 0};  // local Euler degrees
    void Visit(eng::FieldVisitor& v);
  };
  eng::Ref<eng::Animation> animation;
  std::string clipName;
  std::vector<Key> keys;  // in time order

  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override;
  // The pose at clip time t.
  static Key At(const std::vector<Key>& keys, float t);
};
