/*
 * Runs a weapon shop over parallel lists of pictures, displays and price labels, all addressed
 * through the entry number in index. Start fills in the labels and the balance, Previous and Next
 * move index through Show, and Buy_Weapon passes the shown entry to WeaponShopRules and sets the
 * buttons by the outcome. Coins are kept in SavedState, which a purchase or a reward updates
 * before the balance label is redrawn. Closing the shop stores index itself, so it has to name a
 * real entry at all times.
 */
#include "game/frontend/GunSelectionScript1.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedVideos.h"
#include "game/frontend/SelectedWeapons.h"
#include "game/frontend/WeaponShopRules.h"
#include "game/shared/SavedState.h"
#include "game/shared/SceneObjects.h"
#include "game/shared/StartValues.h"

using eng::GameObject;
using eng::Ref;

// The bool is there so that the call runs during static initialisation, which hands the run-wide
// balance to StartValues.
static const bool resetGunSelectionScript1 = StartValues::Keep(GunSelectionScript1::TotalEarningM);

// Buy_Weapon stops and starts LessCoins by its string, so the name registered here and the one
// used there have to change together.
ENG_DEFINE_COMPONENT(GunSelectionScript1, eng::Component) {
  c.Method("Btn_GunSelction", &GunSelectionScript1::Btn_GunSelction);
  c.Method("Previous", &GunSelectionScript1::Previous);
  c.Method("Next", &GunSelectionScript1::Next);
  c.Method("Buy_Weapon", &GunSelectionScript1::Buy_Weapon);
  c.Method("RewardedVideo", &GunSelectionScript1::RewardedVideo);
  c.Method("earningtext", &GunSelectionScript1::earningtext);
  c.Method("Back_Btn_GunSelction", &GunSelectionScript1::Back_Btn_GunSelction);
  c.Routine("LessCoins", &GunSelectionScript1::LessCoins);
}

void GunSelectionScript1::Visit(eng::FieldVisitor& v) {
  v.Field("Guns", Guns);
  v.Field("index", index);
  v.Field("gunselection", gunselection);
  v.Field("Buy", Buy);
  v.Field("select", select);
  v.Field("TotalEarning", TotalEarning);
  v.Field("NoEnoughCoins", NoEnoughCoins);
  v.Field("SoundManager", SoundManager);
  v.Field("M1991_img", M1991_img);
  v.Field("Machinegun_img", Machinegun_img);
  v.Field("Ak47_img", Ak47_img);
  v.Field("Sniper_img", Sniper_img);
  v.Field("ShotGun_img", ShotGun_img);
  v.Field("MP5_img", MP5_img);
  v.Field("SMG_img", SMG_img);
  v.Field("SCRifle_img", SCRifle_img);
  v.Field("HMG_img", HMG_img);
  v.Field("PriceOfMachingun", PriceOfMachingun);
  v.Field("PriceOfAk47", PriceOfAk47);
  v.Field("PriceOfSniper", PriceOfSniper);
  v.Field("PriceOfShotGun", PriceOfShotGun);
  v.Field("PriceOfMP5", PriceOfMP5);
  v.Field("PriceOfSMG", PriceOfSMG);
  v.Field("PriceOfSCRifle", PriceOfSCRifle);
  v.Field("PriceOfHMG", PriceOfHMG);
}

// Returns pointers to the members so that Show can switch them by entry number. The order has to
// match Guns and the tables in WeaponShopRules.
std::array<Ref<GameObject>*, 9> GunSelectionScript1::Images() {
  return {&M1991_img, &Machinegun_img, &Ak47_img, &Sniper_img, &ShotGun_img,
          &MP5_img,   &SMG_img,        &SCRifle_img, &HMG_img};
}

// One shorter than Images, because the pistol has no price label: entry n sits at n - 1, so the
// Ak47, entry 2, is at position 1.
std::array<Ref<GameObject>*, 8> GunSelectionScript1::PriceLabels() {
  return {&PriceOfMachingun, &PriceOfAk47, &PriceOfSniper,  &PriceOfShotGun,
          &PriceOfMP5,       &PriceOfSMG,  &PriceOfSCRifle, &PriceOfHMG};
}

int GunSelectionScript1::Entries() const { return WeaponShopRules::kEntries; }

// The scene fills Guns, so it may hold fewer displays than there are entries; an index outside it
// gives an empty reference instead of a read past the end.
static Ref<GameObject> At(const std::vector<Ref<GameObject>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : Ref<GameObject>{};
}

// Needs an entry of 1 or more: entry 1 reads kPrices[0], while 0 would turn into a huge unsigned
// position.
static int Price(int entry) { return WeaponShopRules::kPrices[static_cast<size_t>(entry - 1)]; }

void GunSelectionScript1::ShowBalance(int balance) {
  if (eng::Text* t = TotalEarning.get()) t->SetText(std::to_string(balance));
}

void GunSelectionScript1::Start() {
  // Checked before anything else uses index, since it comes from the scene and addresses
  // fixed-size arrays.
  if (index < 0 || index >= Entries()) {
    eng::Log::Line(eng::LogLevel::Warning, "shop: the scene starts on weapon ", index, ", which is none; the M1911 instead");
    index = WeaponShopRules::kPistol;
  }
  SceneObjects::Switch(Buy, false);
  ShowBalance(SavedState::Get(savekeys::TotalEarning));
  // The labels say what this shop charges, whatever the scene wrote in them.
  for (int entry = 1; entry < Entries(); ++entry)
    if (GameObject* label = PriceLabels()[static_cast<size_t>(entry - 1)]->get())
      if (auto* t = label->GetComponent<eng::Text>()) t->SetText(std::to_string(Price(entry)));
}

