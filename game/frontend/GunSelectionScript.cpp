/*
 * Runs the weapon shop around one cursor, index, which ChangeWeapon moves and then redraws
 * everything from. Buying and selecting act on the entry under that cursor. Coins live in the
 * store, and each change to them made here is followed by ShowBalance so that both labels agree.
 * Images, PriceOf and the rules' kNames are all indexed by the same entry number, so reordering or
 * adding a weapon means changing them together.
 */
#include "game/frontend/GunSelectionScript.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedVideos.h"
#include "game/frontend/WeaponShopRules.h"
#include "game/shared/SavedState.h"
#include "game/shared/SceneObjects.h"
#include "game/shared/StartValues.h"

using eng::GameObject;
using eng::Ref;

static const bool resetGunSelectionScript = StartValues::Keep(GunSelectionScript::TotalEarningM);

ENG_DEFINE_COMPONENT(GunSelectionScript, eng::Component) {
  c.Method("ChangeWeapon", &GunSelectionScript::ChangeWeapon);
  c.Method("Buy_Weapon", &GunSelectionScript::Buy_Weapon);
  c.Method("SelectWeapon", &GunSelectionScript::SelectWeapon);
  c.Method("RewardedVideo", &GunSelectionScript::RewardedVideo);
  c.Method("earningtext", &GunSelectionScript::earningtext);
  c.Method("Back_Btn_GunSelction", &GunSelectionScript::Back_Btn_GunSelction);
  c.Method("OnLoading", &GunSelectionScript::OnLoading);
  // Buy_Weapon stops and starts this routine by its string, so the two must match.
  c.Routine("LessCoins", &GunSelectionScript::LessCoins);
}

void GunSelectionScript::Visit(eng::FieldVisitor& v) {
  v.Field("Guns", Guns);
  v.Field("index", index);
  v.Field("gunselection", gunselection);
  v.Field("Buy", Buy);
  v.Field("select", select);
  v.Field("TotalEarning", TotalEarning);
  v.Field("NoEnoughCoins", NoEnoughCoins);
  v.Field("NextBtn", NextBtn);
  v.Field("PreviousBtn", PreviousBtn);
  v.Field("PriceofGun", PriceofGun);
  v.Field("MainLoading", MainLoading);
  v.Field("GunsObject", GunsObject);
  v.Field("EarningText", EarningText);
  v.Field("M1991_img", M1991_img);
  v.Field("Machinegun_img", Machinegun_img);
  v.Field("Ak47_img", Ak47_img);
  v.Field("Sniper_img", Sniper_img);
  v.Field("ShotGun_img", ShotGun_img);
  v.Field("MP5_img", MP5_img);
  v.Field("SMG_img", SMG_img);
  v.Field("SCRifle_img", SCRifle_img);
  v.Field("HMG_img", HMG_img);
  v.Field("priceofmachinegun", priceofmachinegun);
  v.Field("priceofAk47", priceofAk47);
  v.Field("priceofSniper", priceofSniper);
  v.Field("priceofShotGun", priceofShotGun);
  v.Field("priceofMP5", priceofMP5);
  v.Field("priceofSmg", priceofSmg);
  v.Field("priceofScRifle", priceofScRifle);
  v.Field("priceofHmg", priceofHmg);
}

// Hands out pointers to the fields themselves, in entry order, so they hold only as long as this
// component does.
std::array<Ref<GameObject>*, 9> GunSelectionScript::Images() {
  return {&M1991_img, &Machinegun_img, &Ak47_img, &Sniper_img, &ShotGun_img,
          &MP5_img,   &SMG_img,        &SCRifle_img, &HMG_img};
}

// Same order as Images: entry 2 is Ak47_img there and priceofAk47 here. The first entry is free,
// and an entry out of range costs 0.
int GunSelectionScript::PriceOf(int entry) const {
  const int prices[] = {0,          priceofmachinegun, priceofAk47,    priceofSniper, priceofShotGun,
                        priceofMP5, priceofSmg,        priceofScRifle, priceofHmg};
  return entry >= 0 && entry < WeaponShopRules::kEntries ? prices[entry] : 0;
}

// Fewer models than kEntries shorten the shop, so 5 models make entry 4 the last. With none wired
// the whole range stays open.
int GunSelectionScript::LastEntry() const {
  const int shown = Guns.empty() ? WeaponShopRules::kEntries : static_cast<int>(Guns.size());
  return std::min(shown, WeaponShopRules::kEntries) - 1;
}

void GunSelectionScript::ShowBalance(int balance) {
  const std::string coins = std::to_string(balance);
  if (eng::Text* t = TotalEarning.get()) t->SetText(coins);
  if (eng::Text* t = EarningText.get()) t->SetText(coins);
}

void GunSelectionScript::Start() {
  SceneObjects::Switch(Buy, false);
  ShowBalance(SavedState::Get(savekeys::TotalEarning));
  // A step of 0 draws the current entry without moving, and pulls an index set out of range in the
  // scene back into it.
  ChangeWeapon(0);
}

