/*
 * Drives a menu whose screens are objects switched on and off, and which leads to one of two
 * gameplay scenes. The player's choice travels through SavedState: the level number or the count
 * of enemy groups is written just before its scene is loaded. levelCheck opens level buttons from
 * the stored unlock count. inLevelSelection is shared by the buttons and Update, and decides
 * whether the back key returns to the main screen or quits.
 */
#include "game/frontend/Menus_Script_Handler.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shared/SavedState.h"

using namespace eng;

// Routines are started and stopped by these strings, so a renamed entry must also change in the
// StartRoutine and StopRoutine calls.
ENG_DEFINE_COMPONENT(Menus_Script_Handler, Component) {
  c.Method("playButton", &Menus_Script_Handler::playButton);
  c.Method("backButton", &Menus_Script_Handler::backButton);
  c.Method("lvlmodebtn", &Menus_Script_Handler::lvlmodebtn);
  c.Method("BackButton_lvlslction", &Menus_Script_Handler::BackButton_lvlslction);
  c.Method("VSMode_btn", &Menus_Script_Handler::VSMode_btn);
  c.Method("CompEnedialogbackbtn", &Menus_Script_Handler::CompEnedialogbackbtn);
  c.Method("level_selection_initaliztion", &Menus_Script_Handler::level_selection_initaliztion);
  c.Method("levelCheck", &Menus_Script_Handler::levelCheck);
  c.Method("PlayLevel", &Menus_Script_Handler::PlayLevel);
  c.Method("enemy_input", &Menus_Script_Handler::enemy_input);
  c.Method("OnRateUsMarket", &Menus_Script_Handler::OnRateUsMarket);
  c.Method("MoreAppsClick", &Menus_Script_Handler::MoreAppsClick);
  c.Routine("loadScreenDisplay", &Menus_Script_Handler::loadScreenDisplay);
  c.Routine("warningmsg", &Menus_Script_Handler::warningmsg);
}

namespace {
constexpr const char* kLevelScene = "LevelModeScene";
constexpr const char* kVersusScene = "VsModeScene";
}  // namespace

void Menus_Script_Handler::Visit(FieldVisitor& v) {
  v.Field("main_menu_screen", main_menu_screen);
  v.Field("gamemode", gamemode);
  v.Field("level_selection", level_selection);
  v.Field("CompEne_dialog", CompEne_dialog);
  v.Field("gunselect", gunselect);
  v.Field("level", level);
  v.Field("level2", level2);
  v.Field("loadingScreenObject", loadingScreenObject);
  v.Field("dropdown", dropdown);
  v.Field("warningEnemy", warningEnemy);
  v.Field("playerPrefUnlockValue", playerPrefUnlockValue);
  v.Field("inLevelSelection", inLevelSelection);
  v.Field("applicationId", applicationId);
  v.Field("moreAppsUrl", moreAppsUrl);
}

void Menus_Script_Handler::Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

void Menus_Script_Handler::ClickSound() {
  if (GameObject* s = sound_.get()) s->SendMessage("PlaySound", 0);
}

void Menus_Script_Handler::Awake() {
  Time::SetTimeScale(1);
  back_ = Input::ButtonId("Cancel");
}

void Menus_Script_Handler::Start() {
  // Found by tag and not assigned as a field. If no object carries the tag, ClickSound does
  // nothing and the menu still works.
  sound_ = GameObject::FindWithTag("Sound");
  Log::Info("menu: the level-mode menu");
  StartRoutine("loadScreenDisplay");
}

void Menus_Script_Handler::Update() {
  if (!Input::GetButtonDown(back_)) return;
  // backButton clears inLevelSelection, so one press returns to the main screen and the next one
  // quits.
  if (inLevelSelection) {
    backButton();
    return;
  }
  Log::Info("menu: back on the level-mode menu's main screen; quitting");
  App::services().Quit();
}

Routine Menus_Script_Handler::loadScreenDisplay() {
  Show(loadingScreenObject, true);
  // Counts real seconds, so the screen comes down after five whatever the time scale is. It is a
  // fixed time, not tied to any loading.
  co_await WaitRealSeconds(5);
  Show(loadingScreenObject, false);
}

void Menus_Script_Handler::playButton() {
  ClickSound();
  Show(main_menu_screen, false);
  // From here on the back key leads to the main screen instead of quitting.
  inLevelSelection = true;
  Time::SetTimeScale(1);
  // The level buttons are brought up to date now, since lvlmodebtn later shows the list without
  // checking it.
  levelCheck();
  Show(gunselect, true);
  Log::Info("menu: the level list");
}

