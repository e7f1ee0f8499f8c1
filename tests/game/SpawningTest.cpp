// Arcade spawning and the versus set-up on small levels built in code. Where a rule needs
// particular draws, the paths force them: many same-named points at one place make the
// attempt budget so large that missing a point is out of the question, and points at or
// inside the spawn distance are never acceptable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/actors/EnemiesGen_PPvsMode.h"
#include "game/actors/GameControllerMap.h"
#include "game/actors/KillRouting.h"
#include "game/mission/GameManager.h"
#include "game/shared/LevelCatalogue.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "game/shared/SavedState.h"
#include "kit/path/WaypointPath.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// An enemy that, on arrival, calls the player over to itself: after it no spawn point is
// far enough from the player any more.
class SpawningLure : public Component {
  ENG_COMPONENT(SpawningLure)
 public:
  // The move has to be done by the time the wave makes its next draw. In the Lure test the ten
  // points share one place, so the player then stands 0 away from all of them and the spawn
  // distance of 10 rules each one out.
  void Awake() override {
    if (GameObject* player = GameObject::FindWithTag("Player")) player->transform().SetPosition(transform().position());
  }
};

}  // namespace

ENG_DEFINE_COMPONENT(SpawningLure, Component) {}

namespace {

// One named place for enemies, which Build turns into `copies` path points of the same name and
// position.
struct PointGroup {
  std::string name;
  Vector3 position;
  int copies = 20;
};

// Where the level's map puts the player. Spawn distances in these tests are worked out from here,
// not from the far-off place where Build first leaves the player.
const Vector3 kStart{0, 0, 0};

// The folders are made first because ofstream does not create them. The stream is a temporary, so
// the file is flushed and closed by the end of the statement.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// The app sits behind a pointer because its content folder must be written before it starts. The
// raw pointers below are filled by Build and stay null in a test that calls only NewRun, as Versus
// does.
struct Spawning : ::testing::Test {
  std::filesystem::path content;
  std::unique_ptr<TestApp> t;
  GameManager* gm = nullptr;
  GameObject* player = nullptr;
  Text* counter = nullptr;
  GameControllerMap* spawner = nullptr;
  std::vector<GameObject*> maps;

