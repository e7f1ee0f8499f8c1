#pragma once
#include "engine/core/Component.h"

// One frame's intentions of the player, as the rig's walker, weapons and camera read them.
// Something on the player object fills it every frame before they read it (the game's
// input bindings); the rig never reads a device or a named input itself.
class PlayerInput : public eng::Component {
 public:
  bool fireHold = false, firePress = false, reloadPress = false, fireModePress = false;
  bool jumpPress = false, crouchHold = false, proneHold = false, sprintHold = false;
  bool zoomHold = false, zoomPress = false, leanLeftHold = false, leanRightHold = false;
  bool useHold = false, usePress = false, usePressUp = false;
  bool grenadeHold = false, gh = false, deadzonePress = false, meleePress = false;
  bool flashlightPress = false, holsterPress = false, dropPress = false, bulletTimePress = false;
  bool helpPress = false, menuPress = false, pausePress = false;
  bool selectNextPress = false, selectPrevPress = false, selectGrenPress = false;
  bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false, selectWeap4Press = false,
       selectWeap5Press = false, selectWeap6Press = false, selectWeap7Press = false, selectWeap8Press = false,
       selectWeap9Press = false, selectWeap0Press = false;
  // Declared for the rig; nothing fills them yet.
  bool toggleCameraHold = false, toggleCameraDown = false, moveHold = false, movePress = false,
       throwHold = false, jumpHold = false;
  float mouseWheel = 0;
  // Movement: x right, y forward, each about -1..1 (buttons and stick may add up to 2).
  float moveX = 0, moveY = 0;
  // Look: degrees-ish units the look smoother scales by its sensitivity.
  float lookX = 0, lookY = 0;

  // The weapon slot asked for this frame (1..9, 0 for slot 10), or -1.
  int selectedSlot() const;
};
