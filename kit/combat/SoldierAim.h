#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class FieldVisitor;
}

// How well a soldier of either kit aims at the target he stands to shoot, so that a player
// sees him before the first bullet lands and can make himself hard to hit: the first shot
// waits a moment to aim after the target is taken, the first shots go wide and narrow as
// the aim settles, the cone widens with range, and the aim trails a target that moves
// across it (a strafing or running player is aimed behind). A plain record the soldier
// keeps; it reads no clock of its own.
class SoldierAim {
 public:
  struct Tuning {
    float aimTime = 0.8f;      // seconds from taking a target to the first shot
    float settleTime = 2.5f;   // seconds over which the first wide shots narrow
    float firstSpread = 2;     // times the soldier's spread at the first shot, down to 1
    float falloffRange = 40;   // metres at which range has doubled the spread
    float trailTime = 0.15f;   // seconds the aim trails a moving target by
    float facingDegrees = 10;  // a shot leaves only this close to the way he faces
  };

  // A target taken (a new one, or the same one seen again after losing it), its chest now.
  void Take(double now, const eng::Vector3& chest);
  void Lose() { taken_ = false; }
  bool taken() const { return taken_; }
  // The soldier's aim this frame at `target`, whose chest is at `chest`: lost while he does
  // not see it, taken anew for a new target or one seen again, followed otherwise; false
  // while he does not see it.
  bool Track(bool sees, eng::GameObject& target, const eng::Vector3& chest, double now, float dt,
             const Tuning& tuning);
  // Follows the chest as an eye and hand do, `dt` seconds after the last call.
  void Follow(const eng::Vector3& chest, float dt, const Tuning& tuning);
  // The first shot's moment has come.
  bool Ready(double now, const Tuning& tuning) const;
  // Where the shots go (the cone's middle): the chest, or behind it while it moves.
  const eng::Vector3& point() const { return point_; }
  // The cone now, in degrees, for a soldier whose steady spread is `spread`, at `distance`.
  float SpreadNow(float spread, float distance, double now, const Tuning& tuning) const;
  // The tuning's scene fields, under the names of the Tuning's members.
  static void VisitFields(eng::FieldVisitor& v, Tuning& tuning);
  // Nonsense tuning from a scene gets the defaults back, field by field; false when any did.
  static bool Sane(Tuning& tuning);

 private:
  bool taken_ = false;
  eng::Ref<eng::GameObject> target_;
  double takenAt_ = 0;
  eng::Vector3 point_{0, 0, 0};
};
