#include "kit/fps/Footsteps.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "kit/fps/Walker.h"

ENG_DEFINE_COMPONENT(Footsteps, eng::Component) {}

namespace {
// The shortest stride a scene may set: shorter would be a buzz, not steps.
constexpr float kShortestStride = 0.3f;
// The second foot of each pair lands this much softer.
constexpr float kOtherFoot = 0.8f;
}  // namespace

void Footsteps::Visit(eng::FieldVisitor& v) {
  v.Field("clip", clip);
  v.Field("volume", volume);
  v.Field("walkStride", walkStride);
  v.Field("runStride", runStride);
  v.Field("walker", walker);
  v.Field("source", source);
}

void Footsteps::Awake() {
  for (float* stride : {&walkStride, &runStride}) {
    if (std::isfinite(*stride) && *stride >= kShortestStride) continue;
    eng::Log::Line(eng::LogLevel::Warning, "Footsteps on '", gameObject().name(), "': stride ", *stride,
                   " refused; using ", kShortestStride);
    *stride = kShortestStride;
  }
  if (!std::isfinite(volume)) volume = 0;
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (!source) source = gameObject().GetComponent<eng::AudioSource>();
  if (!source) {
    eng::AudioSource* own = gameObject().AddComponent<eng::AudioSource>();
    own->SetPlayOnAwake(false);
    source = own;
  }
}

// The walker may be added after this component; the clip is looked up once.
void Footsteps::Start() {
  if (!walker) walker = gameObject().GetComponent<Walker>();
  if (!walker)
    eng::Log::Line(eng::LogLevel::Warning, "Footsteps on '", gameObject().name(), "' has no Walker; it stays silent");
  if (eng::AudioSystem* audio = eng::AudioSystem::Current()) clip_ = audio->clips().Find(clip);
  last_ = transform().position();
}

void Footsteps::Update() {
  const Walker* w = walker.get();
  const eng::Vector3 now = transform().position();
  const eng::Vector3 moved{now.x - last_.x, 0, now.z - last_.z};
  last_ = now;
  if (!w || !w->moving || !w->grounded) {
    onFoot_ = false;
    return;
  }
  const float stride = w->sprintActive ? runStride : walkStride;
  if (!onFoot_) {
    onFoot_ = true;
    travelled_ = stride * 0.5f;
  }
  travelled_ += glm::length(moved);
  if (travelled_ < stride) return;
  // One step a frame at most: a teleport is not a run of footsteps.
  travelled_ = std::fmod(travelled_, stride);
  ++steps_;
  if (eng::AudioSource* s = source.get(); s && clip_)
    s->PlayOneShot(clip_, steps_ % 2 ? volume : volume * kOtherFoot);
}
