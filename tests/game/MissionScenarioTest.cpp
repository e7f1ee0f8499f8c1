// Whole levels on the real scenes and the simulated clock, checked the way a player and
// the saved files would see them.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "apps/game/HeadlessRun.h"
#include "apps/game/LevelScript.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/mission/EnemyAiTarget.h"
#include "game/actors/GameControllerMap.h"
#include "game/actors/KillRouting.h"
#include "game/actors/AggrasiveDogPet.h"
#include "game/actors/LeveLManager.h"
#include "game/mission/FPSPlayer.h"
#include "kit/enemies/EnemyDamage.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"
#include "game/actors/ObjectivesHandler.h"
#include "kit/path/WaypointPath.h"
#include "game/ads/RewardedVideos.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/GameManager.h"
#include "game/mission/TimeController.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "game/shared/MainMenuScript.h"
#include "game/shared/SavedState.h"
#include "kit/enemies/EnemyDamage.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"
#include "tests/game/AdTestSetup.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The squad AI's target on the camera, with its controller there or not.
class LevelAiTarget : public EnemyAiTarget {
  ENG_COMPONENT(LevelAiTarget)
 public:
  // Set by the test, in place of a real controller in the scene.
  bool present = false;
  bool ControllerPresent() const override { return present; }
  // This name turns up in the log line that the test further down counts, so the two have to
  // change together.
  std::string ControllerName() const override { return "SquadBrain"; }
};

}  // namespace

// Stands outside the unnamed namespace; the class can still be named here because members of an
// unnamed namespace are visible in the rest of the same source file.
ENG_DEFINE_COMPONENT(LevelAiTarget, Component) {}

