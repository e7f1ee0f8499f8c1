/*
 * Plays the audio system's voices through SDL_mixer. Open starts the mixer, decodes a directory of
 * .ogg files and hooks a limiter onto the summed output; Start then picks a free channel, takes
 * the clip or a resampled copy of it, and ties the voice number to the channel. Later calls find
 * the channel through those two tables and do nothing once it belongs to another voice. The
 * limiter is shared with the mixer's thread under busLock, and the hook must come off before the
 * state behind it is destroyed.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// The game's clips are made at 22050 Hz mono (tools/gen_sounds.sh) and nothing is panned,
// so the mix runs at that rate, and SDL converts the mix for the device.
//
// The mix is summed in floats: SDL adds 16-bit channels with a clamp at full scale, so a
// fight's shots were squared off inside the sum where nothing after it could take the
// clipping back out. In floats the sum keeps its true level and the master bus's limiter
// brings it under full scale before the device sees it. Clips decoded as floats take twice
// the memory of 16-bit ones, still half of 44.1 kHz stereo.
constexpr int kFrequency = 22050;
constexpr Uint16 kMixFormat = AUDIO_F32SYS;
constexpr int kOutputChannels = 1;
constexpr int kFirstMixerChannels = 32;
constexpr int kMostMixerChannels = 256;
// Pitches are rounded to multiples of this: 1.02 becomes step 20 (1.0) and 1.03 becomes step 21
// (1.05). With the limits below, a clip has steps 1 to 60.
constexpr float kPitchStep = 0.05f;
constexpr float kLowestPitch = 0.05f;
constexpr float kHighestPitch = 3.0f;
// Resampled copies kept at most; a game varies a few shots' pitch, not hundreds.
constexpr size_t kMostPitchCopies = 256;

// Set once the device is open and cleared by ~Impl; a second Open in between is refused, as
// channels and the post-mix hook are global.
bool g_open = false;  // the mixer is one per process

struct ChunkDeleter {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// A clip at another pitch: the samples are ours, the chunk only points at them.
struct PitchCopy {
  // Declared before the chunk so that it is destroyed after it: the mixer lets go of the samples
  // before their memory is freed.
  std::vector<Uint8> bytes;
  ChunkPtr chunk;
};

// Samples are read and written through memcpy: chunk buffers are plain bytes.
template <class S>
S SampleAt(const Uint8* data, size_t index) {
  S s;
  std::memcpy(&s, data + index * sizeof(S), sizeof(S));
  return s;
}

template <class S>
void PutSample(Uint8* data, size_t index, double value) {
  S s;
  // Converting an out-of-range double to Sint16 is undefined, hence the clamp. The cast drops the
  // fraction, 99.9 to 99. Floats may pass full scale here, as the limiter comes later.
  if constexpr (std::is_same_v<S, Sint16>)
    s = static_cast<Sint16>(std::clamp(value, -32768.0, 32767.0));
  else
    s = static_cast<S>(value);
  std::memcpy(data + index * sizeof(S), &s, sizeof(S));
}

// Linear resampling of interleaved frames: `rate` input frames per output frame.
template <class S>
std::vector<Uint8> Resample(const Uint8* in, size_t frames, size_t channels, double rate) {
  // 22050 frames at rate 1.5 give 14700, at 0.5 they give 44100; at least one frame comes out, so
  // the chunk is never empty.
  const size_t outFrames = std::max<size_t>(1, size_t(double(frames) / rate));
  std::vector<Uint8> out(outFrames * channels * sizeof(S));
  for (size_t i = 0; i < outFrames; ++i) {
    // At rate 1.5, output frame 1 sits at 1.5, so a is 1, b is 2 and t is 0.5: the mean of the
    // two. Past the last input frame a and b are the same, which holds that sample.
    const double at = double(i) * rate;
    const size_t a = std::min(size_t(at), frames ? frames - 1 : 0);
    const size_t b = std::min(a + 1, frames ? frames - 1 : 0);
    const double t = at - double(a);
    for (size_t c = 0; c < channels; ++c) {
      const double s = frames ? double(SampleAt<S>(in, a * channels + c)) * (1 - t) +
                                    double(SampleAt<S>(in, b * channels + c)) * t
                              : 0;
      PutSample<S>(out.data(), i * channels + c, s);
    }
  }
  return out;
}

}  // namespace

// A voice owns its channel only while channelVoice holds its number there. An entry in voices may
// outlive its sound, until Stop or until the channel is reused.
struct SdlMixerBackend::Impl {
  struct Voice {
    int channel;
    float volume;
    float falloff;  // 1 for source voices
    bool atPoint;
    Vector3 position;
    // Borrowed from clips or pitchCopies, neither of which drops an entry before ~Impl.
    const Mix_Chunk* chunk;
  };

  std::string clipDir;
  int frequency = kFrequency, outputChannels = kOutputChannels;
  Uint16 format = kMixFormat;
  // The master bus: run on the mixer's thread after every channel is summed, and read
  // from the main thread for the counts, so both go through the lock.
  mutable std::mutex busLock;
  std::unique_ptr<PeakLimiter> limiter;
  // It only grows, so the mixer's thread stops allocating once it has seen its largest buffer.
  std::vector<float> busScratch;  // 16-bit mixes only: the samples as floats
  std::unordered_map<std::string, ChunkPtr, StringHash, std::equal_to<>> clips;
  // Keyed by clip name and pitch step, not by the exact pitch asked for.
  std::map<std::pair<std::string, int>, PitchCopy> pitchCopies;
  std::unordered_map<uint32_t, Voice> voices;
  // 0 means none, which works because AudioSystem numbers voices from 1. Its size must equal the
  // mixer's channel count, since FreeChannel takes the count from it.
  std::vector<uint32_t> channelVoice;  // which voice a channel last played
  Vector3 listener{0};
  std::unordered_set<std::string, StringHash, std::equal_to<>> saidMissing;
  bool saidFull = false, saidTooManyPitches = false;

  // The order matters: the hook points at this object, so it goes first; channels are halted
  // before the chunks they read are freed; then the libraries close in the reverse order of Open.
  ~Impl() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    pitchCopies.clear();
    clips.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
  }

  // Full volume up to distance 1, then the inverse: 4 away gives 0.25. Beyond kMaxDistance, or at
  // a distance that is not finite, the sound is silent.
  float Falloff(const Voice& v) const {
    if (!v.atPoint) return 1;
    const float d = glm::length(v.position - listener);
    if (!std::isfinite(d) || d > kMaxDistance) return 0;
    return d <= 1 ? 1.0f : 1.0f / d;
  }

  float Seconds(const Mix_Chunk& chunk) const {
    // Mono floats at 22050 Hz are 88200 bytes a second, so a chunk of 44100 bytes lasts 0.5 s.
    const double bytesPerSecond = double(frequency) * outputChannels * (SDL_AUDIO_BITSIZE(format) / 8);
    return static_cast<float>(chunk.alen / bytesPerSecond);
  }

  static int MixerVolume(float volume) {
    // std::clamp would let NaN through to lround, whose result is then unspecified. In range, 0.5
    // maps to 64 of MIX_MAX_VOLUME's 128.
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }

  void Apply(const Voice& v) const { Mix_Volume(v.channel, MixerVolume(v.volume * v.falloff)); }

  // Tests ownership, not sound: a voice that has ended still passes until its channel is reused,
  // so callers that care also ask Mix_Playing.
  const Voice* Sounding(uint32_t voice) const {
    auto it = voices.find(voice);
    if (it == voices.end() || channelVoice[size_t(it->second.channel)] != voice) return nullptr;
    return &it->second;
  }

  int FreeChannel() {
    const int count = static_cast<int>(channelVoice.size());
    // Mix_Playing is also true for a paused channel, so a held voice keeps its place.
    for (int ch = 0; ch < count; ++ch)
      if (!Mix_Playing(ch)) return ch;
    if (count >= kMostMixerChannels) return -1;
    // Channels double, 32 to 64 up to 256, and the old count is the index of the first new one,
    // which is free.
    const int grown = std::min(count * 2, kMostMixerChannels);
    Mix_AllocateChannels(grown);
    channelVoice.resize(size_t(grown), 0);
    return count;
  }

  // Runs on the mixer's thread as well as for direct callers, so it takes the lock before touching
  // the limiter or the scratch buffer.
  void FinishMix(Uint8* stream, int bytes) {
    if (!stream || bytes <= 0) return;
    std::lock_guard<std::mutex> hold(busLock);
    if (!limiter) return;
    const size_t channels = size_t(std::max(1, outputChannels));
    if (format == AUDIO_F32SYS) {
      const size_t samples = size_t(bytes) / sizeof(float);
      limiter->Process(reinterpret_cast<float*>(stream), samples / channels, int(channels));
    } else if (format == AUDIO_S16SYS) {
      // A device that would not take floats: the sum was clamped already, but the bus still
      // rounds the peaks off and counts them.
      const size_t samples = size_t(bytes) / sizeof(Sint16);
      if (busScratch.size() < samples) busScratch.resize(samples);
      // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5, the full scale of 1 that the limiter
      // expects.
      for (size_t i = 0; i < samples; ++i) busScratch[i] = SampleAt<Sint16>(stream, i) / 32768.0f;
      limiter->Process(busScratch.data(), samples / channels, int(channels));
      // Rounded first because PutSample would cut the fraction off.
      for (size_t i = 0; i < samples; ++i) PutSample<Sint16>(stream, i, std::lround(busScratch[i] * 32768.0f));
    }
  }

  // SDL_mixer takes a plain function pointer, so the object comes back through the user argument
  // given to Mix_SetPostMix.
  static void PostMix(void* self, Uint8* stream, int bytes) { static_cast<Impl*>(self)->FinishMix(stream, bytes); }

  // The clip at a pitch: the decoded clip itself at 1, otherwise a linear resampling of it.
  Mix_Chunk* ChunkAt(std::string_view name, Mix_Chunk* clip, float pitch) {
    // A negative pitch plays forwards at its absolute value, 0 is raised to 0.05, and a value that
    // is not finite counts as 1.
    const float p = std::clamp(std::fabs(std::isfinite(pitch) ? pitch : 1.0f), kLowestPitch, kHighestPitch);
    const int step = static_cast<int>(std::lround(p / kPitchStep));
    const bool resamplable = format == AUDIO_S16SYS || format == AUDIO_F32SYS;
    if (step == static_cast<int>(std::lround(1.0f / kPitchStep)) || !resamplable) return clip;
    auto key = std::make_pair(std::string(name), step);
    auto it = pitchCopies.find(key);
    if (it != pitchCopies.end()) return it->second.chunk.get();
    // Nothing is evicted, because a voice may still be playing a copy; copies already made stay in
    // use when the cache is full.
    if (pitchCopies.size() >= kMostPitchCopies) {
      if (!saidTooManyPitches) {
        saidTooManyPitches = true;
        Log::Line(LogLevel::Warning, "audio: more than ", kMostPitchCopies,
                  " clip pitches in use; further ones play at their recorded pitch");
      }
      return clip;
    }
    // Taken from the rounded step, so every pitch that shares the key fits the same copy.
    const double rate = step * double(kPitchStep);
    const size_t channels = size_t(outputChannels);
    PitchCopy copy;
    if (format == AUDIO_F32SYS)
      copy.bytes = Resample<float>(clip->abuf, clip->alen / (sizeof(float) * channels), channels, rate);
    else
      copy.bytes = Resample<Sint16>(clip->abuf, clip->alen / (sizeof(Sint16) * channels), channels, rate);
    // The chunk only points into bytes, so the vector must not be resized after this.
    copy.chunk.reset(Mix_QuickLoad_RAW(copy.bytes.data(), static_cast<Uint32>(copy.bytes.size())));
    if (!copy.chunk) return clip;
    Mix_Chunk* raw = copy.chunk.get();
    // Moving the vector keeps its heap buffer, so the chunk's pointer into it stays valid.
    pitchCopies.emplace(std::move(key), std::move(copy));
    return raw;
  }
};

// Returns null on failure, with the reason in whyNot if given. Each early exit undoes just the
// steps that had succeeded, last one first.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const std::string& clipDir, std::string* whyNot) {
  auto fail = [&](std::string why) {
    if (whyNot) *whyNot = std::move(why);
    return nullptr;
  };
  if (g_open) return fail("the mixer is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no sound system: ") + SDL_GetError());
  // Mix_Init returns the set of decoders that are ready, so the Ogg bit is tested rather than the
  // whole value.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    // The error text is copied before the shutdown calls, which may overwrite it.
    std::string why = std::string("SDL_mixer cannot decode Ogg Vorbis: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  // 1024 is the buffer in sample frames, about 46 ms at 22050 Hz.
  if (Mix_OpenAudio(kFrequency, kMixFormat, kOutputChannels, 1024) != 0) {
    std::string why = std::string("no sound device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  // From here ~Impl does the shutting down.
  g_open = true;
  auto impl = std::make_unique<Impl>();
  impl->clipDir = clipDir;
  // What the device really runs at; the limiter, the clip lengths and the resampling all use it.
  // Both this and the limiter must be in place before the hook, whose thread reads them at once.
  Mix_QuerySpec(&impl->frequency, &impl->format, &impl->outputChannels);
  impl->limiter = std::make_unique<PeakLimiter>(impl->frequency);
  Mix_SetPostMix(&Impl::PostMix, impl.get());
  Mix_AllocateChannels(kFirstMixerChannels);
  impl->channelVoice.assign(kFirstMixerChannels, 0);

  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With an error code, a directory that cannot be opened gives no files instead of an exception,
  // and the backend opens with no clips.
  for (const auto& e : std::filesystem::directory_iterator(clipDir, ec))
    if (e.path().extension() == ".ogg") files.push_back(e.path());
  // Directory order is unspecified; sorting makes loading and its log lines repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    // Mix_LoadWAV converts to the format of the open device, so this must follow Mix_OpenAudio;
    // Seconds and Resample rely on that format.
    ChunkPtr chunk(Mix_LoadWAV(file.string().c_str()));
    if (!chunk) {
      Log::Line(LogLevel::Error, "audio: ", file.string(), " does not decode (", Mix_GetError(), "); it plays silent");
      continue;
    }
    // The name is the file name without its extension: shot.ogg becomes "shot".
    impl->clips.emplace(file.stem().string(), std::move(chunk));
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Line(LogLevel::Info, "audio: SDL_mixer on '", driver ? driver : "?", "' at ", impl->frequency, " Hz, ",
            impl->clips.size(), " clips from ", clipDir,
            "; pitch is made by resampling each clip when it starts; the mix ",
            impl->format == AUDIO_F32SYS ? "is summed in floats and " : "is summed in 16 bits (clamped) and ",
            "limited under ", impl->limiter->settings().ceiling, " of full scale");
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(impl)));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerBackend::~SdlMixerBackend() {
  // Unhooked before the counts are read, so the logged totals are final. The rest of the teardown
  // follows when impl_ is destroyed.
  Mix_SetPostMix(nullptr, nullptr);
  const PeakLimiter::Counts c = mixCounts();
  if (c.samples == 0) return;
  const double seconds = double(c.frames) / std::max(1, impl_->frequency);
  Log::Line(LogLevel::Info, "audio: master bus over ", seconds, " s: ", c.overFullScale,
            " samples would have clipped, ", c.limited, " were turned down (deepest to ", c.leastGain,
            "), loudest sum ", c.peakIn, " of full scale");
}

PeakLimiter::Counts SdlMixerBackend::mixCounts() const {
  std::lock_guard<std::mutex> hold(impl_->busLock);
  return impl_->limiter ? impl_->limiter->counts() : PeakLimiter::Counts{};
}

// Puts a caller's buffer, in the mixer's own format, through the same bus as the callback and adds
// it to the same counts.
void SdlMixerBackend::FinishMix(uint8_t* stream, int bytes) { impl_->FinishMix(stream, bytes); }

bool SdlMixerBackend::mixesInFloat() const { return impl_->format == AUDIO_F32SYS; }

bool SdlMixerBackend::HasClip(std::string_view name) const { return impl_->clips.find(name) != impl_->clips.end(); }

float SdlMixerBackend::ClipSeconds(std::string_view name) const {
  auto it = impl_->clips.find(name);
  return it == impl_->clips.end() ? 0 : impl_->Seconds(*it->second);
}

// Measures the chunk in use, so at pitch 2 it is about half of ClipSeconds.
float SdlMixerBackend::VoiceSeconds(uint32_t voice) const {
  const Impl::Voice* v = impl_->Sounding(voice);
  return v ? impl_->Seconds(*v->chunk) : 0;
}

size_t SdlMixerBackend::clipCount() const { return impl_->clips.size(); }

int SdlMixerBackend::soundingVoices() const { return Mix_Playing(-1); }

bool SdlMixerBackend::IsSounding(uint32_t voice) const {
  const Impl::Voice* v = impl_->Sounding(voice);
  return v && Mix_Playing(v->channel);
}

bool SdlMixerBackend::IsPaused(uint32_t voice) const {
  const Impl::Voice* v = impl_->Sounding(voice);
  return v && Mix_Paused(v->channel);
}

int SdlMixerBackend::MixerVolume(uint32_t voice) const {
  const Impl::Voice* v = impl_->Sounding(voice);
  // Passing -1 to Mix_Volume reads the volume without changing it; as a result, -1 means the voice
  // is not playing.
  return v && Mix_Playing(v->channel) ? Mix_Volume(v->channel, -1) : -1;
}

void SdlMixerBackend::SetListenerPosition(const Vector3& position) {
  impl_->listener = position;
  for (auto& [id, v] : impl_->voices) {
    // Without the ownership check, an ended voice would change the volume of whichever voice now
    // has its channel.
    if (!v.atPoint || !impl_->Sounding(id)) continue;
    v.falloff = impl_->Falloff(v);
    impl_->Apply(v);
  }
}

// Each way out before the end leaves voices and channelVoice as they were, so later calls for a
// voice that did not start find nothing and do nothing.
void SdlMixerBackend::Start(const AudioPlay& play) {
  auto it = impl_->clips.find(play.clip);
  if (it == impl_->clips.end()) {
    // second is true only on the first insertion, so each missing clip is logged once.
    if (impl_->saidMissing.emplace(play.clip).second)
      Log::Line(LogLevel::Warning, "audio: clip '", play.clip, "' has no sound file in ", impl_->clipDir,
                "; it plays silent");
    return;
  }
  const int channel = impl_->FreeChannel();
  if (channel < 0) {
    if (!impl_->saidFull) {
      impl_->saidFull = true;
      Log::Line(LogLevel::Warning, "audio: all ", kMostMixerChannels, " mixer channels are sounding; '", play.clip,
                "' and later sounds over that are dropped");
    }
    return;
  }
  Mix_Chunk* chunk = impl_->ChunkAt(play.clip, it->second.get(), play.pitch);
  // An empty source marks a play-at-point sound, the only kind that fades with distance.
  Impl::Voice v{channel, play.volume, 1, play.source.empty(), play.position, chunk};
  v.falloff = impl_->Falloff(v);
  // A voice that starts held must not sound for the moment between play and pause.
  Mix_Volume(channel, play.paused ? 0 : Impl::MixerVolume(v.volume * v.falloff));
  // A loop count of -1 repeats until halted; 0 plays once.
  if (Mix_PlayChannel(channel, chunk, play.loop ? -1 : 0) < 0) {
    Log::Line(LogLevel::Warning, "audio: '", play.clip, "' did not start (", Mix_GetError(), ")");
    return;
  }
  if (play.paused) {
    // The pause must follow the play call, since starting a channel clears its paused state. Once
    // held, it gets its real volume for the later resume.
    Mix_Pause(channel);
    impl_->Apply(v);
  }
  // A sound that ended by itself may have left its entry behind; erasing it here keeps voices from
  // growing.
  const uint32_t previous = impl_->channelVoice[size_t(channel)];
  if (previous) impl_->voices.erase(previous);
  impl_->channelVoice[size_t(channel)] = play.voice;
  impl_->voices[play.voice] = v;
}

void SdlMixerBackend::Stop(uint32_t voice, AudioStopReason, double) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  const int channel = it->second.channel;
  // If the channel has passed to another voice, only this entry goes; halting would cut off the
  // other sound.
  if (impl_->channelVoice[size_t(channel)] == voice) {
    Mix_HaltChannel(channel);
    impl_->channelVoice[size_t(channel)] = 0;
  }
  impl_->voices.erase(it);
}

void SdlMixerBackend::SetPaused(uint32_t voice, bool paused, double) {
  const Impl::Voice* v = impl_->Sounding(voice);
  if (!v) return;
  if (paused)
    Mix_Pause(v->channel);
  else
    Mix_Resume(v->channel);
}

void SdlMixerBackend::SetVolume(uint32_t voice, float volume, double) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end() || !impl_->Sounding(voice)) return;
  // The falloff stays as last computed, so a point sound keeps its distance while its volume
  // changes.
  it->second.volume = volume;
  impl_->Apply(it->second);
}

// A playing chunk cannot change its rate; the next play of the voice's source uses it.
void SdlMixerBackend::SetPitch(uint32_t, float, double) {}

// Returns a pointer the audio system owns, good until that backend is replaced or destroyed. On
// failure it returns null and the backend already in use stays.
SdlMixerBackend* UseSdlMixerAudio(AudioSystem& audio, const std::string& contentDir) {
  std::string why;
  auto backend = SdlMixerBackend::Open((std::filesystem::path(contentDir) / "audio").string(), &why);
  if (!backend) {
    Log::Line(LogLevel::Warning, "audio: ", why, "; the game runs silent");
    return nullptr;
  }
  SdlMixerBackend* raw = backend.get();
  audio.UseBackend(std::move(backend));
  return raw;
}

}  // namespace eng
