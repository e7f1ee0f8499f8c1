#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WeaponSet;
namespace eng {
class Text;
}

// The HUD's ammunition label: rounds in the magazine and in reserve of the weapon in hand,
// "30 / 90"; a melee weapon or empty hands show nothing. It rewrites the label only when a
// number changes.
class AmmoReadout : public eng::Component {
  ENG_COMPONENT(AmmoReadout)

 public:
  eng::Ref<WeaponSet> weaponSet;  // under the main camera when the scene leaves it empty

  void Start() override;
  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override;

 private:
  eng::Ref<eng::Text> text_;
  int shownLeft_ = -1, shownReserve_ = -1;
  bool shownBlank_ = false;
};
