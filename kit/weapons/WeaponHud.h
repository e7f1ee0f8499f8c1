#pragma once
#include "engine/core/GameObject.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class Weapon;

// The weapon side of the HUD: the out-of-ammunition panel, raised once each time the weapon
// in hand runs dry; the reload, top-up and restock of that weapon; the reload bar the weapons
// drive; and the grenade counter, which gives way to a video offer once the last grenade is
// thrown. Every part may be absent; what is missing stays dark.
class WeaponHud {
 public:
  struct Parts {
    eng::Ref<eng::GameObject> outOfAmmoPanel;
    eng::Ref<eng::Image> reloadBack, reloadBar;
    eng::Ref<eng::Text> grenadeLabel;
    // The two faces of the grenade button: the counter and the video offer.
    eng::Ref<eng::GameObject> grenadeCounter, grenadeOffer;
  };

  // Grenades the counter shows.
  int grenades = 6;
  // The panel has been raised for the present empty spell.
  bool outOfAmmoRaised = false;

  // Takes the parts and shows the count (a negative one as 0).
  void Attach(Parts parts);

  // Raises the panel when `weapon` has just run dry; it stays up until closed or restocked.
  void Watch(const Weapon* weapon);
  void CloseOutOfAmmoPanel();
  // Starts a reload when the weapon can take one; the log says why not otherwise.
  void Reload(Weapon& weapon);
  // Reserve rounds, capped at the weapon's maximum; an empty magazine reloads at once.
  void AddAmmo(Weapon& weapon, int amount);
  void Restock(Weapon& weapon);

  // The bar fills over `seconds`; no sensible length shows it full at once.
  void ShowReload(float seconds);
  void HideReload();

  // One grenade fewer. The last one swaps the counter for the video offer and leaves the
  // label as it was (the offer covers it).
  void GrenadeThrown();
  void RefillGrenades(int count);
  bool grenadeOfferShown() const { return offering_; }

 private:
  void ShowGrenadeOffer(bool offer);
  void ShowGrenadeCount();

  Parts parts_;
  bool offering_ = false;
};
