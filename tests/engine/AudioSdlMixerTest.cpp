// The SDL_mixer backend on SDL's dummy driver: a mixer with a clock and no device, so these
// tests run on any machine and never make a sound.
#ifdef STRIKEHOUND_SDL_AUDIO

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The game's real content folder, passed in by the build, so the tests below play the clips the
// game uses.
const std::string kContent = STRIKEHOUND_CONTENT_DIR;
const std::string kClips = kContent + "/audio";

// Sets SDL's audio driver for one test and puts the old one back.
class AudioDriver {
 public:
  // Must exist before the mixer is opened, as SDL reads the variable then. The old value is copied
  // into a string because setenv may invalidate the pointer from getenv.
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (old_)
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  // Empty means the variable was not set, and then it is removed again rather than set to an empty
  // string.
  std::optional<std::string> old_;
};

// Loops by default, so a voice does not run out while a test looks at it. The source name marks it
// as belonging to an audio source, and such voices do not fall off with distance.
AudioPlay Play(uint32_t voice, const char* clip, bool loop = true, float volume = 1) {
  AudioPlay p;
  p.voice = voice;
  p.clip = clip;
  p.loop = loop;
  p.volume = volume;
  p.source = "Speaker";
  return p;
}

class SdlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mixer = UseSdlMixerAudio(audio(), kContent);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use mixer
    // without a check of their own.
    ASSERT_NE(mixer, nullptr) << "the dummy driver should always open";
  }
  AudioSystem& audio() { return *AudioSystem::Current(); }

  // Members are built in this order and destroyed in reverse: the driver is chosen before the app
  // starts and put back only after the app is gone.
  AudioDriver driver{"dummy"};
  TestApp t;
  SdlMixerBackend* mixer = nullptr;
};

}  // namespace

TEST_F(SdlMixerTest, EveryListedClipDecodesAtTheLengthTheListGives) {
  std::ifstream in(kClips + "/clips.json");
  // With exceptions off, a missing or broken list gives a value that is not an object, and the
  // next line reports it.
  const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(list.is_object());
  EXPECT_EQ(mixer->clipCount(), list.size());
  // The audio system ends a sound by the listed length: a stale list cuts sounds short.
  for (auto& [name, seconds] : list.items()) {
    ASSERT_TRUE(mixer->HasClip(name)) << name << " did not decode";
    EXPECT_NEAR(mixer->ClipSeconds(name), seconds.get<double>(), 0.01) << name;
  }
  EXPECT_EQ(t.CountLogged("does not decode"), 0);
}

TEST_F(SdlMixerTest, PlaysPausesSetsVolumeAndStops) {
  mixer->Start(Play(1, "music_menu", true, 0.5f));
  EXPECT_TRUE(mixer->IsSounding(1));
  // The mixer's scale is 0 to 128, so 0.5 is 64 and 0.25 is 32.
  EXPECT_EQ(mixer->MixerVolume(1), 64);
  mixer->SetVolume(1, 0.25f, 0);
  EXPECT_EQ(mixer->MixerVolume(1), 32);
  mixer->SetVolume(1, 7.0f, 0);
  EXPECT_EQ(mixer->MixerVolume(1), 128) << "louder than full is full";
  mixer->SetPaused(1, true, 0);
  EXPECT_TRUE(mixer->IsPaused(1));
  EXPECT_TRUE(mixer->IsSounding(1)) << "a paused voice keeps its channel";
  mixer->SetPaused(1, false, 0);
  EXPECT_FALSE(mixer->IsPaused(1));
  mixer->Stop(1, AudioStopReason::Stopped, 0);
  EXPECT_FALSE(mixer->IsSounding(1));
  EXPECT_EQ(mixer->soundingVoices(), 0);
}

TEST_F(SdlMixerTest, AVoiceThatStartsHeldIsPausedAtItsVolume) {
  AudioPlay p = Play(1, "music_battle", true, 0.5f);
  p.paused = true;
  mixer->Start(p);
  EXPECT_TRUE(mixer->IsPaused(1));
  EXPECT_EQ(mixer->MixerVolume(1), 64);
  mixer->SetPaused(1, false, 0);
  EXPECT_FALSE(mixer->IsPaused(1));
}

