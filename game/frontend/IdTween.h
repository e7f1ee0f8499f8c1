#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A tween the scene defines on its object under an id, that a script restarts by that id:
// a punch of the scale that settles back ("punch"), or a pulse that grows by `amount` and
// comes back, `loops` times (-1 for ever). Menus run on real time, so it ignores the time
// scale. It plays when its object is shown if `playOnEnable` is set.
class IdTween : public eng::Component {
  ENG_COMPONENT(IdTween)

 public:
  enum class Kind { Punch, Pulse };
  std::string id;
  Kind kind = Kind::Punch;
  float amount = 0.2f;
  float seconds = 0.6f;
  int loops = 1;
  bool playOnEnable = false;

  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;
  void Play();

  // Replays the object's tween of this id from its start: the running one if there is one,
  // else the one its IdTween defines. False (said once a call) when it has neither.
  static bool Restart(const eng::Ref<eng::GameObject>& object, std::string_view id);

 private:
  eng::Vector3 rest_{1, 1, 1};
  bool resting_ = true;
};
