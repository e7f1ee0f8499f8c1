/*
 * Ownership and coins both live in the saved state, so the rules keep nothing themselves and each
 * shop sees the other's purchases at once.
 */
#include "game/frontend/WeaponShopRules.h"

#include "engine/core/Log.h"
#include "game/shared/SavedState.h"

const savekeys::IntKey& WeaponShopRules::OwnedKey(int entry) {
  return savekeys::WeaponOwned[static_cast<size_t>(entry - 1)];
}

// Buyable comes first because OwnedKey indexes its table with entry - 1 and checks nothing.
bool WeaponShopRules::Owned(int entry) {
  if (entry == kPistol) return true;
  return Buyable(entry) && SavedState::Get(OwnedKey(entry)) == 1;
}

WeaponShopRules::Outcome WeaponShopRules::Purchase(int entry, int price) {
  Outcome out{false, SavedState::Get(savekeys::TotalEarning)};
  if (!Buyable(entry)) return out;
  if (price < 0) {
    eng::Log::Line(eng::LogLevel::Warning, "shop: the ", kNames[static_cast<size_t>(entry)], " has price ", price,
                   "; sold at 0");
    price = 0;
  }
  // With 1500 coins, a price of 1099 leaves 401; an owned entry or 1000 coins returns the balance
  // untouched.
  if (SavedState::Get(OwnedKey(entry)) != 0 || out.balance < price) return out;
  SavedState::Set(OwnedKey(entry), 1);
  out.balance -= price;
  SavedState::Set(savekeys::TotalEarning, out.balance);
  out.bought = true;
  eng::Log::Line(eng::LogLevel::Info, "shop: bought the ", kNames[static_cast<size_t>(entry)], " for ", price,
                 " coins, ", out.balance, " left");
  return out;
}
