/*
 * Drives the arcade map screen: it decides which maps and levels are open, records the player's
 * choice and loads the matching scene. Awake fixes the start date, Start applies the day-based
 * unlocks and then UnlockMission and UnlockLevels open the buttons. SelectMission and LoadLevel
 * store the choice, and Play leads through LoadingDelay to SceneLoading. Progress lives in
 * SavedState, where the chosen map is read afresh by ChosenMap, while the level index is passed on
 * in LevelManegs::Levelindex.
 */
#include "game/frontend/LevelSelection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/Adscaller.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/shared/LevelCatalogue.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "game/shared/LoadingCountdown.h"
#include "game/shared/MainMenuScript.h"
#include "game/shared/SavedState.h"
#include "game/shared/SceneObjects.h"
#include "game/shared/StartValues.h"
#include "kit/presentation/PulseScale.h"

using namespace eng;

// Invoke finds delay, LoadingDelay and LoadingMainMenu by these strings, so renaming one here
// means changing its Invoke call too.
ENG_DEFINE_COMPONENT(LevelSelection, eng::Component) {
  c.Method("SelectMission", &LevelSelection::SelectMission);
  c.Method("WarningMsg", &LevelSelection::WarningMsg);
  c.Method("MapSelection", &LevelSelection::MapSelection);
  c.Method("LoadLevel", &LevelSelection::LoadLevel);
  c.Method("Unlocklevel_WatchVideo", &LevelSelection::Unlocklevel_WatchVideo);
  c.Method("UnlockMission", &LevelSelection::UnlockMission);
  c.Method("UnlockLevels", &LevelSelection::UnlockLevels);
  c.Method("Play", &LevelSelection::Play);
  c.Method("BackButton", &LevelSelection::BackButton);
  c.Method("FreeCash", &LevelSelection::FreeCash);
  c.Method("Earning_Reward", &LevelSelection::Earning_Reward);
  c.Method("get_times_first", &LevelSelection::get_times_first);
  c.Method("get_times_second", &LevelSelection::get_times_second);
  c.Method("delay", &LevelSelection::delay);
  c.Method("LoadingDelay", &LevelSelection::LoadingDelay);
  c.Method("LoadingMainMenu", &LevelSelection::LoadingMainMenu);
}

// Evaluated during static initialisation, to hand both shared dates to StartValues; the bool
// itself carries no information.
static const bool resetLevelSelection = StartValues::Keep(LevelSelection::startDate, LevelSelection::today);