  // Writes content only; the app that reads it is made later by NewRun. Both enemy prefabs carry
  // KillRouting, the component through which the tests kill them, and the Enemy tag by which they
  // are counted.
  void SetUp() override {
    content = testing_support::MakeTempDir("sh-spawn-content-");
    WriteFile(content / "scenes" / "build.json", R"({"scenes": []})");
    WriteFile(content / "prefabs" / "Grunt.json",
              R"({"objects": [{"id": 1, "name": "Grunt", "tag": "Enemy", "components": [{"type": "KillRouting"}]}]})");
    WriteFile(content / "prefabs" / "Lure.json",
              R"({"objects": [{"id": 1, "name": "Lure", "tag": "Enemy",
                  "components": [{"type": "KillRouting"}, {"type": "SpawningLure"}]}]})");
    WriteFile(content / "prefabs" / "Notice.json", R"({"objects": [{"id": 1, "name": "Notice"}]})");
  }
  // The app goes before its content folder does. The error_code overload keeps a failed removal
  // from throwing out of the teardown.
  void TearDown() override {
    t.reset();
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
  }

  // Starts a fresh app with an empty active scene. Anything created through GameObject::Create has
  // to come after this call.
  void NewRun(int level, bool storyMode = false) {
    // Assigning the new app would build it while the old one was still alive, so the old one is
    // dropped first.
    t.reset();
    ApplicationOptions o;
    // A fixed seed makes the random draws the same on every run.
    o.seed = 11;
    o.contentDir = content.string();
    t = std::make_unique<TestApp>(o);
    Scene* scene = t->app().CreateScene("Arcade", 2);
    t->app().ActivateScene(scene);
    t->app().SetActiveScene(scene);
    // Both are statics that outlive an app, so each run sets them afresh and nothing carries over
    // from the test before.
    LevelSelectionScript::StoryMode = storyMode;
    LevelManegs::Levelindex = level;
  }

  // The level's map gets the given enemy spawn points; the maps before it are empty.
  void Build(int level, const std::vector<PointGroup>& points, const std::vector<std::string>& enemies = {"Grunt"},
             bool storyMode = false) {
    // The maps are chosen by level number, so the level is set before anything is built.
    NewRun(level, storyMode);
    player = GameObject::Create("Player");
    player->SetTag("Player");
    // Far from kStart, so a player found at kStart can only have been moved there.
    player->transform().SetPosition({0, 0, -500});
    counter = GameObject::Create("EnemyCount")->AddComponent<Text>();
    // The name matters: the spawner's point memory reads "Controller" before any spawn has been
    // recorded, and one test uses a decoy point of that name.
    GameObject* controller = GameObject::Create("Controller");
    controller->SetTag("GameManger");
    gm = controller->AddComponent<GameManager>();
    gm->Fpsplayer = player;
    gm->TotalEnemyCount = counter;
    spawner = controller->AddComponent<GameControllerMap>();
    // Names the prefab whose appearance after a kill is looked up with Find.
    spawner->EnemyAnimation = "Notice";

    maps.clear();
    int mapNumber = LevelCatalogue::MapOfLevel(level);
    // Runs up to and including the level's own map, so that index mapNumber exists. Level 30 lies
    // on map 1 and gets two entries, the first with no paths and no enemies.
    for (int m = 0; m <= mapNumber; ++m) {
      Environment env;
      env.Name = "map " + std::to_string(m);
      GameObject* scenery = GameObject::Create("Map" + std::to_string(m));
      // Starts switched off, so a map found active was switched on by the spawner.
      scenery->SetActive(false);
      maps.push_back(scenery);
      env.Map = scenery;
      if (m == mapNumber) {
        GameObject* starts = GameObject::Create("PlayerPath");
        env.Player_Path = starts->AddComponent<WaypointPath>();
        GameObject* start = GameObject::Create("Start");
        start->transform().SetParent(&starts->transform());
        start->transform().SetPosition(kStart);
        GameObject* spawns = GameObject::Create("EnemyPath");
        env.Enemy_path = spawns->AddComponent<WaypointPath>();
        for (const PointGroup& g : points)
          for (int i = 0; i < g.copies; ++i) {
            GameObject* p = GameObject::Create(g.name);
            p->transform().SetParent(&spawns->transform());
            p->transform().SetPosition(g.position);
          }
        // Points must lie farther than this from the player; one at exactly 10 is refused.
        env.spawn_Distance = 10;
        env.Enemies = enemies;
      }
      spawner->All_Environment.push_back(env);
    }
  }
  // The spawner does its set-up on this first frame, so a test may still change fields between
  // Build and Begin, as the missing-map test does.
  void Begin() { t->Frames(1); }

  std::vector<GameObject*> Enemies() const { return GameObject::FindGameObjectsWithTag("Enemy"); }
  // A multiset keeps repeats, so three enemies stacked on one point give three equal names. An
  // enemy away from all the given groups shows up as "elsewhere" and makes the comparison fail.
  std::multiset<std::string> EnemyPlaces(const std::vector<PointGroup>& points) const {
    std::multiset<std::string> places;
    for (GameObject* e : Enemies()) {
      std::string where = "elsewhere";
      for (const PointGroup& g : points)
        if (math::Near(e->transform().position(), g.position)) where = g.name;
      places.insert(where);
    }
    return places;
  }
  // The name of the point remembered in slot 0 or 1, or a marker text when the slot refers to no
  // object.
  std::string SlotName(int i) const {
    GameObject* p = spawner->SpawnPoints[static_cast<size_t>(i)].Datapoint.get();
    return p ? p->name() : "<none>";
  }
  // True for the slot written most recently; the next recorded spawn goes into the other one.
  bool SlotHas(int i) const { return spawner->SpawnPoints[static_cast<size_t>(i)].Have; }
};

// All three lie 40 from kStart, well beyond the spawn distance of 10, so distance alone never
// refuses one while the player stands there.
const PointGroup kA{"A", {0, 0, 40}};
const PointGroup kB{"B", {40, 0, 0}};
const PointGroup kC{"C", {-40, 0, 0}};

struct QuotaCase {
  int level, map, quota;
};

// Spawning is already a Test, so only the parameter interface is added; TestWithParam would bring
// in Test a second time.
struct SpawningByLevel : Spawning, ::testing::WithParamInterface<QuotaCase> {};

