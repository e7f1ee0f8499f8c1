// The sound controller, the praise voice and the music, on scenes written for the test and
// the recording backend: what played, at what volume, and which stored keys changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/GameMusic.h"
#include "game/actors/SOundControllerL1.h"
#include "game/actors/SoundManager.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
using Kind = AudioEvent::Kind;

namespace {

// The menu scene carries the sound object (its source on a child) and the menu music; the
// level carries the praise controller and the battle music. "Lobby Again" is the menu as
// a second visit finds it.
const char* kSoundObject = R"(
    { "id": 1, "name": "SoundManager", "tag": "Sound",
      "components": [ { "type": "SoundManager", "buttonClickSound": "click", "levelSuccessSound": "complete",
                        "levelFailSound": "defeat", "RobotConvert": "beep", "Goodjob": "praise",
                        "great": "victory", "excellent": "mission_complete_1", "menuMusic": "music_menu",
                        "gamePlayMusic": "music_battle", "SoundAudioSource": 2 } ],
      "children": [ { "id": 2, "name": "Speaker",
                      "components": [ { "type": "AudioSource", "playOnAwake": false } ] } ] })";

// Gives one scene object as JSON text. The clip name is pasted in unescaped, so it must contain no
// quotes or backslashes. Id 10 keeps clear of ids 1 and 2, which the sound object and its speaker
// use in the same scene.
std::string Music(const char* clip) {
  return std::string(R"({ "id": 10, "name": "Music", "components": [ { "type": "GameMusic", "clip": ")") + clip +
         R"(" } ] })";
}

// Builds a complete content directory in a temporary place and returns its path. The caller owns
// the directory and has to remove it.
std::string Content() {
  namespace fs = std::filesystem;
  fs::path dir = testing_support::MakeTempDir("sh-sound-content-");
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "audio");
  // The clip list is copied from the game's real content, while the scene files next to it are
  // written here.
  fs::copy_file(fs::path(STRIKEHOUND_CONTENT_DIR) / "audio" / "clips.json", dir / "audio" / "clips.json");
  // Each of these streams is a temporary that closes at the end of its statement, so every file is
  // complete on disk before the function returns. The names in this list are the ones Load is
  // given.
  std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["LobbyScene", "Level", "Quiet"]})";
  std::ofstream(dir / "scenes" / "LobbyScene.json")
      << "{\"objects\": [" << kSoundObject << ", " << Music("music_menu") << "]}";
  std::ofstream(dir / "scenes" / "Level.json")
      << R"({"objects": [{ "id": 1, "name": "GameManger", "components": [ { "type": "SOundControllerL1" } ] }, )"
      << Music("music_battle") << "]}";
  // Has neither a sound object nor music, so anything still sounding after it loads was carried
  // over from the scene before.
  std::ofstream(dir / "scenes" / "Quiet.json") << R"({"objects": [{ "id": 1, "name": "Nothing" }]})";
  return dir.string();
}

ApplicationOptions WithContent(const std::string& dir) {
  ApplicationOptions o;
  o.contentDir = dir;
  return o;
}

struct Sound : ::testing::Test {
  // Must stay declared before the app: members are initialised in this order, and the app takes
  // its content directory from this path.
  std::string content = Content();
  TestApp t{WithContent(content)};

  RecordingAudioBackend& heard() { return *AudioSystem::recording(); }
  // Looks the manager up afresh on each call, by tag, and gives null when no tagged object exists.
  // Tests that follow one particular instance across loads keep a Ref instead.
  SoundManager* Manager() {
    GameObject* o = GameObject::FindWithTag("Sound");
    return o ? o->GetComponent<SoundManager>() : nullptr;
  }
  AudioSource* Speaker() { return GameObject::Find("Speaker")->GetComponent<AudioSource>(); }
  void Load(const char* scene) {
    ASSERT_TRUE(SceneManager::LoadNow(scene));
    // One frame runs after the load, so components of the new scene have started before a test
    // looks at them.
    t.Frames(1);
  }
  // Every test starts in the menu with its music already playing. The record is then cleared, so
  // counts in the tests cover only what happens afterwards.
  void SetUp() override {
    Load("LobbyScene");
    ASSERT_NE(Manager(), nullptr);
    heard().Clear();
  }
  ~Sound() override { std::filesystem::remove_all(content); }
};

// ---- Sound ids ----------------------------------------------------------------------------

struct IdCase {
  const char* name;
  int id;
  // The null also decides the path through the test: it returns before the checks that read the
  // first recorded play.
  const char* clip;  // null: nothing plays
  float volume;
};

class SoundIds : public Sound, public ::testing::WithParamInterface<IdCase> {};

