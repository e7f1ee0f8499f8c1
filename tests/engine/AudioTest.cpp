/*
 * Tests sources, listener and audio system against a backend that records events instead of making
 * sound. The fixture registers two clips of known length, the tests drive sources and advance the
 * application's time, and then they read back which plays, stops, ends, pauses and volume changes
 * arrived. Further down the recorder is tested by itself, for its limited memory and its queries,
 * and the last test loads a clip list from a temporary content folder. Timing checks straddle the
 * expected end of a sound, since time moves in whole frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
using Kind = AudioEvent::Kind;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  // Runs after t is built, so the current audio system exists. The system needs only a name and a
  // length in seconds to play a clip and to know when it ends.
  void SetUp() override {
    AudioSystem::Current()->clips().Register("shot", 0.5f);
    AudioSystem::Current()->clips().Register("music", 2.0f);
  }
  // Valid only while the recorder is the backend; recording() returns null once another one has
  // taken over.
  RecordingAudioBackend& heard() { return *AudioSystem::recording(); }
  // A source on an object, not playing on its own.
  AudioSource* Source(const char* object, const char* clip) {
    auto* s = GameObject::Create(object)->AddComponent<AudioSource>();
    // Playing on awake is on by default. Switched off here, a source that a test disables and
    // enables again does not add a play of its own.
    s->SetPlayOnAwake(false);
    s->SetClip(clip);
    return s;
  }

  TestApp t;
};

}  // namespace

TEST_F(AudioTest, PlayRecordsWhatWasHeardAtTheEffectiveVolume) {
  AudioListener::SetVolume(0.8f);
  AudioSource* gun = Source("Gun", "shot");
  gun->SetVolume(0.5f);
  gun->SetPitch(1.2f);
  t.Frames(1);
  gun->Play();
  gun->PlayOneShot("music", 0.5f);

  auto plays = heard().Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "shot");
  EXPECT_EQ(plays[0].source, "Gun");
  // Source volume times listener volume: 0.5 * 0.8 = 0.4. The one-shot below brings its own factor
  // as well, 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f * 0.8f);
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.2f);
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_FALSE(plays[0].loop);
  EXPECT_EQ(plays[1].clip, "music");
  EXPECT_FLOAT_EQ(plays[1].volume, 0.5f * 0.5f * 0.8f);
  EXPECT_TRUE(plays[1].oneShot);
  // No frame runs between the play and this line, so the clock still shows the time of the play.
  EXPECT_NEAR(plays[0].time, Time::unscaledTime(), 1e-9);
}

TEST_F(AudioTest, SoundEndsWithItsClipLengthOverPitchOnTheUnscaledClock) {
  struct Case {
    const char* clip;
    float pitch;
    float timeScale;
    // Seconds after the play that bracket the expected end. Music lasts 2.0 s, so at pitch 2 it
    // ends at 1.0 s, between 0.9 and 1.1.
    double stillPlayingAt, stoppedBy;
  };
  const std::vector<Case> cases = {
      {"shot", 1.0f, 1.0f, 0.45, 0.55},
      {"music", 1.0f, 1.0f, 1.9, 2.1},
      {"music", 2.0f, 1.0f, 0.9, 1.1},
      {"shot", 1.0f, 0.0f, 0.45, 0.55},  // a paused game still finishes its sounds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " pitch " + std::to_string(c.pitch) + " scale " +
                 std::to_string(c.timeScale));
    // Cases share one recorder, so it is emptied first; otherwise the End count below would
    // include earlier cases with the same clip.
    heard().Clear();
    Time::SetTimeScale(c.timeScale);
    AudioSource* s = Source("Speaker", c.clip);
    s->SetPitch(c.pitch);
    s->Play();
    const double start = Time::unscaledTime();
    t.Advance(c.stillPlayingAt);
    EXPECT_TRUE(s->isPlaying());
    t.Advance(c.stoppedBy - c.stillPlayingAt);
    EXPECT_FALSE(s->isPlaying());
    ASSERT_EQ(heard().CountOf(Kind::End, c.clip), 1);
    // The event carries the time the system ended the sound, which checks the moment itself and
    // not only the two samples around it.
    const double end = heard().Find({.kind = Kind::End, .clip = c.clip}).back().time;
    EXPECT_GT(end - start, c.stillPlayingAt);
    EXPECT_LE(end - start, c.stoppedBy);
    GameObject::Destroy(&s->gameObject());
    Time::SetTimeScale(1);
  }
}

TEST_F(AudioTest, LoopPlaysUntilStopped) {
  AudioSource* s = Source("Radio", "shot");
  s->SetLoop(true);
  s->Play();
  // Ten times the length of the 0.5 s clip. Wrapping round must not count as an end.
  t.Advance(5);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(heard().CountOf(Kind::End), 0);
  EXPECT_TRUE(heard().Plays("shot").front().loop);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(heard().CountOf(Kind::Stop, "shot"), 1);
}

TEST_F(AudioTest, StopEndsOneShotsToo) {
  AudioSource* s = Source("Gun", "music");
  // The one-shot runs as a voice of its own beside the one from Play(), so the single Stop() below
  // has to report two stops.
  s->PlayOneShot("shot");
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(heard().CountOf(Kind::Stop), 2);
}

TEST_F(AudioTest, DisabledSourceIsSilentAndSwitchingOffStopsIt) {
  AudioSource* s = Source("Gun", "music");
  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  // Disabling the source reports a Stop, not an End, because the clip was cut off.
  EXPECT_EQ(heard().CountOf(Kind::Stop, "music"), 1);

  // Three attempts while disabled must add no play and leave just one log line between them.
  s->Play();
  s->PlayOneShot("shot");
  s->Play();
  EXPECT_EQ(heard().Plays().size(), 1u) << "only the play before it was switched off";
  EXPECT_EQ(t.CountLogged("disabled audio source"), 1);

  s->SetEnabled(true);
  s->gameObject().SetActive(false);
  s->Play();
  EXPECT_EQ(heard().Plays().size(), 1u) << "an inactive object plays nothing either";
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceIsSwitchedOn) {
  GameObject* o = GameObject::Create("Ambience");
  // The object is off while the component is added, so OnEnable has not run yet and the clip can
  // be set before the first play.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->SetClip("music");
  s->SetLoop(true);
  EXPECT_TRUE(heard().Plays().empty());
  o->SetActive(true);
  EXPECT_EQ(heard().Plays("music").size(), 1u);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(heard().Plays("music").size(), 2u);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, UnknownClipPlaysNothingAndIsLoggedOnce) {
  // The registered clip is "shot", so this name is unknown. The source plays, the one-shot and the
  // play at a point must all be dropped before they reach the backend, and together they log one
  // line.
  AudioSource* s = Source("Gun", "shoot");
  s->Play();
  s->Play();
  s->PlayOneShot("shoot");
  AudioSource::PlayClipAtPoint("shoot", Vector3(0));
  EXPECT_EQ(heard().recorded(), 0);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(t.CountLogged("no clip named 'shoot'"), 1);
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndReachesPlayingSounds) {
  AudioSource* s = Source("Radio", "music");
  s->SetLoop(true);
  s->Play();
  struct Case {
    float set, read;
  };
  // Values outside 0 to 1 are clamped: 2.0 reads as 1 and -1.0 as 0. The source's own volume is
  // full, so the event shows the listener volume alone.
  for (Case c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}}) {
    AudioListener::SetVolume(c.set);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.read);
    const AudioEvent* last = heard().last();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->kind, Kind::Volume);
    EXPECT_FLOAT_EQ(last->volume, c.read);
  }
  s->SetMute(true);
  AudioListener::SetVolume(1);
  // A muted source still sends its play to the backend, only at volume 0, so it can be found in
  // the record.
  s->PlayOneShot("shot");
  EXPECT_FLOAT_EQ(heard().Plays("shot").front().volume, 0.0f) << "a muted source is silent";
}

TEST_F(AudioTest, ListenerPauseHoldsEverySoundWhereItWas) {
  AudioSource* s = Source("Radio", "shot");
  s->Play();
  t.Advance(0.2);
  AudioListener::SetPause(true);
  t.Advance(3);
  // A source held by the listener still counts as playing; one paused by its own Pause() does not,
  // as the next test shows.
  EXPECT_TRUE(s->isPlaying()) << "held, not finished";
  EXPECT_EQ(heard().CountOf(Kind::Pause, "shot"), 1);
  AudioListener::SetPause(false);
  // Only unpaused time counts: 0.2 + 0.25 = 0.45 s is short of the clip's 0.5 s, and the further
  // 0.1 s below passes it.
  t.Advance(0.25);
  EXPECT_TRUE(s->isPlaying());
  t.Advance(0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, SourcePauseAndUnPause) {
  AudioSource* s = Source("Radio", "shot");
  s->Play();
  t.Advance(0.2);
  s->Pause();
  // Paused by the source itself, it reads as not playing, yet its voice keeps its position: after
  // UnPause() the remaining 0.3 s is still to come.
  EXPECT_FALSE(s->isPlaying());
  t.Advance(3);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  t.Advance(0.25);
  EXPECT_TRUE(s->isPlaying());
  t.Advance(0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayClipAtPointIsHeardThereAndEnds) {
  AudioListener::SetVolume(0.5f);
  AudioSource::PlayClipAtPoint("shot", Vector3(1, 2, 3), 0.6f);
  auto plays = heard().Plays("shot");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].position, Vector3(1, 2, 3));
  // The call's own volume times the listener's: 0.6 * 0.5 = 0.3.
  EXPECT_FLOAT_EQ(plays[0].volume, 0.3f);
  EXPECT_TRUE(plays[0].source.empty());
  t.Advance(0.6);
  EXPECT_EQ(heard().CountOf(Kind::End, "shot"), 1);
  // The voice has no source to clean it up, so the system itself must release it when the clip
  // ends.
  EXPECT_EQ(AudioSystem::Current()->voiceCount(), 0u);
}

TEST_F(AudioTest, DestroyedSourceFallsSilent) {
  AudioSource* s = Source("Grenade", "music");
  // Looping, the voice would never end by itself, so the Stop event can only come from the
  // destruction, which takes effect at the end of the frame.
  s->SetLoop(true);
  s->Play();
  GameObject::Destroy(&s->gameObject());
  t.Frames(1);
  EXPECT_EQ(heard().CountOf(Kind::Stop, "music"), 1);
  EXPECT_EQ(AudioSystem::Current()->voiceCount(), 0u);
}

namespace {

AudioPlay PlayOf(uint32_t voice, std::string_view clip, std::string_view source, double time) {
  AudioPlay p;
  p.voice = voice;
  p.clip = clip;
  p.source = source;
  p.time = time;
  return p;
}

// A headless run of hundreds of levels used to keep every sound it ever made.
TEST(RecordingAudioBackendTest, ALongRunKeepsTheLatestEventsAndCountsEveryOne) {
  constexpr size_t kept = RecordingAudioBackend::kKeptEvents;
  // Each sound makes two events, so six times the kept number go in and most of them are
  // overwritten.
  const uint32_t sounds = 3 * kept;
  RecordingAudioBackend heard;
  for (uint32_t v = 1; v <= sounds; ++v) {
    // Odd voices are shots and even ones steps. Start times are v and stop times v + 0.5, so time
    // rises strictly over the whole run and the order check below can rely on it.
    heard.Start(PlayOf(v, v % 2 ? "shot" : "step", "Gun", v));
    heard.Stop(v, AudioStopReason::Finished, v + 0.5);
  }
  EXPECT_EQ(heard.kept(), kept);
  EXPECT_EQ(heard.recorded(), 2 * sounds);
  // Counts cover overwritten events too, while Find() returns only those still kept.
  EXPECT_EQ(heard.CountOf(Kind::Play), sounds);
  EXPECT_EQ(heard.CountOf(Kind::Play, "shot"), sounds / 2);
  EXPECT_EQ(heard.CountOf(Kind::End, "step"), sounds / 2);

  const std::vector<AudioEvent> all = heard.Find();
  ASSERT_EQ(all.size(), kept);
  // The kept events are those of the last kept / 2 sounds. With 4 kept there would be 12 sounds,
  // and the oldest left would be voice 12 - 2 + 1 = 11.
  EXPECT_EQ(all.front().voice, sounds - kept / 2 + 1) << "the oldest kept is the first not overwritten";
  for (size_t i = 1; i < all.size(); ++i) ASSERT_LT(all[i - 1].time, all[i].time) << "oldest first, at " << i;
  ASSERT_NE(heard.last(), nullptr);
  EXPECT_EQ(heard.last()->kind, Kind::End);
  EXPECT_EQ(heard.last()->voice, sounds);
  // Stop() is given only a voice, a reason and a time, so the clip name has to be remembered from
  // Start().
  EXPECT_EQ(heard.last()->clip, "step") << "a later event repeats what its play said";

  heard.Clear();
  EXPECT_EQ(heard.kept(), 0u);
  EXPECT_EQ(heard.last(), nullptr);
  EXPECT_EQ(heard.CountOf(Kind::Play), 0);
  heard.Start(PlayOf(1, "shot", "Gun", 1));
  EXPECT_EQ(heard.Plays().size(), 1u);
}

// One query and its expected answer. A voice appears once for each matching event, so numbers
// repeat.
struct QueryCase {
  const char* name;
  AudioQuery query;
  std::vector<uint32_t> voices;  // of the matching events, oldest first
};

class AudioQueryTest : public ::testing::TestWithParam<QueryCase> {};

// Turns the case name into the test's suffix; GoogleTest needs these to be unique and free of
// spaces.
std::string QueryName(const ::testing::TestParamInfo<QueryCase>& info) { return info.param.name; }

TEST_P(AudioQueryTest, FindsTheEventsAskedFor) {
  RecordingAudioBackend heard;
  heard.Start(PlayOf(1, "shot", "Gun", 1));
  heard.Start(PlayOf(2, "music", "Radio", 2));
  heard.SetVolume(2, 0.5f, 3);
  heard.Start(PlayOf(3, "shot", "", 4));  // play-at-point has no source
  // Finished is recorded as an End event and Stopped as a Stop event, so the next two calls give
  // different kinds.
  heard.Stop(1, AudioStopReason::Finished, 5);
  heard.Stop(2, AudioStopReason::Stopped, 6);

  std::vector<uint32_t> voices;
  for (const AudioEvent& e : heard.Find(GetParam().query)) voices.push_back(e.voice);
  EXPECT_EQ(voices, GetParam().voices);
}

// A field left out of a query matches anything. The clip "shot" finds the play of 1, the play of 3
// and the end of 1, hence 1, 3, 1.
const std::vector<QueryCase> kQueries = {
    {"Everything", {}, {1, 2, 2, 3, 1, 2}},
    {"PlaysOnly", {.kind = Kind::Play}, {1, 2, 3}},
    {"OneClip", {.clip = "shot"}, {1, 3, 1}},
    {"OneSource", {.source = "Radio"}, {2, 2, 2}},
    {"KindAndClip", {.kind = Kind::End, .clip = "shot"}, {1}},
    {"VolumeChangesKeepTheirSource", {.kind = Kind::Volume, .source = "Radio"}, {2}},
    {"NothingMatches", {.kind = Kind::Pause}, {}},
};

INSTANTIATE_TEST_SUITE_P(Queries, AudioQueryTest, ::testing::ValuesIn(kQueries), QueryName);

}  // namespace

TEST(AudioClipsTest, ClipListFromContentFolder) {
  namespace fs = std::filesystem;
  const std::string content = testing_support::MakeTempDir("sh-content-");
  fs::create_directories(fs::path(content) / "audio");
  // The stream is a temporary, so the file is flushed and closed before the application below
  // reads it.
  std::ofstream(fs::path(content) / "audio" / "clips.json")
      << R"({"explosion": 1.5, "click": 0.1, "broken": "loud", "silence": -1})";
  {
    // The inner scope ends this application before the file is rewritten and a second one starts
    // on the same folder.
    ApplicationOptions options;
    options.contentDir = content;
    TestApp t(options);
    AudioClipLibrary& clips = AudioSystem::Current()->clips();
    ASSERT_TRUE(clips.Has("explosion"));
    EXPECT_FLOAT_EQ(clips.Find("explosion")->length(), 1.5f);
    EXPECT_TRUE(clips.Has("click"));
    EXPECT_FALSE(clips.Has("broken"));
    EXPECT_FALSE(clips.Has("silence"));
    // Bad entries are dropped one at a time: text in place of a length is skipped, a negative
    // length is refused, and the good entries around them still load.
    EXPECT_TRUE(t.Logged({"'broken'", "skipped"}));
    EXPECT_TRUE(t.Logged({"'silence'", "refused"}));
  }
  // Opening for output truncates the old list, so none of the earlier entries are left for the
  // second application.
  std::ofstream(fs::path(content) / "audio" / "clips.json") << "{ not json";
  {
    ApplicationOptions options;
    options.contentDir = content;
    TestApp t(options);
    EXPECT_EQ(AudioSystem::Current()->clips().size(), 0u);
    EXPECT_TRUE(t.Logged({"clips.json", "no clips loaded"}));
  }
  fs::remove_all(content);
}
