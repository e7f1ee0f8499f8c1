// The weapon shops, the in-level weapon list, the loadout and the vehicle showroom: the shops
// on worlds built here, the rest on their generated scenes, driven by clicking.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "apps/game/HeadlessRun.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/ads/RewardedVideos.h"
#include "game/frontend/CarSelection.h"
#include "game/frontend/GunRotator.h"
#include "game/frontend/GunSelectionScript.h"
#include "game/frontend/GunSelectionScript1.h"
#include "game/frontend/SelectedWeapons.h"
#include "game/shared/GunSelection.h"
#include "game/shared/MainMenuScript.h"
#include "game/shared/SavedState.h"
#include "kit/weapons/WeaponSet.h"
#include "tests/game/AdTestSetup.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Parents before setting the active flag, so a child made with active false is switched off only
// once it hangs in its place. Without a parent the object stays a root.
GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
  GameObject* o = GameObject::Create(name);
  if (parent) o->transform().SetParent(&parent->transform(), false);
  o->SetActive(active);
  return o;
}

Text* MakeText(const std::string& name, GameObject* parent) { return Make(name, parent)->AddComponent<Text>(); }

// Reads the object's own flag, not whether its parents are on, and an unset reference counts as
// off. An EXPECT_FALSE(On(...)) therefore also passes when the field was never filled.
bool On(const Ref<GameObject>& o) { return o && o->activeSelf(); }

int Coins() { return SavedState::Get(savekeys::TotalEarning); }
void SetCoins(int coins) { SavedState::Set(savekeys::TotalEarning, coins); }
// Shop entries count from 0 with the pistol first, but the owned keys start at entry 1, so entry 3
// is WeaponOwned[2]. The pistol has no key: passing 0 would wrap to a huge index.
void Own(int entry) { SavedState::Set(savekeys::WeaponOwned[static_cast<size_t>(entry - 1)], 1); }
bool Owns(int entry) { return SavedState::Get(savekeys::WeaponOwned[static_cast<size_t>(entry - 1)]) == 1; }

// The fields both shops share, made as objects under the shop.
template <class Shop>
void Furnish(Shop* shop, GameObject* root) {
  // The shop's own root doubles as the panel it opens and closes, so closing the shop switches off
  // the whole tree built here.
  shop->gunselection = root;
  // Only gun 0 starts visible, matching a shop that opens on the pistol. The browsing tests then
  // see whether each step hides the old gun and shows the new one.
  for (int i = 0; i < 9; ++i) shop->Guns.push_back(Make("Gun" + std::to_string(i), root, i == 0));
  shop->Buy = Make("Buy", root);
  shop->select = Make("select", root);
  shop->NoEnoughCoins = Make("NoEnoughCoins", root, false);
  shop->TotalEarning = MakeText("Balance", root);
  // The order is the order of the shop entries, from the pistol at 0 to the HMG at 8, so Image8 is
  // what should be lit when entry 8 is shown.
  Ref<GameObject>* images[] = {&shop->M1991_img, &shop->Machinegun_img, &shop->Ak47_img,
                               &shop->Sniper_img, &shop->ShotGun_img,   &shop->MP5_img,
                               &shop->SMG_img,   &shop->SCRifle_img,    &shop->HMG_img};
  for (int i = 0; i < 9; ++i) *images[i] = Make("Image" + std::to_string(i), root, i == 0);
}

// A menu shop with its objects, built in code. It needs a running TestApp, and the tests put coins
// and owned weapons in the store before making it, then run one frame before using it.
struct MenuShop {
  GunSelectionScript* shop = nullptr;
  Text* menuBalance = nullptr;
  Text* price = nullptr;

  MenuShop() {
    GameObject* root = Make("WeaponShop");
    shop = root->AddComponent<GunSelectionScript>();
    Furnish(shop, root);
    shop->NextBtn = Make("NextBtn", root);
    shop->PreviousBtn = Make("PreviousBtn", root);
    price = MakeText("PriceofGun", root);
    shop->PriceofGun = price;
    menuBalance = MakeText("EarningText", root);
    shop->EarningText = menuBalance;
  }
  // Takes that many steps forward from wherever the shop stands, so the argument equals the entry
  // reached only when starting from the pistol.
  void Goto(int entry) {
    for (int i = 0; i < entry; ++i) shop->ChangeWeapon(1);
  }
};

// The in-level shop and the weapon list on one root. The list has eight rows for nine entries
// because the pistol has none: row i, counted from 0, belongs to shop entry i + 1.
struct LevelShop {
  GunSelectionScript1* shop = nullptr;
  SelectedWeapons* list = nullptr;
  std::vector<GameObject*> buttons;

