/*
 * Opens the campaign level buttons that saved progress has reached, keeps one of them chosen, and
 * starts either that level or survival play. Progress is the saved ObjectiveHandler value, which
 * is read here and never raised. The choice lives in LevelManegs::Levelindex: SelectLevel and
 * GiveReward write it, and PlayInStoryMode and LoadingDelay2 read it back, so a level has to be
 * chosen before story play starts. Both play methods raise the fog and loading screens, then reach
 * the scene load through a delayed call. Scene names are taken from the MainMenuScript instance,
 * and nothing loads without one.
 */
#include "game/shared/LevelSelectionScript.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/Adscaller.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/MainMenuScript.h"
#include "game/shared/SavedState.h"
#include "game/shared/SceneObjects.h"

using namespace eng;

ENG_DEFINE_COMPONENT(LevelSelectionScript, Component) {
  c.Method("unlockCampaignLevels", &LevelSelectionScript::unlockCampaignLevels);
  c.Method("SelectLevel", &LevelSelectionScript::SelectLevel);
  c.Method("SelectLevel_WatchVideo", &LevelSelectionScript::SelectLevel_WatchVideo);
  c.Method("Watchvideo_LevelPlay", &LevelSelectionScript::Watchvideo_LevelPlay);
  c.Method("GiveReward", &LevelSelectionScript::GiveReward);
  c.Method("PlayInStoryMode", &LevelSelectionScript::PlayInStoryMode);
  c.Method("PlayInSurvivalMode", &LevelSelectionScript::PlayInSurvivalMode);
  c.Method("LoadingDelay2", &LevelSelectionScript::LoadingDelay2);
  c.Method("LoadingDelay3", &LevelSelectionScript::LoadingDelay3);
}

void LevelSelectionScript::Visit(FieldVisitor& v) {
  v.Field("MissionslevelsHolder", MissionslevelsHolder);
  v.Field("MissionScroller", MissionScroller);
  v.Field("CampaignPlayBtn", CampaignPlayBtn);
  v.Field("hand", hand);
  v.Field("Fog", Fog);
  v.Field("Loading", Loading);
}

