/*
 * Carries the weapon state to the HUD and changes the weapon's own round counts on request. Watch
 * is meant to be called repeatedly and acts only on the change to empty, while the reload bar runs
 * as a tween under a fixed id, so that a new reload or a hide can stop the one before.
 */
#include "kit/weapons/WeaponHud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/weapons/Weapon.h"

using namespace eng;

namespace {

void Switch(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

constexpr const char* kBarTween = "reload bar";

}  // namespace

void WeaponHud::Attach(Parts parts) {
  parts_ = std::move(parts);
  grenades = std::max(grenades, 0);
  ShowGrenadeCount();
}

void WeaponHud::Watch(const Weapon* weapon) {
  if (!weapon) return;
  const bool out = weapon->outOfAmmo();
  // The flag keeps a panel the player has closed from opening again on the next call while the
  // weapon is still empty.
  if (out && !outOfAmmoRaised) {
    Log::Line(LogLevel::Info, "OUT OF AMMO! (", weapon->gameObject().name(), ")");
    outOfAmmoRaised = true;
    Switch(parts_.outOfAmmoPanel, true);
  } else if (!out) {
    outOfAmmoRaised = false;
  }
}

void WeaponHud::CloseOutOfAmmoPanel() { Switch(parts_.outOfAmmoPanel, false); }

void WeaponHud::Reload(Weapon& w) {
  // The order settles which reason is logged: with no reserve and a full magazine, the reserve is
  // named.
  if (!w.doReload) {
    Log::Info("Cannot reload - Weapon doesn't use reloading");
  } else if (w.ammo <= 0) {
    Log::Info("Cannot reload - No ammo in reserve");
  } else if (w.bulletsLeft < w.bulletsPerClip) {
    Log::Line(LogLevel::Info, "Reloading: ", w.gameObject().name());
    w.StartRoutine("Reload");
  } else {
    Log::Info("Cannot reload - Magazine already full");
  }
}

void WeaponHud::AddAmmo(Weapon& w, int amount) {
  if (amount < 0) {
    Log::Line(LogLevel::Warning, "AddAmmoToCurrentWeapon: ", amount, " rounds refused; an amount is never negative");
    return;
  }
  // Added in 64 bits, since a large amount could overflow an int before the cap applies. With 170
  // held, 50 added and a maximum of 180, the result is 180.
  const int64_t total = static_cast<int64_t>(w.ammo) + amount;
  w.ammo = static_cast<int>(std::min<int64_t>(total, w.maxAmmo));
  Log::Line(LogLevel::Info, "Added ", amount, " ammo. Total: ", w.ammo);
  if (w.bulletsLeft <= 0 && w.ammo > 0) Reload(w);
}

void WeaponHud::Restock(Weapon& w) {
  w.ammo = w.maxAmmo;
  w.bulletsLeft = w.bulletsPerClip;
  Log::Info("Weapon fully restocked!");
  CloseOutOfAmmoPanel();
}

void WeaponHud::ShowReload(float seconds) {
  if (Image* back = parts_.reloadBack.get()) back->gameObject().SetActive(true);
  Image* bar = parts_.reloadBar.get();
  if (!bar) return;
  GameObject& barObj = bar->gameObject();
  barObj.SetActive(true);
  // A tween left from an earlier reload would go on writing its own fill over this one.
  Tween::Kill(barObj, kBarTween);
  bar->SetFillAmount(0);
  if (std::isfinite(seconds) && seconds > 0) {
    // The tween outlasts this call, so it holds a Ref and checks it at each step in case the image
    // goes first.
    Ref<Image> fill = bar;
    Tween::Value(barObj, 0, 1, seconds, [fill](float v) {
      if (Image* i = fill.get()) i->SetFillAmount(v);
    }).SetId(kBarTween);
  } else {
    bar->SetFillAmount(1);
  }
}

void WeaponHud::HideReload() {
  if (Image* back = parts_.reloadBack.get()) back->gameObject().SetActive(false);
  if (Image* bar = parts_.reloadBar.get()) {
    Tween::Kill(bar->gameObject(), kBarTween);
    bar->gameObject().SetActive(false);
  }
}

void WeaponHud::GrenadeThrown() {
  const int was = grenades;
  grenades = std::max(was - 1, 0);
  // From 2 the count drops to 1 and the label follows; from 1 or 0 it ends at 0 and the offer
  // appears.
  if (was <= 1) {
    ShowGrenadeOffer(true);
    return;
  }
  ShowGrenadeCount();
}

void WeaponHud::RefillGrenades(int count) {
  // The counter comes back even for a count of 0; only a throw brings up the offer.
  ShowGrenadeOffer(false);
  grenades = std::max(count, 0);
  ShowGrenadeCount();
}

void WeaponHud::ShowGrenadeOffer(bool offer) {
  offering_ = offer;
  Switch(parts_.grenadeOffer, offer);
  Switch(parts_.grenadeCounter, !offer);
}

void WeaponHud::ShowGrenadeCount() {
  if (Text* label = parts_.grenadeLabel.get()) label->SetText(std::to_string(grenades));
}