  LevelShop() {
    GameObject* root = Make("GunsCanvas");
    shop = root->AddComponent<GunSelectionScript1>();
    list = root->AddComponent<SelectedWeapons>();
    Furnish(shop, root);
    // Eight labels, from entry 1 on: labels[1] is the AK47, which is entry 2. They start hidden.
    Ref<GameObject>* labels[] = {&shop->PriceOfMachingun, &shop->PriceOfAk47, &shop->PriceOfSniper,
                                 &shop->PriceOfShotGun,   &shop->PriceOfMP5,  &shop->PriceOfSMG,
                                 &shop->PriceOfSCRifle,   &shop->PriceOfHMG};
    for (int i = 0; i < 8; ++i) {
      *labels[i] = Make("Price" + std::to_string(i + 1), root, false);
      (*labels[i])->AddComponent<Text>();
      GameObject* b = Make("Weapon" + std::to_string(i + 1), root);
      b->AddComponent<Button>();
      // The lock starts hidden, so a lock seen later was put up by the list and not by this
      // set-up.
      Make("GunLock", b, false);
      buttons.push_back(b);
      list->weaponorder.push_back(b);
    }
  }
  void Goto(int entry) {
    for (int i = 0; i < entry; ++i) shop->Next();
  }
  // Takes a list position from 0, not a shop entry: the sniper, entry 3, is position 2. Both signs
  // must agree, a button that can be pressed and a lock that is hidden.
  bool Usable(int position) const {
    GameObject* b = buttons[static_cast<size_t>(position)];
    return b->GetComponent<Button>()->interactable() && !b->transform().Find("GunLock")->gameObject().activeSelf();
  }
};

// --- buying a weapon, in both shops --------------------------------------------------------

struct BuyCase {
  const char* name;
  int balance;
  // Shop entry, with 0 for the pistol.
  int entry;
  bool ownedBefore;
  bool bought;
  int balanceAfter;
};

// The first three rows pin the price check: 1200 coins buy the AK47 and leave 0, so an equal
// balance is enough, while 1099 buys the machinegun but not the sniper. The last row pays 2500 out
// of 3000 and keeps 500. Both shops run the same table.
const BuyCase kBuyCases[] = {
    {"EqualBalanceBuysTheAk47", 1200, 2, false, true, 0},
    {"MachinegunFor1099", 1099, 1, false, true, 0},
    {"SniperIsOutOfReachAt1099", 1099, 3, false, false, 1099},
    {"AnOwnedEntryIsNotSoldAgain", 5000, 4, true, false, 5000},
    {"ThePistolIsNotForSale", 5000, 0, false, false, 5000},
    {"TheLastEntryWithChange", 3000, 8, false, true, 500},
};

std::string CaseName(const ::testing::TestParamInfo<BuyCase>& info) { return info.param.name; }

struct MenuShopBuys : ::testing::TestWithParam<BuyCase> {
  TestApp t;
};

TEST_P(MenuShopBuys, TheShownEntryOnlyWhenItIsCovered) {
  const BuyCase& c = GetParam();
  SetCoins(c.balance);
  if (c.ownedBefore) Own(c.entry);
  // Built after the balance and the ownership are stored, so the shop's first frame already sees
  // the case's store.
  MenuShop m;
  t.Frames(1);
  m.Goto(c.entry);
  m.shop->Buy_Weapon();
  EXPECT_EQ(Coins(), c.balanceAfter);
  EXPECT_EQ(m.shop->TotalEarning->text(), std::to_string(c.balanceAfter)) << "the balance label is refreshed";
  EXPECT_EQ(m.menuBalance->text(), std::to_string(c.balanceAfter)) << "and the menu's own";
  // The notice answers any refused purchase, not just a short balance: the owned entry and the
  // pistol bring it up too, with 5000 coins in hand.
  EXPECT_EQ(On(m.shop->NoEnoughCoins), !c.bought);
  // The pistol has no owned key, so asking for entry 0 would index before the start of the array.
  if (c.entry > 0) {
    EXPECT_EQ(Owns(c.entry), c.bought || c.ownedBefore);
  }
  if (c.bought) {
    // The shop's static copy of the balance has to follow the stored one after a sale.
    EXPECT_EQ(GunSelectionScript::TotalEarningM, c.balanceAfter);
    EXPECT_FALSE(On(m.shop->Buy));
    EXPECT_TRUE(On(m.shop->select));
  }
  // A tenth more than the notice's second, so the check does not fall on the very frame it goes.
  t.Advance(1.1);
  EXPECT_FALSE(On(m.shop->NoEnoughCoins)) << "the notice goes after a second";
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuShopBuys, ::testing::ValuesIn(kBuyCases), CaseName);

struct LevelShopBuys : ::testing::TestWithParam<BuyCase> {
  TestApp t;
};

