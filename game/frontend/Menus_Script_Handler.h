#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"

// The level-mode menu: a main screen, the game-mode choice, the numbered level list (to
// "LevelModeScene") and the versus set-up, where the player picks how many enemy groups to
// fight (to "VsModeScene"). The back key steps back from the level list and otherwise quits.
class Menus_Script_Handler : public eng::Component {
  ENG_COMPONENT(Menus_Script_Handler)

 public:
  eng::Ref<eng::GameObject> main_menu_screen, gamemode, level_selection, CompEne_dialog;
  eng::Ref<eng::GameObject> gunselect;
  std::vector<eng::Ref<eng::GameObject>> level;   // the level buttons, in level order
  std::vector<eng::Ref<eng::GameObject>> level2;  // per level, the object whose image is its lock
  eng::Ref<eng::GameObject> loadingScreenObject;
  eng::Ref<eng::Dropdown> dropdown;
  eng::Ref<eng::GameObject> warningEnemy;
  int playerPrefUnlockValue = 0;
  bool inLevelSelection = false;
  // Configuration: this app's store identifier and the publisher's list of apps.
  std::string applicationId = "com.strikehound.game";
  std::string moreAppsUrl = "https://play.google.com/store/apps/developer?id=Strikehound+Games";

  void Awake() override;
  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  void playButton();
  void backButton();
  void lvlmodebtn();
  void BackButton_lvlslction();
  void VSMode_btn();
  void CompEnedialogbackbtn();
  void level_selection_initaliztion();
  void levelCheck();
  void PlayLevel(int levelNumber);
  void enemy_input();
  void OnRateUsMarket();
  void MoreAppsClick();

  eng::Routine loadScreenDisplay();
  eng::Routine warningmsg();

 private:
  void ClickSound();
  static void Show(const eng::Ref<eng::GameObject>& o, bool on);

  eng::Ref<eng::GameObject> sound_;
  eng::InputButton back_{};
};
