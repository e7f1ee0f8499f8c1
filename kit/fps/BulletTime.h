#pragma once

// Bullet time: a press (or a timed spell) slows the world toward `speed` and back, gliding
// the time scale at 3 per second of scaled time, with the physics step slowed alike and the
// walker hurried so the player keeps pace. The rig applies what a frame's step says.
class BulletTime {
 public:
  bool active = false;
  bool fxPlayed = false;  // the entering sound has played for the present spell
  float speed = 0.35f, moveSpeed = 2;
  float baseFixedStep = 0.02f;  // the physics step at full speed

  // What the frame asks of the world.
  struct Step {
    bool applies = false;  // false while paused or restarting: nothing changes
    float timeScale = 1, fixedStep = 0.02f;
    bool enterFx = false, exitFx = false;  // the exit also puts the walker back to its pace
  };

  // A press: on or off. Returns the walker's speed multiplier.
  float Toggle();
  Step Advance(float timeScale, float scaledDelta, bool restarting);

  // A timed spell; false (and nothing starts) while bullet time is on or a spell runs.
  bool StartTimed(double now, float duration);
  // While true the spell goes on; once over it switches bullet time off.
  bool TimedRunning(double now);
  // A revival drops the spell without switching bullet time off.
  void DropTimed() { timed_ = false; }

 private:
  bool timed_ = false;
  double until_ = 0;
};