namespace {

// Analytics is switched off by making its dependencies look missing; with it on, the options keep
// their defaults.
ApplicationOptions WithAnalytics(bool on) {
  ApplicationOptions o;
  if (!on) o.settings["analytics.dependencies"] = "missing";
  return o;
}

// A missing object or text gives a marker string holding the path, so a failed comparison names
// the label and nothing dereferences null. The marker also differs from any expected text, so a
// not-equal check alone does not prove that the label exists.
std::string Label(std::string_view path) {
  GameObject* o = GameObject::Find(path);
  auto* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text() : std::string("<no label ") + std::string(path) + ">";
}

// Finds the names by plain text search, not by parsing JSON: one name a line, the first one found,
// cut at the next quote. The 8 added below is the length of the searched text, so in
// {"name":"abc"} the match is at 1 and the name starts at 9. A file that is not there gives an
// empty list.
std::vector<std::string> AnalyticsNames(const std::string& dataDir) {
  std::vector<std::string> names;
  std::ifstream in(dataDir + "/analytics.jsonl");
  std::string line;
  while (std::getline(in, line)) {
    auto at = line.find("\"name\":\"");
    if (at == std::string::npos) continue;
    at += 8;
    names.push_back(line.substr(at, line.find('"', at) - at));
  }
  return names;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// What stands between the player and an object: the name of the most opaque graphic drawn
// after it over its middle that is not part of it, or empty when nothing covers it.
std::string CoverOver(std::string_view path) {
  GameObject* target = GameObject::Find(path);
  if (!target) return "<no " + std::string(path) + ">";
  const Vector2 middle = UI::ScreenRect(*target).center();
  bool drawn = false;
  std::string cover;
  UI::ForEachGraphic([&](const UI::DrawItem& item) {
    const GameObject& o = item.graphic->gameObject();
    if (o.transform().IsChildOf(target->transform())) {
      drawn = true;
      return;
    }
    if (drawn && item.graphic->alpha() * item.groupAlpha >= 0.5f && item.placement->screen().Contains(middle))
      cover = o.name();
  });
  return drawn ? cover : "<" + std::string(path) + " is not drawn>";
}

struct Level : ::testing::Test {
  std::unique_ptr<TestApp> t;
  // Brings up a fresh application and leaves it one frame into the chosen level. It can be called
  // again within a test. A failed ASSERT returns from this function only, not from the test that
  // called it.
  void Start(const std::string& mode, int level, bool analytics = true) {
    // Without the reset, the line below would build the new TestApp while the old one was still
    // alive, because assignment destroys the old object last.
    t.reset();  // one application at a time
    t = std::make_unique<TestApp>(WithAnalytics(analytics));
    RunOptions o;
    // The optional needs a value first, as Parse writes its result through *o.mode.
    o.mode.emplace();
    ASSERT_TRUE(PlayModes::Parse(mode, *o.mode)) << mode;
    o.level = level;
    ASSERT_TRUE(StartFirstScene(o));
    t->Frames(1);
    ASSERT_TRUE(GameManager::instance) << "the gameplay scene did not load";
  }
  // Advances until the condition holds, at most `seconds` of real time.
  bool RunUntil(double seconds, const std::function<bool()>& condition) {
    // Counts frames at 60 a second, so 7.5 seconds are 450 frames, and time scale plays no part:
    // the wait also runs out while the game is paused. The condition is tested before each frame
    // and once after the last, and the loop stops at the first true, so a condition that clicks a
    // button does not click again after it has worked.
    for (int64_t i = 0; i < std::llround(seconds * 60); ++i) {
      if (condition()) return true;
      t->Frames(1);
    }
    return condition();
  }
};

TEST_F(Level, ArcadeLevelZeroFromTwoKillsToTheNextLevel) {
  Start("arcade", 0);
  EXPECT_EQ(Label("Canvas/HUD/EnemyCount"), "0 / 2");
  ASSERT_TRUE(KillRouting::KillOne());
  t->Advance(1);
  ASSERT_TRUE(KillRouting::KillOne());
  // The result is fixed at the second kill; only the panel comes later.
  EXPECT_EQ(GameManager::instance->ending(), GameManager::Ending::Success);
  // 4.9 and then 0.2 seconds put the 5 second delay between two checks, so a panel that is early
  // or late by more than a tenth fails.
  t->Advance(4.9);
  EXPECT_FALSE(GameObject::Find("SuccessPanel")) << "success comes 5 s after the last kill";
  t->Advance(0.2);
  ASSERT_TRUE(GameObject::Find("SuccessPanel"));
  EXPECT_TRUE(RunUntil(6, [] { return Time::timeScale() < 0.01f && Time::timeScale() > 0; }))
      << "the panel ends play at time scale 0.001";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  EXPECT_EQ(Label("Canvas/SuccessPanel/Kills"), "2");
  EXPECT_EQ(Label("Canvas/SuccessPanel/Time"), TimeController::Instance->ElapsedText());
  EXPECT_EQ(Label("Canvas/SuccessPanel/Time").size(), 5u);
  // The reward is checked by its range, 100 to 249, and the label must then show the same number
  // that was saved.
  int coins = Prefs::GetInt("TotalEarning", 0);
  EXPECT_GE(coins, 100);
  EXPECT_LE(coins, 249);
  EXPECT_EQ(Label("Canvas/SuccessPanel/Earning"), std::to_string(coins));
  EXPECT_EQ(Prefs::GetInt("LeveliNDEX", 0), 1);
  EXPECT_EQ(Prefs::GetInt("AvailMissions", 0), 1);
  auto names = AnalyticsNames(t->dataDir());
  EXPECT_TRUE(Contains(names, "ZPW2_ARGP_0"));
  EXPECT_TRUE(Contains(names, "ZPW2_ARSuccess_0"));

  ASSERT_TRUE(UI::ClickObject("Next")) << "the next button is there and takes the click";
  // The set drops texts already seen and the vector keeps the order of first sight. RunUntil calls
  // the lambda before each frame, so a text that stands for at least one frame is caught.
  std::set<std::string> shown;
  std::vector<std::string> order;
  bool loaded = RunUntil(10, [&] {
    GameObject* label = GameObject::Find("Canvas/Loading/LoadingText");
    if (label) {
      std::string s = label->GetComponent<Text>()->text();
      if (shown.insert(s).second) order.push_back(s);
    }
    // Level 1 plays in the same scene as level 0, so build index 2 alone is true before anything
    // has loaded. The quota of 3 enemies, against 2 for level 0, is what shows that the new level
    // is up.
    Scene* s = Application::Current().activeScene();
    return s && s->buildIndex() == 2 && GameControllerMap::instance &&
           GameControllerMap::instance->total_enemies == 3;
  });
  ASSERT_TRUE(loaded) << "next leads to build index 2 with level index 1";
  EXPECT_TRUE(shown.count("0%"));
  EXPECT_TRUE(shown.count("99%"));
  EXPECT_FALSE(shown.count("100%"));
  EXPECT_EQ(order.front(), "0%");
}

TEST_F(Level, ArcadeEventsStayOutOfTheFileWhileAnalyticsIsOff) {
  Start("arcade", 0, /*analytics=*/false);
  KillRouting::KillOne();
  KillRouting::KillOne();
  // Longer than the 5 second delay of the success, so its event would have been written by now.
  t->Advance(6);
  auto names = AnalyticsNames(t->dataDir());
  EXPECT_FALSE(Contains(names, "ZPW2_ARGP_0"));
  EXPECT_FALSE(Contains(names, "ZPW2_ARSuccess_0"));
  // Also shows that the win did go through, so the missing events are not due to a level that
  // never ended.
  EXPECT_EQ(Prefs::GetInt("LeveliNDEX", 0), 1) << "progress does not depend on analytics";
}

TEST_F(Level, CampaignLevelThreePlaysMissionThreeAndReturnsToTheCampaignList) {
  Start("campaign", 3);
  ObjectivesHandler* oh = ObjectivesHandler::instance.get();
  ASSERT_TRUE(oh);
  EXPECT_EQ(oh->currentMission(), 3);
  GameObject* player = GameObject::FindWithTag("Player");
  ASSERT_TRUE(player);
  EXPECT_TRUE(math::Near(player->transform().position(), GameObject::Find("PlayerPath/P0")->transform().position()))
      << "mission 3 starts at point 0";
  t->Advance(2.5);
  EXPECT_EQ(Label("Canvas/HUD/MissionBackground/MissionStatement").rfind("Mission 4:", 0), 0u);
  t->Advance(2);
  EXPECT_EQ(Label("Canvas/HUD/MissionBackground/MissionStatement"),
            "Mission 4:\tKill Six Enemies..,Try Shooting HeadShot..");
  EXPECT_EQ(Label("Canvas/HUD/EnemyCount"), "0 / " + std::to_string(oh->TotalEnemies2));
  for (int k = 1; k <= oh->TotalEnemies2; ++k) {
    ASSERT_TRUE(KillRouting::KillOne()) << "kill " << k;
    t->Advance(2.2);
    EXPECT_NE(Label("Canvas/HUD/EnemyCount"), std::to_string(k) + " / " + std::to_string(oh->TotalEnemies2));
    t->Advance(0.2);
    EXPECT_EQ(Label("Canvas/HUD/EnemyCount"), std::to_string(k) + " / " + std::to_string(oh->TotalEnemies2));
  }
  ASSERT_TRUE(RunUntil(5, [] { return GameObject::Find("SuccessPanel") != nullptr; }));
  EXPECT_EQ(Prefs::GetInt("ObjectiveHandler", 0), 4);
  EXPECT_TRUE(RunUntil(6, [] { return GameObject::Find("Canvas/SuccessPanel/Next") &&
                                      UI::ClickObject("Next"); }));
  EXPECT_TRUE(MainMenuScript::OnStoryLevelSelection);
  int leftAt = -1;
  ASSERT_TRUE(RunUntil(10, [&leftAt] {
    Scene* s = Application::Current().activeScene();
    if (s && s->buildIndex() != 1) leftAt = LevelManegs::Levelindex;
    return s && s->buildIndex() == 1;
  })) << "next returns to the main-menu scene";
  EXPECT_EQ(leftAt, 3) << "the level index stays while the mission is left";
  // The lobby opens on the campaign list, the next level preselected.
  ASSERT_TRUE(MainMenuScript::instance);
  EXPECT_TRUE(MainMenuScript::instance->UIMenu.at(MainMenuScript::kCampaignPanel)->activeInHierarchy());
  EXPECT_EQ(LevelManegs::Levelindex, 4);
}

// The dog's roster is read by level index, so it must hold the soldiers of the mission that
// level plays (levels 1, 4 and 8 play missions 4, 8 and 1), and survival's those standing there.
struct RosterCase {
  const char* mode;
  int level;
  const char* soldiers;  // the prefix of the names on the roster
  const char* aside;     // another prefix allowed beside them, or ""
  bool attacker;
};
struct DogRoster : Level, ::testing::WithParamInterface<RosterCase> {};

TEST_P(DogRoster, HoldsTheSoldiersOfTheMissionTheLevelPlays) {
  const RosterCase& c = GetParam();
  Start(c.mode, c.level);
  LeveLManager* level = LeveLManager::Find();
  ASSERT_TRUE(level);
  ASSERT_FALSE(level->ThisLevelEnemies.empty());
  int matching = 0;
  for (const Ref<GameObject>& e : level->ThisLevelEnemies) {
    ASSERT_TRUE(e);
    if (e->name().rfind(c.soldiers, 0) == 0) ++matching;
    // Level 8's roster also serves survival, which plays that index: the soldiers of both.
    else EXPECT_TRUE(*c.aside && e->name().rfind(c.aside, 0) == 0) << e->name() << " belongs to another mission";
  }
  EXPECT_GT(matching, 0) << "no " << c.soldiers << " soldier on the roster";
  GameObject* dog = GameObject::Find("Dog");
  ASSERT_TRUE(dog);
  EXPECT_EQ(dog->GetComponent<AggrasiveDogPet>()->enabled(), c.attacker);
}

INSTANTIATE_TEST_SUITE_P(Levels, DogRoster,
                         ::testing::Values(RosterCase{"campaign", 1, "M4S", "", false},
                                           RosterCase{"campaign", 3, "M3S", "", true},
                                           RosterCase{"campaign", 4, "M8S", "", false},
                                           RosterCase{"campaign", 8, "M1S", "SurvivalEnemy", true},
                                           RosterCase{"survival", 0, "SurvivalEnemy", "M1S", true}));

// Every player, with a finger or a mouse, can reach the grenade refill once the last one is
// thrown, in arcade as in the grenade missions.
TEST_F(Level, TheGrenadeRefillOfferShowsOnTheHudInArcade) {
  Start("arcade", 0);
  GameManager* gm = GameManager::instance.get();
  for (int i = 0; i < 6; ++i) gm->GrenadeThrown();
  GameObject* offer = GameObject::Find("Canvas/HUD/GrenadeBtn/VideoAdNade");
  ASSERT_TRUE(offer);
  EXPECT_TRUE(offer->activeInHierarchy());
  Transform* count = offer->transform().parent()->Find("Count");
  ASSERT_TRUE(count);
  EXPECT_FALSE(count->gameObject().activeSelf());
  GameObject* touchButton = GameObject::Find("Canvas/TouchControls/GrenadeButton");
  ASSERT_TRUE(touchButton);
  EXPECT_TRUE(touchButton->activeSelf()) << "a touch player has a grenade button in every level";
}

// The levels that open on the intro camera start, once it hands over, on their step, at
// their start point and with their mission text typed out.
struct OpeningCase {
  int level;
  int step;       // the objective step once the text is up
  size_t point;   // the start point of the player path
  const char* text;
};
struct Opening : Level, ::testing::WithParamInterface<OpeningCase> {};

TEST_P(Opening, StartsOnItsStepAtItsPointWithItsText) {
  const OpeningCase& c = GetParam();
  Start("campaign", c.level);
  ASSERT_TRUE(RunUntil(20, [&] { return Label("Canvas/HUD/MissionBackground/MissionStatement").rfind(c.text, 0) == 0; }))
      << "no \"" << c.text << "\" typed; the label shows \"" << Label("Canvas/HUD/MissionBackground/MissionStatement")
      << "\"";
  ASSERT_TRUE(RunUntil(10, [] {
    GameObject* intro = GameManager::instance ? GameManager::instance->AnimCamera.get() : nullptr;
    return !intro || !intro->activeInHierarchy();
  })) << "the intro camera never handed over";
  ObjectivesHandler* oh = ObjectivesHandler::instance.get();
  ASSERT_TRUE(oh && oh->Player_Path);
  EXPECT_EQ(oh->CurrentObjective, c.step);
  ASSERT_TRUE(FPSPlayer::instance);
  EXPECT_TRUE(FPSPlayer::instance->gameObject().activeInHierarchy()) << "the rig is handed back";
  const Vector3 at = oh->Player_Path->point(c.point)->transform().position();
  const Vector3 is = FPSPlayer::instance->transform().position();
  EXPECT_LT(glm::length(Vector3(is.x - at.x, 0, is.z - at.z)), 1.5f) << "the player is not at start point " << c.point;
}

INSTANTIATE_TEST_SUITE_P(Intros, Opening,
                         ::testing::Values(OpeningCase{0, 1, 4, "Target: Kill One Enemies"},
                                           OpeningCase{2, 0, 2, "Alert!..Bomber's wave is Coming"},
                                           OpeningCase{8, 1, 0, "Mission 9:"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Level 8's holding zone feels the player himself: standing in it fills its bar and, full,
// counts one progress event; stepping out before then empties it.
TEST_F(Level, HoldingTheZoneOnLevelEightCountsOnce) {
  Start("campaign", 8);
  t->Advance(4);  // past the intro's hand-over
  GameObject* zone = GameObject::Find("Missions/Mission1/CheckpointHold");
  ASSERT_TRUE(zone) << "the zone is on from the mission's first step";
  ASSERT_TRUE(FPSPlayer::instance);
  FPSPlayer::instance->invulnerable = true;
  Transform& player = FPSPlayer::instance->transform();
  const Vector3 inside = zone->transform().position(), outside = inside + Vector3(0, 0, 20);
  const int before = ObjectivesHandler::instance->TotalEnemies3;
  player.SetPosition(inside);
  t->Advance(5);
  EXPECT_TRUE(GameObject::Find("Canvas/HUD/ParkingBar")) << "the bar shows while he holds it";
  player.SetPosition(outside);
  t->Advance(0.5);
  EXPECT_FALSE(GameObject::Find("Canvas/HUD/ParkingBar")) << "stepping out empties and hides it";
  EXPECT_EQ(ObjectivesHandler::instance->TotalEnemies3, before);
  player.SetPosition(inside);
  t->Advance(11);  // 500 physics steps and a little
  EXPECT_EQ(ObjectivesHandler::instance->TotalEnemies3, before + 1);
  EXPECT_FALSE(zone->activeSelf()) << "held once, it goes";
}

// A first-aid kit tapped once the player is down or switched off (the failure on its way)
// is not taken from the saved count.
TEST_F(Level, NoKitIsSpentOnAPlayerWhoIsDownOrGone) {
  Start("arcade", 0);
  FPSPlayer* player = FPSPlayer::instance.get();
  ASSERT_TRUE(player);
  const int kits = SavedState::Get(savekeys::FirstAidKit);
  ASSERT_GT(kits, 0);
  player->hitPoints = 50;
  player->AddHealthToPlayer();
  EXPECT_EQ(SavedState::Get(savekeys::FirstAidKit), kits - 1) << "a kit heals a player who is up";
  player->hitPoints = 0.5f;
  player->AddHealthToPlayer();
  EXPECT_EQ(SavedState::Get(savekeys::FirstAidKit), kits - 1) << "down, the revival offer is his";
  player->hitPoints = 50;
  player->gameObject().SetActive(false);
  player->AddHealthToPlayer();
  EXPECT_EQ(SavedState::Get(savekeys::FirstAidKit), kits - 1) << "switched off, nobody is healed";
}

// The mission number is not the level index: level 1 plays mission 4, yet its text says "Mission
// 2:", which is the level index plus one.
TEST_F(Level, CampaignLevelOnePlaysMissionFour) {
  Start("campaign", 1);
  EXPECT_EQ(ObjectivesHandler::instance->currentMission(), 4);
  t->Advance(4.5);
  EXPECT_EQ(Label("Canvas/HUD/MissionBackground/MissionStatement").rfind("Mission 2:", 0), 0u);
}

// "Use Sniper": the mission's weapon order reaches the rig's weapon set, which hangs under
// the camera beside the player, not under the player.
TEST_F(Level, TheSniperMissionPutsTheSniperInHand) {
  Start("campaign", 1);
  t->Advance(1);
  ASSERT_TRUE(FPSPlayer::instance);
  WeaponSet* set = FPSPlayer::instance->PlayerWeaponsComponent.get();
  ASSERT_TRUE(set);
  ASSERT_TRUE(set->CurrentWeaponBehaviorComponent);
  EXPECT_EQ(set->CurrentWeaponBehaviorComponent->gameObject().name(), "Sniper");
  EXPECT_EQ(t->CountLogged("has no receiver"), 0);
}

// Automatic fire pulls the trigger of a semi-automatic gun again each time the gun is ready:
// the sniper fires on sight and then every 1.1 s while a body stays under the crosshair.
TEST_F(Level, AutomaticFireFiresTheSniperAtItsOwnRate) {
  Start("campaign", 1);
  FPSPlayer* player = FPSPlayer::instance.get();
  ASSERT_TRUE(player);
  player->invulnerable = true;
  t->Advance(1);
  WeaponSet* set = player->PlayerWeaponsComponent.get();
  ASSERT_TRUE(set && set->CurrentWeaponBehaviorComponent);
  Weapon* sniper = set->CurrentWeaponBehaviorComponent;
  ASSERT_EQ(sniper->gameObject().name(), "Sniper");
  ASSERT_TRUE(sniper->semiAuto);
  ASSERT_TRUE(player->autoShooting());
  const Transform& cam = player->mainCamTransform->transform();
  GameObject* body = GameObject::Create("Target");
  body->SetTag("Flesh");
  body->SetLayer(13);
  body->AddComponent<BoxCollider>()->SetSize({1.5f, 3, 1.5f});
  body->transform().SetPosition(cam.position() + cam.forward() * 4.0f);
  const int before = sniper->bulletsLeft;
  t->Advance(2.5);
  EXPECT_EQ(before - sniper->bulletsLeft, 3) << "on sight, then 1.1 s and 2.2 s later";
  EXPECT_TRUE(t->Logged({"automatic fire at 'Target'"}));
}

TEST_F(Level, SurvivalCountsKillsReplacesEnemiesAndNeverEnds) {
  Start("survival", 0);
  // Survival was started with level 0, but the mode sets its own index.
  EXPECT_EQ(LevelManegs::Levelindex, 8);
  // Before the first kill the label is a 0 between spaces; after it, a bare count with no target,
  // as survival has no quota.
  EXPECT_EQ(Label("Canvas/HUD/EnemyCount"), " 0 ");
  // Keeps the player alive, so that the missing end at the bottom of the test says something about
  // survival and not about how well the soldiers shoot.
  FPSPlayer::instance->invulnerable = true;
  for (int k = 1; k <= 4; ++k) {
    // Taken before the kill in each round; one frame later the number of living enemies has to be
    // the same again.
    size_t before = EnemyDamage::Living().size();
    ASSERT_TRUE(KillRouting::KillOne());
    t->Frames(1);
    EXPECT_EQ(EnemyDamage::Living().size(), before) << "one replacement per kill";
    t->Advance(2.4);
    EXPECT_EQ(Label("Canvas/HUD/EnemyCount"), std::to_string(k));
  }
  t->Advance(10);
  EXPECT_EQ(GameManager::instance->ending(), GameManager::Ending::None);
  EXPECT_EQ(Label("Canvas/HUD/Clock"), " ");
}

TEST_F(Level, APauseBeforeTheSuccessPostponesIt) {
  Start("arcade", 0);
  KillRouting::KillOne();
  KillRouting::KillOne();
  // Uses up 2 of the 5 seconds before the success, which leaves 3 for after the pause.
  t->Advance(2);
  ASSERT_TRUE(UI::ClickObject("PauseButton"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // 20 seconds pass with time scale 0, far more than the 3 that are left, so a delay counted in
  // real time would show the panel.
  t->Advance(20);
  EXPECT_FALSE(GameObject::Find("SuccessPanel")) << "delayed calls wait while paused";
  EXPECT_TRUE(GameObject::Find("Canvas/PausePanel/Resume")) << "the pause panel's routine ran on real time";
  ASSERT_TRUE(RunUntil(3, [] { return UI::ClickObject("Resume").accepted; }));
  EXPECT_TRUE(RunUntil(7.5, [] { return GameObject::Find("Canvas/Loading") == nullptr; }))
      << "the resume countdown ends";
  // The resume countdown must not eat into the delay either. The 3 seconds that remain start after
  // it, and the 3.5 below leave half a second to spare.
  EXPECT_FALSE(GameObject::Find("SuccessPanel"));
  EXPECT_TRUE(RunUntil(3.5, [] { return GameObject::Find("SuccessPanel") != nullptr; }));
}

TEST_F(Level, TheFirstEndSequenceWinsOverALaterOne) {
  Start("arcade", 0);
  KillRouting::KillOne();
  KillRouting::KillOne();
  t->Advance(1);
  // Asks for a failure while the success is already waiting; both would be due within about a
  // second of each other if the later one were let in.
  GameManager::instance->OnFailedAfter(5);  // the player falls just after the last kill
  EXPECT_TRUE(GameManager::instance->Fpsplayer->activeSelf()) << "a won mission keeps its player";
  ASSERT_TRUE(RunUntil(10, [] { return GameObject::Find("SuccessPanel") != nullptr; }));
  t->Advance(8);
  EXPECT_FALSE(GameObject::Find("FailedPanel"));
  EXPECT_EQ(Prefs::GetInt("FireBase", 0), 0);
  EXPECT_TRUE(t->Logged({"failure ignored", "success"}));

  // The same race the other way round, with the failure asked for first. The new application must
  // also start with empty saves, since the win above would otherwise leave the LeveliNDEX key
  // behind.
  Start("arcade", 0);
  GameManager::instance->OnFailedAfter(5);
  KillRouting::KillOne();
  KillRouting::KillOne();
  ASSERT_TRUE(RunUntil(8, [] { return GameObject::Find("FailedPanel") != nullptr; }));
  t->Advance(8);
  EXPECT_FALSE(GameObject::Find("SuccessPanel"));
  EXPECT_EQ(Prefs::GetInt("FireBase", 0), 1);
  EXPECT_FALSE(Prefs::HasKey("LeveliNDEX")) << "a lost mission stores no progress";
}

// A completing kill after the clock has run out (a grenade still in flight, a bomber going
// off, the dog) comes too late: the level was lost when the clock read zero.
struct LateKill {
  const char* mode;
  int level;
  // The names of the analytics events for a win and for a loss; they end in the level index.
  const char* success;
  const char* failure;
  const char* progressKey;
  // Lets gtest print a failing row as "arcade 0" and not as raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const LateKill& c) { return out << c.mode << " " << c.level; }
};

// Takes the parameter through WithParamInterface because Level is already a gtest Test;
// TestWithParam would bring in a second Test base.
struct TimeUpIsFinal : Level, ::testing::WithParamInterface<LateKill> {};

TEST_P(TimeUpIsFinal, AKillAfterTimeUpWinsNothing) {
  const LateKill& c = GetParam();
  Start(c.mode, c.level);
  // The number of kills needed lives in a different object for each mode. It may be read only
  // after Start, when the mode flag is set and the scene's objects exist.
  auto killsToWin = [] {
    return LevelSelectionScript::StoryMode ? ObjectivesHandler::instance->TotalEnemies2
                                           : GameControllerMap::instance->total_enemies;
  };
  const int kills = killsToWin();
  // The clock, not the soldiers, is what ends this level.
  ASSERT_TRUE(FPSPlayer::instance);
  FPSPlayer::instance->invulnerable = true;
  t->Advance(1);
  // Stops one kill short of the target, so the level is still open and the kill after time-up
  // would be the one to complete it.
  for (int k = 1; k < kills; ++k) {
    ASSERT_TRUE(KillRouting::KillOne()) << "kill " << k;
    t->Advance(0.5);
  }
  // Leaves much room: level 0 in arcade has a limit of 100, and the longest limit in the catalogue
  // table is 675.
  ASSERT_TRUE(RunUntil(700, [] { return TimeController::isTimeOver; }));
  EXPECT_EQ(GameManager::instance->ending(), GameManager::Ending::Failure) << "lost the moment time is up";
  t->Advance(1);
  ASSERT_TRUE(KillRouting::KillOne()) << "the last enemy is still there to be killed";
  // Long enough for the failure panel to arrive and for a success started by the late kill to show
  // itself.
  t->Advance(14);
  EXPECT_FALSE(GameObject::Find("SuccessPanel"));
  EXPECT_TRUE(GameObject::Find("FailedPanel"));
  EXPECT_FALSE(Prefs::HasKey(c.progressKey)) << "no progress for a lost level";
  EXPECT_FALSE(Prefs::HasKey("TotalEarning")) << "no coins";
  EXPECT_EQ(Prefs::GetInt("FireBase", 0), 1);
  auto names = AnalyticsNames(t->dataDir());
  EXPECT_FALSE(Contains(names, c.success));
  EXPECT_TRUE(Contains(names, c.failure));
  EXPECT_TRUE(t->Logged({"success ignored", "failure"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, TimeUpIsFinal,
                         ::testing::Values(LateKill{"arcade", 0, "ZPW2_ARSuccess_0", "ZPW2_ARfail_0", "LeveliNDEX"},
                                           LateKill{"campaign", 3, "ZPW2_CMSuccess_3", "ZPW2_CMFail_3",
                                                    "ObjectiveHandler"}),
                         [](const auto& info) { return std::string(info.param.mode); });

// However a level is lost, it ends on its failure panel with nothing over it. A death fades
// the screen to black, and the fade lies above every panel of the canvas.
struct Loss {
  const char* mode;
  bool death;  // else the clock runs out
  // The revive control is tapped too late for a video that closes early, and the network's
  // reward comes in after the offer has run out.
  bool lateReward = false;
  friend std::ostream& operator<<(std::ostream& out, const Loss& c) {
    return out << c.mode << (c.death ? ", the player dies" : ", time runs out")
               << (c.lateReward ? ", a reward comes too late" : "");
  }
};

struct LostLevel : Level, ::testing::WithParamInterface<Loss> {};

TEST_P(LostLevel, EndsOnAFailurePanelNothingCovers) {
  const Loss& c = GetParam();
  Start(c.mode, 0);
  FPSPlayer* player = FPSPlayer::instance.get();
  ASSERT_TRUE(player);
  t->Advance(1);
  if (c.lateReward) {
    ASSERT_TRUE(ad_test::AdsAnswering(*t, "refuse"));
  }
  if (c.death) {
    player->ApplyDamage(1000, nullptr, false);  // and the revival offer runs out
    if (c.lateReward) {
      t->Advance(2);
      ASSERT_TRUE(UI::ClickObject("Canvas/RevivalPanel/Revive").accepted);
      ASSERT_TRUE(RunUntil(3, [&] { return t->Logged({"the revival offer ran out"}); }));
      t->Advance(0.5);
      RewardedVideos::give_Reward();
      EXPECT_TRUE(t->Logged({"a revival reward came with no revival offer open"}));
    }
  } else {
    player->invulnerable = true;
    ASSERT_TRUE(TimeController::Instance);
    TimeController::Instance->timeToCompleteLevel = 0.5f;
  }
  ASSERT_TRUE(RunUntil(10, [&] { return t->Logged({"mission lost: the failure sequence follows"}); }));
  t->Advance(2);
  if (c.death) {
    EXPECT_EQ(CoverOver("Canvas/DefeatSign"), "") << "the defeat sign is seen";
  }
  ASSERT_TRUE(RunUntil(15, [] {
    return GameObject::Find("Canvas/FailedPanel") && Time::timeScale() > 0 && Time::timeScale() < 0.01f;
  })) << "the failure panel brings its buttons in";
  t->Advance(1);  // and they spring into place
  for (const char* part : {"Canvas/FailedPanel/Time", "Canvas/FailedPanel/Kills",
                           "Canvas/FailedPanel/Restart", "Canvas/FailedPanel/Home"}) {
    EXPECT_EQ(CoverOver(part), "") << part << " is covered";
  }
  EXPECT_NE(Label("Canvas/FailedPanel/Time"), "00:00") << "the time played shows, in survival too";
  // The log and the analytics file name the same failure event.
  const std::string failure = std::string(std::string(c.mode) == "arcade" ? "ZPW2_ARfail_" : "ZPW2_CMFail_") +
                              std::to_string(LevelManegs::Levelindex);
  EXPECT_TRUE(Contains(AnalyticsNames(t->dataDir()), failure));
  EXPECT_EQ(t->CountLogged(failure), 1);
  EXPECT_EQ(t->CountLogged("ZPW2_SMFail_") + t->CountLogged("ZPW2_Fail_"), 0);
  if (c.death) {
    EXPECT_LT(player->hitPoints, 1) << "nothing brought the player back";
    EXPECT_EQ(t->CountLogged("revival offered"), 1);
  }
  EXPECT_TRUE(UI::ClickObject("Restart").accepted);
}

INSTANTIATE_TEST_SUITE_P(Levels, LostLevel,
                         ::testing::Values(Loss{"arcade", true}, Loss{"campaign", true},
                                           Loss{"survival", true}, Loss{"arcade", false},
                                           Loss{"campaign", false}, Loss{"arcade", true, true}),
                         [](const auto& info) {
                           return std::string(info.param.mode) + (info.param.death ? "Death" : "TimeUp") +
                                  (info.param.lateReward ? "LateReward" : "");
                         });

// Time is up while the soldiers are shooting: the switched-off player takes no more hits,
// so nothing freezes the game on the way to the failure panel.
TEST_F(Level, AfterTimeUpNobodyShootsThePlayerAndTheFailureComes) {
  Start("arcade", 0);
  FPSPlayer* player = FPSPlayer::instance.get();
  ASSERT_TRUE(player);
  player->hitPoints = 1e6f;  // holds out until the clock runs out
  ASSERT_TRUE(RunUntil(60, [&] { return t->CountLogged("the player took") >= 3; })) << "the soldiers shoot";
  TimeController::Instance->timeToCompleteLevel = 0.2f;
  ASSERT_TRUE(RunUntil(2, [] { return TimeController::isTimeOver; }));
  player->hitPoints = 5;  // one more hit would fell him
  const int hits = t->CountLogged("the player took");
  ASSERT_TRUE(RunUntil(12, [] { return GameObject::Find("Canvas/FailedPanel") != nullptr; }))
      << "the failure panel comes";
  EXPECT_EQ(t->CountLogged("the player took"), hits) << "no hit after time-up";
  EXPECT_FALSE(player->revivalOffered());
  EXPECT_EQ(t->CountLogged("revival offered"), 0);
}

// The log tells a player's story; a developer's debugging lines stay at the verbose level,
// still there for whoever asks for them.
TEST_F(Level, DebugLeftoversStayAtTheVerboseLevel) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  const int sink =
      Log::AddSink([&](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
  Start("arcade", 0);
  GameManager::instance->GrenadeThrown();
  FPSPlayer::instance->AddHealthToPlayer();
  FPSPlayer::instance->ApplyDamage(1000, nullptr, false);
  EXPECT_TRUE(RunUntil(15, [] { return GameObject::Find("Canvas/FailedPanel") != nullptr; }));
  Log::RemoveSink(sink);
  const std::set<std::string> leftovers = {"Its Simple Dog",
                                           "Its Tracker Dog",
                                           "Its Attacker Dog",
                                           "generade_Counter",
                                           "fail",
                                           "Health added 100%",
                                           "NoAd",
                                           "Manager Controller Give Reward.",
                                           "Move to Player Call",
                                           "FPS check",
                                           "Script was destroyed",
                                           "yeesssss",
                                           "counter_start",
                                           "counter_start0"};
  std::set<std::string> verbose;
  for (const auto& [level, text] : lines) {
    if (!leftovers.count(text)) continue;
    EXPECT_EQ(level, LogLevel::Verbose) << text;
    verbose.insert(text);
  }
  for (const char* seen : {"Its Simple Dog", "generade_Counter", "fail"})
    EXPECT_TRUE(verbose.count(seen)) << seen;
}

// Two leave controls tapped in quick succession: the first one leaves, the second does
// nothing (a double tap on next would otherwise skip a level and its unlock).
struct DoubleTap {
  const char* first;
  const char* second;
  // Where the first control must lead; the second must change neither this nor the level index.
  int buildIndex;
  int levelIndex;
  friend std::ostream& operator<<(std::ostream& out, const DoubleTap& c) {
    return out << c.first << " then " << c.second;
  }
};

struct LeaveOnce : Level, ::testing::WithParamInterface<DoubleTap> {};

TEST_P(LeaveOnce, TheFirstLeaveControlWins) {
  const DoubleTap& c = GetParam();
  Start("arcade", 0);
  KillRouting::KillOne();
  KillRouting::KillOne();
  std::string first = std::string("Canvas/SuccessPanel/") + c.first;
  std::string second = std::string("Canvas/SuccessPanel/") + c.second;
  // A scale above 0 but below 0.01 is the 0.001 that the finished panel sets; a plain "below 0.01"
  // would also accept a pause.
  ASSERT_TRUE(RunUntil(12, [&] { return Time::timeScale() > 0 && Time::timeScale() < 0.01f; }))
      << "the success panel's buttons are in";
  // A loading layer that lets touches through (a transparent ad frame, a slow first
  // frame of it) leaves the panel's buttons live under it.
  GameManager::instance->Loading->GetComponent<Image>()->SetRaycastTarget(false);
  ASSERT_TRUE(UI::ClickObject(first).accepted);
  // Only a tenth of a second, so the first leave is still counting down when the second tap comes.
  t->Advance(0.1);
  ASSERT_TRUE(UI::ClickObject(second).accepted) << "the second tap reaches its button";
  // Next and Restart from level 0 load the scene of the same name again, so the name does not
  // change; there the sign of the new load is that the panel has gone.
  ASSERT_TRUE(RunUntil(10, [] { return Application::Current().activeScene()->name() != "square rounder env" ||
                                       !GameObject::Find("Canvas/SuccessPanel"); }));
  // Gives a second leave time to run its course, so that it would show in the checks below.
  t->Advance(8);
  Scene* s = Application::Current().activeScene();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->buildIndex(), c.buildIndex);
  EXPECT_EQ(LevelManegs::Levelindex, c.levelIndex);
  EXPECT_EQ(t->CountLogged("loading countdown"), 1) << "one leave, one countdown";
}

// Two taps on Next must end at level 1, not 2. Home goes to index 1 and Restart back to index 2,
// and both keep level 0 even though Next is tapped after them.
INSTANTIATE_TEST_SUITE_P(Arcade, LeaveOnce,
                         ::testing::Values(DoubleTap{"Next", "Next", 2, 1}, DoubleTap{"Next", "Home", 2, 1},
                                           DoubleTap{"Home", "Next", 1, 0}, DoubleTap{"Restart", "Next", 2, 0}),
                         [](const auto& info) { return std::string(info.param.first) + "Then" + info.param.second; });

TEST_F(Level, ASecondResumeOrAResumeDuringALeaveDoesNothing) {
  Start("arcade", 0);
  GameManager* gm = GameManager::instance.get();
  gm->OnPause();
  gm->OnResume();
  // The countdown has begun but not ended, so the second resume falls inside it and must not start
  // another.
  t->Advance(0.1);
  gm->OnResume();
  EXPECT_EQ(t->CountLogged("loading countdown"), 1);
  ASSERT_TRUE(RunUntil(8, [] { return !GameObject::Find("Canvas/Loading"); }));
  EXPECT_EQ(Time::timeScale(), 1.0f);

  gm->OnPause();
  gm->OnResume();
  EXPECT_EQ(t->CountLogged("loading countdown"), 2) << "a finished resume does not block the next one";
  ASSERT_TRUE(RunUntil(8, [] { return !GameObject::Find("Canvas/Loading"); }));

  gm->OnPause();
  // A leave from the pause panel; the resume a moment later must not bring the level back while
  // the lobby is on its way.
  gm->OnMainMenu();
  t->Advance(0.1);
  gm->OnResume();
  EXPECT_TRUE(t->Logged({"OnResume ignored", "being left"}));
  ASSERT_TRUE(RunUntil(9, [] { return Application::Current().activeScene()->name() == "LobbyScene"; }))
      << "the leave goes on to the lobby";
}

TEST_F(Level, AnArcadeStartWithoutEnemyAiSaysNothingAboutIt) {
  Start("arcade", 0);
  t->Advance(1);
  EXPECT_EQ(t->CountLogged("EnableTargetScript"), 0) << "no AI target on the camera: no controller expected";
}

TEST_F(Level, TheCamerasAiTargetIsSwitchedOnOnlyWithItsController) {
  // Start makes a new application for each round, and the counts of 0 and 1 at the end hold for
  // that round alone.
  for (bool controller : {false, true}) {
    SCOPED_TRACE(controller ? "with the controller" : "without it");
    Start("arcade", 0);
    auto* target = GameManager::instance->FpsCamera->AddComponent<LevelAiTarget>();
    // Added by hand and switched off first, so that finding it enabled later can only be the
    // game's doing.
    target->SetEnabled(false);
    target->present = controller;
    t->Advance(0.6);
    EXPECT_EQ(target->enabled(), controller);
    EXPECT_EQ(t->CountLogged("EnableTargetScript: the scene has no SquadBrain"), controller ? 0 : 1);
  }
}

// The comment and the blank line yield no action, so five lines give three. The argument of press
// is the rest of the line, spaces included.
TEST(RunnerScript, ParsesActionsAndNamesTheBadLine) {
  LevelScript s;
  std::string error;
  std::istringstream good("# a level\n1.5 kill\n\n3 press Next Level\n10 quit\n");
  ASSERT_TRUE(LevelScript::Parse(good, "play.txt", s, error)) << error;
  ASSERT_EQ(s.actions().size(), 3u);
  EXPECT_EQ(s.actions()[1].argument, "Next Level");
  for (const char* bad : {"2 jump", "x kill", "4 press", "5 kill now", "-1 quit"}) {
    std::istringstream in(std::string("1 kill\n") + bad + "\n");
    EXPECT_FALSE(LevelScript::Parse(in, "play.txt", s, error)) << bad;
    EXPECT_NE(error.find("play.txt:2"), std::string::npos) << error;
  }
}

}  // namespace

// The phone's back key (Esc on a desktop) pauses a level in play and resumes it from the
// pause panel; on a result panel it does nothing.
TEST_F(Level, TheBackKeyPausesAndResumes) {
  Start("arcade", 0);
  // Enemies go on acting between the pauses, and a fallen player would end the level before the
  // kills below.
  FPSPlayer::instance->invulnerable = true;
  t->Advance(1);
  Input::Virtual().Tap("Escape");
  t->Frames(3);
  EXPECT_TRUE(GameObject::Find("Canvas/PausePanel")) << "the pause panel is up";
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The same key now finds the pause panel open and has to act as its resume button; play comes
  // back only after the countdown.
  Input::Virtual().Tap("Escape");
  t->Frames(3);
  EXPECT_FALSE(GameObject::Find("Canvas/PausePanel")) << "the back key resumes";
  ASSERT_TRUE(RunUntil(8, [] { return GameObject::Find("Canvas/Loading") == nullptr; }))
      << "the resume countdown ends";

  KillRouting::KillOne();
  KillRouting::KillOne();
  ASSERT_TRUE(RunUntil(10, [] { return GameObject::Find("SuccessPanel") != nullptr; }));
  // Tapped with the success panel up, where the key has to leave things as they are.
  Input::Virtual().Tap("Escape");
  t->Frames(3);
  EXPECT_FALSE(GameObject::Find("Canvas/PausePanel")) << "no pause over a result";
}
