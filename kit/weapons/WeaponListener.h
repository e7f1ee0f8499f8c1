#pragma once

// What the weapon set tells the game about (the reload bar, the grenade counter). The game
// registers one with the weapon set; with none the weapons still work, silently.
class WeaponListener {
 public:
  virtual ~WeaponListener() = default;
  // A magazine reload began and takes this long. Shell-by-shell reloads do not call it.
  virtual void ReloadStarted(float reloadTime) = 0;
  // A reload ended or was cancelled (switch, start-up, end, any interrupted action).
  virtual void ReloadEnded() = 0;
  // The off-hand grenade throw began.
  virtual void GrenadeThrowStarted() = 0;
};
