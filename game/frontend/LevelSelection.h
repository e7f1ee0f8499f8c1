#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"

namespace eng {
class Button;
class ScrollRect;
class Text;
}  // namespace eng

// The arcade map screen: seven maps, the chosen map's 24 levels, the day unlocks and their
// count-downs, the locked map's warning, and the countdown into the chosen level.
// Maps open with progress ("AvailMissions") or with whole days since the first start;
// levels open one after another as the map's key rises. Nothing here ever lowers a key.
class LevelSelection : public eng::Component {
  ENG_COMPONENT(LevelSelection)

 public:
  static inline eng::Ref<LevelSelection> instance;
  static inline eng::LocalDateTime startDate;
  static inline eng::LocalDateTime today;

  // Set in the scene: per map, in map order.
  std::vector<eng::Ref<eng::Button>> MissionHolder;  // child 1 of each is its lock
  std::vector<eng::Ref<eng::GameObject>> MissionHover;
  std::vector<eng::Ref<eng::GameObject>> LevelObjHolder;  // children: the level buttons
  std::vector<eng::Ref<eng::GameObject>> Glow;
  eng::Ref<eng::ScrollRect> MissionScroller;
  eng::Ref<eng::GameObject> WarningObj;
  eng::Ref<eng::Text> WarningText;
  eng::Ref<eng::GameObject> PlayBtn, hand, loading, fog;
  eng::Ref<eng::Text> EarningText;
  eng::Ref<eng::Text> timertxt, timertxt1, timertxt4;  // one day
  eng::Ref<eng::Text> timertxt2, timertxt3;            // two days

  // Built on the first frame from each map's LevelObjHolder children.
  std::vector<eng::Ref<eng::Button>> Mission1levelsHolder, Mission2levelsHolder, Mission3levelsHolder,
      Mission4levelsHolder, Mission5levelsHolder, Mission6levelsHolder, Mission7levelsHolder;
  std::vector<eng::Ref<eng::GameObject>> Mission1levelsHover, Mission2levelsHover, Mission3levelsHover,
      Mission4levelsHover, Mission5levelsHover, Mission6levelsHover, Mission7levelsHover;

  int unlockMissionNum = 0;
  int unlockAvailMissions = 0;
  int unlockLevelNum = 0;
  eng::LocalDateTime currdateone, currdatetwo;
  std::string timeformated, timeformated1;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  void SetStartDate();
  static int GetDaysPassed();
  void UnlockMission(int num);
  void UnlockLevels(int num);
  void SelectMission(int mission);
  void WarningMsg(int mission);
  void MapSelection(int index);
  void LoadLevel(int levelNum);
  void Unlocklevel_WatchVideo(int Level);
  void Play();
  void BackButton();
  void FreeCash();
  void Earning_Reward();
  void get_times_first();
  void get_times_second();

  // Delayed calls.
  void delay();
  void LoadingDelay();
  void LoadingMainMenu();

  // What a count-down shows for the span from now to `deadline`, as the two labels do.
  static std::string OneDayText(const eng::LocalDateTime& now, const eng::LocalDateTime& deadline);
  static std::string TwoDayText(const eng::LocalDateTime& now, const eng::LocalDateTime& deadline);
  // The text a locked map's warning shows, by the argument its button passes; "" for none.
  static const char* WarningFor(int mission);

 private:
  eng::Routine SceneLoading(std::string name);
  std::vector<eng::Ref<eng::Button>>& LevelsHolder(int map);
  std::vector<eng::Ref<eng::GameObject>>& LevelsHover(int map);
  void BuildLevelArrays();
  int ChosenMap() const;
  void ShowOnlyLevelsOf(int map);
  void Punch();
};
