#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

// Legacy named clips (doors, pickups bobbing, a muzzle kick): one clip plays at a time,
// on scaled time. A clip with a negative speed plays backward: started, it runs from its
// end down to 0. At the end a clip does what its wrap mode says: Once stops there (its
// time stays at the end it reached), Loop wraps round, PingPong turns back, ClampForever
// holds the end and still counts as playing. Default means the component's wrapMode,
// and Default there means Once.
class Animation : public Component {
  ENG_COMPONENT(Animation)
 public:
  enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

  struct Clip {
    std::string name;
    float length = 1;
    float speed = 1;
    WrapMode wrapMode = WrapMode::Default;
    void Visit(FieldVisitor& v);
    // Play state, not saved.
    float time = 0;
    bool playing = false;
    float direction = 1;  // PingPong's way back
  };

  void AddClip(std::string_view name, float length);
  // Plays the default clip (`clip`) / a named one, stopping any other. A clip that is
  // not playing starts from its beginning (its end when its speed is negative); one
  // already playing carries on, now in the direction its speed says. False (logged once
  // per name) for an unknown clip.
  bool Play();
  bool Play(std::string_view clip);
  // Stops and rewinds.
  void Stop();
  void Stop(std::string_view clip);
  // Back to the beginning of the playing direction, without stopping.
  void Rewind();
  void Rewind(std::string_view clip);
  bool isPlaying() const;
  bool IsPlaying(std::string_view clip) const;

  float speed(std::string_view clip) const;
  void SetSpeed(std::string_view clip, float speed);
  float time(std::string_view clip) const;
  void SetTime(std::string_view clip, float seconds);
  float normalizedTime(std::string_view clip) const;  // time / length
  void SetNormalizedTime(std::string_view clip, float t);
  void SetWrapMode(std::string_view clip, WrapMode mode);
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  const std::string& clip() const { return defaultClip_; }
  void SetClip(std::string_view clip) { defaultClip_ = std::string(clip); }
  bool playAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

  // One frame of scaled time; the animation system calls it.
  void Advance(float deltaTime);

  // For button bindings in scene files.
  void PlayNamed(std::string clip) { Play(clip); }

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const Clip* Find(std::string_view name) const;  // logs an unknown name once
  Clip* Find(std::string_view name);
  static float Start(const Clip& c) { return c.speed < 0 ? c.length : 0.0f; }
  WrapMode ModeOf(const Clip& c) const;

  std::string defaultClip_;
  std::vector<Clip> clips_;
  bool playAutomatically_ = true;
  WrapMode wrapMode_ = WrapMode::Default;
  mutable std::vector<std::string> reported_;
};

}  // namespace eng
