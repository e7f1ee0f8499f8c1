/*
 * Declares the panel driver, whose operations take no arguments, so that each can be called by
 * name, at once or after a delay. The private helpers hold what several of them share: the curtain
 * fade and the HUD switch.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class AudioSource;
class Image;
}  // namespace eng

// A second, simpler panel driver with its own fade-and-load operations.
class UIManager : public eng::Component {
  ENG_COMPONENT(UIManager)

 public:
  // Set in Awake, so it is not filled before then.
  static inline eng::Ref<UIManager> instance;

  eng::Ref<eng::GameObject> pauseMenu, gameComplete, gameFailed, loading, Tutorial_;
  eng::Ref<eng::GameObject> PauseButton, TimeBar, ZoombieCountingBar, Healthbar, Map, controls;
  eng::Ref<eng::Image> FadeImage;
  eng::Ref<eng::GameObject> VictorySign, DefeatSign;
  eng::Ref<eng::AudioSource> Source;
  // Passed to Banners::Sign together with the matching sign object and Source.
  std::string Victory, Defeat;
  eng::Ref<eng::GameObject> TutorialText;
  bool gameOver = false;

  void Awake() override;
  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  void ClearUI();
  void showUI();
  void pauseFunction();
  void FailedFunction();
  void LevelComplete();
  void ClearPanel();
  void MenuFun();
  void RestartFun();
  void ResumeFun();
  void NextFunction();
  void Wait();
  void Yes();
  void BackButton();
  void Complete_On_Delay();
  void Failed_On_Delay();
  void SkipTutorial();
  void MenuFun_On_Delay();
  void Restart_On_Delay();
  void ResumeFun_On_Delay();
  void NextFun_On_Delay();

 private:
  void FadeOutThen(const char* delayedCall);
  void SetFadeAlpha(float alpha);
  void SwitchHud(bool on);
  // The running curtain fade; kept so that a new fade or an outright alpha change can end it
  // first.
  eng::TweenHandle fade_;
};
