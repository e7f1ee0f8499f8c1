#pragma once
#include <string>

#include "game/mission/LevelPanel.h"

namespace eng {
class AudioSource;
}

// The success panel: shows the kills and time, pays the mission's coin reward, counts it
// up to a coin rattle and brings the restart, next and home buttons.
class Complete : public LevelPanel {
  ENG_COMPONENT(Complete)

 public:
  Complete();

  eng::Ref<eng::Text> TimeText;
  std::string completesound, coinsounds;
  eng::Ref<eng::GameObject> Restart, Next, Home;
  eng::Ref<eng::GameObject> Coinscountingobject;
  eng::Ref<eng::AudioSource> sourcecoins;
  int Earning = 0;

  void Visit(eng::FieldVisitor& v) override;
  void EarningCoins(float value);

 protected:
  eng::Text* timeLabel() const override { return TimeText.get(); }
  std::vector<eng::GameObject*> buttons() const override { return {Restart.get(), Next.get(), Home.get()}; }
  void OnShown() override;
  std::optional<float> countUpTo() const override { return static_cast<float>(Earning); }
  void CountStep(float value) override { EarningCoins(value); }
};
