#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

// The pause panel: kills and time so far, rows sliding in, then restart, resume and home.
class Pause : public eng::Component {
  ENG_COMPONENT(Pause)

 public:
  eng::Ref<eng::GameObject> Skull;
  eng::Ref<eng::Text> killzombiesTitle, killzombies, TimeTitle, Timetext, EarningTextTitle, EarningText;
  eng::Ref<eng::GameObject> Restart, Resume, Home;
  std::string coinsounds;
  eng::Ref<eng::AudioSource> source;

  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;
  void EarningCoins(float value);

 private:
  eng::Routine Animatebutton();
};
