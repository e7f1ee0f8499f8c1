#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}
class PulseScale;

// The level clock: counts the level's limit down on scaled time, shows it, warns in the
// last ten seconds and, when it runs out, shows the time-up banner and fails the mission.
class TimeController : public eng::Component {
  ENG_COMPONENT(TimeController)

 public:
  static inline eng::Ref<TimeController> Instance;
  // The clock has finished, or the mission has been won.
  static inline bool isTimeOver = false;

  eng::Ref<eng::Text> timecounterText;
  eng::Ref<eng::Text> TimeUptext;  // inside the time-up banner, which is its parent
  eng::Ref<eng::GameObject> pulse;  // the label's pulsing scale tween, switched on at ten seconds
  float timeToCompleteLevel = 0;
  float TotalTime = 0;
  int Minutes = 0;
  int Seconds = 0;
  // 7 marks a level whose clock running out is not a failure.
  int remainder = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  // Survival: no limit. The label goes blank and the clock is switched off, so it never runs
  // out; it still answers the time played since, which is what the panels show.
  void RunWithoutLimit();
  bool limited() const { return !unlimitedSince_; }

  int get_minutes() const;
  int get_seconds() const;
  // "03:07": the elapsed time as the result and pause panels show it.
  std::string ElapsedText() const;

 private:
  eng::Routine Delay(float t);
  void TimeUp();
  void Warn();
  void ShowTime();
  // Seconds of play the panels count: the limit's used part, or the time since an unlimited
  // clock was switched off.
  double elapsed() const;

  eng::Ref<PulseScale> pulseScale_;  // found once at Start: on `pulse`, else on the label
  int shownMinutes_ = -1, shownSeconds_ = -1;  // what the label says now
  bool warned_ = false;
  std::optional<double> unlimitedSince_;  // scaled time at which survival switched it off
};
