#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class AudioSource;
}
class EnemyAI;

// A scene event (a hen noticed) slows an enemy's run: `Offf` makes it run at 2 m/s with its
// run animation at half speed.
class HenDetect : public eng::Component {
  ENG_COMPONENT(HenDetect)

 public:
  eng::Ref<EnemyAI> AIComponent;
  std::string sound;          // kept for the scenes; not played
  eng::Ref<eng::AudioSource> AS;  // kept for the scenes; not used

  void Visit(eng::FieldVisitor& v) override;
  void Offf();
};
