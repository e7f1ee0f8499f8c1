/*
 * Picks one frame's input from an observation and the previous decision, keeping no state between
 * calls. Decide goes by priority: panels, then the tutorial's hint, then enemies in sight, then
 * the walk to a goal. TurnTo turns an angle error into look axes and returns that error, which
 * gates firing, throwing and walking. The walking hints go back through Decide with the hint
 * removed, while the barrel hints have their own aiming.
 */
#include "apps/game/AutopilotBrain.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegrees = 57.29577951308232f;

// Measured from +z toward +x: (0,0,1) gives 0 and (1,0,0) gives 90.
float Heading(const eng::Vector3& d) { return std::atan2(d.x, d.z) * kDegrees; }
// The horizontal length is never negative, which keeps the result within -90..90.
float Elevation(const eng::Vector3& d) { return std::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees; }

// Half the error, in axis units, cut to full deflection. At 3 degrees per unit, an error of 3
// gives 0.5, and one of 10 gives 1.67, cut to 1. The floor on degreesPerUnit prevents a division
// by zero.
float Axis(float degrees, float degreesPerUnit) {
  return std::clamp(AutopilotBrain::kTurnGain * degrees / std::max(degreesPerUnit, 1e-3f), -1.0f, 1.0f);
}

// Turns toward `point`; the error left, in degrees.
float TurnTo(const AutopilotBrain::Observation& seen, const eng::Vector3& point, AutopilotBrain::Intent& out,
             bool level = false) {
  eng::Vector3 d = point - seen.eye;
  float yaw = AutopilotBrain::YawTo(seen.forward, d);
  // Walking, the eyes go to the horizon: the goal is on the ground, and so is the way there.
  float pitch = level ? -Elevation(seen.forward) : AutopilotBrain::PitchTo(seen.forward, d);
  out.lookX = Axis(yaw, seen.degreesPerUnit);
  out.lookY = Axis(pitch, seen.degreesPerUnit);
  // When walking, pitch does not count: looking up or down must not hold back the step forward.
  return level ? std::fabs(yaw) : std::hypot(yaw, pitch);
}

float Distance(const eng::Vector3& a, const eng::Vector3& b) { return glm::length(a - b); }

}  // namespace

float AutopilotBrain::YawTo(const eng::Vector3& forward, const eng::Vector3& direction) {
  // Takes the short way round: from heading 170 to -170 the plain difference is -340, and the
  // remainder is 20.
  return std::remainder(Heading(direction) - Heading(forward), 360.0f);
}

float AutopilotBrain::PitchTo(const eng::Vector3& forward, const eng::Vector3& direction) {
  return Elevation(direction) - Elevation(forward);
}