namespace {

constexpr auto Switch = &SceneObjects::Switch;

// Gives null where the button has no such child, so callers test the result before using it.
GameObject* Child(const Button& b, size_t index) {
  Transform* t = b.transform().GetChild(index);
  return t ? &t->gameObject() : nullptr;
}

void HideLocks(const Button& b) {
  for (size_t i : {LevelSelectionScript::kLockChildA, LevelSelectionScript::kLockChildB})
    if (GameObject* lock = Child(b, i)) lock->SetActive(false);
}

GameObject* HighlightOf(const Button& b) {
  Transform* t = b.transform().Find(LevelSelectionScript::kHighlight);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

void LevelSelectionScript::Awake() {
  Time::SetTimeScale(1);
  unlockCampaignLevels();
}

// The saved value is an index and counts itself in: 3 opens buttons 0, 1, 2 and 3. The cap at
// LastButton keeps a larger value inside the list, and a negative one opens nothing. Buttons past
// the limit are left as the scene set them, not locked.
void LevelSelectionScript::unlockCampaignLevels() {
  const int last = std::min(SavedState::Get(savekeys::ObjectiveHandler), LastButton());
  for (int i = 0; i <= last; ++i)
    if (Button* b = MissionslevelsHolder[static_cast<size_t>(i)].get()) {
      b->SetInteractable(true);
      HideLocks(*b);
    }
}

void LevelSelectionScript::OnEnable() {
  Time::SetTimeScale(1);
  if (MissionslevelsHolder.empty()) {
    Log::Line(LogLevel::Warning, "LevelSelectionScript on '", gameObject().name(), "': no level buttons");
    return;
  }
  // Unlike the loop in unlockCampaignLevels, this value is used directly as a choice, so it needs
  // a floor of 0 as well as a cap.
  const int k = std::clamp(SavedState::Get(savekeys::ObjectiveHandler), 0, LastButton());
  // Scrolls in proportion to the level: k = 7 with a last index of 14 gives 0.5. A list of one
  // button would divide by zero, so it stays at 0.
  if (ScrollRect* s = MissionScroller.get())
    s->SetHorizontalNormalizedPosition(LastButton() > 0 ? static_cast<float>(k) / static_cast<float>(LastButton()) : 0.0f);
  SelectLevel(k);
}

void LevelSelectionScript::Start() {
  if (SavedState::Get(savekeys::FireBase) == 0) AnalyticsEvents::SendGated("ZPW2_Campaign_Mode");
  // Hidden until the next SelectLevel or GiveReward shows them; the choice in Levelindex is not
  // touched.
  Switch(CampaignPlayBtn, false);
  Switch(hand, false);
}

// Every button is visited and set on or off in the same pass, so no earlier highlight survives a
// new choice.
void LevelSelectionScript::Highlight(int index) {
  for (size_t i = 0; i < MissionslevelsHolder.size(); ++i)
    if (Button* b = MissionslevelsHolder[i].get())
      if (GameObject* h = HighlightOf(*b)) h->SetActive(static_cast<int>(i) == index);
}

// Checks the range only, not whether the level is open. A refused index changes neither the choice
// nor the highlight.
void LevelSelectionScript::SelectLevel(int index) {
  if (index < 0 || index > LastButton()) {
    Log::Line(LogLevel::Warning, "campaign list: no level button ", index, " of ", MissionslevelsHolder.size(),
              "; the choice stays as it was");
    return;
  }
  LevelManegs::Levelindex = index;
  Highlight(index);
  Switch(CampaignPlayBtn, true);
  Switch(hand, true);
  AnalyticsEvents::SendAlways(AnalyticsEvents::LevelEvent("CAMPAIGN lEVEL Select", index));
  Log::Line(LogLevel::Verbose, "campaign list: level ", index + 1, " chosen");
}

// Opens the button in the scene only. ObjectiveHandler is not raised, so the next
// unlockCampaignLevels on a fresh screen opens just what progress allows.
void LevelSelectionScript::GiveReward(int index) {
  if (index < 0 || index > LastButton()) {
    Log::Line(LogLevel::Warning, "campaign list: no level button ", index, " to unlock");
    return;
  }
  LevelManegs::Levelindex = index;
  Highlight(index);
  if (Button* b = MissionslevelsHolder[static_cast<size_t>(index)].get()) {
    b->SetInteractable(true);
    HideLocks(*b);
  }
  Switch(CampaignPlayBtn, true);
  Switch(hand, true);
}

// Differs from SelectLevel in opening the button too; GiveReward sends no event, so the selection
// event is sent here.
void LevelSelectionScript::SelectLevel_WatchVideo(int index) {
  GiveReward(index);
  AnalyticsEvents::SendAlways(AnalyticsEvents::LevelEvent("CAMPAIGN lEVEL Select", index));
}

void LevelSelectionScript::Watchvideo_LevelPlay(int Level) { GiveReward(Level); }

void LevelSelectionScript::PlayInStoryMode() {
  AnalyticsEvents::SendGated(AnalyticsEvents::LevelEvent("ZPW2_CM_Level_", LevelManegs::Levelindex));
  if (Adscaller::instance) Adscaller::instance->on_exit_AD();
  StoryMode = true;
  SurvivalMode = false;
  Switch(Fog, true);
  Switch(Loading, true);
  // Invoke finds its target by the name registered above. LoadingDelay2 picks the scene from
  // Levelindex as it stands when it runs.
  Invoke("LoadingDelay2", 0);
}

void LevelSelectionScript::PlayInSurvivalMode() {
  AnalyticsEvents::SendGated("ZPW2_Survival_Mode");
  // StoryMode is true for both kinds of play; SurvivalMode is what tells them apart.
  StoryMode = true;
  SurvivalMode = true;
  Switch(Fog, true);
  Switch(Loading, true);
  Invoke("LoadingDelay3", 0);
}

// Fifteen levels, 0 to 14, share four scenes; level 7, for example, plays in Mission6. An empty
// result means no menu instance, a level outside that range, or a scene name left blank, and
// callers treat the three alike.
std::string LevelSelectionScript::SceneOfLevel(int level) {
  const MainMenuScript* menu = MainMenuScript::instance.get();
  if (!menu) return {};
  switch (level) {
    case 0: case 3: case 12: return menu->Mission4;
    case 5: case 9: case 10: case 13: return menu->Mission3;
    case 2: case 6: case 14: return menu->Mission5;
    case 1: case 4: case 7: case 8: case 11: return menu->Mission6;
    default: return {};
  }
}

std::string LevelSelectionScript::SurvivalScene() {
  const MainMenuScript* menu = MainMenuScript::instance.get();
  return menu ? menu->Mission5 : std::string();
}

void LevelSelectionScript::LoadingDelay2() {
  const int level = LevelManegs::Levelindex;
  const std::string scene = SceneOfLevel(level);
  if (scene.empty()) {
    Log::Line(LogLevel::Warning, "campaign list: level ", level, " has no gameplay scene",
              MainMenuScript::instance ? "" : " (no main menu holds the scene names)", "; nothing is loaded");
    return;
  }
  Log::Line(LogLevel::Info, "menu: campaign level ", level + 1, " in '", scene, "'");
  StartRoutine(SceneLoading(scene), "SceneLoading");
}

void LevelSelectionScript::LoadingDelay3() {
  // Replaces the campaign choice, so a level picked earlier is forgotten once survival starts.
  LevelManegs::Levelindex = kSurvivalLevel;
  const std::string scene = SurvivalScene();
  if (scene.empty()) {
    Log::Line(LogLevel::Warning, "campaign list: survival has no gameplay scene (no main menu holds the scene "
                                 "names); nothing is loaded");
    return;
  }
  Log::Line(LogLevel::Info, "menu: survival in '", scene, "'");
  StartRoutine(SceneLoading(scene), "SceneLoading");
}

// Takes the name by value because the routine outlives the caller's local string. It ends at once
// when no load was started, and stops waiting on failure as well as on completion.
Routine LevelSelectionScript::SceneLoading(std::string name) {
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(name);
  if (!load) co_return;
  while (!load->isDone && !load->failed) co_await NextFrame();
}
