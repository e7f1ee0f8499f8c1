// The arcade map screen: which maps and levels a store opens, the day unlocks on a wall
// clock the tests move by hand, the warning, the count-downs and the way into a level.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdIDs.h"
#include "game/frontend/LevelSelection.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "game/shared/MainMenuScript.h"
#include "kit/presentation/PulseScale.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

// The key arrays in the tests below have one entry for each of these seven maps, or six where map
// 0 is left out, and are indexed by map number. Changing the count means changing them too.
constexpr int kMaps = 7;
constexpr int kLevels = 24;
// The text is both parsed and compared with what the screen stores, so it must stay in exactly the
// form the clock writes. The offset belongs to it: a date without one counts as damaged.
const char* const kStart = "2026-12-23T09:15:00+01:00";

// Children are appended in the order of the calls, and ChildAt finds them by that position, so the
// order in which Screen builds them is part of the set-up.
GameObject* Child(const char* name, GameObject* parent, bool active = true) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  o->SetActive(active);
  return o;
}

GameObject* ChildAt(GameObject* o, size_t i) { return &o->transform().GetChild(i)->gameObject(); }
// The result of Find is dereferenced unchecked, so ask only for names that Screen gives to that
// object.
GameObject* Named(GameObject* o, const char* name) { return &o->transform().Find(name)->gameObject(); }

// The screen as the lobby keeps it until it is opened: switched off, every map and level
// locked, each level button with its lock ("StarImage"), highlight ("hover") and a pulse
// that is off; map 0's buttons carry the video badge (child 1) and the shade (child 3).
struct Screen {
  GameObject* root = nullptr;
  LevelSelection* s = nullptr;
  std::vector<GameObject*> maps, levelLists;
  Text *warning = nullptr, *coins = nullptr;
  // The first three labels count down to the one-day unlock and the last two to the two-day one.
  // The tests split them at index 3.
  std::vector<Text*> timers;  // timertxt, 1, 4, 2, 3

  // The root stays off until every field is filled, because switching it on is what starts the
  // screen. Pass false to prepare the store or the scroller first and switch the root on by hand.
  explicit Screen(bool open = true) {
    root = GameObject::Create("ArcadeMaps");
    root->SetActive(false);
    s = root->AddComponent<LevelSelection>();
    for (int m = 0; m < kMaps; ++m) {
      GameObject* map = Child("Map", root);
      // Buttons start out locked, so whatever a test later finds open was opened by the screen and
      // not by this set-up.
      map->AddComponent<Button>()->SetInteractable(false);
      Child("Caption", map);
      // The second child, index 1, which is where MapOpen looks for the lock.
      Child("Lock", map);
      s->MissionHolder.emplace_back(map->GetComponent<Button>());
      s->MissionHover.emplace_back(Child("Hover", map, false));
      s->Glow.emplace_back(Child("Glow", map, false));
      maps.push_back(map);
      GameObject* list = Child("Levels", root, m == 0);
      for (int l = 0; l < kLevels; ++l) {
        GameObject* b = Child("Level", list);
        b->AddComponent<Button>()->SetInteractable(false);
        b->AddComponent<PulseScale>()->SetEnabled(false);
        Child("Caption", b);
        // With the badge and the shade, map 0's buttons hold Caption, VideoBadge, StarImage, Shade
        // and hover at 0 to 4. On the other maps StarImage moves up to 1, which is why the lock
        // and the highlight are looked up by name.
        if (m == 0) Child("VideoBadge", b);
        Child("StarImage", b);
        if (m == 0) Child("Shade", b);
        Child("hover", b, false);
      }
      s->LevelObjHolder.emplace_back(list);
      levelLists.push_back(list);
    }
    s->WarningObj = Child("Warning", root, false);
    warning = Child("WarningText", s->WarningObj.get())->AddComponent<Text>();
    s->WarningText = warning;
    s->PlayBtn = Child("Play", root, false);
    s->hand = Child("Hand", root, false);
    // The loading screen and the fog stand outside the root, so they can stay on after the map
    // screen itself has been switched off.
    s->loading = GameObject::Create("Loading");
    s->loading->SetActive(false);
    s->fog = GameObject::Create("Fog");
    s->fog->SetActive(false);
    coins = Child("Coins", root)->AddComponent<Text>();
    s->EarningText = coins;
    s->MissionScroller = Child("MapList", root)->AddComponent<ScrollRect>();
    // timertxt4 comes third because it is a one-day label like timertxt and timertxt1. Sorting
    // this list by number would break the split at index 3.
    for (Ref<Text>* field : {&s->timertxt, &s->timertxt1, &s->timertxt4, &s->timertxt2, &s->timertxt3}) {
      Text* t = Child("Timer", root)->AddComponent<Text>();
      *field = t;
      timers.push_back(t);
    }
    if (open) root->SetActive(true);
  }