TEST_P(SoundIds, EachIdPlaysItsClipAtItsVolumeOneFrameLater) {
  const IdCase& c = GetParam();
  Manager()->PlaySound(c.id);
  // PlaySound only makes a request here; the play itself shows up in the record after the next
  // frame.
  EXPECT_TRUE(heard().Plays().empty()) << "nothing in the frame it was asked for";
  t.Frames(1);
  const std::vector<AudioEvent> plays = heard().Plays();
  if (!c.clip) {
    EXPECT_TRUE(plays.empty());
    return;
  }
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, c.clip);
  EXPECT_EQ(plays[0].source, "Speaker");
  EXPECT_FLOAT_EQ(plays[0].volume, c.volume);
  EXPECT_FALSE(plays[0].loop);
}

// Id 3 is left out because it stops sound instead of playing it and has a test of its own. Id 4 is
// the one entry at half volume, and 8 and -1 lie just beyond either end of the ids in use.
const std::vector<IdCase> kIds = {
    {"Click", 0, "click", 1},       {"Success", 1, "complete", 1},       {"Failure", 2, "defeat", 1},
    {"Robot", 4, "beep", 0.5f},     {"GoodJob", 5, "praise", 1},         {"Great", 6, "victory", 1},
    {"Excellent", 7, "mission_complete_1", 1}, {"PastTheTable", 8, nullptr, 0}, {"Negative", -1, nullptr, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, SoundIds, ::testing::ValuesIn(kIds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sound, TwoRequestsInOneFrameBothRunNextFrameAndTheSecondReplacesTheFirst) {
  Manager()->PlaySound(0);
  Manager()->PlaySound(6);
  t.Frames(1);
  const std::vector<AudioEvent> plays = heard().Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "click");
  EXPECT_EQ(plays[1].clip, "victory");
  EXPECT_DOUBLE_EQ(plays[0].time, plays[1].time) << "both in the same frame";
  // Both requests go through the single speaker, so starting the second clip ends the first, and
  // the record shows one stop for the click.
  EXPECT_EQ(heard().CountOf(Kind::Stop, "click"), 1) << "the click is cut off by the praise";
  EXPECT_EQ(Speaker()->clip(), "victory");
  EXPECT_TRUE(Speaker()->isPlaying());
}

TEST_F(Sound, IdThreeStopsWhatThePlayerIsHearing) {
  Manager()->PlaySound(2);
  // The request needs a frame before it sounds, and the defeat clip has to be playing for the stop
  // below to mean anything.
  t.Frames(2);
  ASSERT_TRUE(Speaker()->isPlaying());
  Manager()->PlaySound(3);
  EXPECT_FALSE(Speaker()->isPlaying()) << "at once, not a frame later";
  EXPECT_EQ(heard().CountOf(Kind::Stop, "defeat"), 1);
  t.Frames(2);
  // The one play is the defeat clip from before the stop. A delayed start caused by id 3 would
  // have made it two.
  EXPECT_EQ(heard().Plays().size(), 1u) << "and nothing starts instead";
}

TEST_F(Sound, ClicksSoundOnAPausedScreen) {
  // With the clock stopped, a delay measured in scaled time would never end. The request's
  // one-frame wait still passes.
  Time::SetTimeScale(0);
  Manager()->PlaySound(0);
  t.Frames(1);
  EXPECT_EQ(heard().Plays("click").size(), 1u);
}

// ---- Praise -------------------------------------------------------------------------------

struct PraiseCase {
  // Called by name through CallMethod, so the text must match the method's spelling exactly, mixed
  // capitals included.
  const char* method;
  const char* clip;
  float timeScale;
};

class Praise : public Sound, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(Praise, PlaysOneSecondOfRealTimeLaterPausedOrNot) {
  const PraiseCase& c = GetParam();
  // The level has the praise controller but no sound object. The voice is heard through the
  // manager that came along from the menu.
  Load("Level");
  // Drops the battle music that the level has just started from the record.
  heard().Clear();
  SOundControllerL1* praise = GameObject::Find("GameManger")->GetComponent<SOundControllerL1>();
  Time::SetTimeScale(c.timeScale);
  ASSERT_TRUE(praise->CallMethod(c.method));
  // Looks at 0.95 s and again at 1.05 s. The margin after the full second is three frames at sixty
  // a second, which leaves room for a request that sounds a frame later. At time scale 0 the same
  // real seconds pass.
  t.Advance(0.95);
  EXPECT_TRUE(heard().Plays(c.clip).empty()) << "not before the second is up";
  t.Advance(0.1);
  ASSERT_EQ(heard().Plays(c.clip).size(), 1u);
  EXPECT_FLOAT_EQ(heard().Plays(c.clip)[0].volume, 1);
}

INSTANTIATE_TEST_SUITE_P(Voices, Praise,
                         ::testing::Values(PraiseCase{"goodJobSound", "praise", 1},
                                           PraiseCase{"GreatSound", "victory", 1},
                                           PraiseCase{"ExcellentSound", "mission_complete_1", 1},
                                           PraiseCase{"goodJobSound", "praise", 0},
                                           PraiseCase{"ExcellentSound", "mission_complete_1", 0}),
                         [](const auto& info) {
                           // Test names must be unique within a suite, and two methods appear
                           // twice, so the paused runs get a suffix: goodJobSound and
                           // goodJobSoundPaused.
                           return std::string(info.param.method) + (info.param.timeScale == 0 ? "Paused" : "");
                         });

// ---- Saved switches and scene changes -----------------------------------------------------

struct SwitchCase {
  const char* method;
  const char* key;
  // The sense is inverted: 1 means switched off and 0 means on.
  int stored;
};

class Switches : public Sound, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, StoreTheirKeyAndSurviveARestart) {
  const SwitchCase& c = GetParam();
  ASSERT_TRUE(Manager()->CallMethod(c.method));
  // The fallback of -1 is neither stored value, so a key that was never written cannot pass for
  // the 0 of StartMusic or StartSound.
  EXPECT_EQ(Prefs::GetInt(c.key, -1), c.stored);
  t.Restart();  // saved at once, not at the end of the frame
  EXPECT_EQ(Prefs::GetInt(c.key, -1), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Keys, Switches,
                         ::testing::Values(SwitchCase{"StopMusic", "MusicStatus", 1},
                                           SwitchCase{"StartMusic", "MusicStatus", 0},
                                           SwitchCase{"StopSound", "SoundStatus", 1},
                                           SwitchCase{"StartSound", "SoundStatus", 0}),
                         [](const auto& info) { return std::string(info.param.method); });

TEST_F(Sound, TheSoundObjectOutlivesSceneLoadsAndAReturnToTheMenuKeepsJustOne) {
  // Tied to this one instance, so the later checks can tell the surviving manager from a new one
  // with the same tag.
  Ref<SoundManager> first = Manager();
  Load("Level");
  ASSERT_TRUE(first) << "kept across the load";
  first->PlaySound(0);
  t.Frames(1);
  EXPECT_EQ(heard().Plays("click").size(), 1u);
  Load("LobbyScene");
  // The menu brings a second sound object each time it loads. The extra frame gives it time to be
  // gone before the objects are counted.
  t.Frames(1);
  EXPECT_TRUE(first);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Sound").size(), 1u) << "the menu's second sound object goes";
  // One object left is not enough: it must be the original and not the newcomer.
  EXPECT_EQ(Manager(), first.get());
}

// ---- Music --------------------------------------------------------------------------------

TEST_F(Sound, MenuMusicLoopsAndPlaysOnUnbrokenWhenTheMenuIsOpenedAgain) {
  Load("Quiet");
  EXPECT_EQ(heard().Plays("music_menu").size(), 0u) << "kept playing from before the clear";
  // The quiet scene has no music object, so the track must be held outside the scene that started
  // it.
  ASSERT_NE(MusicTrack::kept(), nullptr);
  EXPECT_TRUE(MusicTrack::kept()->playing());
  Load("LobbyScene");
  t.Frames(2);
  EXPECT_EQ(heard().Plays("music_menu").size(), 0u) << "no restart";
  // No play and no stop together mean the clip ran on untouched; a restart would show up in at
  // least one of the two counts.
  EXPECT_EQ(heard().CountOf(Kind::Stop, "music_menu"), 0);
  EXPECT_TRUE(t.Logged({"music: 'music_menu' plays on"}));
}

TEST_F(Sound, TheLevelsMusicTakesOverAndTheMenusComesBackAfter) {
  Load("Level");
  ASSERT_EQ(heard().Plays("music_battle").size(), 1u);
  EXPECT_TRUE(heard().Plays("music_battle")[0].loop);
  EXPECT_EQ(heard().CountOf(Kind::Stop, "music_menu"), 1);
  Load("LobbyScene");
  // Counted from the clear in SetUp, so this is a new start of the menu clip and not the one from
  // the first visit.
  EXPECT_EQ(heard().Plays("music_menu").size(), 1u);
  EXPECT_EQ(heard().CountOf(Kind::Stop, "music_battle"), 1);
}

TEST_F(Sound, StoppedMusicStopsAtOnceAndStaysOffInTheNextScene) {
  Manager()->StopMusic();
  EXPECT_EQ(heard().CountOf(Kind::Stop, "music_menu"), 1);
  Load("Level");
  EXPECT_TRUE(heard().Plays("music_battle").empty());
  // Starting again plays the music of the scene now open, which is the level's and not the menu
  // track that was stopped.
  Manager()->StartMusic();
  EXPECT_EQ(heard().Plays("music_battle").size(), 1u);
}

// Does without the fixture, whose SetUp opens the menu before a test body could store anything.
TEST(SoundAtStart, MusicStaysOffWhenTheStoreSaysSo) {
  const std::string content = Content();
  TestApp t{WithContent(content)};
  // Has to be stored before the menu loads, because the music decides on starting as its scene
  // opens.
  Prefs::SetInt("MusicStatus", 1);
  ASSERT_TRUE(SceneManager::LoadNow("LobbyScene"));
  t.Frames(3);
  EXPECT_TRUE(AudioSystem::recording()->Plays("music_menu").empty());
  std::filesystem::remove_all(content);
}

}  // namespace