void Menus_Script_Handler::backButton() {
  ClickSound();
  Show(main_menu_screen, true);
  Show(level_selection, false);
  inLevelSelection = false;
  Log::Info("menu: the level-mode menu's main screen");
}

void Menus_Script_Handler::lvlmodebtn() {
  ClickSound();
  Show(gamemode, false);
  Show(level_selection, true);
  Log::Info("menu: the level list");
}

// Goes one step back, to the mode choice, where backButton goes all the way to the main screen.
void Menus_Script_Handler::BackButton_lvlslction() {
  ClickSound();
  Show(level_selection, false);
  Show(gamemode, true);
  inLevelSelection = false;
  Log::Info("menu: the game-mode choice");
}

void Menus_Script_Handler::VSMode_btn() {
  ClickSound();
  Show(CompEne_dialog, true);
  Show(gamemode, false);
  Log::Info("menu: the versus set-up");
}

void Menus_Script_Handler::CompEnedialogbackbtn() {
  ClickSound();
  Show(CompEne_dialog, false);
  Show(gamemode, true);
  Log::Info("menu: the game-mode choice");
}

void Menus_Script_Handler::level_selection_initaliztion() {
  Time::SetTimeScale(1);
  levelCheck();
}

// Opens entries and never closes one: those past the unlock count keep the state the scene gave
// them.
void Menus_Script_Handler::levelCheck() {
  ClickSound();
  const int n = SavedState::Get(savekeys::unlockLevel);
  playerPrefUnlockValue = n;
  // The stored count may exceed the list: 30 unlocked with 24 buttons opens 24, and 3 opens
  // indexes 0 to 2. Zero or less opens none, as the loop never runs.
  const int open = std::min(n, static_cast<int>(level.size()));
  for (int i = 0; i < open; ++i) {
    if (GameObject* b = level[static_cast<size_t>(i)].get())
      if (auto* button = b->GetComponent<Button>()) button->SetInteractable(true);
    // level2 may be shorter than level; a button without a partner there is still opened.
    if (static_cast<size_t>(i) < level2.size())
      if (GameObject* lock = level2[static_cast<size_t>(i)].get())
        if (auto* image = lock->GetComponent<Image>()) image->SetEnabled(false);
  }
  // A negative stored count is reported as 0.
  Log::Line(LogLevel::Verbose, "menu: ", std::max(open, 0), " of ", level.size(), " levels open");
}

void Menus_Script_Handler::PlayLevel(int levelNumber) {
  ClickSound();
  Show(loadingScreenObject, true);
  // Stored counting from 1, and before the load, because ModeSceneSetup reads it as the new scene
  // wakes. Level 3 is played as index 2, and 0 would be read as nothing chosen.
  SavedState::Set(savekeys::Selected_level, levelNumber);
  Log::Line(LogLevel::Info, "menu: level ", levelNumber, " in '", kLevelScene, "'");
  SceneManager::LoadScene(kLevelScene);
}

void Menus_Script_Handler::enemy_input() {
  ClickSound();
  // Value 0 means no number picked yet, and a missing dropdown counts as the same. Value 2 is
  // stored as 2 enemy groups and starts the fight.
  const int v = dropdown ? dropdown->value() : 0;
  if (v > 0) {
    SavedState::Set(savekeys::enemiesSpawn, v);
    Log::Line(LogLevel::Info, "menu: versus against ", v, " enemy groups in '", kVersusScene, "'");
    SceneManager::LoadScene(kVersusScene);
    return;
  }
  Log::Info("menu: versus needs a number of enemy groups first");
  // Restarts the three seconds. Without the stop, a second press two seconds after the first would
  // see its message hidden after one second by the earlier routine.
  StopRoutine("warningmsg");
  StartRoutine("warningmsg");
}

Routine Menus_Script_Handler::warningmsg() {
  Show(warningEnemy, true);
  co_await WaitRealSeconds(3);
  Show(warningEnemy, false);
}

void Menus_Script_Handler::OnRateUsMarket() {
  ClickSound();
  // The market scheme is handled by the store app on Android, which looks the app up by its
  // package name.
  App::services().OpenURL("market://details?id=" + applicationId);
}

void Menus_Script_Handler::MoreAppsClick() {
  ClickSound();
  App::services().OpenURL(moreAppsUrl);
}
