#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// The main menu's controller, on the lobby scene ("LobbyScene"): its panels (exactly one of
// UIMenu shown after every EnableMenu), the coin balance and the loading tip, the five mode
// buttons a rewarded video unlocks, free coins for a video, the menu's loading countdowns,
// the store and privacy links and the exit question. The level screens of the same scene take
// the gameplay scene names (Mission3..Mission6) and the countdown's layers from `instance`.
//
// The two flags are static for the whole run and say which panel the next entry opens on:
// a gameplay scene's "next" in campaign or survival sets OnStoryLevelSelection (the campaign
// list); OnLevelSelection opens the mode choice. Each is consumed by the entry that acts on it.
class MainMenuScript : public eng::Component {
  ENG_COMPONENT(MainMenuScript)

 public:
  static inline eng::Ref<MainMenuScript> instance;
  static inline bool OnStoryLevelSelection = false;
  static inline bool OnLevelSelection = false;

  // Panels with a fixed place: 0 the main panel, 1 the mode choice, 6 the exit question,
  // 8 the campaign list.
  static constexpr size_t kMainPanel = 0, kModePanel = 1, kExitPanel = 6, kCampaignPanel = 8;

  std::vector<eng::Ref<eng::GameObject>> UIMenu;
  // What each panel is, for the player-readable log line at every change (by UIMenu index).
  std::vector<std::string> UIMenuTitles;
  eng::Ref<eng::Text> EarningText, LoadingText, loading_Text;
  eng::Ref<eng::GameObject> loadingPanel, LoadingP_Native, LOADING_AD;
  eng::Ref<eng::GameObject> fog, fireparticle;
  eng::Ref<eng::GameObject> playbutton, quitbutton;
  eng::Ref<eng::GameObject> GunSelect, rateusbutton, moreapp, privacypolicybutton;
  eng::Ref<eng::GameObject> privacyPolicyPanel, WarningObj;
  eng::Ref<eng::Button> arcadeMode, SurvivalModeB, mode4, mode5, mode6;
  eng::Ref<eng::GameObject> arcadeModeLock, SurvivalModeLock, m4, m5, m6;
  // The panel the PlaySelection countdowns hand over to (the scene's choice for its button).
  eng::Ref<eng::GameObject> nextPanel;
  std::string Mission1, Mission2, Mission3, Mission4, Mission5, Mission6;

  int tempamount = 0;  // the coins of the free-cash offer in progress

  static constexpr const char* kTips[] = {"Tip: Adjust Aim Sensitivity From Setting In Gameplay",
                                          "Tip: You Can Turn On Auto Shooting From Button In Gameplay",
                                          "Tip: Get Health PickUp to Sustain Damage."};
  static constexpr float kPlaySelection3Seconds = 12;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Visit(eng::FieldVisitor& v) override;

  void EnableMenu(eng::GameObject* panel);
  void StartWatchFun();
  void Watchvideo_ArcadeMode();
  void Watchvideo_Survival();
  void Watchvideo_Mode4();
  void Watchvideo_Mode5();
  void Watchvideo_Mode6();
  // Reward handlers.
  void ArcadeMode();
  void SurvivalMode();
  void Mode4();
  void Mode5();
  void Mode6();
  void FreeCash(int amount);
  void increasetext();

  void PlaySelection();
  void PlaySelection2();
  void PlaySelection3();
  void OnClickExit();
  void YesQuit();
  void LoadingDelay();
  void LoadingDelay2();
  void LoadingDelay3();
  void Back_To_MainMenu();
  void AnimateMainMenu();
  void WarningMsg();
  void ShowAds();
  void WatchVideoHere();
  void _RateUs();
  void _MoreApps();
  void PrivacyPolicyShowPanel();
  void PrivacyPolicyHidePanel();
  void PrivacyPolicy(std::string address);
  void visitPrivacyPolicy();
  void RewardedVideo();
  void DeleteAll();
  void Update_Loading_text();

  // The three countdowns, by the names their buttons start them under.
  eng::Routine EnableExitPanelAfterLoadingForgun_WithoutAds();
  eng::Routine EnableExitPanelAfterLoading();
  eng::Routine EnableExitPanelAfterLoadingon();

  eng::GameObject* Panel(size_t index) const;
  // The menu's 0 % to 99 % countdown on its loading layers, in scaled time: `first` before
  // the layers show, `offerAd` when the advertisement placeholder goes at 70 %, `last` at the
  // end. Also run by the arcade map screen before it loads a level.
  eng::Routine Countdown(std::function<void()> first, std::function<void()> offerAd, std::function<void()> last);
  // Says which panel is up now, in the player's words.
  void Announce(const eng::GameObject& panel) const;

 private:
  void OfferModeVideo(void (*reward)());
  void ShowBalance();
};
