#pragma once
#include <string>

#include "game/mission/LevelPanel.h"

namespace eng {
class AudioSource;
}

// The pause panel: kills and time so far, then the restart, resume and home buttons. The
// game stays stopped behind it (GameManager::OnPause holds it at time scale 0).
class Pause : public LevelPanel {
  ENG_COMPONENT(Pause)

 public:
  Pause();

  eng::Ref<eng::Text> Timetext;
  eng::Ref<eng::GameObject> Restart, Resume, Home;
  std::string coinsounds;
  eng::Ref<eng::AudioSource> source;

  void Visit(eng::FieldVisitor& v) override;
  // The count-up's steps; the pause panel shows no earnings of its own.
  void EarningCoins(float value);

 protected:
  eng::Text* timeLabel() const override { return Timetext.get(); }
  std::vector<eng::GameObject*> buttons() const override { return {Restart.get(), Resume.get(), Home.get()}; }
  void OnShown() override;
  std::optional<float> countUpTo() const override;
  void CountStep(float value) override { EarningCoins(value); }
};