namespace {

constexpr int kMaps = LevelCatalogue::kArcadeMaps;
constexpr auto kOneDay = std::chrono::hours(24);
constexpr float kPlayButtonBack = 0.3f;   // the play button returns after a level is chosen
constexpr float kBeforeCountdown = 0.1f;  // the smoke shows before the countdown starts
// Back leaves at once; the loading screen only covers the change for a moment.
constexpr float kBackCover = 0.3f;
constexpr int kFreeCash = 100;
constexpr const char* kPunch = "punch";

LocalDateTime Now() { return Application::Current().wallClock().Now(); }

bool IsMap(int map) { return map >= 0 && map < kMaps; }

// Gives null for an index outside the list as well as for an empty reference, so callers need only
// one test for a slot the scene left out.
template <class T>
T* At(const std::vector<Ref<T>>& items, int i) {
  if (i < 0 || static_cast<size_t>(i) >= items.size()) return nullptr;
  return items[static_cast<size_t>(i)].get();
}

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// Accepts a null component, so the result of At can be passed straight in; a child that is not
// there gives null, which Show ignores.
GameObject* Child(const Component* c, size_t index) {
  if (!c) return nullptr;
  Transform* t = c->transform().GetChild(index);
  return t ? &t->gameObject() : nullptr;
}

GameObject* ChildNamed(const Component* c, std::string_view name) {
  if (!c) return nullptr;
  Transform* t = c->transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

void Pulse(Button* b, bool on) {
  if (!b) return;
  if (auto* pulse = b->gameObject().GetComponent<PulseScale>()) pulse->SetEnabled(on);
}

// The list shows the chosen map near the top: where it scrolls to, by map.
constexpr std::array<float, 8> kScrollByMap{1.0f, 0.9f, 0.8f, 0.7f, 0.5f, 0.4f, 0.3f, 0.25f};

// A span's fields, each truncated toward zero and so carrying the span's sign.
struct Span {
  long long days, hours, minutes, seconds, millis;
};
// Each field is what remains after the larger ones: 90061001 ms gives 1 day, 1 hour, 1 minute, 1
// second and 1 ms. Once the deadline has passed, the fields turn negative or zero.
Span SpanBetween(const LocalDateTime& now, const LocalDateTime& deadline) {
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline.instant - now.instant).count();
  return {ms / 86400000, ms / 3600000 % 24, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
}
// At least two digits, a minus sign in front of a negative field.
std::string D2(long long v) {
  char buf[32];
  // The sign is written apart from the digits so that the padding applies to the digits alone: 7
  // gives "07", -5 gives "-05", and 123 keeps its three digits.
  std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", std::llabs(v));
  return buf;
}

// Below the map's base, or never written: the key is stored, so the store says what the
// screen has opened rather than leaving it to every reader's default.
bool Unraised(const savekeys::IntKey& key, int map) { return SavedState::Get(key, 0) < LevelCatalogue::MapBase(map); }

// Keeps a damaged or very long saved text from flooding the log: at most 40 characters and three
// dots.
std::string Excerpt(const std::string& text) { return text.size() <= 40 ? text : text.substr(0, 40) + "..."; }

}  // namespace

void LevelSelection::Visit(FieldVisitor& v) {
  v.Field("MissionHolder", MissionHolder);
  v.Field("MissionHover", MissionHover);
  v.Field("LevelObjHolder", LevelObjHolder);
  v.Field("Glow", Glow);
  v.Field("MissionScroller", MissionScroller);
  v.Field("WarningObj", WarningObj);
  v.Field("WarningText", WarningText);
  v.Field("PlayBtn", PlayBtn);
  v.Field("hand", hand);
  v.Field("loading", loading);
  v.Field("fog", fog);
  v.Field("EarningText", EarningText);
  v.Field("timertxt", timertxt);
  v.Field("timertxt1", timertxt1);
  v.Field("timertxt4", timertxt4);
  v.Field("timertxt2", timertxt2);
  v.Field("timertxt3", timertxt3);
}

// The map is clamped, so a number outside the range picks the nearest list instead of reading
// outside the array: -1 gives the first map's list. LevelsHover clamps the same way, which keeps
// the two in step.
std::vector<Ref<Button>>& LevelSelection::LevelsHolder(int map) {
  std::array<std::vector<Ref<Button>>*, kMaps> all{&Mission1levelsHolder, &Mission2levelsHolder, &Mission3levelsHolder,
                                                    &Mission4levelsHolder, &Mission5levelsHolder, &Mission6levelsHolder,
                                                    &Mission7levelsHolder};
  return *all[static_cast<size_t>(std::clamp(map, 0, kMaps - 1))];
}

std::vector<Ref<GameObject>>& LevelSelection::LevelsHover(int map) {
  std::array<std::vector<Ref<GameObject>>*, kMaps> all{&Mission1levelsHover, &Mission2levelsHover, &Mission3levelsHover,
                                                        &Mission4levelsHover, &Mission5levelsHover, &Mission6levelsHover,
                                                        &Mission7levelsHover};
  return *all[static_cast<size_t>(std::clamp(map, 0, kMaps - 1))];
}

// --- creation and the first frame -------------------------------------------------------

void LevelSelection::Awake() {
  App::services().SetSleepTimeout(SleepTimeout::NeverSleep);
  instance = this;
  // Has to come before Start, whose day count is measured from startDate.
  SetStartDate();
  if (SavedState::Get(savekeys::FireBase) == 0) AnalyticsEvents::SendGated("ZPW2_Arcade_Mode");
}

void LevelSelection::SetStartDate() {
  const LocalDateTime now = Now();
  // A missing key and an empty text are treated alike: both start the count now without a warning,
  // while text that cannot be parsed is reported first.
  const std::string stored = SavedState::Has(savekeys::DateInitialized) ? SavedState::Get(savekeys::DateInitialized) : "";
  std::optional<LocalDateTime> parsed;
  if (!stored.empty()) parsed = LocalDateTime::ParseIso8601(stored);
  if (parsed) {
    startDate = *parsed;
  } else {
    // Nothing can count from a date nobody reads, so the wait starts again from now and
    // every later start, here and in a level, counts from the same readable moment.
    if (!stored.empty())
      Log::Line(LogLevel::Warning, "arcade maps: the saved first-start date '", Excerpt(stored),
                "' does not read as a date; the day unlocks count from now");
    startDate = now;
    SavedState::Set(savekeys::DateInitialized, now.ToIso8601());
  }
  // Exactly 24 and 48 hours after the start date. The count-down labels run towards these two
  // moments; the unlocking in Start goes by GetDaysPassed instead.
  currdateone = startDate;
  currdateone.instant += kOneDay;
  currdatetwo = startDate;
  currdatetwo.instant += 2 * kOneDay;
}

// Also refreshes the shared today, so a call changes state besides returning the number of days.
int LevelSelection::GetDaysPassed() {
  today = Now();
  return static_cast<int>(today.DaysSince(startDate));
}

void LevelSelection::OnEnable() {
  Time::SetTimeScale(1);
  // The saved number is tested against the scroll table because it comes straight from the store
  // and may not name a map.
  const int map = SavedState::Get(savekeys::UnlockedMission);
  if (MissionScroller && map >= 0 && static_cast<size_t>(map) < kScrollByMap.size())
    MissionScroller->SetVerticalNormalizedPosition(kScrollByMap[static_cast<size_t>(map)]);
  Earning_Reward();
  Log::Info("menu: the arcade maps");
}

void LevelSelection::Start() {
  LevelSelectionScript::StoryMode = false;
  LevelSelectionScript::SurvivalMode = false;
  // The button lists have to exist before UnlockMission runs at the end, since UnlockLevels does
  // nothing for a map whose list is empty.
  BuildLevelArrays();

  // A 0 can also mean that the key was never written; storing it back makes the value explicit.
  // AvailMissions gets the same treatment below.
  if (SavedState::Get(savekeys::UnlockedMission) == 0) SavedState::Set(savekeys::UnlockedMission, 0);
  unlockMissionNum = SavedState::Get(savekeys::UnlockedMission);
  if (!IsMap(unlockMissionNum)) {
    Log::Line(LogLevel::Warning, "arcade maps: the saved chosen map ", unlockMissionNum,
              " is not one of the maps; showing the first");
    unlockMissionNum = 0;
    SavedState::Set(savekeys::UnlockedMission, 0);
  }
  if (SavedState::Get(savekeys::AvailMissions) == 0) SavedState::Set(savekeys::AvailMissions, 0);

  if (SavedState::Get(savekeys::FireBase) == 0) {
    // The value 1 arms the one-day rule below, which moves it on to 2 when it applies.
    SavedState::Set(savekeys::StartFirsted, 1);
    // Starts at 1 because UnlockMission deals with map 0 separately. Progress already at or above
    // a map's base is left alone.
    for (int map = 1; map < kMaps; ++map) {
      const savekeys::IntKey& key = *LevelCatalogue::MapKey(map);
      if (Unraised(key, map)) SavedState::Set(key, LevelCatalogue::MapBase(map));
    }
  }

  const int days = GetDaysPassed();
  const int avail = SavedState::Get(savekeys::AvailMissions);
  // The stored numbers are map indices, counted from 0. After one day, an AvailMissions of 1
  // becomes 4, which opens maps 0 to 4.
  if (days == 1 && avail <= 4 && SavedState::Get(savekeys::StartFirsted) == 1) {
    SavedState::Set(savekeys::StartFirsted, 2);
    if (avail <= 2) SavedState::Set(savekeys::AvailMissions, 4);
    Log::Info("arcade maps: a day since the first start opens maps up to 4");
  } else if (days > 1 && avail <= 4) {
    // Reached from the second day on, whether or not the one-day rule ever ran: a player who
    // returns on day 3 with 2 goes straight to 6.
    SavedState::Set(savekeys::AvailMissions, 6);
    Log::Info("arcade maps: two days since the first start open every map");
  }

  // Read after the day rules so that it includes what they opened. SelectMission tests against
  // this copy, not against the store.
  unlockAvailMissions = SavedState::Get(savekeys::AvailMissions);
  UnlockMission(unlockMissionNum);
}

void LevelSelection::BuildLevelArrays() {
  for (int map = 0; map < kMaps; ++map) {
    std::vector<Ref<Button>>& buttons = LevelsHolder(map);
    std::vector<Ref<GameObject>>& hovers = LevelsHover(map);
    // Cleared first, so building the lists again does not append the same buttons twice.
    buttons.clear();
    hovers.clear();
    GameObject* holder = At(LevelObjHolder, map);
    if (!holder) {
      Log::Line(LogLevel::Warning, "arcade maps: map ", map, " has no level list in the scene");
      continue;
    }
    for (Transform* child : holder->transform().children()) {
      // A child without a Button still adds an empty entry to both lists, so a position in them
      // equals the child's position in the holder and stays usable as the level number.
      Button* b = child->gameObject().GetComponent<Button>();
      buttons.emplace_back(b);
      hovers.emplace_back(ChildNamed(b, "hover"));
    }
  }
}

int LevelSelection::ChosenMap() const { return SavedState::Get(savekeys::UnlockedMission); }

void LevelSelection::ShowOnlyLevelsOf(int map) {
  for (int i = 0; i < static_cast<int>(LevelObjHolder.size()); ++i) Show(At(LevelObjHolder, i), i == map);
}

// --- maps -------------------------------------------------------------------------------

void LevelSelection::UnlockMission(int num) {
  // Map 0 is always there to play, whatever the store says.
  const int open = std::clamp(unlockAvailMissions, 0, kMaps - 1);
  // Only open maps are touched here; the locked ones keep the look and the state the scene gave
  // them.
  for (int i = 0; i <= open; ++i) {
    Button* b = At(MissionHolder, i);
    if (b) b->SetInteractable(true);
    Show(At(MissionHover, i), false);
    // The child is picked by position, so reordering the children of a map button in the scene
    // would hide the wrong object.
    Show(Child(b, 1), false);
  }
  // The argument decides the highlight and the visible list only. The level progress that follows
  // belongs to the map in the store, so callers save the map before calling.
  Show(At(MissionHover, num), true);
  ShowOnlyLevelsOf(num);

  const int map = ChosenMap();
  if (!IsMap(map)) return;
  const savekeys::IntKey& key = *LevelCatalogue::MapKey(map);
  if (map == 0) {
    if (SavedState::Get(key) == 0) SavedState::Set(key, 0);
  } else if (Unraised(key, map)) {
    SavedState::Set(key, LevelCatalogue::MapBase(map));
  }
  // The store counts levels across maps, while the buttons count from 0 within one. If a map's
  // first level were 10 and the store held 13, n would be 3 and buttons 0 to 3 would open.
  const int n = SavedState::Get(key) - LevelCatalogue::FirstLevelOfMap(map);
  if (map == 1) Log::Line(LogLevel::Verbose, "unlocknum1-", n);
  if (map == 2) Log::Line(LogLevel::Verbose, "unlocknum2-", n);
  unlockLevelNum = n;
  UnlockLevels(n);
}

void LevelSelection::UnlockLevels(int num) {
  const int map = ChosenMap();
  if (!IsMap(map)) return;
  std::vector<Ref<Button>>& buttons = LevelsHolder(map);
  std::vector<Ref<GameObject>>& hovers = LevelsHover(map);
  if (buttons.empty()) return;
  const int last = static_cast<int>(buttons.size()) - 1;
  if (num < 0) {
    Log::Line(LogLevel::Warning, "arcade maps: map ", map, " reads level ", num, " as its highest; opening its first");
    num = 0;
  }
  // Progress can run past the buttons the scene has: with 10 buttons, a num of 12 becomes 9, so
  // the last one is highlighted.
  num = std::min(num, last);
  for (int j = 0; j <= num; ++j) {
    Button* b = At(buttons, j);
    Show(ChildNamed(b, "StarImage"), false);
    if (b) b->SetInteractable(true);
    // Only the buttons of map 0 have their fourth child hidden here; it is found by position, as
    // in Unlocklevel_WatchVideo.
    if (map == 0) Show(Child(b, 3), false);
  }
  for (int j = 0; j <= last; ++j) Show(At(hovers, j), false);
  Show(At(hovers, num), true);
  Log::Line(LogLevel::Verbose, "UnlockLevel :", num);
}

void LevelSelection::SelectMission(int mission) {
  if (!IsMap(mission)) {
    Log::Line(LogLevel::Warning, "arcade maps: no map ", mission, " to choose");
    return;
  }
  // The rule texts are numbered one above the map index, hence the + 1 below: with maps up to 4
  // open, pressing map 5 asks for text 6. The max keeps map 0 selectable even if the stored number
  // is negative.
  if (mission > std::max(0, unlockAvailMissions)) {
    // A locked map's button only shows its rule.
    WarningMsg(mission + 1);
    return;
  }
  Show(hand.get(), false);
  // Play stays hidden until a level of the new map is chosen; LoadLevel brings it back through
  // delay.
  Show(PlayBtn.get(), false);
  ShowOnlyLevelsOf(mission);
  for (int i = 0; i < static_cast<int>(MissionHover.size()); ++i) Show(At(MissionHover, i), i == mission);
  // Saved before UnlockMission is called, because that method and UnlockLevels ask ChosenMap,
  // which reads the store.
  SavedState::Set(savekeys::UnlockedMission, mission);
  unlockMissionNum = mission;
  Log::Line(LogLevel::Info, "arcade maps: map ", mission, " chosen");
  UnlockMission(mission);
}

// Takes the map index plus one, so case 2 speaks for map 1. An empty text means that there is no
// rule to show.
const char* LevelSelection::WarningFor(int mission) {
  switch (mission) {
    case 2: return "Unlock !- After Completing First 4 Levels of Previous Map.";
    case 3: return "Unlock !- After 1 Day OR Complete 1 Level of Previous Map.";
    case 4:
    case 5: return "Unlock !- After 1 Day OR Complete All Maps Levels.";
    case 6:
    case 7: return "Unlock !-  Ater 2 Days OR Complete All Maps Levels.";
    default: return "";
  }
}

void LevelSelection::WarningMsg(int mission) {
  const char* rule = WarningFor(mission);
  // Without a rule the pop-up's text and visibility stay as they were, though the punch still
  // plays.
  if (*rule) {
    if (WarningText) WarningText->SetText(rule);
    Show(WarningObj.get(), true);
    Log::Line(LogLevel::Info, "arcade maps: map ", mission - 1, " is locked: ", rule);
  }
  Punch();
}

// The pop-up's punch replays from its start; one that has run out is made again, so every
// press of a locked map shakes the warning.
void LevelSelection::Punch() {
  if (!WarningObj) return;
  if (Tween::Restart(*WarningObj, kPunch)) return;
  Tween::PunchScale(*WarningObj, {0.15f, 0.15f, 0}, 0.4f).SetIgnoreTimeScale().SetId(kPunch);
}

void LevelSelection::MapSelection(int index) {
  for (const Ref<GameObject>& g : Glow) Show(g.get(), false);
  Show(At(Glow, index), true);
}

// --- levels -----------------------------------------------------------------------------

void LevelSelection::LoadLevel(int levelNum) {
  const int map = ChosenMap();
  if (!IsMap(map)) return;
  std::vector<Ref<Button>>& buttons = LevelsHolder(map);
  std::vector<Ref<GameObject>>& hovers = LevelsHover(map);
  Button* chosen = At(buttons, levelNum);
  // An out-of-range number and a locked button are refused alike, before Levelindex changes, so
  // the previous choice survives a bad press.
  if (!chosen || !chosen->interactable()) {
    Log::Line(LogLevel::Warning, "arcade maps: level ", levelNum, " of map ", map, " is not open to play");
    return;
  }
  // Despite the method's name, nothing is loaded yet: this records the level that Play reports and
  // the next scene is loaded for.
  LevelManegs::Levelindex = LevelCatalogue::ArcadeLevel(map, levelNum);
  // Only the chosen level pulses, on every map: a second pulsing level would look chosen.
  for (int j = 0; j < static_cast<int>(buttons.size()); ++j) {
    Show(At(hovers, j), false);
    Pulse(At(buttons, j), false);
  }
  Show(At(hovers, levelNum), true);
  Pulse(chosen, true);
  // Hidden and brought back after 0.3 seconds, so the button reappears with each choice.
  Show(PlayBtn.get(), false);
  Invoke("delay", kPlayButtonBack);
  Show(hand.get(), true);
  Log::Line(LogLevel::Info, "arcade maps: level ", levelNum + 1, " of map ", map, " chosen (level index ",
            LevelManegs::Levelindex, ")");
}

void LevelSelection::delay() { Show(PlayBtn.get(), true); }

void LevelSelection::Unlocklevel_WatchVideo(int Level) {
  Button* b = At(LevelsHolder(0), Level);
  if (!b) {
    Log::Line(LogLevel::Warning, "arcade maps: map 0 has no level ", Level, " to open");
    return;
  }
  // Has to happen before LoadLevel, which turns away a button that is not interactable.
  b->SetInteractable(true);
  Show(Child(b, 3), false);
  Show(Child(b, 1), false);
  LoadLevel(Level);
}

// --- leaving ----------------------------------------------------------------------------

void LevelSelection::Play() {
  AnalyticsEvents::SendGated(AnalyticsEvents::LevelEvent("ZPW2_AR_Level_", LevelManegs::Levelindex));
  Show(fog.get(), true);
  Show(loading.get(), true);
  // The scene is chosen only when LoadingDelay runs, 0.1 seconds later, once the smoke and the
  // loading screen are switched on.
  Invoke("LoadingDelay", kBeforeCountdown);
}

void LevelSelection::LoadingDelay() {
  const MainMenuScript* menu = MainMenuScript::instance.get();
  // With a lobby present, its Mission3 and Mission5 values take part in choosing the scene;
  // without one, the catalogue's defaults apply.
  std::string scene = menu ? LevelCatalogue::ArcadeScene(ChosenMap(), menu->Mission3, menu->Mission5)
                           : std::string(LevelCatalogue::ArcadeScene(ChosenMap()));
  StartRoutine(SceneLoading(std::move(scene)), "SceneLoading");
}

// The name is taken by value because the routine goes on over many frames, long after LoadingDelay
// and its local string are gone.
Routine LevelSelection::SceneLoading(std::string name) {
  LoadingCountdown::Layers layers;
  layers.screen = loading;
  if (const MainMenuScript* menu = MainMenuScript::instance.get()) {
    layers.adPlaceholder = menu->LoadingP_Native;
    layers.adNotice = menu->LOADING_AD;
    layers.label = menu->loading_Text;
  } else {
    Log::Warning("arcade maps: no lobby in this scene; the countdown runs without its label");
  }
  Log::Line(LogLevel::Info, "arcade maps: loading '", name, "' for level index ", LevelManegs::Levelindex);
  // The countdown is awaited in full before the scene load begins, so the two run one after the
  // other.
  co_await LoadingCountdown::Run(
      layers,
      [] {
        if (Adscaller* ads = Adscaller::instance.get()) ads->on_exit_AD();
      },
      LoadingCountdown::Pace::InMenu);
  // The operation is held across the frames of the wait, and failed is read only once isDone is
  // set.
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(name);
  while (!load->isDone) co_await NextFrame();
  if (load->failed) {
    // The map screen comes back rather than a loading screen that never ends.
    Log::Line(LogLevel::Error, "arcade maps: '", name, "' did not load; back to the map screen");
    Show(loading.get(), false);
    Show(fog.get(), false);
  }
}

void LevelSelection::BackButton() {
  Show(loading.get(), true);
  // Scheduled before the lobby panel is looked up, so the cover lifts after 0.3 seconds even when
  // there is no panel to return to.
  Invoke("LoadingMainMenu", kBackCover);
  MainMenuScript* menu = MainMenuScript::instance.get();
  GameObject* modes = menu ? At(menu->UIMenu, 1) : nullptr;
  if (!modes) {
    Log::Warning("arcade maps: no lobby panel to go back to; the map screen stays");
    return;
  }
  menu->EnableMenu(modes);
}

void LevelSelection::LoadingMainMenu() { Show(loading.get(), false); }

// --- coins ------------------------------------------------------------------------------

void LevelSelection::FreeCash() {
  SavedState::Add(savekeys::TotalEarning, kFreeCash);
  // Reads the balance back from the store, so the label shows the new total without a second copy
  // being kept.
  Earning_Reward();
}

void LevelSelection::Earning_Reward() {
  if (EarningText) EarningText->SetText(std::to_string(SavedState::Get(savekeys::TotalEarning)));
}

// --- count-downs ------------------------------------------------------------------------

std::string LevelSelection::OneDayText(const LocalDateTime& now, const LocalDateTime& deadline) {
  const Span s = SpanBetween(now, deadline);
  // Whole days are left out, so this suits a wait of less than a day: 1 hour, 2 minutes, 3 seconds
  // and 4 ms read "01h:02m:03s:04ms".
  return D2(s.hours) + "h:" + D2(s.minutes) + "m:" + D2(s.seconds) + "s:" + D2(s.millis) + "ms";
}

std::string LevelSelection::TwoDayText(const LocalDateTime& now, const LocalDateTime& deadline) {
  const Span s = SpanBetween(now, deadline);
  // The same form with the days in front, so 26 hours left read "01d-02h:00m:00s:00ms".
  return D2(s.days) + "d-" + D2(s.hours) + "h:" + D2(s.minutes) + "m:" + D2(s.seconds) + "s:" + D2(s.millis) + "ms";
}

void LevelSelection::Update() {
  // The chosen map decides which clocks run: up to map 2 both are refreshed each frame, for maps 3
  // and 4 only the two-day one, and beyond that neither.
  const int map = ChosenMap();
  if (map <= 2) get_times_first();
  if (map <= 4) get_times_second();
}

void LevelSelection::get_times_first() {
  timeformated = OneDayText(Now(), currdateone);
  // One text serves three labels, so they cannot differ by a few milliseconds; a label the scene
  // leaves out is skipped.
  for (Text* t : {timertxt.get(), timertxt1.get(), timertxt4.get()})
    if (t) t->SetText(timeformated);
}

void LevelSelection::get_times_second() {
  timeformated1 = TwoDayText(Now(), currdatetwo);
  for (Text* t : {timertxt2.get(), timertxt3.get()})
    if (t) t->SetText(timeformated1);
}