  Button* Level(int map, int level) const { return ChildAt(levelLists[static_cast<size_t>(map)], static_cast<size_t>(level))->GetComponent<Button>(); }
  // Both signs are needed: the button must react and its lock must be gone. A level that is only
  // half unlocked does not count.
  bool Playable(int map, int level) const {
    Button* b = Level(map, level);
    return b->interactable() && !Named(&b->gameObject(), "StarImage")->activeSelf();
  }
  bool Highlighted(int map, int level) const { return Named(&Level(map, level)->gameObject(), "hover")->activeSelf(); }
  bool Pulsing(int map, int level) const { return Level(map, level)->gameObject().GetComponent<PulseScale>()->enabled(); }
  bool MapOpen(int map) const {
    GameObject* b = maps[static_cast<size_t>(map)];
    return b->GetComponent<Button>()->interactable() && !ChildAt(b, 1)->activeSelf();
  }
  // Counts the open maps from the front, then checks that none follows the first closed one. With
  // maps 0, 1 and 3 open it returns 2 and also reports map 3 as a failure.
  int OpenMaps() const {
    int n = 0;
    while (n < kMaps && MapOpen(n)) ++n;
    for (int m = n; m < kMaps; ++m) EXPECT_FALSE(MapOpen(m)) << "map " << m << " opens out of order";
    return n;
  }
  // Counts open levels wherever they are, so a caller that cares about the order has to check the
  // single levels too, as the MapKey test does.
  int PlayableLevels(int map) const {
    int n = 0;
    for (int l = 0; l < kLevels; ++l) n += Playable(map, l);
    return n;
  }
};

// A game whose first start was at kStart, seen `since` later.
struct ArcadeMaps : ::testing::Test {
  LocalDateTime start = *LocalDateTime::ParseIso8601(kStart);
  // Shared with the application, so moving it in a test changes the time the screen reads.
  std::shared_ptr<FakeWallClock> wall = std::make_shared<FakeWallClock>(start);
  std::unique_ptr<TestApp> t;

  // The clock goes in through the options because the application takes it when it is built. The
  // tests can therefore set the store and the time in their bodies, before the screen is opened.
  void SetUp() override {
    ApplicationOptions o;
    o.wallClock = wall;
    t = std::make_unique<TestApp>(o);
  }
  // Leaves the stored first start at kStart and moves the clock ahead of it. Call it before Enter,
  // since the unlocks and the count-downs are worked out on the way in.
  void StartedBefore(milliseconds since) {
    Prefs::SetString("DateInitialized", kStart);
    LocalDateTime now = start;
    now.instant += since;
    wall->Set(now);
  }
  // The one frame after opening lets the screen finish its start before anything is checked. The
  // returned object only holds pointers: letting it go does not remove the game objects, so tests
  // that enter twice restart the application in between.
  std::unique_ptr<Screen> Enter() {
    auto screen = std::make_unique<Screen>();
    t->Frames(1);
    return screen;
  }
};

TEST_F(ArcadeMaps, AFreshStoreOnTheFirstDayOpensMapZeroAndItsFirstLevelOnly) {
  auto screen = Enter();
  EXPECT_EQ(Prefs::GetString("DateInitialized"), kStart) << "the first start is stored";
  EXPECT_EQ(screen->OpenMaps(), 1);
  EXPECT_TRUE(screen->Playable(0, 0));
  EXPECT_EQ(screen->PlayableLevels(0), 1);
  EXPECT_TRUE(screen->Highlighted(0, 0));
  EXPECT_TRUE(screen->s->MissionHover[0]->activeSelf());
  EXPECT_TRUE(screen->levelLists[0]->activeSelf());
  for (int m = 1; m < kMaps; ++m) EXPECT_FALSE(screen->levelLists[static_cast<size_t>(m)]->activeSelf());
  EXPECT_FALSE(LevelSelectionScript::StoryMode);
  EXPECT_FALSE(LevelSelectionScript::SurvivalMode);
  // Both keys have to exist after the first visit, even where their value is the same as a default
  // would be.
  EXPECT_TRUE(Prefs::HasKey("UnlockedMission"));
  EXPECT_TRUE(Prefs::HasKey("AvailMissions"));
  EXPECT_EQ(Prefs::GetInt("StartFirsted", 0), 1);
  const char* keys[] = {"LeveliNDEXtwo", "LeveliNDEXthree", "LeveliNDEXfour", "LeveliNDEXfive", "LeveliNDEXsix", "LeveliNDEXseven"};
  // Entry raises each later map's key to that map's base, from 24 for map 1 to 144 for map 6. Map
  // 0 needs no raising, as its base is 0.
  for (int m = 1; m < kMaps; ++m) EXPECT_EQ(Prefs::GetInt(keys[m - 1], -1), 24 * m) << "raised to the base of map " << m;
  EXPECT_EQ(LevelSelection::instance.get(), screen->s);
}