// Channels are reused: stopping a voice that already ended must not silence the voice that
// took its channel.
TEST_F(SdlMixerTest, StoppingAnEndedVoiceLeavesTheNextVoiceOnItsChannel) {
  mixer->Start(Play(1, "music_menu"));
  mixer->Stop(1, AudioStopReason::Stopped, 0);
  // Voice 1 has just freed its channel for this one. The two calls for voice 1 that follow must
  // find nothing: if they went by channel, voice 2 would be stopped or drop from 128 to 0.
  mixer->Start(Play(2, "music_menu"));
  mixer->Stop(1, AudioStopReason::Finished, 0);
  mixer->SetVolume(1, 0, 0);
  EXPECT_TRUE(mixer->IsSounding(2));
  EXPECT_EQ(mixer->MixerVolume(2), 128);
}

TEST_F(SdlMixerTest, MoreVoicesThanFirstChannelsAllSound) {
  // The voices loop, so none of them ends by itself and the count can reach 40.
  for (uint32_t v = 1; v <= 40; ++v) mixer->Start(Play(v, "music_menu"));
  EXPECT_EQ(mixer->soundingVoices(), 40);
  for (uint32_t v = 1; v <= 40; ++v) EXPECT_TRUE(mixer->IsSounding(v)) << v;
}

TEST_F(SdlMixerTest, PitchPlaysAResampledCopyOfTheClip) {
  const float seconds = mixer->ClipSeconds("explosion");
  AudioPlay fast = Play(1, "explosion", false);
  fast.pitch = 2;
  mixer->Start(fast);
  // Twice the pitch takes half the time and half the pitch twice the time. The unchanged clip is
  // held to a tighter tolerance, as it needs no resampling.
  EXPECT_NEAR(mixer->VoiceSeconds(1), seconds / 2, 0.01);
  AudioPlay slow = Play(2, "explosion", false);
  slow.pitch = 0.5f;
  mixer->Start(slow);
  EXPECT_NEAR(mixer->VoiceSeconds(2), seconds * 2, 0.01);
  mixer->Start(Play(3, "explosion", false));
  EXPECT_NEAR(mixer->VoiceSeconds(3), seconds, 0.001);
}

// A fight's sum handed to the post-mix hook as the mixer would: in floats, twice full
// scale at its loudest; it reaches the device under the ceiling and is counted.
TEST_F(SdlMixerTest, TheSummedMixGoesThroughTheLimiterAndIsCounted) {
  ASSERT_TRUE(mixer->mixesInFloat()) << "a 16-bit sum clamps before any limiter can act";
  std::vector<float> mix(2048);
  int over = 0;
  for (size_t i = 0; i < mix.size(); ++i) {
    // The first 1024 samples peak at 2.0 and the rest at 0.4, so a loud passage is followed by a
    // quiet one. Only the peaks in the first half are over full scale, 440 of them.
    mix[i] = (i % 7 < 3 ? 2.0f : -0.5f) * (i < 1024 ? 1.0f : 0.2f);
    over += std::fabs(mix[i]) > 1;
  }
  // The check uses the difference from this count, so whatever was counted earlier does not
  // matter.
  const int64_t before = mixer->mixCounts().overFullScale;
  // The hook takes raw bytes and a length in bytes: 2048 floats of 4 bytes are 8192.
  mixer->FinishMix(reinterpret_cast<uint8_t*>(mix.data()), static_cast<int>(mix.size() * sizeof(float)));
  for (float s : mix) ASSERT_LE(std::fabs(s), 0.95f);
  EXPECT_EQ(mixer->mixCounts().overFullScale - before, over);
  // Bringing 2.0 down to 0.95 takes a gain of 0.475, so the lowest gain must be under one half.
  EXPECT_LT(mixer->mixCounts().leastGain, 0.5f);
}

TEST_F(SdlMixerTest, AMissingClipIsLoggedOnceAndPlaysSilence) {
  mixer->Start(Play(1, "no_such_clip"));
  mixer->Start(Play(2, "no_such_clip"));
  EXPECT_EQ(t.CountLogged("no_such_clip"), 1);
  EXPECT_FALSE(mixer->IsSounding(1));
  EXPECT_EQ(mixer->soundingVoices(), 0);
  // Game code still holds the ids of voices that made no sound, so the usual calls on them have to
  // be accepted.
  mixer->SetVolume(1, 0.5f, 0);
  mixer->SetPaused(2, true, 0);
  mixer->Stop(1, AudioStopReason::Stopped, 0);
}

