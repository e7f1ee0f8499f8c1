#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

// What the success, failure and pause panels share. When the panel object becomes active
// it shows the kills and the elapsed time, does its own work (pay, ...), and starts its
// routine "Animatebutton" on real time: the skull row slides in, then the label rows one
// after another, a coin count-up where the panel has one, and the buttons last.
class LevelPanel : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Skull;
  eng::Ref<eng::Text> killzombiesTitle, killzombies, TimeTitle, EarningTextTitle, EarningText;

  void OnEnable() final;
  void Visit(eng::FieldVisitor& v) override;

 protected:
  // How a panel comes in.
  struct Entrance {
    bool showsTarget;       // kills: the mission's target in campaign, not the kills so far
    double afterSkull;      // real seconds between the skull and the first label row
    bool slidesEarning;     // the earning rows slide in with the others
    bool slowsPlay;         // time scale 0.001 once the buttons are in
  };
  explicit LevelPanel(const Entrance& entrance) : entrance_(entrance) {}

  // The elapsed-time label (the pause panel names its field differently).
  virtual eng::Text* timeLabel() const = 0;
  // The buttons, which spring in together at the end.
  virtual std::vector<eng::GameObject*> buttons() const = 0;
  // The panel's own work on showing, after the readouts are written.
  virtual void OnShown() {}
  // Where the coin count-up goes, for a panel that counts; each step goes to CountStep.
  virtual std::optional<float> countUpTo() const { return std::nullopt; }
  virtual void CountStep(float /*value*/) {}

  int shownKills() const { return shownKills_; }
  const std::string& shownTime() const { return shownTime_; }

 private:
  eng::Routine Animatebutton();
  Entrance entrance_;
  int shownKills_ = 0;
  std::string shownTime_;
};
