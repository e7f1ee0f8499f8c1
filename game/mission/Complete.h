#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

// The success panel: shows kills and time, pays the mission's coin reward, slides its rows
// in one after another and finally brings the restart, next and home buttons.
class Complete : public eng::Component {
  ENG_COMPONENT(Complete)

 public:
  eng::Ref<eng::GameObject> Skull;
  eng::Ref<eng::Text> killzombiesTitle, killzombies, TimeTitle, TimeText, EarningTextTitle, EarningText;
  std::string completesound, coinsounds;
  eng::Ref<eng::GameObject> Restart, Next, Home;
  eng::Ref<eng::GameObject> Coinscountingobject;
  eng::Ref<eng::AudioSource> sourcecoins;
  int Earning = 0;

  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;
  void EarningCoins(float value);

 private:
  eng::Routine Animatebutton();
};