// Coins earned elsewhere in the menu while the shop was closed show when it opens again.
// A notice left up when the shop was closed inside its second is gone too.
void GunSelectionScript::OnEnable() {
  ShowBalance(SavedState::Get(savekeys::TotalEarning));
  SceneObjects::Switch(NoEnoughCoins, false);
}

// Gives an empty reference when out of range, so ChangeWeapon can pass the scene's index before it
// has been clamped.
static Ref<GameObject> At(const std::vector<Ref<GameObject>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : Ref<GameObject>{};
}

void GunSelectionScript::ChangeWeapon(int step) {
  for (Ref<GameObject>* image : Images()) SceneObjects::Switch(*image, false);
  // Has to come before index changes, while it still names the model on show.
  SceneObjects::Switch(At(Guns, index), false);
  const int last = LastEntry();
  const int wanted = index + step;
  // A step may be larger than one: from 7 a step of 3 wants 10, and with 8 as the last entry the
  // shop stops at 8.
  index = std::clamp(wanted, 0, last);
  if (index != wanted)
    eng::Log::Line(eng::LogLevel::Warning, "shop: there is no weapon ", wanted, "; showing ", index);
  SceneObjects::Switch(NextBtn, index != last);
  SceneObjects::Switch(At(Guns, index), true);
  SceneObjects::Switch(*Images()[static_cast<size_t>(index)], true);
  SceneObjects::Switch(PreviousBtn, index != WeaponShopRules::kPistol);
  const bool owned = WeaponShopRules::Owned(index);
  // The first entry reads "0" whatever its ownership; the others read OWNED or their price.
  if (eng::Text* price = PriceofGun.get())
    price->SetText(index == WeaponShopRules::kPistol ? "0" : owned ? "OWNED" : std::to_string(PriceOf(index)));
  // Buy and select are opposites, so one button shows for each entry.
  SceneObjects::Switch(Buy, !owned);
  SceneObjects::Switch(select, owned);
  eng::Log::Line(eng::LogLevel::Verbose, "shop: showing the ", WeaponShopRules::kNames[static_cast<size_t>(index)]);
}

void GunSelectionScript::Buy_Weapon() {
  // Purchase decides, from the price given here, whether the sale goes through. The balance it
  // returns is what gets stored on success and shown in either case.
  const WeaponShopRules::Outcome out = WeaponShopRules::Purchase(index, PriceOf(index));
  if (out.bought) {
    TotalEarningM = out.balance;
    SavedState::Set(savekeys::TotalEarning, TotalEarningM);
    SceneObjects::Switch(Buy, false);
    SceneObjects::Switch(select, true);
    if (eng::Text* price = PriceofGun.get()) price->SetText("OWNED");
  } else {
    SceneObjects::Switch(NoEnoughCoins, true);
    // Restarts the wait for a repeated failure. Without the stop, a press 0.6 s into the first
    // wait would have its notice hidden early by that first routine.
    StopRoutine("LessCoins");
    StartRoutine("LessCoins");
  }
  ShowBalance(out.balance);
}

eng::Routine GunSelectionScript::LessCoins() {
  // Real time: the notice goes away even if the game behind the menu is paused.
  co_await eng::WaitRealSeconds(kNoticeSeconds);
  SceneObjects::Switch(NoEnoughCoins, false);
}

void GunSelectionScript::SelectWeapon() {
  // Stores the entry number, counting from 0, so whatever reads it has to use the same weapon
  // order.
  SavedState::Set(savekeys::GunIndex, index);
  eng::Log::Line(eng::LogLevel::Info, "shop: the ", WeaponShopRules::kNames[static_cast<size_t>(index)],
                 " goes into the next level");
}

void GunSelectionScript::RewardedVideo() {
  // A handler left by an earlier press that never paid is dropped first; two in the list would pay
  // 200 coins for one video.
  RewardedVideos::removeall_rewardevent();
  // The handler list outlives the menu: the reward checks the shop is still there.
  Ref<GunSelectionScript> self = this;
  RewardedVideos::videocomplete_add([self] {
    if (GunSelectionScript* shop = self.get()) shop->earningtext();
  });
  // Shown last, so the handler is already in place when the video completes.
  RewardedVideos::show_AD_Video();
}

void GunSelectionScript::earningtext() {
  // Add returns the new total, so the labels show the stored figure: 250 coins become 350.
  ShowBalance(SavedState::Add(savekeys::TotalEarning, 100));
  // Dropped once paid, so a video started from elsewhere later does not pay the shop's reward
  // again.
  RewardedVideos::removeall_rewardevent();
}

// Only hides the panel; index is kept, so the shop reopens on the weapon last shown.
void GunSelectionScript::Back_Btn_GunSelction() { SceneObjects::Switch(gunselection, false); }

void GunSelectionScript::OnLoading() {
  SceneObjects::Switch(MainLoading, true);
  SceneObjects::Switch(GunsObject, false);
}
