#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Explosive;

// The class keeps the scenes' name, which the maths library's exp() would hide at global
// scope; the registry knows it as "exp".
namespace fuse {

// A fuse: each time its object is switched on, two seconds later the explosive takes more
// damage than it has hit points left, so it goes off. A second switch-on within the two
// seconds makes a second request, which finds the explosive gone off already.
class exp : public eng::Component {
  ENG_COMPONENT(exp)

 public:
  eng::Ref<Explosive> ExplosiveObjectComponent;
  float fuseTimeAmt = 2;  // kept for the scenes; the fuse is always two seconds

  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;
  void on();  // delayed call
};

}  // namespace fuse
