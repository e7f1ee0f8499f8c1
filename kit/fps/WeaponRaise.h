#pragma once

// Raising the weapon (to the sights, or a blocking weapon to its guard) from a held button.
// The delay tells the zoom modes apart: 0 raises only while held, a huge one toggles on each
// press, 0.4 s toggles on a tap and lowers after a longer hold.
class WeaponRaise {
 public:
  bool raised = false;
  float delay = 0.4f;
  // When the present hold began and the last one ended; whether a hold or a release has
  // been taken into account.
  float pressedAt = -2, releasedAt = 0;
  bool holding = false, releaseSeen = false;
  // When the weapon last came down: the crosshair waits a moment after it.
  float loweredAt = 0;

  // Zoom modes 0, 1 and 2; any other keeps the delay.
  void SetMode(int mode);
  // `canRaise`: the button is held and nothing keeps the weapon down. Prone movement lowers it.
  void Update(bool canRaise, bool prone, float now, float timeScale);

 private:
  bool lowerRecorded_ = false;
};
