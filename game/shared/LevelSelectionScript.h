#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Button;
class ScrollRect;
}  // namespace eng

// The campaign list of the main menu (its panel 8): the campaign levels in a horizontal
// list, those up to the campaign progress playable, a play button for the chosen level and
// the entry to survival mode. It loads the chosen level's gameplay scene by the names the
// main menu holds (MainMenuScript::instance's Mission3..Mission6).
//
// The two static flags carry the play mode into the gameplay scene, for the whole run.
// Campaign: StoryMode only; survival: both; arcade: StoryMode clear. Read them through
// PlayModes::Current().
class LevelSelectionScript : public eng::Component {
  ENG_COMPONENT(LevelSelectionScript)

 public:
  static inline bool StoryMode = false;
  static inline bool SurvivalMode = false;

  static constexpr int kSurvivalLevel = 8;
  static constexpr const char* kHighlight = "ImagMissionsHover";
  static constexpr size_t kLockChildA = 2, kLockChildB = 3;

  std::vector<eng::Ref<eng::Button>> MissionslevelsHolder;
  eng::Ref<eng::ScrollRect> MissionScroller;
  eng::Ref<eng::GameObject> CampaignPlayBtn, hand, Fog, Loading;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  void unlockCampaignLevels();
  void SelectLevel(int index);
  void SelectLevel_WatchVideo(int index);
  void Watchvideo_LevelPlay(int Level);
  void GiveReward(int index);
  void PlayInStoryMode();
  void PlayInSurvivalMode();
  void LoadingDelay2();
  void LoadingDelay3();
  eng::Routine SceneLoading(std::string name);

  // The gameplay scene of a campaign level by the main menu's scene names, or "" for a
  // level without one (or no main menu).
  static std::string SceneOfLevel(int level);
  static std::string SurvivalScene();

 private:
  int LastButton() const { return static_cast<int>(MissionslevelsHolder.size()) - 1; }
  void Unlock(size_t index);
  void Highlight(int index);
};