// Through the audio system as game code uses it: sources, the listener, the end of a clip.
TEST_F(SdlMixerTest, SourcesAndTheListenerReachTheMixer) {
  audio().clips().Register("music_menu", mixer->ClipSeconds("music_menu"));
  auto* s = GameObject::Create("Radio")->AddComponent<AudioSource>();
  // With this left on, the voice counted below might not come from the call to Play.
  s->SetPlayOnAwake(false);
  s->SetClip("music_menu");
  s->SetLoop(true);
  t.Frames(1);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(mixer->soundingVoices(), 1);
  AudioListener::SetVolume(0.5f);
  s->SetVolume(0.5f);
  const uint32_t voice = audio().StartVoice({audio().clips().Find("music_menu"), s, 1, true, {}});
  // The listener's 0.5 and the source's 0.5 multiply to 0.25, and 0.25 of 128 is 32.
  EXPECT_EQ(mixer->MixerVolume(voice), 32);
  s->Stop();
  // One Stop on the source ends both of its voices, the one from Play and the one started through
  // the audio system.
  EXPECT_EQ(mixer->soundingVoices(), 0);
  EXPECT_EQ(AudioSystem::recording(), nullptr) << "the mixer took over from the recorder";
}

struct Falloff {
  float distance;
  int volume;  // of 128
};

class SdlMixerFalloffTest : public SdlMixerTest, public ::testing::WithParamInterface<Falloff> {};

TEST_P(SdlMixerFalloffTest, APointSoundFallsOffWithDistanceFromTheListener) {
  // The listener is away from the origin, so a falloff measured from the origin would give wrong
  // volumes.
  mixer->SetListenerPosition({10, 0, 0});
  AudioPlay p = Play(1, "music_menu");
  // Without a source it is a sound at a point, which is what makes distance count.
  p.source = {};
  p.position = {10, 0, GetParam().distance};
  mixer->Start(p);
  EXPECT_EQ(mixer->MixerVolume(1), GetParam().volume);
  // Moving the listener changes the volume of a voice that is already sounding, without starting
  // it again.
  mixer->SetListenerPosition(p.position);
  EXPECT_EQ(mixer->MixerVolume(1), 128) << "the listener walked up to it";
}

// Up to a distance of 1 the sound is at full volume, then it is 128 divided by the distance: 2
// gives 64, 4 gives 32 and 128 gives 1. Beyond kMaxDistance it is 0.
INSTANTIATE_TEST_SUITE_P(Distances, SdlMixerFalloffTest,
                         ::testing::ValuesIn(std::vector<Falloff>{
                             {0, 128}, {0.5f, 128}, {1, 128}, {2, 64}, {4, 32}, {128, 1},
                             {SdlMixerBackend::kMaxDistance + 1, 0}}));

TEST(SdlMixerFallbackTest, SourceVoicesDoNotFallOff) {
  AudioDriver driver("dummy");
  TestApp t;
  SdlMixerBackend* mixer = UseSdlMixerAudio(*AudioSystem::Current(), kContent);
  ASSERT_NE(mixer, nullptr);
  AudioPlay p = Play(1, "music_menu");
  // At a distance of 50 a point sound would be down to about 2 or 3 of 128, so 128 shows that the
  // position is ignored for a voice with a source.
  p.position = {0, 0, 50};
  mixer->Start(p);
  EXPECT_EQ(mixer->MixerVolume(1), 128);
}

TEST(SdlMixerFallbackTest, NoDeviceRunsSilentOnTheRecorderWithOneLine) {
  AudioDriver driver("no_such_driver");
  TestApp t;
  // A null result is the sign that no device opened. The recorder then stays in place, and sounds
  // played afterwards are still noted there.
  EXPECT_EQ(UseSdlMixerAudio(*AudioSystem::Current(), kContent), nullptr);
  EXPECT_EQ(t.CountLogged("runs silent"), 1);
  ASSERT_NE(AudioSystem::recording(), nullptr);
  AudioSource::PlayClipAtPoint("click", {0, 0, 0});
  EXPECT_EQ(AudioSystem::recording()->Plays("click").size(), 1u);
}

TEST(SdlMixerFallbackTest, ASecondMixerIsRefusedWhileOneIsOpen) {
  AudioDriver driver("dummy");
  TestApp t;
  std::string why;
  auto first = SdlMixerBackend::Open(kClips, &why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_EQ(SdlMixerBackend::Open(kClips, &why), nullptr);
  EXPECT_NE(why.find("already open"), std::string::npos) << why;
  // Only one mixer can be open at a time, so the first must be destroyed before the next Open can
  // succeed.
  first.reset();
  EXPECT_NE(SdlMixerBackend::Open(kClips, &why), nullptr) << "closing the first frees the mixer";
}

#endif  // STRIKEHOUND_SDL_AUDIO
