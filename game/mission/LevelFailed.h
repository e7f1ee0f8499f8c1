#pragma once
#include "game/mission/LevelPanel.h"

// The failure panel: kills, time and no earnings, then the restart and home buttons.
class LevelFailed : public LevelPanel {
  ENG_COMPONENT(LevelFailed)

 public:
  LevelFailed();

  eng::Ref<eng::Text> TimeText;
  eng::Ref<eng::GameObject> Restart, Home;

  void Visit(eng::FieldVisitor& v) override;

 protected:
  eng::Text* timeLabel() const override { return TimeText.get(); }
  std::vector<eng::GameObject*> buttons() const override { return {Restart.get(), Home.get()}; }
  void OnShown() override;
};
