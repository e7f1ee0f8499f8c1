#pragma once
#include <array>
#include <string_view>

#include "game/shared/SaveKeys.h"

// The weapon shop's catalogue and its purchase rule, shared by the menu shop and the
// in-level shop. Entry 0 is the pistol, always owned; entries 1..8 are bought once with
// coins and stay owned in the saved state.
class WeaponShopRules {
 public:
  static constexpr int kEntries = 9;
  static constexpr int kPistol = 0;
  // Prices of entries 1..8, in entry order.
  static constexpr std::array<int, 8> kPrices{1099, 1200, 1500, 1800, 2100, 1900, 1099, 2500};
  // The shops' price field names: what the in-level shop says when it sells an entry.
  static constexpr std::array<std::string_view, 8> kPriceNames{"priceofmachinegun", "priceofAk47",  "priceofSniper",
                                                              "priceofShotGun",    "priceofMP5",   "priceofSmg",
                                                              "priceofScRifle",    "priceofHmg"};
  static constexpr std::array<std::string_view, kEntries> kNames{"M1911", "Machinegun", "AK47", "Sniper", "Shotgun",
                                                                "MP5",   "SMG",        "SCRifle", "HMG"};

  static bool Buyable(int entry) { return entry >= 1 && entry < kEntries; }
  static const savekeys::IntKey& OwnedKey(int entry);  // entries 1..8 only
  static bool Owned(int entry);

  struct Outcome {
    bool bought = false;
    int balance = 0;  // the coins after the attempt
  };
  // Buys `entry` at `price` from the saved balance: it must be buyable, not yet owned, and
  // the balance must cover the price (an equal balance is enough). A refused attempt
  // changes nothing. A negative price from a scene is logged and counts as 0.
  static Outcome Purchase(int entry, int price);
};