// Each early return leaves the fields it did not set at their defaults, so sticks are centred and
// fire is let go without a separate stop order.
AutopilotBrain::Intent AutopilotBrain::Decide(const Observation& seen, const Intent& last) {
  Intent out;
  if (seen.revivalPanel) {
    out.activity = Activity::Reviving;
    out.revive = true;
    return out;
  }
  if (seen.resultPanel) {
    out.activity = seen.continueWanted ? Activity::Continuing : Activity::Waiting;
    out.next = seen.continueWanted;
    return out;
  }
  if (seen.hint != Hint::None) return DecideTutorial(seen, last);
  // Unknown health (-1) asks for no kit, but an unknown kit count (-1) passes as having some; only
  // a known 0 rules it out.
  out.useKit = seen.health >= 0 && seen.health < kHurt && seen.kits != 0 && seen.healthButton;
  // The button shows only while a soldier has the player in reach, seen or not.
  out.sendDog = seen.dogButton;
  // A blade or empty hand reports a magazine of -1, not 0, so it never counts as dry.
  const bool dry = seen.magazine == 0 && seen.reserve != 0 && !seen.reloading;
  out.reload = dry;
  out.restock = seen.ammoPanel;

  // The nearest enemy in sight, and a group: one with at least two others close by.
  int nearest = -1;
  float nearestDistance = 0;
  int groupCentre = -1, groupSize = 0;
  for (size_t i = 0; i < seen.enemies.size(); ++i) {
    const Enemy& e = seen.enemies[i];
    if (!e.inSight) continue;
    float d = Distance(e.aim, seen.eye);
    if (nearest < 0 || d < nearestDistance) nearest = static_cast<int>(i), nearestDistance = d;
    int around = 1;
    for (const Enemy& other : seen.enemies)
      if (&other != &e && other.inSight && Distance(other.aim, e.aim) <= kGroupRadius) ++around;
    if (around > groupSize) groupCentre = static_cast<int>(i), groupSize = around;
  }

  // The old index is checked against this frame's list, which may be shorter. With the nearest at
  // 12 m, an old target in sight at 16 m is kept (16 <= 17), and one at 18 m is dropped.
  if (last.target >= 0 && last.target < static_cast<int>(seen.enemies.size()) && last.target != nearest &&
      seen.enemies[last.target].inSight) {
    float d = Distance(seen.enemies[last.target].aim, seen.eye);
    if (d <= nearestDistance + kKeepTargetMetres) nearest = last.target, nearestDistance = d;
  }
  if (nearest >= 0) {
    int inSight = 0;
    for (const Enemy& e : seen.enemies) inSight += e.inSight;
    // Set before the grenade branch, so support can be called alongside a throw or a shot.
    out.airSupport = seen.airSupportButton && inSight >= kAirSupportSight;
    if (groupSize >= kGroupSize && seen.grenades != 0) {
      eng::Vector3 centre{0, 0, 0};
      int n = 0;
      // The centre enemy is at distance 0 from itself and is counted, so n is not 0 in the
      // division below.
      for (const Enemy& e : seen.enemies)
        if (e.inSight && Distance(e.aim, seen.enemies[groupCentre].aim) <= kGroupRadius) centre += e.aim, ++n;
      centre /= static_cast<float>(n);
      out.target = groupCentre;
      out.groupSize = n;
      out.distance = Distance(centre, seen.eye);
      float error = TurnTo(seen, centre, out);
      out.activity = Activity::Throwing;
      out.grenade = error <= kThrowDegrees;
      return out;
    }
    out.target = nearest;
    out.distance = nearestDistance;
    float error = TurnTo(seen, seen.enemies[nearest].aim, out);
    // The turn above is kept during a reload, so the aim is ready when the magazine is.
    if (dry || seen.reloading) {
      out.activity = Activity::Reloading;
      return out;
    }
    // Two limits stop the trigger from flickering: at an error of 4 degrees a burst on this target
    // goes on, but a new one does not start until the error is 3 or less.
    bool wasFiring = last.activity == Activity::Firing && last.target == nearest;
    out.fire = error <= (wasFiring ? kKeepFiringDegrees : kFireDegrees);
    out.activity = out.fire ? Activity::Firing : Activity::Turning;
    if (seen.canWalk && nearestDistance > kCloseInMetres && error <= kWalkDegrees) out.moveY = 1;
    return out;
  }

  // Nothing in sight: reload if it is needed, and go where the fight is.
  if (dry) out.activity = Activity::Reloading;
  std::optional<eng::Vector3> goal = Goal(seen, &out.target);
  if (!goal) return out;
  out.distance = Distance(*goal, seen.eye);
  eng::Vector3 flat = *goal - seen.eye;
  // Height is dropped because the eye is above the ground: a marker 1.6 m straight below it would
  // otherwise never be within kArrived.
  flat.y = 0;
  if (glm::length(flat) <= kArrived) return out;
  if (!seen.canWalk) {
    // Held where he stands: look the fight's way and wait for someone to show.
    TurnTo(seen, *goal, out);
    if (!dry) out.activity = Activity::Turning;
    return out;
  }
  // Round what stands in the way, corner by corner.
  float error = TurnTo(seen, seen.corner ? *seen.corner : *goal, out, /*level=*/true);
  out.moveY = error <= kWalkDegrees ? 1.0f : 0.0f;
  // Overrides the facing test above: stuck, he moves forward and sideways at once, whatever the
  // error.
  if (seen.unstick != 0) {
    out.moveY = 1;
    out.moveX = seen.unstick < 0 ? -1.0f : 1.0f;
    out.jump = true;
  }
  if (!dry) out.activity = Activity::Walking;
  return out;
}

std::optional<eng::Vector3> AutopilotBrain::Goal(const Observation& seen, int* target) {
  if (target) *target = -1;
  // One enemy in sight cancels walking altogether, even with a marker shown: the fight comes
  // first.
  for (const Enemy& e : seen.enemies)
    if (e.inSight) return std::nullopt;
  if (seen.marker) return seen.marker;
  int nearest = -1;
  float nearestDistance = 0;
  for (size_t i = 0; i < seen.enemies.size(); ++i) {
    float d = Distance(seen.enemies[i].aim, seen.eye);
    if (nearest < 0 || d < nearestDistance) nearest = static_cast<int>(i), nearestDistance = d;
  }
  if (nearest < 0) return std::nullopt;
  if (target) *target = nearest;
  return seen.enemies[nearest].aim;
}

// An empty last intent means no burst to keep up and no target to hold on to.
AutopilotBrain::Intent AutopilotBrain::Decide(const Observation& seen) { return Decide(seen, Intent()); }

std::optional<float> AutopilotBrain::LobPitch(const eng::Vector3& from, const eng::Vector3& to, float speed,
                                              float gravity) {
  // Solves the throw's parabola for the tangent of the angle, over flat distance x and height y.
  // With speed 10, gravity 10, x 8 and y 0: reach is 10000 - 6400 = 3600, its root 60, and (100 -
  // 60) / 80 = 0.5, about 26.6 degrees. Subtracting the root picks the flatter arc.
  const float x = std::hypot(to.x - from.x, to.z - from.z);
  const float y = to.y - from.y;
  if (!(speed > 0) || !(gravity > 0) || x < 1e-3f) return std::nullopt;
  const float v2 = speed * speed;
  const float reach = v2 * v2 - gravity * (gravity * x * x + 2 * y * v2);
  // No real root means no angle reaches the point: in the same example, x 11 gives 10000 - 12100.
  if (reach < 0) return std::nullopt;
  return std::atan((v2 - std::sqrt(reach)) / (gravity * x)) * kDegrees;
}