// --- the day unlocks --------------------------------------------------------------------

struct DayCase {
  const char* name;
  milliseconds since;
  // AvailMissions is the number of the highest open map, so openMaps is availAfter plus one.
  // StartFirsted goes from 1 to 2 when the one-day unlock is spent.
  int availBefore, fireBase, startFirstedBefore;
  int availAfter, startFirstedAfter, openMaps;
};

struct DayUnlocks : ArcadeMaps, ::testing::WithParamInterface<DayCase> {};

// All three values are written before the entry, which reads them along with the date. The date
// itself must come out unchanged, or the days would be counted anew on each visit.
TEST_P(DayUnlocks, OpenMapsByWholeDaysSinceTheFirstStart) {
  const DayCase& c = GetParam();
  StartedBefore(c.since);
  Prefs::SetInt("AvailMissions", c.availBefore);
  Prefs::SetInt("FireBase", c.fireBase);
  Prefs::SetInt("StartFirsted", c.startFirstedBefore);
  auto screen = Enter();
  EXPECT_EQ(Prefs::GetInt("AvailMissions", -1), c.availAfter);
  EXPECT_EQ(Prefs::GetInt("StartFirsted", -1), c.startFirstedAfter);
  EXPECT_EQ(screen->OpenMaps(), c.openMaps);
  EXPECT_EQ(Prefs::GetString("DateInitialized"), kStart) << "the first start is never moved";
}