TEST_P(SpawningByLevel, TheLevelPicksTheMapTheQuotaAndTheFirstWave) {
  const QuotaCase& c = GetParam();
  Build(c.level, {kA, kB});
  Begin();
  EXPECT_EQ(GameControllerMap::Get_EnvIndex(), c.map);
  EXPECT_EQ(GameControllerMap::Get_totalEnemies(), c.quota);
  EXPECT_EQ(spawner->total_enemies, c.quota);
  EXPECT_EQ(counter->text(), "0 / " + std::to_string(c.quota));
  // Only the level's own map may be on, and the ones before it must still be off.
  for (int m = 0; m <= c.map; ++m) EXPECT_EQ(maps[static_cast<size_t>(m)]->activeSelf(), m == c.map);
  EXPECT_TRUE(math::Near(player->transform().position(), kStart));
  // The map was left at the origin and the player now stands at kStart, which is also the origin.
  EXPECT_FLOAT_EQ(GameControllerMap::Distance(maps[0]->transform(), player->transform()), 0);
  // The first wave is three enemies unless the quota is smaller: level 0 has a quota of 2 and
  // brings 2, level 23 has 25 and brings 3.
  EXPECT_EQ(static_cast<int>(Enemies().size()), std::min(c.quota, 3));
  EXPECT_EQ(spawner->current_enemies, std::min(c.quota, 3));
  EXPECT_EQ(spawner->kill_enemies, 0);
}