TEST_P(LevelShopBuys, TheShownEntryOnlyWhenItIsCoveredWhileTheGameIsHeld) {
  const BuyCase& c = GetParam();
  SetCoins(c.balance);
  if (c.ownedBefore) Own(c.entry);
  LevelShop l;
  t.Frames(1);
  // Stopped only after the first frame, so the shop has come up normally. From here on anything
  // that counts scaled time stands still, which is what the notice check at the end relies on.
  Time::SetTimeScale(0);  // as the weapon-choice layer holds the level
  l.Goto(c.entry);
  l.shop->Buy_Weapon();
  EXPECT_EQ(Coins(), c.balanceAfter);
  EXPECT_EQ(l.shop->TotalEarning->text(), std::to_string(c.balanceAfter));
  EXPECT_EQ(On(l.shop->NoEnoughCoins), !c.bought);
  if (c.bought) {
    // Indexed by shop entry. The blank at 0 is never looked up, because the pistol is never bought
    // in the table.
    const char* names[] = {"", "priceofmachinegun", "priceofAk47", "priceofSniper", "priceofShotGun",
                           "priceofMP5", "priceofSmg", "priceofScRifle", "priceofHmg"};
    EXPECT_TRUE(t.Logged({std::string("TotalEarning >= ") + names[c.entry]}));
    EXPECT_EQ(GunSelectionScript1::TotalEarningM, c.balanceAfter);
    if (c.entry == 2) {
      EXPECT_FALSE(On(l.shop->PriceOfAk47)) << "the sold entry's price label goes";
    }
  }
  t.Advance(1.1);
  EXPECT_FALSE(On(l.shop->NoEnoughCoins)) << "a held game does not hold the notice up";
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelShopBuys, ::testing::ValuesIn(kBuyCases), CaseName);

// --- browsing ---------------------------------------------------------------------------------

TEST(MenuShopBrowsing, StopsAtBothEnds) {
  TestApp t;
  MenuShop m;
  t.Frames(1);
  EXPECT_EQ(m.shop->index, 0);
  EXPECT_FALSE(On(m.shop->PreviousBtn)) << "nothing before the pistol";
  EXPECT_TRUE(On(m.shop->NextBtn));
  EXPECT_EQ(m.price->text(), "0");
  // Eight steps from the pistol reach the last entry, the HMG at 2500.
  m.Goto(8);
  EXPECT_EQ(m.shop->index, 8);
  EXPECT_FALSE(On(m.shop->NextBtn)) << "nothing after the last";
  EXPECT_TRUE(On(m.shop->PreviousBtn));
  EXPECT_EQ(m.price->text(), "2500");
  // Checking the neighbour as well shows that the step hid the gun before it, not only that it lit
  // the new one.
  EXPECT_TRUE(On(m.shop->Guns[8]));
  EXPECT_FALSE(On(m.shop->Guns[7]));
  EXPECT_TRUE(On(m.shop->HMG_img));
  m.shop->ChangeWeapon(1);  // a stray step past the end
  EXPECT_EQ(m.shop->index, 8);
  EXPECT_TRUE(On(m.shop->Guns[8]));
}

TEST(MenuShopBrowsing, SelectStoresTheEntryShown) {
  TestApp t;
  Own(3);
  MenuShop m;
  t.Frames(1);
  m.Goto(3);
  // Buy and select take turns: an owned entry offers select alone, an entry still for sale offers
  // Buy.
  EXPECT_TRUE(On(m.shop->select));
  EXPECT_FALSE(On(m.shop->Buy));
  m.shop->SelectWeapon();
  // The stored number is the shop entry itself, from 0, not a list position or an index into the
  // owned keys.
  EXPECT_EQ(SavedState::Get(savekeys::GunIndex), 3);
}

struct WrapCase {
  const char* name;
  int from;
  // Only the sign counts: below zero presses Previous once, otherwise Next once.
  int step;
  int to;
};

// Unlike the menu's shop, which stops at its ends, this one is a ring of nine: back from 0 gives 8
// and forward from 8 gives 0.
const WrapCase kWraps[] = {{"PreviousOnThePistolShowsTheLast", 0, -1, 8},
                           {"NextOnTheLastShowsThePistol", 8, +1, 0},
                           {"NextInTheMiddle", 3, +1, 4}};

struct LevelShopWraps : ::testing::TestWithParam<WrapCase> {
  TestApp t;
};

TEST_P(LevelShopWraps, RoundTheNineEntries) {
  const WrapCase& c = GetParam();
  LevelShop l;
  t.Frames(1);
  l.Goto(c.from);
  if (c.step < 0) l.shop->Previous();
  else l.shop->Next();
  EXPECT_EQ(l.shop->index, c.to);
  // Looks at the whole row of guns, so one left showing from an earlier step fails the test.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(On(l.shop->Guns[static_cast<size_t>(i)]), i == c.to) << i;
  // Nothing is owned in this store, so the pistol alone can be selected and the other entries
  // offer Buy.
  if (c.to == 0) {
    EXPECT_FALSE(On(l.shop->Buy));
    EXPECT_TRUE(On(l.shop->select));
  } else {
    EXPECT_TRUE(On(l.shop->Buy));
    EXPECT_FALSE(On(l.shop->select));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelShopWraps, ::testing::ValuesIn(kWraps),
                         [](const ::testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.name); });

TEST(LevelShopBrowsing, ClosingStoresTheEntryShownAndUnlocksWhatWasBought) {
  TestApp t;
  SetCoins(2000);
  LevelShop l;
  t.Frames(1);
  // Position 1 is the AK47, shop entry 2, which the steps below buy for 1200 of the 2000 coins.
  EXPECT_FALSE(l.Usable(1));
  l.shop->Btn_GunSelction();
  l.Goto(2);
  l.shop->Buy_Weapon();
  EXPECT_FALSE(l.Usable(1)) << "the list is refreshed when the shop closes";
  // Closing does three things checked below: it refreshes the list, stores the entry on show and
  // hides the panel. Until this call the purchase is in the store but not in the list.
  l.shop->Back_Btn_GunSelction();
  EXPECT_TRUE(l.Usable(1));
  EXPECT_EQ(SavedState::Get(savekeys::GunIndex), 2);
  EXPECT_FALSE(On(l.shop->gunselection));
}