// A day counts from exactly 24 hours: one millisecond less opens nothing. The grant raises
// AvailMissions to 4 and never lowers it. Once spent it is repeated only while FireBase is 0, so
// 30 hours with StartFirsted at 2 gives 4, but leaves 1 when FireBase is 1. Two days give 6
// without touching StartFirsted, while a stored 5 stays 5.
INSTANTIATE_TEST_SUITE_P(
    Days, DayUnlocks,
    ::testing::ValuesIn(std::vector<DayCase>{
        {"OneMinuteShortOfADayOpensNothing", hours(23) + minutes(59), 0, 0, 1, 0, 1, 1},
        {"OneMsShortOfADayOpensNothing", hours(24) - milliseconds(1), 1, 0, 1, 1, 1, 2},
        {"ADayOpensUpToMapFour", hours(24), 1, 0, 1, 4, 2, 5},
        {"ADayKeepsAHigherMapAndIsStillSpent", hours(24) + minutes(5), 3, 0, 1, 3, 2, 4},
        {"ADayAlreadyGrantedToAFailedPlayerOpensNothing", hours(30), 1, 1, 2, 1, 2, 2},
        {"ANeverFailedPlayerIsGrantedItAgain", hours(30), 1, 0, 2, 4, 2, 5},
        {"TwoDaysOpenEveryMap", hours(48), 1, 0, 1, 6, 1, 7},
        {"TwoDaysAfterTheFirstDaysGrant", hours(49), 4, 1, 2, 6, 2, 7},
        {"TwoDaysLeaveFiveAsItIs", hours(72), 5, 1, 2, 5, 2, 6},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// --- a damaged first-start date ---------------------------------------------------------

struct DamagedCase {
  const char* name;
  const char* stored;
  // An empty value is replaced without a word, like a date not stored yet. Only text that is there
  // but can't be read is logged.
  bool logged;
};

struct DamagedDate : ArcadeMaps, ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedDate, IsReplacedByNowAndTheProgressStays) {
  const DamagedCase& c = GetParam();
  // Fifty hours past the start is more than two days, so if the old start were still used
  // somewhere, all the maps would open and the check for 2 would fail.
  wall->Advance(hours(50));
  Prefs::SetString("DateInitialized", c.stored);
  Prefs::SetInt("AvailMissions", 2);
  Prefs::SetInt("LeveliNDEXthree", 56);
  Prefs::SetInt("UnlockedMission", 2);
  auto screen = Enter();
  EXPECT_EQ(Prefs::GetString("DateInitialized"), wall->Now().ToIso8601());
  EXPECT_EQ(t->CountLogged("does not read as a date"), c.logged ? 1 : 0);
  EXPECT_EQ(Prefs::GetInt("AvailMissions", -1), 2) << "no day has passed since now";
  EXPECT_EQ(Prefs::GetInt("LeveliNDEXthree", -1), 56);
  EXPECT_EQ(screen->OpenMaps(), 3);
  // The third map starts at 48, so 56 means eight levels won there and a ninth one open.
  EXPECT_EQ(screen->PlayableLevels(2), 9);

  wall->Advance(hours(24));  // a day after the replaced date
  // The store has to outlive the restart: the replaced date is read back, exactly one day has gone
  // by, and AvailMissions rises from 2 to 4.
  t->Restart();
  screen = Enter();
  EXPECT_EQ(Prefs::GetInt("AvailMissions", -1), 4) << "the day counts from the replaced date";
}

INSTANTIATE_TEST_SUITE_P(Stored, DamagedDate,
                         ::testing::ValuesIn(std::vector<DamagedCase>{{"Empty", "", false},
                                                                      {"Garbage", "yesterday-ish", true},
                                                                      {"ADayFirstForm", "23/12/2026 09:15", true},
                                                                      {"NoOffset", "2026-12-23T09:15:00", true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- levels within a map ----------------------------------------------------------------

struct KeyCase {
  const char* name;
  // key is the stored index across all maps, not the position within this one. playable is that
  // position plus one, held between 1 and 24.
  int map, key, playable;
};

struct MapKey : ArcadeMaps, ::testing::WithParamInterface<KeyCase> {};

TEST_P(MapKey, OpensTheLevelsUpToItAndNoMore) {
  const KeyCase& c = GetParam();
  const char* keys[] = {"LeveliNDEX", "LeveliNDEXtwo", "LeveliNDEXthree", "LeveliNDEXfour", "LeveliNDEXfive", "LeveliNDEXsix", "LeveliNDEXseven"};
  // Opens every map, so that the number of open levels depends on the map's key alone.
  Prefs::SetInt("AvailMissions", 6);
  Prefs::SetInt("UnlockedMission", c.map);
  Prefs::SetInt(keys[c.map], c.key);
  auto screen = Enter();
  EXPECT_EQ(screen->PlayableLevels(c.map), c.playable);
  for (int l = 0; l < c.playable; ++l) EXPECT_TRUE(screen->Playable(c.map, l)) << "level " << l;
  EXPECT_TRUE(screen->Highlighted(c.map, c.playable - 1));
  // Unlike the number of open levels, this one has no upper limit: a stored 500 on map 0 opens 24
  // levels but leaves 500 here.
  EXPECT_EQ(screen->s->unlockLevelNum, std::max(0, c.key - 24 * c.map));
  EXPECT_EQ(Prefs::GetInt(keys[c.map], -1), std::max(c.key, 24 * c.map)) << "raised to the base, never lowered";
}

// 146 on the last map is 146 - 144 = 2 levels won, so three are open. 71 and 72 on the third map
// both open all 24, as there is no 25th level to show. A 5 on the fourth map is below its base of
// 72 and counts as nothing won.
INSTANTIATE_TEST_SUITE_P(Keys, MapKey,
                         ::testing::ValuesIn(std::vector<KeyCase>{{"FirstMapFresh", 0, 0, 1},
                                                                  {"FirstMapSixWon", 0, 6, 7},
                                                                  {"FirstMapDamagedHigh", 0, 500, 24},
                                                                  {"ThirdMapAllWon", 2, 72, 24},
                                                                  {"ThirdMapFarPast", 2, 148, 24},
                                                                  {"ThirdMapLastOpen", 2, 71, 24},
                                                                  {"FourthMapBelowItsBase", 3, 5, 1},
                                                                  {"LastMapTwoWon", 6, 146, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcadeMaps, ANeverFailedPlayersWinsOnMapOneAreKeptOnEveryEntry) {
  Prefs::SetInt("FireBase", 0);
  Prefs::SetInt("AvailMissions", 1);
  Prefs::SetInt("UnlockedMission", 1);
  Prefs::SetInt("LeveliNDEXtwo", 30);
  // The second round reads what the first one left in the store. A key reset to 24 on entry would
  // show up as one open level instead of 30 - 24 + 1 = 7.
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    auto screen = Enter();
    EXPECT_EQ(Prefs::GetInt("LeveliNDEXtwo", -1), 30);
    EXPECT_EQ(screen->PlayableLevels(1), 7);
    EXPECT_TRUE(screen->Highlighted(1, 6));
    EXPECT_TRUE(screen->levelLists[1]->activeSelf());
    t->Restart();
  }
}

// --- choosing -----------------------------------------------------------------------------

struct ChoiceCase {
  int map, level, levelIndex;
  const char* scene;
};

struct PlayChoice : ArcadeMaps, ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PlayChoice, SetsTheLevelIndexAndLoadsTheMapsSceneAfterTheCountdown) {
  const ChoiceCase& c = GetParam();
  // The log line checked after Play is only expected with this flag on.
  AdIDs::Check_Firebase = true;
  Prefs::SetInt("AvailMissions", 6);
  // Each key lies past the level its row picks, since a locked level can't be chosen: 82 opens
  // positions 0 to 10 of map 3, and the row needs 5.
  Prefs::SetInt("LeveliNDEXfour", 72 + 10);
  Prefs::SetInt("LeveliNDEXsix", 120 + 3);
  Prefs::SetInt("LeveliNDEXseven", 144 + 1);
  Prefs::SetInt("LeveliNDEX", 2);
  GameObject* lobby = GameObject::Create("Lobby");
  auto* menu = lobby->AddComponent<MainMenuScript>();
  menu->Mission3 = "GameScene Old";  // the lobby may name other scenes than the catalogue's
  menu->Mission5 = "square rounder env";
  menu->loading_Text = Child("Percent", lobby)->AddComponent<Text>();
  auto screen = Enter();
  Scene* menuScene = SceneManager::GetActiveScene();

  // The map has to be chosen before the level, because LoadLevel takes a position within the
  // chosen map: map 3 with level 5 gives 3 * 24 + 5 = 77.
  screen->s->SelectMission(c.map);
  screen->s->LoadLevel(c.level);
  EXPECT_EQ(LevelManegs::Levelindex, c.levelIndex);
  screen->s->Play();
  EXPECT_TRUE(screen->s->loading->activeSelf());
  EXPECT_TRUE(screen->s->fog->activeSelf());
  EXPECT_TRUE(t->Logged({"ZPW2_AR_Level_" + std::to_string(c.levelIndex)}));
  // The scene may change only between 6.5 and 8 seconds after Play. Until then the menu's scene
  // stays active and the percentage keeps showing.
  t->Advance(6.5);
  EXPECT_EQ(SceneManager::GetActiveScene(), menuScene) << "still counting";
  EXPECT_EQ(Time::timeScale(), 1) << "the menu's countdown leaves the game running";
  EXPECT_EQ(menu->loading_Text->text().back(), '%');
  t->Advance(1.5);
  ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), c.scene);
}

// Maps 5 and 6 load what this lobby names in Mission3 and Mission5. Both names are swapped against
// the catalogue's, so loading the catalogue's scene would fail these rows.
INSTANTIATE_TEST_SUITE_P(Levels, PlayChoice,
                         ::testing::ValuesIn(std::vector<ChoiceCase>{{3, 5, 77, "GameScene Old"},
                                                                     {0, 2, 2, "square rounder env"},
                                                                     {5, 3, 123, "GameScene Old"},
                                                                     {6, 1, 145, "square rounder env"}}),
                         [](const auto& info) { return "map" + std::to_string(info.param.map); });

TEST_F(ArcadeMaps, ChoosingAMapShowsItsLevelsAndRemembersIt) {
  Prefs::SetInt("AvailMissions", 2);
  auto screen = Enter();
  // Brings the hand up first, so that finding it hidden after the change of map really shows that
  // choosing a map puts it away.
  screen->s->LoadLevel(0);
  ASSERT_TRUE(screen->s->hand->activeSelf());
  screen->s->SelectMission(2);
  screen->s->MapSelection(2);
  EXPECT_EQ(Prefs::GetInt("UnlockedMission", -1), 2);
  EXPECT_FALSE(screen->s->hand->activeSelf());
  EXPECT_FALSE(screen->s->PlayBtn->activeSelf());
  // The list, the frame and the glow must follow the choice together, with everything that belongs
  // to the previous map switched off.
  for (int m = 0; m < kMaps; ++m) {
    EXPECT_EQ(screen->levelLists[static_cast<size_t>(m)]->activeSelf(), m == 2) << "map " << m;
    EXPECT_EQ(screen->s->MissionHover[static_cast<size_t>(m)]->activeSelf(), m == 2) << "map " << m;
    EXPECT_EQ(screen->s->Glow[static_cast<size_t>(m)]->activeSelf(), m == 2) << "map " << m;
  }
  EXPECT_TRUE(screen->Playable(2, 0));

  screen->s->SelectMission(5);  // locked: its rule shows, nothing else changes
  EXPECT_EQ(Prefs::GetInt("UnlockedMission", -1), 2);
  EXPECT_TRUE(screen->s->WarningObj->activeSelf());
  EXPECT_EQ(screen->warning->text(), "Unlock !-  Ater 2 Days OR Complete All Maps Levels.");
}

TEST_F(ArcadeMaps, ChoosingALevelPulsesItAloneAndBringsThePlayButtonBack) {
  Prefs::SetInt("AvailMissions", 1);
  Prefs::SetInt("UnlockedMission", 1);
  Prefs::SetInt("LeveliNDEXtwo", 24 + 5);
  auto screen = Enter();
  screen->s->LoadLevel(4);
  screen->s->LoadLevel(2);
  // Position 2 of map 1 is 24 + 2 = 26. The second choice replaces the first, so level 4 must have
  // lost both its pulse and its highlight.
  EXPECT_EQ(LevelManegs::Levelindex, 26);
  for (int l = 0; l < kLevels; ++l) {
    EXPECT_EQ(screen->Pulsing(1, l), l == 2) << "level " << l;
    EXPECT_EQ(screen->Highlighted(1, l), l == 2) << "level " << l;
  }
  EXPECT_TRUE(screen->s->hand->activeSelf());
  // The play button is not there straight after a choice and comes back within 0.35 seconds.
  EXPECT_FALSE(screen->s->PlayBtn->activeSelf());
  t->Advance(0.35);
  EXPECT_TRUE(screen->s->PlayBtn->activeSelf());

  // The key 29 opens positions 0 to 5, so 9 is refused and the earlier choice stays in every
  // respect.
  screen->s->LoadLevel(9);  // locked
  EXPECT_EQ(LevelManegs::Levelindex, 26);
  EXPECT_TRUE(screen->Pulsing(1, 2));
}

TEST_F(ArcadeMaps, AVideoUnlockOpensAFirstMapLevelAndChoosesIt) {
  auto screen = Enter();
  // On a fresh store only level 0 is open, so level 5 can only have become playable through this
  // call.
  screen->s->Unlocklevel_WatchVideo(5);
  GameObject* b = &screen->Level(0, 5)->gameObject();
  EXPECT_TRUE(screen->Level(0, 5)->interactable());
  EXPECT_FALSE(ChildAt(b, 1)->activeSelf());
  EXPECT_FALSE(ChildAt(b, 3)->activeSelf());
  EXPECT_EQ(LevelManegs::Levelindex, 5);
  EXPECT_TRUE(screen->Pulsing(0, 5));
  EXPECT_TRUE(ChildAt(&screen->Level(0, 0)->gameObject(), 1)->activeSelf()) << "a level won keeps its badge";
  // A level opened by progress loses its shade but keeps the badge. Only a video unlock takes off
  // both.
  EXPECT_FALSE(ChildAt(&screen->Level(0, 0)->gameObject(), 3)->activeSelf());
}

// --- the warning ----------------------------------------------------------------------

struct WarningCase {
  int argument;
  const char* text;  // null: the text stays as it was and the pop-up stays hidden
};

struct Warning : ArcadeMaps, ::testing::WithParamInterface<WarningCase> {};

TEST_P(Warning, ShowsTheMapsRuleAndPunches) {
  const WarningCase& c = GetParam();
  auto screen = Enter();
  screen->warning->SetText("before");
  GameObject* popup = screen->s->WarningObj.get();
  // Starts a punch and then hides the pop-up and resets its text, so the call under test meets a
  // running animation but an otherwise untouched warning. Without the reset, the rows with no text
  // would see the message of argument 3.
  screen->s->WarningMsg(3);  // a punch under way
  screen->s->WarningObj->SetActive(false);
  screen->warning->SetText("before");
  t->Advance(0.1);
  ASSERT_NE(popup->transform().localScale(), Vector3(1, 1, 1)) << "mid-punch";

  screen->s->WarningMsg(c.argument);
  // A punch started halfway through another would take the swollen size as its normal one. The
  // scale therefore has to be back at 1 before the new one begins, even for arguments that show no
  // text.
  EXPECT_EQ(popup->transform().localScale(), Vector3(1, 1, 1)) << "the punch starts again";
  EXPECT_TRUE(Tween::IsTweening(*popup, "punch"));
  EXPECT_EQ(screen->warning->text(), c.text ? c.text : "before");
  EXPECT_EQ(popup->activeSelf(), c.text != nullptr);
  t->Advance(1);
  EXPECT_FALSE(Tween::IsTweening(*popup, "punch"));
  // Runs the same call once more after the end, since a finished punch can't simply be restarted.
  screen->s->WarningMsg(c.argument);
  EXPECT_TRUE(Tween::IsTweening(*popup, "punch")) << "a punch that has run out is made again";
}

// Arguments outside 2 to 7 change neither the text nor the pop-up. The texts are matched exactly,
// spelling and double blanks included.
INSTANTIATE_TEST_SUITE_P(
    ByArgument, Warning,
    ::testing::ValuesIn(std::vector<WarningCase>{{0, nullptr},
                                                 {1, nullptr},
                                                 {2, "Unlock !- After Completing First 4 Levels of Previous Map."},
                                                 {3, "Unlock !- After 1 Day OR Complete 1 Level of Previous Map."},
                                                 {4, "Unlock !- After 1 Day OR Complete All Maps Levels."},
                                                 {5, "Unlock !- After 1 Day OR Complete All Maps Levels."},
                                                 {6, "Unlock !-  Ater 2 Days OR Complete All Maps Levels."},
                                                 {7, "Unlock !-  Ater 2 Days OR Complete All Maps Levels."},
                                                 {8, nullptr}}),
    [](const auto& info) { return "argument" + std::to_string(info.param.argument); });

// --- count-downs ------------------------------------------------------------------------

struct CountdownCase {
  const char* name;
  milliseconds since;
  const char *oneDay, *twoDays;
};

struct Countdown : ArcadeMaps, ::testing::WithParamInterface<CountdownCase> {};

// Both strings are computed once on entry from the same clock reading. The labels and the screen's
// own fields must show the same text.
TEST_P(Countdown, ShowsWhatIsLeftAndPastTheDeadlineWithMinusSigns) {
  const CountdownCase& c = GetParam();
  StartedBefore(c.since);
  auto screen = Enter();
  const std::vector<Text*>& shown = screen->timers;
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shown[i]->text(), c.oneDay) << "one-day label " << i;
  for (size_t i = 3; i < 5; ++i) EXPECT_EQ(shown[i]->text(), c.twoDays) << "two-day label " << i;
  EXPECT_EQ(screen->s->timeformated, c.oneDay);
  EXPECT_EQ(screen->s->timeformated1, c.twoDays);
}

// The one-day text has no day part, so a full 24 hours reads 00h. Each part carries its own sign:
// 24h 1m 5s 30ms after the start leaves -1m -5s -30ms, and the hours stay 00. In "00d--01h" the
// first dash is the separator and the second the minus. At 122 hours the two-day limit is 74 hours
// gone, shown as -03d and -02h.
INSTANTIATE_TEST_SUITE_P(
    Spans, Countdown,
    ::testing::ValuesIn(std::vector<CountdownCase>{
        {"AtTheFirstStart", milliseconds(0), "00h:00m:00s:00ms", "02d-00h:00m:00s:00ms"},
        {"OneMsLater", milliseconds(1), "23h:59m:59s:999ms", "01d-23h:59m:59s:999ms"},
        {"ThreeHoursLater", hours(3) + minutes(1) + seconds(2) + milliseconds(7), "20h:58m:57s:993ms",
         "01d-20h:58m:57s:993ms"},
        {"PastTheFirstDeadline", hours(24) + minutes(1) + seconds(5) + milliseconds(30), "00h:-01m:-05s:-30ms",
         "00d-23h:58m:54s:970ms"},
        {"PastBoth", hours(49), "-01h:00m:00s:00ms", "00d--01h:00m:00s:00ms"},
        {"DaysPastBoth", hours(24 * 5 + 2) + milliseconds(250), "-02h:00m:00s:-250ms", "-03d--02h:00m:00s:-250ms"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct RefreshCase {
  int map;
  bool oneDay, twoDays;
};

struct CountdownRefresh : ArcadeMaps, ::testing::WithParamInterface<RefreshCase> {};

// The labels start out empty, so one that is still empty was not refreshed. Every map is open
// here, which leaves the chosen map as the only difference between the rows.
TEST_P(CountdownRefresh, FollowsTheChosenMap) {
  const RefreshCase& c = GetParam();
  Prefs::SetInt("AvailMissions", 6);
  Prefs::SetInt("UnlockedMission", c.map);
  auto screen = Enter();
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(screen->timers[i]->text().empty(), !(i < 3 ? c.oneDay : c.twoDays)) << i;
}

// The one-day labels are filled for the maps up to 2 and the two-day ones up to 4. On maps 5 and 6
// nothing is left to count down to.
INSTANTIATE_TEST_SUITE_P(Maps, CountdownRefresh,
                         ::testing::ValuesIn(std::vector<RefreshCase>{{0, true, true},
                                                                      {2, true, true},
                                                                      {3, false, true},
                                                                      {4, false, true},
                                                                      {5, false, false},
                                                                      {6, false, false}}),
                         [](const auto& info) { return "map" + std::to_string(info.param.map); });

// --- shown, back, coins -------------------------------------------------------------------

struct ScrollCase {
  int stored;
  float position;
};

struct Scroll : ArcadeMaps, ::testing::WithParamInterface<ScrollCase> {};

TEST_P(Scroll, PutsTheChosenMapInViewEachTimeTheScreenIsShown) {
  // Built closed, so that the scroller and the store can be set before the screen is shown. No
  // frame is run: the position has to be right as soon as the root is switched on.
  Screen screen(false);
  // A position that none of the listed maps uses. The rows for 8 and -1 expect it back, which
  // shows that a number outside the table leaves the scroller alone.
  screen.s->MissionScroller->SetVerticalNormalizedPosition(0.6f);
  Prefs::SetInt("UnlockedMission", GetParam().stored);
  // A slowed or stopped game must not carry over into the menu, so showing the screen sets the
  // time scale back to 1.
  Time::SetTimeScale(0.5f);
  screen.root->SetActive(true);
  EXPECT_FLOAT_EQ(screen.s->MissionScroller->verticalNormalizedPosition(), GetParam().position);
  EXPECT_EQ(Time::timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(ByStoredMap, Scroll,
                         ::testing::ValuesIn(std::vector<ScrollCase>{
                             {0, 1.0f}, {1, 0.9f}, {2, 0.8f}, {3, 0.7f}, {4, 0.5f}, {5, 0.4f}, {6, 0.3f}, {7, 0.25f},
                             {8, 0.6f}, {-1, 0.6f}}),
                         [](const auto& info) { return "map" + std::to_string(info.param.stored + 1); });

// The bad number is logged and overwritten with 0, so the next entry starts from a good value and
// doesn't index past the seven maps.
TEST_F(ArcadeMaps, AChosenMapOutsideTheListShowsTheFirstAndIsRepaired) {
  Prefs::SetInt("UnlockedMission", 9);
  auto screen = Enter();
  EXPECT_EQ(Prefs::GetInt("UnlockedMission", -1), 0);
  EXPECT_TRUE(screen->Playable(0, 0));
  EXPECT_TRUE(t->Logged({"chosen map 9"}));
}

TEST_F(ArcadeMaps, BackReturnsToTheModeChoiceAtOnceUnderABriefLoadingScreen) {
  GameObject* lobby = GameObject::Create("Lobby");
  auto* menu = lobby->AddComponent<MainMenuScript>();
  auto screen = Enter();
  GameObject* mainPanel = GameObject::Create("Main");
  GameObject* modes = GameObject::Create("Modes");
  modes->SetActive(false);
  mainPanel->SetActive(false);
  // The mode choice has to be the second entry, as that is the panel Back switches on. The list is
  // filled after Enter because it needs the screen's root.
  menu->UIMenu = {mainPanel, modes, screen->root};
  screen->s->BackButton();
  // No time passes between the call and these checks: the panels change at once, and the loading
  // screen only covers the change until it goes by itself within 0.35 seconds.
  EXPECT_TRUE(modes->activeSelf());
  EXPECT_FALSE(screen->root->activeSelf());
  EXPECT_TRUE(screen->s->loading->activeSelf());
  t->Advance(0.35);
  EXPECT_FALSE(screen->s->loading->activeSelf());
}

TEST_F(ArcadeMaps, FreeCashAddsAHundredAndTheBalanceShows) {
  Prefs::SetInt("TotalEarning", 250);
  auto screen = Enter();
  EXPECT_EQ(screen->coins->text(), "250");
  // The label has to change in the same call as the stored sum, 250 + 100 = 350, as no frame is
  // run in between.
  screen->s->FreeCash();
  EXPECT_EQ(Prefs::GetInt("TotalEarning", 0), 350);
  EXPECT_EQ(screen->coins->text(), "350");
}

TEST_F(ArcadeMaps, ANeverFailedPlayersVisitIsReported) {
  AdIDs::Check_Firebase = true;
  auto screen = Enter();
  EXPECT_TRUE(t->Logged({"ZPW2_Arcade_Mode"}));
  t->Restart();
  // Switched on again after the restart, so that a missing line can only come from FireBase being
  // 1 and not from reporting being off.
  AdIDs::Check_Firebase = true;
  Prefs::SetInt("FireBase", 1);
  // The log still holds the line from the first visit, so the search starts where the second visit
  // begins.
  const size_t before = t->lines().size();
  screen = Enter();
  for (size_t i = before; i < t->lines().size(); ++i) EXPECT_EQ(t->lines()[i].find("ZPW2_Arcade_Mode"), std::string::npos);
}

}  // namespace
