#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

// A simple main menu: the coin balance, play (a loading pause, then the weapon panel), the
// mode choice, a watch-a-video panel, the privacy notice and the exit question, each also
// closed or opened with the back key.
class Menu : public eng::Component {
  ENG_COMPONENT(Menu)

 public:
  eng::Ref<eng::GameObject> MainMenuPanel, GunSelectionPanel, exitPanel, privacyPolicyPanel, WatchVideo;
  eng::Ref<eng::GameObject> loading;
  eng::Ref<eng::GameObject> playbutton, quitbutton;
  eng::Ref<eng::AudioSource> MusicButton;
  eng::Ref<eng::Text> totalearning;
  // Configuration: the privacy policy's web page.
  std::string privacyPolicyUrl = "https://strikehound.games/privacy";

  void Awake() override;
  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  void Play();
  void nextscene();
  void ModeSelection(int Num);
  void ExitFun();
  void YesExit();
  void NoQuit();
  void shop();
  void Nowatchvideo();
  void PrivacyPolicyShowPanel();
  void PrivacyPolicyHidePanel();
  void HidePrivacyPolicypanel();
  void PrivacyPolicy(std::string address);
  void visitPrivacyPolicy();
  void MoreApps();
  void RateUs();
  void Back_To_MainMenu();
  // The reward handler: 100 coins for a watched video.
  void earningtext();
  // The watch-video panel's button: asks for a video whose reward is earningtext.
  void WatchVideoForCoins();

  bool isExit() const { return isExit_; }
  bool isPrivacyPolicy() const { return isPrivacyPolicy_; }
  bool isWatchVideo() const { return isWatchVideo_; }

 private:
  static void Show(const eng::Ref<eng::GameObject>& o, bool on);
  void ButtonSound();
  void ShowBalance();

  bool isExit_ = false, isPrivacyPolicy_ = false, isWatchVideo_ = false;
  eng::InputButton back_{};
};