// --- coins for a video ------------------------------------------------------------------------

TEST(ShopReward, AWatchedVideoAddsAHundredOnce) {
  TestApp t;
  // The ads are set to answer before the shop asks for a video; "grant" makes the answer a reward,
  // "refuse" in the next test makes it none.
  ASSERT_TRUE(ad_test::AdsAnswering(t, "grant"));
  SetCoins(40);
  MenuShop m;
  t.Frames(1);
  m.shop->RewardedVideo();
  EXPECT_EQ(Coins(), 40) << "never inside the call";
  // The reward comes back on a later frame, so time has to run before 40 becomes 140.
  t.Advance(1.5);
  EXPECT_EQ(Coins(), 140);
  EXPECT_EQ(m.shop->TotalEarning->text(), "140");
  EXPECT_EQ(m.menuBalance->text(), "140");
  // No handler stays registered after the answer, so a later video cannot pay this request a
  // second time.
  EXPECT_EQ(RewardedVideos::handlerCount(), 0u);
}

TEST(ShopReward, AClosedVideoAddsNothing) {
  TestApp t;
  ASSERT_TRUE(ad_test::AdsAnswering(t, "refuse"));
  SetCoins(40);
  LevelShop l;
  t.Frames(1);
  l.shop->RewardedVideo();
  t.Advance(2);
  EXPECT_EQ(Coins(), 40);
}

// --- the in-level list ------------------------------------------------------------------------

struct ListCase {
  const char* name;
  // The two lists count differently: an owned entry e opens position e - 1, so {1, 8} opens {0,
  // 7}.
  std::vector<int> owned;  // shop entries
  std::vector<int> usable;  // list positions
};

const ListCase kLists[] = {
    {"FreshStoreLocksAll", {}, {}},
    {"SniperOwnedOpensPositionTwo", {3}, {2}},
    {"MachinegunAndHmg", {1, 8}, {0, 7}},
};

struct InLevelList : ::testing::TestWithParam<ListCase> {
  TestApp t;
};

TEST_P(InLevelList, OwnedWeaponsAreUsableAndUnlocked) {
  for (int e : GetParam().owned) Own(e);
  LevelShop l;
  t.Frames(1);
  for (int p = 0; p < 8; ++p) {
    bool want = false;
    // A position is wanted if it appears anywhere in the case's list. The others must be locked,
    // so a weapon that opens a neighbour's row fails too.
    for (int u : GetParam().usable) want = want || u == p;
    EXPECT_EQ(l.Usable(p), want) << "position " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, InLevelList, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListCase>& i) { return std::string(i.param.name); });

TEST(InLevelList, TheSniperModeKeyIsNotTheSniperWeapon) {
  TestApp t;
  SavedState::Set(savekeys::SniperMode, 1);
  LevelShop l;
  t.Frames(1);
  EXPECT_FALSE(l.Usable(2)) << "the main menu's Sniper mode buys no sniper";
  Own(3);
  // The weapon became owned after the list had read the store, so the list has to be told to read
  // it again.
  l.list->UnlockWeapons();
  EXPECT_TRUE(l.Usable(2));
  EXPECT_EQ(SavedState::Get(savekeys::SniperMode), 1);
}

// --- the weapon choice in a level, by clicking ------------------------------------------------

GameObject* Found(const char* path) {
  // A missing object is reported here with its path, but the test goes on and the caller gets the
  // null. Fatal assertions need a void function, which this is not.
  GameObject* o = GameObject::Find(path);
  EXPECT_TRUE(o) << path;
  return o;
}

TEST(WeaponChoiceLayer, TheHudGunButtonOpensItAndAnOwnedWeaponGoesToHand) {
  TestApp t;
  // Stored before the scene starts, so the level's list finds the sniper owned when it is opened.
  Own(3);  // the sniper
  RunOptions o;
  o.scene = "GameScene";
  ASSERT_TRUE(StartFirstScene(o));
  t.Frames(30);
  ASSERT_TRUE(UI::ClickObject("GunButton"));
  GameObject* layer = Found("Canvas/GunsCanvas");
  ASSERT_TRUE(layer);
  EXPECT_TRUE(layer->activeInHierarchy());
  // Opening the layer stops game time. Frames still run, which is why the clicks below can work,
  // and choosing a weapon sets the scale back to 1.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  t.Frames(2);
  const char* list = "Canvas/GunsCanvas/ListLayer/WeaponList/Body/";
  EXPECT_FALSE(UI::ClickObject(std::string(list) + "Weapon2")) << "the AK47 is not owned";
  ASSERT_TRUE(UI::ClickObject(std::string(list) + "Weapon3"));
  EXPECT_FALSE(layer->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Found("TouchControls")->activeSelf());
  WeaponSet* set = Found("Fpsweapon")->GetComponent<WeaponSet>();
  ASSERT_TRUE(set);
  EXPECT_EQ(set->currentWeapon, 5) << "shop entry 3 is entry 5 of the weapon order";
}

