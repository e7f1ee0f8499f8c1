#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

// An interface piece that slides in each time it is shown: from `startpos_anim` to the left
// (buttonTween 1), right (2), above (3) or below (4) of where it stands, or from where it
// stands (0), back into place, paused game or not. Any other buttonTween leaves it be. At
// the end it may show its children's objects and may hide itself.
class tweens : public eng::Component {
  ENG_COMPONENT(tweens)

 public:
  int buttonTween = 0;
  float startpos_anim = 1000;
  eng::Ease easetype = eng::Ease::InOutBack;
  float delaytime = 0;
  float complete_animtime = 1;
  bool canDisableOnComplete = false;
  bool onchild_obj = false;
  std::vector<eng::Ref<eng::GameObject>> ChildObjs;
  eng::Vector3 startPos{0, 0, 0};

  void OnEnable() override;
  void OnDisable() override;
  void Visit(eng::FieldVisitor& v) override;

  void tweenComplete();
  void lateDisable();

 private:
  void SwitchChildren(bool on);
};
