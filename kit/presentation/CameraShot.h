#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Animator;
}

// An establishing shot: while the animator beside it plays one of its states, the camera
// glides along that state's points at the pace of the state (start to end as the state runs
// from 0 to 1), always looking at the state's point of interest. The animator says when a
// shot begins and ends; this says what the camera sees meanwhile.
class CameraShot : public eng::Component {
  ENG_COMPONENT(CameraShot)

 public:
  struct Shot {
    std::string state;
    std::vector<eng::Vector3> points;
    eng::Vector3 lookAt{0, 0, 0};
    void Visit(eng::FieldVisitor& v);
  };
  std::vector<Shot> shots;

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  // Where a shot's camera stands at `t` in [0, 1] of its state: along the points, each leg
  // taking its share of the time by its length.
  static eng::Vector3 Along(const std::vector<eng::Vector3>& points, float t);

 private:
  eng::Ref<eng::Animator> animator_;
};