namespace {

// Walks toward `point` in a straight line, facing it first.
void WalkToward(const AutopilotBrain::Observation& seen, const eng::Vector3& point, AutopilotBrain::Intent& out) {
  float error = TurnTo(seen, point, out, /*level=*/true);
  out.moveY = error <= AutopilotBrain::kWalkDegrees ? 1.0f : 0.0f;
  out.activity = AutopilotBrain::Activity::Walking;
}

// The barrel the hint shows: shot at, or a grenade lobbed onto it.
AutopilotBrain::Intent AtTheBarrel(const AutopilotBrain::Observation& seen, const AutopilotBrain::Intent& last,
                                   bool throwing) {
  using Brain = AutopilotBrain;
  Brain::Intent out;
  if (!seen.barrel) return out;  // the hint came before its barrel: wait for it
  const eng::Vector3& barrel = *seen.barrel;
  out.distance = Distance(barrel, seen.eye);
  const bool dry = seen.magazine == 0 && seen.reserve != 0 && !seen.reloading;
  out.reload = dry;
  if (!throwing) {
    if (!seen.barrelInSight) {
      WalkToward(seen, barrel, out);
      return out;
    }
    float error = TurnTo(seen, barrel, out);
    if (dry || seen.reloading) {
      out.activity = Brain::Activity::Reloading;
      return out;
    }
    // A barrel has no enemy index, so Firing with target -1 marks a burst at it.
    bool wasFiring = last.activity == Brain::Activity::Firing && last.target < 0;
    out.fire = error <= (wasFiring ? Brain::kKeepFiringDegrees : Brain::kFireDegrees);
    out.activity = out.fire ? Brain::Activity::Firing : Brain::Activity::Turning;
    return out;
  }
  // Without the throw's speed, straight at it: the arc then falls short, and it walks closer.
  std::optional<float> lob = seen.throwSpeed > 0 ? Brain::LobPitch(seen.eye, barrel, seen.throwSpeed, seen.gravity)
                                                 : std::optional<float>(Elevation(barrel - seen.eye));
  // Out of reach or out of sight, he walks closer until an arc exists and the ray arrives.
  if (!lob || !seen.barrelInSight) {
    WalkToward(seen, barrel, out);
    return out;
  }
  float yaw = Brain::YawTo(seen.forward, barrel - seen.eye);
  // The lob is measured from level, not from the view: a lob of 26 while looking 10 up needs a
  // turn of 16.
  float pitch = *lob - Elevation(seen.forward);
  out.lookX = Axis(yaw, seen.degreesPerUnit);
  out.lookY = Axis(pitch, seen.degreesPerUnit);
  out.activity = Brain::Activity::Throwing;
  // One grenade at a time: the next only if this one went off and the barrel still stands.
  out.grenade = !seen.grenadeInFlight && seen.grenades != 0 && std::hypot(yaw, pitch) <= Brain::kThrowDegrees;
  return out;
}

}  // namespace

AutopilotBrain::Intent AutopilotBrain::DecideTutorial(const Observation& seen, const Intent& last) {
  Intent out;
  switch (seen.hint) {
    case Hint::Look:
      out.activity = Activity::Swiping;
      // Above 1 on purpose, so Drive sends it as a motion rather than a held axis.
      out.lookX = kSwipe;
      return out;
    case Hint::Walk:
    case Hint::Run: {
      // The marker shown is walked to as any mission's marker is.
      Observation plain = seen;
      // Decide sends a hint back to this method, so leaving it set would recurse without end.
      plain.hint = Hint::None;
      out = Decide(plain, last);
      out.sprint = seen.hint == Hint::Run && out.moveY > 0;
      return out;
    }
    case Hint::Shoot: return AtTheBarrel(seen, last, false);
    case Hint::Grenade: return AtTheBarrel(seen, last, true);
    case Hint::None:
    case Hint::Done: break;
  }
  return out;
}

const char* AutopilotBrain::Name(Activity a) {
  switch (a) {
    case Activity::Idle: return "idle";
    case Activity::Turning: return "turning";
    case Activity::Firing: return "firing";
    case Activity::Reloading: return "reloading";
    case Activity::Throwing: return "throwing";
    case Activity::Walking: return "walking";
    case Activity::Reviving: return "reviving";
    case Activity::Waiting: return "waiting";
    case Activity::Continuing: return "continuing";
    case Activity::Swiping: return "swiping";
  }
  return "?";
}
