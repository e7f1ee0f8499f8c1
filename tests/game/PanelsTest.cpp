/*
 * Checks what the success, failure and pause panels show, pay and slide in, how UIManager fades,
 * leaves a scene and raises result signs, and how textcount counts. The rigs build a switched-off
 * panel with its rows parked off screen and its fields filled; switching the panel on starts it,
 * and the tests then advance the app and look at positions, texts and saved values. The kill and
 * time readouts come from static instance pointers that small helpers fill. A TestApp must exist
 * before any helper or rig is used, because they create scene objects at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/TestAppServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/GameControllerMap.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/mission/Complete.h"
#include "game/mission/LevelFailed.h"
#include "game/mission/Pause.h"
#include "game/mission/TimeController.h"
#include "game/mission/UIManager.h"
#include "game/mission/textcount.h"
#include "game/shared/LevelSelectionScript.h"
#include "game/shared/SavedState.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Where the scene parks every row before its panel slides it in.
const Vector3 kOffScreen(0, -1200, 0);

// The object must carry a RectTransform, as the result of GetComponent is used unchecked.
Vector3 At(const GameObject* o) { return o->GetComponent<RectTransform>()->anchoredPosition3D(); }
// A row's resting place is the anchored origin, so arriving means coming within 0.01 of zero. A
// row in mid-slide is neither Arrived nor Parked.
bool Arrived(const GameObject* o) { return glm::length(At(o)) < 0.01f; }
// Exact comparison is fine here: a row that nobody has moved still holds the very value it was
// given.
bool Parked(const GameObject* o) { return At(o) == kOffScreen; }

GameObject* Row(const char* name, GameObject* panel) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetParent(&panel->transform(), false);
  o->AddComponent<RectTransform>()->SetAnchoredPosition3D(kOffScreen);
  return o;
}

Text* Label(const char* name, GameObject* panel, const char* text = "") {
  Text* t = Row(name, panel)->AddComponent<Text>();
  t->SetText(text);
  return t;
}

// A panel object as the scene keeps it until the mission shows it: switched off.
GameObject* Hidden(const char* name) {
  // The object goes off before any component is added to it. That gives the rigs time to fill in
  // the component's fields before SetActive(true) starts it.
  GameObject* o = GameObject::Create(name);
  o->SetActive(false);
  return o;
}

// The readout sources as a scene would have them. Their objects stay switched off so
// none of their own frame work runs; the panels only read their counters.
void Objectives(int target, int killsSoFar) {
  GameObject* o = GameObject::Create("Objectives");
  o->SetActive(false);
  auto* h = o->AddComponent<ObjectivesHandler>();
  h->TotalEnemies2 = target;
  h->TotalEnemies3 = killsSoFar;
  // Set by hand, because the switched-off object does no work that would publish it. The same goes
  // for the two helpers below.
  ObjectivesHandler::instance = h;
}

void Spawner(int kills) {
  GameObject* o = GameObject::Create("Spawner");
  o->SetActive(false);
  auto* m = o->AddComponent<GameControllerMap>();
  m->kill_enemies = kills;
  GameControllerMap::instance = m;
}

// The panels show the time played, which is total minus left: LevelClock(300, 235) reads "01:05".
void LevelClock(float total, float left) {
  GameObject* o = GameObject::Create("Clock");
  o->SetActive(false);
  auto* c = o->AddComponent<TimeController>();
  c->TotalTime = total;
  c->timeToCompleteLevel = left;
  TimeController::Instance = c;
}

// The six labels every panel carries, in the order they slide in.
struct Labels {
  // Members are initialised in declaration order, so the rows are also created in this order.
  Text *killzombiesTitle, *killzombies, *TimeTitle, *TimeText, *EarningTextTitle, *EarningText;
  // The earning label starts as "123", a text no panel would produce by chance. A panel that
  // writes 0 can thus be told from one that leaves the label alone.
  explicit Labels(GameObject* panel)
      : killzombiesTitle(Label("KillsTitle", panel, "Kills")),
        killzombies(Label("Kills", panel)),
        TimeTitle(Label("TimeTitle", panel, "Time")),
        TimeText(Label("Time", panel)),
        EarningTextTitle(Label("EarningTitle", panel, "Earning")),
        EarningText(Label("Earning", panel, "123")) {}
  std::vector<Text*> all() const {
    return {killzombiesTitle, killzombies, TimeTitle, TimeText, EarningTextTitle, EarningText};
  }
};

// The panel is declared first because all the rows below are parented to it as they are
// initialised; the constructor body then wires them to the component. The rig holds plain pointers
// to scene objects, so the panel outlives the rig.
struct SuccessPanel {
  GameObject* panel = Hidden("Sucesspanel");
  Complete* complete = panel->AddComponent<Complete>();
  GameObject* skull = Row("Skull", panel);
  Labels labels{panel};
  GameObject* restart = Row("Restart", panel);
  GameObject* next = Row("Next", panel);
  GameObject* home = Row("Home", panel);

  SuccessPanel() {
    complete->Skull = skull;
    complete->killzombiesTitle = labels.killzombiesTitle;
    complete->killzombies = labels.killzombies;
    complete->TimeTitle = labels.TimeTitle;
    complete->TimeText = labels.TimeText;
    complete->EarningTextTitle = labels.EarningTextTitle;
    complete->EarningText = labels.EarningText;
    complete->coinsounds = "coins";
    complete->Restart = restart;
    complete->Next = next;
    complete->Home = home;
  }
};

// Differs from the success panel in having no Next button and no coin sound to fill in.
struct FailurePanel {
  GameObject* panel = Hidden("Failedpanel");
  LevelFailed* failed = panel->AddComponent<LevelFailed>();
  GameObject* skull = Row("Skull", panel);
  Labels labels{panel};
  GameObject* restart = Row("Restart", panel);
  GameObject* home = Row("Home", panel);

  FailurePanel() {
    failed->Skull = skull;
    failed->killzombiesTitle = labels.killzombiesTitle;
    failed->killzombies = labels.killzombies;
    failed->TimeTitle = labels.TimeTitle;
    failed->TimeText = labels.TimeText;
    failed->EarningTextTitle = labels.EarningTextTitle;
    failed->EarningText = labels.EarningText;
    failed->Restart = restart;
    failed->Home = home;
  }
};

// Has Resume where the success panel has Next. The time field is spelled Timetext on this
// component.
struct PausePanel {
  GameObject* panel = Hidden("Pausedpanel");
  Pause* pause = panel->AddComponent<Pause>();
  GameObject* skull = Row("Skull", panel);
  Labels labels{panel};
  GameObject* restart = Row("Restart", panel);
  GameObject* resume = Row("Resume", panel);
  GameObject* home = Row("Home", panel);

  PausePanel() {
    pause->Skull = skull;
    pause->killzombiesTitle = labels.killzombiesTitle;
    pause->killzombies = labels.killzombies;
    pause->TimeTitle = labels.TimeTitle;
    pause->Timetext = labels.TimeText;
    pause->EarningTextTitle = labels.EarningTextTitle;
    pause->EarningText = labels.EarningText;
    pause->Restart = restart;
    pause->Resume = resume;
    pause->Home = home;
  }
};

class Panels : public ::testing::Test {
 protected:
  // The app is a member, so it is already built when SetUp runs and the audio system is there to
  // take the clip.
  void SetUp() override { AudioSystem::Current()->clips().Register("coins", 0.2f); }
  RecordingAudioBackend& heard() { return *AudioSystem::recording(); }
  TestApp t;
};

}  // namespace

TEST_F(Panels, SuccessPaysShowsTheMissionAndBringsItsButtonsOnRealTime) {
  LevelSelectionScript::StoryMode = true;
  // Target and kills differ on purpose, so the readout shows which of the two the panel took.
  Objectives(6, 4);
  LevelClock(200, 74.4f);  // 125.6 s played
  SavedState::Set(savekeys::TotalEarning, 1000);
  SuccessPanel s;
  t.Frames(1);
  // With game time at zero, whatever moves from here on runs on real time.
  Time::SetTimeScale(0);  // the game behind the panel stands still

  s.panel->SetActive(true);
  // The reward is random between 100 and 249, so the test reads it back and checks the rest
  // against it. It is already in the saved balance when SetActive returns, before any animation.
  const int earning = s.complete->Earning;
  EXPECT_GE(earning, 100);
  EXPECT_LE(earning, 249);
  EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), 1000 + earning);
  EXPECT_NEAR(SavedState::Get(savekeys::Rewards), 0.02f, 1e-6f);
  EXPECT_EQ(s.labels.killzombies->text(), "6") << "the success panel shows the mission's target";
  // Part seconds are dropped: 200 - 74.4 = 125.6 s shows as 02:05, not 02:06.
  EXPECT_EQ(s.labels.TimeText->text(), "02:05");
  ASSERT_TRUE(s.complete->sourcecoins);
  EXPECT_FALSE(s.complete->sourcecoins->loop());
  EXPECT_FALSE(s.complete->sourcecoins->playOnAwake());
  EXPECT_EQ(s.complete->sourcecoins->clip(), "coins");

  t.Advance(1.8);
  EXPECT_TRUE(Arrived(s.skull));
  for (Text* label : s.labels.all()) EXPECT_TRUE(Parked(&label->gameObject())) << label->gameObject().name();

  // The waits are written as differences so that 1.8, 4.1 and 4.8 read as seconds since the panel
  // was shown.
  t.Advance(4.1 - 1.8);
  for (Text* label : s.labels.all()) EXPECT_TRUE(Arrived(&label->gameObject())) << label->gameObject().name();
  for (GameObject* b : {s.restart, s.next, s.home}) EXPECT_TRUE(Parked(b)) << b->name() << " came early";
  // The time scale changes only after this point, in the stretch where the buttons arrive.
  EXPECT_EQ(Time::timeScale(), 0.0f);

  t.Advance(4.8 - 4.1);
  for (GameObject* b : {s.restart, s.next, s.home}) EXPECT_TRUE(Arrived(b)) << b->name();
  EXPECT_EQ(s.labels.EarningText->text(), std::to_string(earning)) << "the count-up ends on the reward";
  EXPECT_GT(heard().CountOf(AudioEvent::Kind::Play, "coins"), 5) << "the coins rattle at every step";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f) << "slowed to a crawl, not stopped";
  EXPECT_FALSE(s.complete->IsRoutineRunning("Animatebutton"));
}

// The same panel is shown three times, and each showing must add exactly one new reward to the
// balance and 0.02 to Rewards, which makes 0.06 in the end.
TEST_F(Panels, EverySuccessPaysItsOwnReward) {
  Spawner(9);
  LevelClock(100, 40);
  SuccessPanel s;
  int paid = 0;
  for (int round = 0; round < 3; ++round) {
    s.panel->SetActive(true);
    const int earning = s.complete->Earning;
    EXPECT_GE(earning, 100);
    EXPECT_LE(earning, 249);
    paid += earning;
    EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), paid);
    // Five seconds is longer than the 4.8 s the whole sequence needs, so the count-up has finished
    // before the panel is switched off again.
    t.Advance(5);
    EXPECT_EQ(s.labels.EarningText->text(), std::to_string(earning));
    s.panel->SetActive(false);
  }
  EXPECT_NEAR(SavedState::Get(savekeys::Rewards), 0.06f, 1e-5f);
  int coinObjects = 0;
  // Adds the comparison result, 0 or 1, for every object in the scene.
  s.panel->scene()->ForEachObject([&](GameObject* o) { coinObjects += o->name() == "Coinscountingobject"; });
  EXPECT_EQ(coinObjects, 1) << "showing the panel again reuses its coin sound";
}

TEST_F(Panels, ABalanceAtTheTopOfTheIntRangeStaysThereAndSaysSoOnce) {
  Spawner(2);
  LevelClock(100, 40);
  const int top = std::numeric_limits<int>::max();
  // Only 50 is left up to the largest int and the smallest reward is 100, so the first showing
  // already hits the limit. The second starts at the limit and must neither wrap nor log again.
  SavedState::Set(savekeys::TotalEarning, top - 50);
  SuccessPanel s;
  for (int round = 0; round < 2; ++round) {
    s.panel->SetActive(true);
    EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), top) << "round " << round;
    t.Advance(5);
    s.panel->SetActive(false);
  }
  EXPECT_EQ(t.CountLogged("\"TotalEarning\""), 1);
  EXPECT_TRUE(t.Logged({"TotalEarning", "2147483647"}));
}

TEST_F(Panels, FailureShowsNoEarningsAndItsTwoButtons) {
  Spawner(3);
  LevelClock(300, 235);  // 65 s played
  SavedState::Set(savekeys::TotalEarning, 40);
  FailurePanel f;
  t.Frames(1);
  Time::SetTimeScale(0);

  f.panel->SetActive(true);
  EXPECT_EQ(f.labels.EarningText->text(), "0");
  EXPECT_EQ(f.labels.killzombies->text(), "3");
  EXPECT_EQ(f.labels.TimeText->text(), "01:05");

  // The buttons come between 2.0 and 2.8 s here, much earlier than on the success panel, where
  // they are still parked at 4.1 s.
  t.Advance(2.0);
  EXPECT_TRUE(Parked(f.restart));
  EXPECT_TRUE(Parked(f.home));
  t.Advance(0.8);
  for (Text* label : f.labels.all()) EXPECT_TRUE(Arrived(&label->gameObject())) << label->gameObject().name();
  EXPECT_TRUE(Arrived(f.restart));
  EXPECT_TRUE(Arrived(f.home));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  // Checked again after the animation: a count-up towards zero must leave the label at "0".
  EXPECT_EQ(f.labels.EarningText->text(), "0");
  EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), 40) << "a lost mission pays nothing";
  EXPECT_EQ(SavedState::Get(savekeys::Rewards), 0.0f);
}

TEST_F(Panels, PauseShowsKillsSoFarAndKeepsTheGameStopped) {
  LevelSelectionScript::StoryMode = true;
  Objectives(6, 4);
  LevelClock(150, 143);
  SavedState::Set(savekeys::TotalEarning, 500);
  PausePanel p;
  // Added before the panel is first shown, so that the pause component finds it and uses it as its
  // source.
  AudioSource* own = p.panel->AddComponent<AudioSource>();
  t.Frames(1);
  Time::SetTimeScale(0);

  p.panel->SetActive(true);
  EXPECT_EQ(p.labels.killzombies->text(), "4") << "kills so far, not the target";
  // 150 - 143 = 7 s played.
  EXPECT_EQ(p.labels.TimeText->text(), "00:07");
  EXPECT_EQ(p.pause->source.get(), own);

  t.Advance(1.9);
  EXPECT_TRUE(Parked(p.resume));
  t.Advance(0.8);
  for (GameObject* b : {p.restart, p.resume, p.home}) EXPECT_TRUE(Arrived(b)) << b->name();
  for (Text* label : {p.labels.killzombiesTitle, p.labels.killzombies, p.labels.TimeTitle, p.labels.TimeText})
    EXPECT_TRUE(Arrived(&label->gameObject())) << label->gameObject().name();
  // On this panel the two earning rows never slide in, although the component has them wired.
  EXPECT_TRUE(Parked(&p.labels.EarningTextTitle->gameObject()));
  EXPECT_TRUE(Parked(&p.labels.EarningText->gameObject()));
  EXPECT_EQ(p.labels.EarningText->text(), "123") << "the pause panel's count-up shows nothing";
  // Exactly zero, where the success and failure panels end on 0.001: the game must not creep
  // forward while paused.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), 500);
}

enum class PanelKind { Success, Failure, Pause };

// `shows` is the kill text expected for the given mode flags and panel.
struct KillsCase {
  const char* what;
  bool story, survival;
  PanelKind panel;
  const char* shows;
  // Lets the test framework print a failing case by its name.
  friend std::ostream& operator<<(std::ostream& out, const KillsCase& c) { return out << c.what; }
};

// The sources are set to 7 for the target, 2 for mission kills and 5 for arcade kills, so each
// text names its source. In story mode only the success panel shows the target, and survival
// follows the same rule. Outside it every panel reads the arcade spawner.
const KillsCase kKillsCases[] = {
    {"CampaignSuccessShowsTheTarget", true, false, PanelKind::Success, "7"},
    {"CampaignPauseShowsKillsSoFar", true, false, PanelKind::Pause, "2"},
    {"CampaignFailureShowsKillsSoFar", true, false, PanelKind::Failure, "2"},
    {"SurvivalSuccessShowsTheTarget", true, true, PanelKind::Success, "7"},
    {"ArcadeSuccessShowsKillsSoFar", false, false, PanelKind::Success, "5"},
    {"ArcadePauseShowsKillsSoFar", false, false, PanelKind::Pause, "5"},
    {"ArcadeFailureShowsKillsSoFar", false, false, PanelKind::Failure, "5"},
};

// Not based on the Panels fixture, so the test body creates its own app first.
struct PanelKills : ::testing::TestWithParam<KillsCase> {};

TEST_P(PanelKills, FollowThePlayModeAndThePanel) {
  const KillsCase& c = GetParam();
  TestApp run;
  LevelSelectionScript::StoryMode = c.story;
  LevelSelectionScript::SurvivalMode = c.survival;
  Objectives(7, 2);
  Spawner(5);
  // The full time is left, so nothing has been played; only the kills matter here.
  LevelClock(100, 100);
  Text* kills = nullptr;
  GameObject* panel = nullptr;
  // Each rig ends with its branch, but the label and the panel belong to the scene, so the two
  // pointers kept from it stay usable below.
  if (c.panel == PanelKind::Success) {
    SuccessPanel s;
    kills = s.labels.killzombies;
    panel = s.panel;
  } else if (c.panel == PanelKind::Failure) {
    FailurePanel f;
    kills = f.labels.killzombies;
    panel = f.panel;
  } else {
    PausePanel p;
    kills = p.labels.killzombies;
    panel = p.panel;
  }
  panel->SetActive(true);
  EXPECT_EQ(kills->text(), c.shows);
}

// The case names become part of the test names, which is why they hold letters only.
INSTANTIATE_TEST_SUITE_P(PanelReadouts, PanelKills,
                         ::testing::ValuesIn(kKillsCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PanelReadouts, MissingSourcesShowZeroesAndSaySoOnce) {
  // Story mode looks for the objectives handler and arcade mode for the spawner, so each missing
  // source gets its own pass.
  for (bool story : {true, false}) {
    SCOPED_TRACE(story ? "campaign" : "arcade");
    // A new app for each pass, so that the log counts start from zero.
    TestApp run;
    LevelSelectionScript::StoryMode = story;
    SuccessPanel s;
    PausePanel p;
    s.panel->SetActive(true);
    p.panel->SetActive(true);
    EXPECT_EQ(s.labels.killzombies->text(), "0");
    EXPECT_EQ(p.labels.killzombies->text(), "0");
    EXPECT_EQ(s.labels.TimeText->text(), "00:00");
    EXPECT_EQ(p.labels.TimeText->text(), "00:00");
    // Two panels meet the same missing source, yet only one message may appear.
    EXPECT_EQ(run.CountLogged(story ? "no objectives handler" : "no arcade spawner"), 1);
    EXPECT_EQ(run.CountLogged("no level clock"), 1);
    run.Advance(5);
    EXPECT_TRUE(Arrived(s.home)) << "the panel still runs to its end";
  }
}

struct CoinCase {
  float value;
  const char* shows;
  friend std::ostream& operator<<(std::ostream& out, const CoinCase& c) { return out << c.value; }
};

// Combines the Panels fixture, which supplies the app, with a parameter for each case.
struct EarningCoins : Panels, ::testing::WithParamInterface<CoinCase> {};

TEST_P(EarningCoins, RoundsHalvesToEven) {
  SuccessPanel s;  // left switched off: only its counter is exercised
  // Called by name, with the value passed on as the argument. The panel never becomes active, so
  // no animation writes to the label in between.
  ASSERT_TRUE(s.complete->CallMethod("EarningCoins", GetParam().value));
  EXPECT_EQ(s.labels.EarningText->text(), GetParam().shows);
}

// A half goes to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and 3.5 gives 4. Halves
// are exact in a float, so these cases really lie on the boundary. Other values go to the nearest
// number, as 248.7 to 249.
INSTANTIATE_TEST_SUITE_P(Panels, EarningCoins,
                         ::testing::ValuesIn(std::vector<CoinCase>{{0.0f, "0"},
                                                                   {0.4f, "0"},
                                                                   {0.5f, "0"},
                                                                   {1.5f, "2"},
                                                                   {2.5f, "2"},
                                                                   {3.5f, "4"},
                                                                   {3.6f, "4"},
                                                                   {99.5f, "100"},
                                                                   {100.5f, "100"},
                                                                   {248.7f, "249"}}));

// ---------------------------------------------------------------------------------------
// UIManager

namespace {

// A content folder of its own: a one-scene build list, so a restart has something to
// reload and the menu names are not scenes.
std::string MiniContent() {
  namespace fs = std::filesystem;
  // The caller owns the folder and removes it when its apps are done with it.
  fs::path dir = testing_support::MakeTempDir("sh-panels-content-");
  fs::create_directories(dir / "scenes");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before anything reads it.
  std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Arena"]})";
  std::ofstream(dir / "scenes" / "Arena.json") << R"({"objects": [{"id": 1, "name": "Marker", "components": []}]})";
  return dir.string();
}

ApplicationOptions WithContent(const std::string& dir) {
  ApplicationOptions o;
  o.contentDir = dir;
  return o;
}

// Builds a UIManager with everything it controls. The objects go into the scene that is active at
// that moment, so a test that loads a scene has to do so before making the rig.
struct UiRig {
  GameObject* root = GameObject::Create("UI");
  UIManager* ui;
  GameObject *pauseMenu = GameObject::Create("pauseMenu"), *gameComplete = GameObject::Create("gameComplete"),
             *gameFailed = GameObject::Create("gameFailed"), *loading = GameObject::Create("loading");
  std::vector<GameObject*> hud;
  Image* fade;
  GameObject *victory, *defeat;
  AudioSource* source;

  UiRig() {
    // The pause menu is left on, which lets the resume case show that it gets switched off.
    for (GameObject* panel : {gameComplete, gameFailed, loading}) panel->SetActive(false);
    GameObject* curtain = GameObject::Create("Fade");
    fade = curtain->AddComponent<Image>();
    // The curtain starts fully transparent and switched off, so both its activation and its alpha
    // show that a fade began.
    fade->SetColor({0, 0, 0, 0});
    curtain->SetActive(false);
    victory = GameObject::Create("VictorySign");
    victory->AddComponent<RectTransform>()->SetAnchoredPosition3D(kOffScreen);
    defeat = GameObject::Create("DefeatSign");
    defeat->AddComponent<RectTransform>()->SetAnchoredPosition3D(kOffScreen);
    // The order matters: the fields below are filled by index into this list.
    for (const char* name : {"PauseButton", "TimeBar", "ZoombieCountingBar", "Healthbar", "Map", "controls"})
      hud.push_back(GameObject::Create(name));
    source = root->AddComponent<AudioSource>();
    // Without this the source could play by itself and add to the plays the tests count.
    source->SetPlayOnAwake(false);
    // The root is active, so what the manager does on being added happens before the fields below
    // are filled. Work that needs them has to wait for the first frame, which the tests run after
    // building the rig.
    ui = root->AddComponent<UIManager>();
    ui->pauseMenu = pauseMenu;
    ui->gameComplete = gameComplete;
    ui->gameFailed = gameFailed;
    ui->loading = loading;
    ui->PauseButton = hud[0];
    ui->TimeBar = hud[1];
    ui->ZoombieCountingBar = hud[2];
    ui->Healthbar = hud[3];
    ui->Map = hud[4];
    ui->controls = hud[5];
    ui->FadeImage = fade;
    ui->VictorySign = victory;
    ui->DefeatSign = defeat;
    ui->Source = source;
    ui->Victory = "victory";
    ui->Defeat = "defeat";
  }
};

}  // namespace

TEST(UIManagerPanels, PublishesItselfAimsAtSixtyFramesAndKeepsTheScreenOn) {
  TestApp t;
  auto& device = App::Use<TestAppServices>();
  // Starts from a stopped clock, so the value 1 at the end must have been set by the manager.
  Time::SetTimeScale(0);
  UiRig rig;
  // The instance and the frame rate are in place without a frame having run; the sleep setting and
  // the time scale are checked after the first one.
  EXPECT_EQ(UIManager::instance.get(), rig.ui);
  EXPECT_EQ(device.targetFrameRate(), 60);
  t.Frames(1);
  EXPECT_EQ(device.sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(UIManagerPanels, FadeThenLeaveOperations) {
  // What the delayed step leads to: a load that is refused, the current scene loaded again, or a
  // return to the game.
  enum class Then { RefusedMainMenu, Reloaded, Resumed };
  struct Case {
    const char* method;
    const char* delayed;
    Then then;
  };
  // `method` is what a button would call, and `delayed` is the call it must leave pending while
  // the fade runs.
  const Case cases[] = {
      {"MenuFun", "MenuFun_On_Delay", Then::RefusedMainMenu},
      {"NextFunction", "NextFun_On_Delay", Then::RefusedMainMenu},
      {"RestartFun", "Restart_On_Delay", Then::Reloaded},
      {"ResumeFun", "ResumeFun_On_Delay", Then::Resumed},
  };
  const std::string content = MiniContent();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    TestApp t(WithContent(content));
    // Loaded before the rig is built, so the rig's objects live in Arena and go away with it on a
    // reload.
    ASSERT_TRUE(SceneManager::LoadNow("Arena"));
    // A Ref turns false once its object is destroyed, so it can report whether the old scene is
    // still there.
    Ref<GameObject> marker = GameObject::Find("Marker");
    UiRig rig;
    t.Frames(1);
    Time::SetTimeScale(0);  // as under a panel

    ASSERT_TRUE(rig.ui->CallMethod(c.method));
    // The scale returns to 1 at once, before the fade has finished.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(rig.fade->gameObject().activeSelf());
    EXPECT_TRUE(rig.ui->IsInvoking(c.delayed));
    t.Advance(0.5);
    // Wide limits: half a second in, the fade only has to be visibly under way, neither untouched
    // nor complete.
    EXPECT_GT(rig.fade->alpha(), 0.05f);
    EXPECT_LT(rig.fade->alpha(), 0.95f);
    EXPECT_TRUE(marker) << "nothing leaves before the fade is over";

    // Taken while the objects still exist. After a reload the rig's plain pointers would dangle,
    // whereas these can be tested.
    Ref<Image> fade = rig.fade;
    Ref<GameObject> pauseMenu = rig.pauseMenu;
    // Brings the total to 1.1 s, past the end of the fade. The two extra frames let a requested
    // scene change take place.
    t.Advance(0.6);
    t.Frames(2);
    switch (c.then) {
      case Then::RefusedMainMenu:
        // The build list holds only Arena, so the load is refused and the curtain stays opaque
        // over the old scene.
        EXPECT_TRUE(t.Logged({"no scene named 'MainMenu'", "staying in 'Arena'"}));
        EXPECT_TRUE(marker) << "the scene stays";
        EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
        break;
      case Then::Reloaded:
        EXPECT_FALSE(marker) << "the old scene is gone";
        EXPECT_FALSE(fade);
        ASSERT_TRUE(SceneManager::GetActiveScene());
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Arena");
        EXPECT_TRUE(GameObject::Find("Marker")) << "and loaded afresh";
        break;
      case Then::Resumed:
        EXPECT_TRUE(marker);
        EXPECT_FALSE(pauseMenu->activeSelf());
        EXPECT_FALSE(fade->gameObject().activeSelf());
        EXPECT_EQ(fade->alpha(), 0.0f) << "the fade's last step must not cover the screen again";
        break;
    }
  }
  std::filesystem::remove_all(content);
}

TEST(UIManagerPanels, MenuNamesThatAreNotScenesLeaveTheSceneAsItIs) {
  const std::string content = MiniContent();
  TestApp t(WithContent(content));
  ASSERT_TRUE(SceneManager::LoadNow("Arena"));
  UiRig rig;
  t.Frames(1);
  rig.ui->Yes();
  t.Frames(1);
  // This name has a space in it, unlike the 'MainMenu' that the fading operations ask for.
  EXPECT_TRUE(t.Logged({"no scene named 'Main Menu'", "staying in 'Arena'"}));
  rig.ui->BackButton();
  t.Frames(1);
  // The loading screen is switched on even though the load is then refused.
  EXPECT_TRUE(rig.loading->activeSelf());
  // One message from Yes and one from BackButton: a refused load is logged each time.
  EXPECT_EQ(t.CountLogged("no scene named 'Main Menu'"), 2);
  EXPECT_TRUE(GameObject::Find("Marker"));
  std::filesystem::remove_all(content);
}

TEST(UIManagerPanels, ResultSignThenItsPanelThreeSecondsLater) {
  struct Case {
    const char* method;
    bool success;
  };
  for (const Case& c : {Case{"Complete_On_Delay", true}, Case{"Failed_On_Delay", false}}) {
    SCOPED_TRACE(c.method);
    TestApp t;
    // Both clips are registered in either case, so playing the wrong one would be recorded under
    // its own name.
    AudioSystem::Current()->clips().Register("victory", 1);
    AudioSystem::Current()->clips().Register("defeat", 1);
    UiRig rig;
    t.Frames(1);
    GameObject* sign = c.success ? rig.victory : rig.defeat;
    GameObject* other = c.success ? rig.defeat : rig.victory;
    GameObject* panel = c.success ? rig.gameComplete : rig.gameFailed;

    ASSERT_TRUE(rig.ui->CallMethod(c.method));
    for (GameObject* h : rig.hud) EXPECT_FALSE(h->activeSelf()) << h->name();
    // The sound starts inside the call itself, exactly once, without looping and at full volume.
    auto plays = AudioSystem::recording()->Plays(c.success ? "victory" : "defeat");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);

    // The panel's switch-on is bracketed between 2.9 and 3.1 s. By the first mark the sign must
    // already be in place.
    t.Advance(2.9);
    EXPECT_TRUE(Arrived(sign));
    EXPECT_TRUE(Parked(other));
    EXPECT_FALSE(panel->activeSelf());
    t.Advance(0.2);
    EXPECT_TRUE(panel->activeSelf());
  }
}

TEST(UIManagerPanels, PanelSwitchesHudAndTutorial) {
  TestApp t;
  UiRig rig;
  GameObject* tutorial = GameObject::Create("Tutorial_");
  GameObject* tutorialText = GameObject::Create("TutorialText");
  // The shared rig leaves the tutorial fields unset, so they are filled here before the first
  // frame.
  rig.ui->Tutorial_ = tutorial;
  rig.ui->TutorialText = tutorialText;
  t.Frames(1);

  rig.ui->ClearUI();
  for (GameObject* h : rig.hud) EXPECT_FALSE(h->activeSelf()) << h->name();
  rig.ui->showUI();
  for (GameObject* h : rig.hud) EXPECT_TRUE(h->activeSelf()) << h->name();

  // Called by name, so these must be registered with the component. All three panels are on
  // afterwards: showing one does not hide another.
  for (const char* call : {"pauseFunction", "FailedFunction", "LevelComplete"}) ASSERT_TRUE(rig.ui->CallMethod(call));
  for (GameObject* p : {rig.pauseMenu, rig.gameFailed, rig.gameComplete}) EXPECT_TRUE(p->activeSelf()) << p->name();
  rig.ui->ClearPanel();
  for (GameObject* p : {rig.pauseMenu, rig.gameFailed, rig.gameComplete}) EXPECT_FALSE(p->activeSelf()) << p->name();

  // The flag is expected immediately, without a frame in between.
  rig.ui->Wait();
  EXPECT_TRUE(rig.ui->gameOver);
  rig.ui->SkipTutorial();
  EXPECT_FALSE(tutorial->activeSelf());
  EXPECT_FALSE(tutorialText->activeSelf());
}

// ---------------------------------------------------------------------------------------
// textcount

TEST(TextCount, CountsToNinetyNinePercentOnScaledTimeAndStops) {
  TestApp t;
  GameObject* o = GameObject::Create("Counter");
  Text* label = o->AddComponent<Text>();
  auto* counter = o->AddComponent<textcount>();
  counter->loading_Text = label;
  t.Frames(1);
  EXPECT_TRUE(t.Logged({"counter_start"}));
  EXPECT_TRUE(t.Logged({"counter_start0"}));

  t.Advance(1.1);
  EXPECT_EQ(label->text(), "3%");
  // Three seconds at scale zero would be enough to raise the number if the counter ran on real
  // time.
  Time::SetTimeScale(0);
  t.Advance(3);
  EXPECT_EQ(label->text(), "3%") << "a pause holds the counter";
  Time::SetTimeScale(1);

  // Watched on every frame, because a "100%" shown briefly before the final text would escape a
  // check at the end.
  bool showedHundred = false;
  // 1800 frames, which is thirty seconds at sixty frames a second.
  for (int frame = 0; frame < 60 * 30; ++frame) {
    t.Frames(1);
    showedHundred = showedHundred || label->text() == "100%";
  }
  EXPECT_EQ(label->text(), "99%");
  EXPECT_FALSE(showedHundred);
  // The routine must end by itself at 99% and not keep waiting for a hundred.
  EXPECT_FALSE(counter->IsRoutineRunning("textCount"));
}