TEST(WeaponChoiceLayer, TheShopOnTheLayerSellsAndTheListTakesItAfterClosing) {
  TestApp t;
  // Exactly the price of the AK47, so the sale must bring the balance to 0.
  SetCoins(1200);
  RunOptions o;
  o.scene = "GameScene";
  ASSERT_TRUE(StartFirstScene(o));
  t.Frames(30);
  ASSERT_TRUE(UI::ClickObject("GunButton"));
  t.Frames(2);
  ASSERT_TRUE(UI::ClickObject("Canvas/GunsCanvas/ListLayer/WeaponList/Body/OpenShop"));
  t.Frames(1);
  const char* shop = "Canvas/GunsCanvas/GunShop/";
  // Two steps from the pistol, 0 to 1 to 2, put the AK47 on show.
  ASSERT_TRUE(UI::ClickObject(std::string(shop) + "Next"));
  ASSERT_TRUE(UI::ClickObject(std::string(shop) + "Next"));
  ASSERT_TRUE(UI::ClickObject(std::string(shop) + "Info/Body/Buy"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Owns(2));
  ASSERT_TRUE(UI::ClickObject(std::string(shop) + "Info/Body/Done"));
  EXPECT_EQ(SavedState::Get(savekeys::GunIndex), 2);
  t.Frames(1);
  ASSERT_TRUE(UI::ClickObject("Canvas/GunsCanvas/ListLayer/WeaponList/Body/Weapon2"));
  // The weapon order has its own numbering: shop entry 2 is weapon 4 here, as entry 3 is weapon 5
  // in the test before.
  EXPECT_EQ(Found("Fpsweapon")->GetComponent<WeaponSet>()->currentWeapon, 4);
}

// --- the weapon models turn -------------------------------------------------------------------

TEST(GunRotatorTurn, ThirtyDegreesASecondAtSpeedOne) {
  TestApp t;
  GameObject* gun = Make("Gun");
  // Speed 2 means 60 degrees a second: one second gives 60, and the half second after it adds 30
  // to make 90.
  gun->AddComponent<GunRotator>()->speed = 2;
  t.Advance(1.0);
  // A frame turns the gun by about one degree at this speed, so the tolerance forgives one frame
  // more or less but not two.
  EXPECT_NEAR(gun->transform().localEulerAngles().y, 60.0f, 1.5f);
  // The in-level weapon choice holds the game; the gun on show still turns.
  eng::Time::SetTimeScale(0);
  t.Advance(0.5);
  EXPECT_NEAR(gun->transform().localEulerAngles().y, 90.0f, 1.5f);
}

// --- the loadout --------------------------------------------------------------------------------

struct Loadout : ::testing::Test {
  TestApp t;
  GunSelection* screen = nullptr;

  // Called by each test and not from SetUp, so that a test can write to the store first and have
  // the screen read it on opening.
  void Open() {
    RunOptions o;
    o.scene = "Levelselection";
    ASSERT_TRUE(StartFirstScene(o));
    t.Frames(2);
    screen = Found("GunSelection")->GetComponent<GunSelection>();
    ASSERT_TRUE(screen);
  }
  // Positions count from 0 while the buttons are named from Pick1. The two frames give the lock
  // and then the buttons, which follow a frame later, time to settle.
  void Pick(int position) {
    ASSERT_TRUE(UI::ClickObject("Canvas/WeaponSelection/Pick" + std::to_string(position + 1)));
    t.Frames(2);
  }
  int Price(int position) const { return screen->GunsPrice[static_cast<size_t>(position)]; }
  // True only when lock, Buy and Play all agree. Its opposite does not prove the gun is playable,
  // so the first gun's test also checks the Play button by itself.
  bool ShowsLocked() const { return On(screen->Lock) && On(screen->BuyButton) && !On(screen->playButton); }
};

TEST_F(Loadout, AFreshStoreOwnsOnlyTheFirstGun) {
  Open();
  EXPECT_EQ(SavedState::Get(savekeys::LoadoutOwned[0]), 1);
  EXPECT_EQ(GunSelection::activeObjectIdx, 0);
  EXPECT_FALSE(ShowsLocked());
  EXPECT_TRUE(On(screen->playButton));
  for (int p = 1; p < 10; ++p) {
    Pick(p);
    EXPECT_TRUE(ShowsLocked()) << "gun " << p + 1;
    EXPECT_TRUE(On(screen->GunsList[static_cast<size_t>(p)]));
    EXPECT_EQ(screen->GunPrice->text(), std::to_string(Price(p)));
  }
}

struct LoadoutLocks : ::testing::TestWithParam<int> {
  TestApp t;
};

TEST_P(LoadoutLocks, EachLastGunOpensOnlyWithItsOwnKey) {
  const int p = GetParam();
  // Every other gun is made owned, so a gun that looked at a neighbour's key would show as open.
  // Gun 0 is left out because the screen grants it itself.
  for (int other = 1; other < 10; ++other)
    if (other != p) SavedState::Set(savekeys::LoadoutOwned[static_cast<size_t>(other)], 1);
  RunOptions o;
  o.scene = "Levelselection";
  ASSERT_TRUE(StartFirstScene(o));
  t.Frames(2);
  GunSelection* screen = Found("GunSelection")->GetComponent<GunSelection>();
  screen->SelectGun(p);
  t.Frames(2);
  EXPECT_TRUE(screen->locked());
  SavedState::Set(savekeys::LoadoutOwned[static_cast<size_t>(p)], 1);
  // The lock state reads the store on this frame, but the buttons were set from the older state. A
  // test that checked them now would see Buy still showing.
  t.Frames(1);
  EXPECT_FALSE(screen->locked());
  EXPECT_TRUE(On(screen->BuyButton)) << "the buttons follow a frame later";
  t.Frames(1);
  EXPECT_FALSE(On(screen->BuyButton));
  EXPECT_TRUE(On(screen->playButton));
}

INSTANTIATE_TEST_SUITE_P(Positions, LoadoutLocks, ::testing::Values(6, 7, 8, 9));

TEST_F(Loadout, AnEqualBalanceBuysAndLeavesNothing) {
  Open();
  // The price is read from the screen's own list, so the test holds whatever the scene charges. An
  // equal balance is enough here, unlike in the garage.
  SetCoins(Price(3));
  Pick(3);
  ASSERT_TRUE(UI::ClickObject("Canvas/WeaponSelection/Actions/Body/Buy"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(SavedState::Get(savekeys::LoadoutOwned[3]), 1);
  t.Frames(2);
  EXPECT_FALSE(ShowsLocked());
}

TEST_F(Loadout, TooFewCoinsShowTheNoticeAndItsOkBringsTheScreenBack) {
  Open();
  // One coin short, the closest balance that must still be refused.
  SetCoins(Price(2) - 1);
  Pick(2);
  ASSERT_TRUE(UI::ClickObject("Canvas/WeaponSelection/Actions/Body/Buy"));
  EXPECT_TRUE(On(screen->insuficientCash));
  EXPECT_FALSE(On(screen->weaponselection));
  EXPECT_EQ(Coins(), Price(2) - 1);
  t.Frames(1);
  ASSERT_TRUE(UI::ClickObject("Canvas/InsufficientCash/Body/Ok"));
  EXPECT_FALSE(On(screen->insuficientCash));
  EXPECT_TRUE(On(screen->weaponselection));
  EXPECT_TRUE(On(screen->MainMenu));
  EXPECT_TRUE(On(screen->GunsList[2]));
}

TEST_F(Loadout, PlayStoresTheGunAndHandsOverTenSecondsLater) {
  // Owned before opening; a locked gun would hide the Play button clicked below.
  SavedState::Set(savekeys::LoadoutOwned[4], 1);
  Open();
  Pick(4);
  ASSERT_TRUE(UI::ClickObject("Canvas/WeaponSelection/Actions/Body/Play"));
  EXPECT_TRUE(On(screen->loadingpanel));
  EXPECT_EQ(SavedState::Get(savekeys::Gun), 4);
  EXPECT_TRUE(t.Logged({"Gun :4"}));
  t.Advance(9.5);
  // Half a second before the hand-over the loadout must still be the active scene.
  EXPECT_EQ(Application::Current().activeScene()->name(), "Levelselection");
  t.Advance(1.0);
  // "LevelSelection" and the loadout's "Levelselection" are two scenes whose names differ in one
  // capital. The first is looked for in the log because it soon gives way to the lobby.
  EXPECT_TRUE(t.Logged({"scene 'LevelSelection' loaded"}));
  t.Frames(3);
  EXPECT_EQ(Application::Current().activeScene()->name(), "LobbyScene") << "which hands over to the menu";
}

TEST_F(Loadout, ItOpensOnTheStoredGunAndABadStoreFallsBackToTheFirst) {
  // The loadout has ten guns, 0 to 9, so 57 would index far outside the list. The screen must log
  // it and open on gun 0.
  SavedState::Set(savekeys::Gun, 57);
  Open();
  EXPECT_EQ(GunSelection::activeObjectIdx, 0);
  EXPECT_TRUE(t.Logged({"loadout: the stored gun 57"}));
}

// --- the vehicle showroom --------------------------------------------------------------------

struct Garage : ::testing::Test {
  TestApp t;
  CarSelection* car = nullptr;

  void Open() {
    RunOptions o;
    o.scene = "Garage";
    ASSERT_TRUE(StartFirstScene(o));
    t.Frames(2);
    car = Found("CarSelection")->GetComponent<CarSelection>();
    ASSERT_TRUE(car);
  }
  void Click(const char* name) { ASSERT_TRUE(UI::ClickObject(std::string("Canvas/") + name)) << name; }
};

TEST_F(Garage, TheFirstVehicleIsOwnedOnAFreshStoreAndContinueStoresIt) {
  Open();
  EXPECT_EQ(SavedState::Get(savekeys::VehicleOwned[0]), 1);
  Click("Continue");
  // Vehicles are stored counting from 1, so the first one is 1 and the second 2, while the loadout
  // stores its guns from 0.
  EXPECT_EQ(SavedState::Get(savekeys::Vehicle), 1);
  t.Frames(2);
  EXPECT_EQ(Application::Current().activeScene()->name(), "Levelselection");
}

struct GarageWrap {
  const char* name;
  std::vector<const char*> presses;
  int shown;
};

// The ring has four vehicles: Left from 0 gives 3, Right from 3 gives 0 again, and two Rights give
// 2.
const GarageWrap kGarageWraps[] = {{"LeftOnTheFirstShowsTheLast", {"Left"}, 3},
                                   {"RightOnTheLastShowsTheFirst", {"Left", "Right"}, 0},
                                   {"RightTwice", {"Right", "Right"}, 2}};

struct GarageWraps : ::testing::TestWithParam<GarageWrap> {
  TestApp t;
};

TEST_P(GarageWraps, RoundTheRing) {
  RunOptions o;
  o.scene = "Garage";
  ASSERT_TRUE(StartFirstScene(o));
  t.Frames(2);
  auto* car = GameObject::Find("CarSelection")->GetComponent<CarSelection>();
  for (const char* press : GetParam().presses) ASSERT_TRUE(UI::ClickObject(std::string("Canvas/") + press));
  EXPECT_EQ(car->activeObjectIdx, GetParam().shown);
  for (int i = 0; i < 4; ++i) {
    // Vehicle and price label must move together, with the other three of each switched off.
    EXPECT_EQ(On(car->vehicleList[static_cast<size_t>(i)]), i == GetParam().shown) << i;
    EXPECT_EQ(On(car->Car_Prices[static_cast<size_t>(i)]), i == GetParam().shown) << i;
  }
  // The arrows set the buttons for what they show.
  EXPECT_EQ(car->locked(), GetParam().shown != 0);
  // Only the first vehicle is owned on a fresh store, so being locked and showing anything but 0
  // come to the same thing.
  EXPECT_EQ(On(car->buyBtn), GetParam().shown != 0);
  EXPECT_EQ(On(car->playbtn), GetParam().shown == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GarageWraps, ::testing::ValuesIn(kGarageWraps),
                         [](const ::testing::TestParamInfo<GarageWrap>& i) { return std::string(i.param.name); });

TEST_F(Garage, EachShowingRaisesTheVehicleAndTheBarsGoToItsRatings) {
  Open();
  GameObject* humvee = car->vehicleList[1].get();
  // Measured from where the vehicle stands now, because the rise adds up with each showing and is
  // not reset.
  const float y0 = humvee->transform().position().y;
  for (int i = 0; i < 3; ++i) {
    Click("Right");
    Click("Left");
  }
  // Three showings lift it 0.9 in all, 0.3 each time. The Left between them shows the first
  // vehicle and must not lift this one.
  EXPECT_NEAR(humvee->transform().position().y - y0, 0.9f, 1e-4f);
  Click("Right");
  t.Advance(0.2);
  // At 0.2 s the bar still stands at the first vehicle's rating. By one second in all, the bars
  // must have arrived at the second's.
  const float before = car->tweenobjs[0]->transform().localPosition().x;
  EXPECT_NEAR(before, car->carspec[0].accel / 100.0f, 0.05f) << "the bars wait 0.3 s";
  t.Advance(0.8);
  for (size_t bar = 0; bar < 3; ++bar) {
    const CarSpecs& s = car->carspec[1];
    // The order matches the bars: acceleration, handling, grip. Each bar's x is its rating divided
    // by 100, so a rating of 70 would stand at 0.7.
    const int rating[] = {s.accel, s.handling, s.grip};
    EXPECT_NEAR(car->tweenobjs[bar]->transform().localPosition().x, rating[bar] / 100.0f, 1e-4f) << bar;
  }
}

struct GarageBuy {
  const char* name;
  int over;  // balance minus the price
  bool bought;
};

// The garage wants strictly more than the price: an equal balance is refused, and one coin over
// buys and leaves 1. The weapon shops and the loadout sell at an equal balance.
const GarageBuy kGarageBuys[] = {{"EqualBalanceIsRefused", 0, false},
                                 {"OneCoinMoreBuys", 1, true},
                                 {"TooFewIsRefused", -1, false}};

struct GarageBuys : ::testing::TestWithParam<GarageBuy> {
  TestApp t;
};

TEST_P(GarageBuys, OnlyABalanceAboveThePrice) {
  RunOptions o;
  o.scene = "Garage";
  ASSERT_TRUE(StartFirstScene(o));
  t.Frames(2);
  auto* car = GameObject::Find("CarSelection")->GetComponent<CarSelection>();
  // Set once the scene is up, because the price comes from the showroom itself.
  SetCoins(car->Vehicle2Price + GetParam().over);
  ASSERT_TRUE(UI::ClickObject("Canvas/Right"));
  ASSERT_TRUE(UI::ClickObject("Canvas/Buy"));
  EXPECT_EQ(SavedState::Get(savekeys::VehicleOwned[1]), GetParam().bought ? 1 : 0);
  EXPECT_EQ(Coins(), GetParam().bought ? GetParam().over : car->Vehicle2Price + GetParam().over);
  EXPECT_EQ(car->locked(), !GetParam().bought);
  // Reads the position afresh on each call, since the notice slides in and out while time runs.
  auto noticeX = [&] { return car->insuficientCash->GetComponent<RectTransform>()->anchoredPosition3D().x; };
  // At 1.2 s a refused purchase has its notice at x 0, while a sale leaves it parked. By 4.2 s it
  // must be parked in both cases.
  t.Advance(1.2);
  EXPECT_NEAR(noticeX(), GetParam().bought ? CarSelection::kNoticeParkedX : 0.0f, 1e-3f);
  t.Advance(3.0);
  EXPECT_NEAR(noticeX(), CarSelection::kNoticeParkedX, 1e-3f) << "and it leaves again";
  if (GetParam().bought) {
    ASSERT_TRUE(UI::ClickObject("Canvas/Continue"));
    EXPECT_EQ(SavedState::Get(savekeys::Vehicle), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GarageBuys, ::testing::ValuesIn(kGarageBuys),
                         [](const ::testing::TestParamInfo<GarageBuy>& i) { return std::string(i.param.name); });

TEST_F(Garage, ContinueOnALockedVehicleDoesNothingAndFreeCashOnlyMarksTheStore) {
  Open();
  Click("Right");
  EXPECT_FALSE(UI::ClickObject("Canvas/Continue")) << "hidden while locked";
  // Calls the handler directly, past the hidden button, to show that it refuses a locked vehicle
  // by itself.
  car->NextBtnFun();
  t.Frames(2);
  EXPECT_EQ(Application::Current().activeScene()->name(), "Garage");
  SetCoins(10);
  Click("FreeCash");
  EXPECT_EQ(SavedState::Get(savekeys::freeCash), 0);
  EXPECT_EQ(SavedState::Get(savekeys::FreeCashAdds), 1);
  // The button writes to the store's free-cash keys but pays nothing: the ten coins stay ten.
  EXPECT_EQ(Coins(), 10);
}

// --- the whole way round, by clicking -----------------------------------------------------

TEST(ShowroomFlow, GarageToLoadoutToTheMenusModeChoice) {
  TestApp t;
  RunOptions o;
  o.scene = "Garage";
  ASSERT_TRUE(StartFirstScene(o));
  t.Frames(2);
  ASSERT_TRUE(UI::ClickObject("Canvas/Continue"));
  t.Frames(2);
  ASSERT_EQ(Application::Current().activeScene()->name(), "Levelselection");
  ASSERT_TRUE(UI::ClickObject("Canvas/WeaponSelection/Actions/Body/Play"));
  // Just past the loadout's ten-second wait, leaving a few frames to the step scene before the
  // lobby takes over.
  t.Advance(10.2);
  EXPECT_TRUE(t.Logged({"scene 'LevelSelection' loaded"}));
  EXPECT_TRUE(t.Logged({"menu: back from the loadout"}));
  t.Frames(3);
  EXPECT_EQ(Application::Current().activeScene()->name(), "LobbyScene");
  EXPECT_EQ(SavedState::Get(savekeys::Gun), 0);
  EXPECT_EQ(SavedState::Get(savekeys::Vehicle), 1);
}

TEST(ShowroomFlow, HomeButtonsGoToTheLobby) {
  for (const char* scene : {"Garage", "Levelselection"}) {
    // A new app for each round, so the second scene does not start on what the first one left
    // running.
    TestApp t;
    RunOptions o;
    o.scene = scene;
    ASSERT_TRUE(StartFirstScene(o));
    t.Frames(2);
    ASSERT_TRUE(UI::ClickObject(std::string(scene) == "Garage" ? "Canvas/Home" : "Canvas/MainMenu/Home")) << scene;
    t.Frames(2);
    EXPECT_EQ(Application::Current().activeScene()->name(), "LobbyScene") << scene;
  }
}

TEST(ShowroomFlow, TheStepBackSetsTheMenusModeChoice) {
  TestApp t;
  // A static outlives the test that set it, so it is cleared first; otherwise a true left by an
  // earlier test would pass the check below.
  MainMenuScript::OnLevelSelection = false;
  RunOptions o;
  o.scene = "LevelSelection";
  ASSERT_TRUE(StartFirstScene(o));
  // Exactly one frame: the flag is set by then, and the menu has not yet had the frame on which it
  // clears it. The lobby is checked only after two more.
  t.Frames(1);
  EXPECT_TRUE(t.Logged({"menu: back from the loadout"}));
  EXPECT_TRUE(MainMenuScript::OnLevelSelection) << "set for the menu's first frame, which clears it";
  t.Frames(2);
  EXPECT_EQ(Application::Current().activeScene()->name(), "LobbyScene");
}

}  // namespace