// The rows fit 24 levels to a map and a quota of the place within the map plus 2. Level 23 closes
// map 0 with 25, level 24 opens map 1 with 2, and 167 is 6 * 24 + 23, so map 6 with 25.
INSTANTIATE_TEST_SUITE_P(Spawning, SpawningByLevel,
                         ::testing::ValuesIn(std::vector<QuotaCase>{
                             {0, 0, 2}, {1, 0, 3}, {23, 0, 25}, {24, 1, 2}, {30, 1, 8}, {167, 6, 25}}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST_F(Spawning, AFirstWaveOfTwoNeverUsesAPointNamedLikeTheController) {
  // As far from the start as the good points are, so only its name can keep it out.
  const PointGroup decoy{"Controller", {0, 0, -40}};
  Build(0, {decoy, kA, kB});
  Begin();
  EXPECT_EQ(EnemyPlaces({decoy, kA, kB}), (std::multiset<std::string>{"A", "B"}));
  // Which point landed in which slot depends on the draws, so the two are compared as a set.
  EXPECT_EQ((std::set<std::string>{SlotName(0), SlotName(1)}), (std::set<std::string>{"A", "B"}));
  EXPECT_NE(SlotHas(0), SlotHas(1)) << "exactly one slot is the most recent";
}

TEST_F(Spawning, AFirstWaveOfThreeMayStackOnOnePoint) {
  const PointGroup only{"Only", {0, 0, 40}, 10};
  // Level 1 has a quota of 3, so the whole quota comes in the first wave.
  Build(1, {only});
  Begin();
  EXPECT_EQ(EnemyPlaces({only}), (std::multiset<std::string>{"Only", "Only", "Only"}));
  // The wave's first spawn is not recorded. The second goes into slot 0 and the third into slot 1,
  // which takes over the mark of most recent.
  EXPECT_EQ(SlotName(0), "Only");
  EXPECT_FALSE(SlotHas(0));
  EXPECT_EQ(SlotName(1), "Only");
  EXPECT_TRUE(SlotHas(1));
  for (GameObject* e : Enemies()) EXPECT_TRUE(math::Near(math::ToEuler(e->transform().rotation()), Vector3(0, 0, 0)));
}

TEST_F(Spawning, AWaveOfThreeWithOnlyOneAcceptableDrawBringsOneEnemyAndNoFallback) {
  const PointGroup far{"Far", {0, 0, 30}, 10};
  // The first Lure pulls the player onto the points, so the second and third draws of this wave
  // find nothing far enough away.
  Build(1, {far}, {"Lure"});
  Begin();
  // The fallback that spawns anywhere would show here as a second enemy; it is kept for a wave in
  // which no draw succeeded.
  EXPECT_EQ(Enemies().size(), 1u);
  EXPECT_EQ(spawner->current_enemies, 1);
  EXPECT_EQ(SlotName(0), "Controller") << "the first spawn of the wave leaves the memory alone";
  EXPECT_FALSE(SlotHas(0));
  EXPECT_FALSE(SlotHas(1));
}

TEST_F(Spawning, WithNoAcceptableDrawOneEnemyAppearsAnywhere) {
  const PointGroup edge{"Edge", {0, 0, 10}, 10};  // exactly the spawn distance: not farther
  Build(1, {edge});
  Begin();
  EXPECT_EQ(EnemyPlaces({edge}), (std::multiset<std::string>{"Edge"}));
  EXPECT_EQ(spawner->current_enemies, 1);
  // Unlike the first spawn of an ordinary wave, the fallback spawn is recorded, in slot 0.
  EXPECT_EQ(SlotName(0), "Edge");
  EXPECT_TRUE(SlotHas(0));
  EXPECT_FALSE(SlotHas(1));
}

TEST_F(Spawning, ReplacementsAvoidTheLastTwoPointsAndAlternateSlots) {
  // Level 5 has a quota of 7: three come in the first wave and kills 1 to 4 bring the other four.
  // Kills 5 and 6 bring nobody, which leaves one enemy alive.
  Build(5, {kA, kB, kC});
  Begin();
  ASSERT_EQ(spawner->total_enemies, 7);
  ASSERT_EQ(Enemies().size(), 3u);
  for (int kill = 1; kill <= 6; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    std::vector<GameObject*> alive = Enemies();
    // Enemies present before the kill; whoever is missing from this set afterwards is the
    // replacement.
    std::set<GameObject*> before(alive.begin(), alive.end());
    // Names, slots and counts are read before the kill because the replacement arrives inside
    // KillOne and overwrites them. At 6 of 7 out, for instance, the count is already 7 when the
    // call returns.
    std::string names[2] = {SlotName(0), SlotName(1)};
    int freeSlot = SlotHas(0) ? 1 : 0;
    bool replaces = spawner->current_enemies < spawner->total_enemies;
    ASSERT_TRUE(KillRouting::KillOne());
    std::vector<GameObject*> fresh;
    for (GameObject* e : Enemies())
      if (!before.count(e)) fresh.push_back(e);
    if (!replaces) {
      EXPECT_TRUE(fresh.empty()) << "the quota is all out: kills only count";
    } else {
      ASSERT_EQ(fresh.size(), 1u);
      std::string where;
      for (const PointGroup& g : {kA, kB, kC})
        if (math::Near(fresh[0]->transform().position(), g.position)) where = g.name;
      // Two remembered names out of three points leave at least one to draw, so a replacement is
      // possible each time.
      EXPECT_NE(where, names[0]);
      EXPECT_NE(where, names[1]);
      EXPECT_EQ(SlotName(freeSlot), where);
      EXPECT_TRUE(SlotHas(freeSlot));
      EXPECT_FALSE(SlotHas(1 - freeSlot));
    }
    t->Frames(1);
  }
  EXPECT_EQ(spawner->current_enemies, 7);
  EXPECT_EQ(spawner->kill_enemies, 6);
  EXPECT_EQ(Enemies().size(), 1u);
}

TEST_F(Spawning, TheLastKillOfTheQuotaWinsAndLaterKillsOnlyCount) {
  Build(0, {kA, kB});
  GameObject& label = counter->gameObject();
  float green = 0;
  // The ids are the ones the counter restarts. At 100 s long, the tweens are still near their
  // beginning throughout the test, so a restart can be told from a tween that ran on.
  Tween::Scale(label, {2, 2, 2}, 100).SetId("scale");
  Tween::Value(label, 0.0f, 1.0f, 100, [&green](float v) { green = v; }).SetId("togreen");
  Begin();
  ASSERT_EQ(Enemies().size(), 2u);

  ASSERT_TRUE(KillRouting::KillOne());
  t->Frames(1);
  EXPECT_EQ(Enemies().size(), 1u) << "the whole quota is already out";
  // With the frame above this is about 0.46 s after the kill, and the next step takes it to 0.56
  // s; the notice has to appear in between.
  t->Advance(0.44);
  EXPECT_EQ(GameObject::Find("Notice"), nullptr);
  t->Advance(0.1);
  EXPECT_NE(GameObject::Find("Notice"), nullptr);
  t->Advance(1.8);
  EXPECT_EQ(counter->text(), "0 / 2") << "the arcade counter waits 2.4 s";
  // The tweens have run for about 2.37 s of 100. At a steady pace that is a scale of 1.024 and a
  // value of 0.024, so passing these limits shows they were not restarted yet.
  EXPECT_GT(label.transform().localScale().x, 1.02f);
  EXPECT_GT(green, 0.02f);
  t->Advance(0.1);
  EXPECT_EQ(counter->text(), "1 / 2");
  EXPECT_LT(label.transform().localScale().x, 1.01f) << "the counter's tweens start over";
  EXPECT_LT(green, 0.01f);
  EXPECT_EQ(gm->ending(), GameManager::Ending::None);

  // The second kill meets the quota of 2. The success is requested within the call, without
  // waiting for the counter's delay.
  ASSERT_TRUE(KillRouting::KillOne());
  EXPECT_EQ(gm->ending(), GameManager::Ending::Success);
  t->Advance(2.5);
  EXPECT_EQ(counter->text(), "2 / 2");

  // No enemy is left for KillOne to pick, so the kill is reported to the spawner directly. Neither
  // the kill count nor the text is capped at the quota.
  spawner->On_Kill();
  t->Frames(1);
  EXPECT_EQ(spawner->kill_enemies, 3);
  EXPECT_TRUE(Enemies().empty());
  EXPECT_EQ(t->CountLogged("success ignored"), 0) << "no second success request";
  t->Advance(2.5);
  EXPECT_EQ(counter->text(), "3 / 2");
}

TEST_F(Spawning, TheCounterRestartsOnlyItsOwnTweens) {
  Build(0, {kA, kB});
  GameObject& label = counter->gameObject();
  GameObject* banner = GameObject::Create("Banner");
  float bannerGreen = 0;
  Tween::Scale(label, {2, 2, 2}, 100).SetId("scale");
  // The same ids on another object: a restart that went by id alone would reset these too.
  Tween::Scale(*banner, {2, 2, 2}, 100).SetId("scale");
  Tween::Value(*banner, 0.0f, 1.0f, 100, [&bannerGreen](float v) { bannerGreen = v; }).SetId("togreen");
  Begin();
  ASSERT_TRUE(KillRouting::KillOne());
  t->Advance(2.5);
  ASSERT_EQ(counter->text(), "1 / 2");
  EXPECT_LT(label.transform().localScale().x, 1.01f) << "the counter's own tween starts over";
  EXPECT_GT(banner->transform().localScale().x, 1.02f) << "another object's \"scale\" tween runs on";
  EXPECT_GT(bannerGreen, 0.02f) << "and so does its \"togreen\"";
}

TEST_F(Spawning, AMissingMapIsLoggedAndNothingSpawns) {
  Build(0, {kA, kB});
  // Taken away before the first frame, when the spawner looks up its map. The counter still shows
  // the quota, which comes from the level and not from the map.
  spawner->All_Environment.clear();
  Begin();
  EXPECT_TRUE(t->Logged({"needs map 0"}));
  EXPECT_TRUE(Enemies().empty());
  EXPECT_EQ(counter->text(), "0 / 2");
}

// A spawn that cannot bring anybody is not counted, so the quota stays reachable.
struct UnmakeableCase {
  const char* what;
  std::vector<std::string> kinds;
  const char* said;
  // Lets GoogleTest print the case by its name instead of dumping its bytes.
  friend std::ostream& operator<<(std::ostream& out, const UnmakeableCase& c) { return out << c.what; }
};

struct UnmakeableEnemies : Spawning, ::testing::WithParamInterface<UnmakeableCase> {};

TEST_P(UnmakeableEnemies, AreRefusedWithOneLineAndNotCounted) {
  Build(0, {kA, kB}, GetParam().kinds);
  Begin();
  EXPECT_TRUE(Enemies().empty());
  EXPECT_EQ(spawner->current_enemies, 0) << "nobody appeared, so nobody is counted";
  // Two enemies are due, but the line may appear only once. In the case with two bad names only
  // the second is looked for, which shows that the spawner went on past the first failure.
  EXPECT_EQ(t->CountLogged(GetParam().said), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Spawning, UnmakeableEnemies,
    ::testing::Values(UnmakeableCase{"NoEnemyTypes", {}, "no enemy type"},
                      UnmakeableCase{"AMisspeltPrefab", {"Gruntt"}, "enemy 'Gruntt' could not be made"},
                      UnmakeableCase{"TwoMisspeltPrefabs", {"Gruntt", "Grunnt"}, "enemy 'Grunnt' could not be made"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Spawning, AMisspeltEnemyTypeAmongGoodOnesLeavesTheQuotaReachable) {
  // Three of the four entries are misspelt, so a draw is likely to meet one before it finds the
  // good type.
  Build(0, {kA, kB}, {"Gruntt", "Gruntt", "Gruntt", "Grunt"});
  Begin();
  EXPECT_EQ(Enemies().size(), 2u) << "the good type fills the wave";
  EXPECT_EQ(spawner->current_enemies, 2);
  ASSERT_TRUE(KillRouting::KillOne());
  ASSERT_TRUE(KillRouting::KillOne());
  // Reachable with two kills only because the failed spawn took no place in the quota of 2.
  EXPECT_EQ(gm->ending(), GameManager::Ending::Success);
  EXPECT_EQ(t->CountLogged("could not be made"), 1) << "a broken type is tried once";
}

// The stored number switches on that many groups, at most 12, and picks the marker one below it: 4
// gives groups 0 to 3 and marker 3. The value 13 is past the last marker, so the player stays put
// and no companions come.
struct VersusCase {
  int stored;  // -1: never chosen
  int groupsOn;
  int marker;  // -1: the player stays
  int companions;
};

struct Versus : Spawning, ::testing::WithParamInterface<VersusCase> {};

TEST_P(Versus, TheSceneBringsTheChosenGroupsAndCompanions) {
  const VersusCase& c = GetParam();
  NewRun(0);
  // Stored after NewRun, so it belongs to this app, and before Begin, when the component reads it.
  // For -1 the key is left unset.
  if (c.stored >= 0) SavedState::Set(savekeys::enemiesSpawn, c.stored);
  auto* gen = GameObject::Create("VsMode")->AddComponent<EnemiesGen_PPvsMode>();
  GameObject* vsPlayer = GameObject::Create("VsPlayer");
  gen->PlayervsMod = vsPlayer;
  for (int i = 0; i < 12; ++i) {
    GameObject* group = GameObject::Create("Group" + std::to_string(i));
    group->SetActive(false);
    gen->EnimiesSpawnArray.push_back(group);
    GameObject* marker = GameObject::Create("Marker" + std::to_string(i));
    // Marker i stands at x = i + 1, so none is at the origin, where a player who was not moved
    // remains.
    marker->transform().SetPosition({static_cast<float>(i + 1), 0, 0});
    gen->P_PosvsMod.push_back(marker);
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* dog = GameObject::Create("Companion" + std::to_string(i));
    dog->SetActive(false);
    gen->CompanionSpawnArray.push_back(dog);
  }
  Begin();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(gen->EnimiesSpawnArray[i]->activeSelf(), i < c.groupsOn) << "group " << i;
  Vector3 expected = c.marker < 0 ? Vector3(0, 0, 0) : Vector3(static_cast<float>(c.marker + 1), 0, 0);
  EXPECT_TRUE(math::Near(vsPlayer->transform().position(), expected));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(gen->CompanionSpawnArray[i]->activeSelf(), i < c.companions) << "companion " << i;
  EXPECT_EQ(EnemiesGen_PPvsMode::companionCount, c.companions);
}

INSTANTIATE_TEST_SUITE_P(Spawning, Versus,
                         ::testing::ValuesIn(std::vector<VersusCase>{
                             {-1, 0, -1, 0}, {2, 2, 1, 0}, {4, 4, 3, 1}, {6, 6, 5, 2}, {12, 12, 11, 3}, {13, 12, -1, 0}}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the minus sign of -1 cannot be used.
                           return info.param.stored < 0 ? std::string("NeverChosen")
                                                        : "enemies" + std::to_string(info.param.stored);
                         });

}  // namespace