void GunSelectionScript1::Click() {
  if (eng::AudioSource* s = SoundManager.get()) s->Play();
}

void GunSelectionScript1::Btn_GunSelction() {
  Click();
  SceneObjects::Switch(gunselection, true);
}

void GunSelectionScript1::Previous() {
  Click();
  Show(-1);
}

void GunSelectionScript1::Next() {
  Click();
  Show(+1);
}

void GunSelectionScript1::Show(int step) {
  // Everything is hidden before index moves, because the old index is still needed to find the
  // display to put away.
  for (Ref<GameObject>* image : Images()) SceneObjects::Switch(*image, false);
  for (Ref<GameObject>* label : PriceLabels()) SceneObjects::Switch(*label, false);
  SceneObjects::Switch(At(Guns, index), false);
  // A scene that starts the shop past its last entry comes back into range the same way.
  index = ((index + step) % Entries() + Entries()) % Entries();
  // The step wraps at both ends. With nine entries, -1 from entry 0 gives (-1 % 9 + 9) % 9 = 8,
  // and +1 from entry 8 gives 0; the added count is needed because % keeps a negative sign in C++.
  SceneObjects::Switch(*Images()[static_cast<size_t>(index)], true);
  if (index == WeaponShopRules::kPistol) {
    SceneObjects::Switch(Buy, false);
    SceneObjects::Switch(select, true);
  } else {
    // Ownership decides all three switches together, so the price and Buy show for a weapon still
    // to be bought, and select for one already owned.
    const bool owned = WeaponShopRules::Owned(index);
    SceneObjects::Switch(*PriceLabels()[static_cast<size_t>(index - 1)], !owned);
    SceneObjects::Switch(Buy, !owned);
    SceneObjects::Switch(select, owned);
  }
  SceneObjects::Switch(At(Guns, index), true);
  eng::Log::Line(eng::LogLevel::Verbose, "shop: showing the ", WeaponShopRules::kNames[static_cast<size_t>(index)]);
}

void GunSelectionScript1::Buy_Weapon() {
  Click();
  const bool buyable = WeaponShopRules::Buyable(index);
  // Price is looked up only after Buyable accepts the entry, which keeps its n - 1 lookup away
  // from entries that have no price.
  const WeaponShopRules::Outcome out = WeaponShopRules::Purchase(index, buyable ? Price(index) : 0);
  if (out.bought) {
    TotalEarningM = out.balance;
    SavedState::Set(savekeys::TotalEarning, TotalEarningM);
    SceneObjects::Switch(Buy, false);
    SceneObjects::Switch(select, true);
    SceneObjects::Switch(*PriceLabels()[static_cast<size_t>(index - 1)], false);
    eng::Log::Line(eng::LogLevel::Info, "TotalEarning >= ",
                   WeaponShopRules::kPriceNames[static_cast<size_t>(index - 1)]);
  } else {
    SceneObjects::Switch(NoEnoughCoins, true);
  }
  ShowBalance(out.balance);
  // The running notice timer is dropped first. Without that, presses at 0 and 0.6 seconds would
  // let the first timer hide the second notice at 1.0 instead of 1.6.
  StopRoutine("LessCoins");
  StartRoutine("LessCoins");
}

eng::Routine GunSelectionScript1::LessCoins() {
  // Real time: the layer holds the game at time scale 0, where a scaled second never ends.
  co_await eng::WaitRealSeconds(kNoticeSeconds);
  SceneObjects::Switch(NoEnoughCoins, false);
}

void GunSelectionScript1::RewardedVideo() {
  // Earlier reward handlers are cleared before this one is added, so pressing the button
  // repeatedly does not stack up several payouts for one video. The handler is in place before the
  // video is shown.
  RewardedVideos::removeall_rewardevent();
  Ref<GunSelectionScript1> self = this;
  // The handler holds a Ref and tests it when the video completes, so a shop that has gone by then
  // is skipped.
  RewardedVideos::videocomplete_add([self] {
    if (GunSelectionScript1* shop = self.get()) shop->earningtext();
  });
  RewardedVideos::show_AD_Video();
}

void GunSelectionScript1::earningtext() {
  // The label shows what Add returns, so it matches the store: 250 coins become 350. The handler
  // is then removed, so a later video cannot pay through it again.
  ShowBalance(SavedState::Add(savekeys::TotalEarning, 100));
  RewardedVideos::removeall_rewardevent();
}

void GunSelectionScript1::Back_Btn_GunSelction() {
  SceneObjects::Switch(gunselection, false);
  Click();
  if (SelectedWeapons* list = gameObject().GetComponent<SelectedWeapons>()) list->UnlockWeapons();
  SavedState::Set(savekeys::GunIndex, index);
  eng::Log::Line(eng::LogLevel::Info, "shop: the ", WeaponShopRules::kNames[static_cast<size_t>(index)],
                 " goes into the next level");
}
