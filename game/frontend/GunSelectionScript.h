#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

// The menu weapon shop: one weapon at a time, previous and next stopping at the ends, one
// price label, buy with coins, select to carry it into the next level ("GunIndex").
class GunSelectionScript : public eng::Component {
  ENG_COMPONENT(GunSelectionScript)

 public:
  // The balance after the last purchase in this shop, for the whole run.
  static inline int TotalEarningM = 1000;

  std::vector<eng::Ref<eng::GameObject>> Guns;  // the weapon displays, in entry order
  int index = 0;
  eng::Ref<eng::GameObject> gunselection, Buy, select, NoEnoughCoins, NextBtn, PreviousBtn, MainLoading, GunsObject;
  eng::Ref<eng::GameObject> M1991_img, Machinegun_img, Ak47_img, Sniper_img, ShotGun_img, MP5_img, SMG_img,
      SCRifle_img, HMG_img;
  eng::Ref<eng::Text> TotalEarning, PriceofGun;
  // The main menu's own balance label, which a purchase or a reward brings up to date too.
  eng::Ref<eng::Text> EarningText;
  int priceofmachinegun = 1099, priceofAk47 = 1200, priceofSniper = 1500, priceofShotGun = 1800,
      priceofMP5 = 2100, priceofSmg = 1900, priceofScRifle = 1099, priceofHmg = 2500;

  void Visit(eng::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;

  void ChangeWeapon(int step);
  void Buy_Weapon();
  void SelectWeapon();
  void RewardedVideo();
  void earningtext();
  void Back_Btn_GunSelction();
  void OnLoading();
  eng::Routine LessCoins();

  int PriceOf(int entry) const;  // 0 for the pistol

  static constexpr double kNoticeSeconds = 1.0;

 private:
  std::array<eng::Ref<eng::GameObject>*, 9> Images();
  int LastEntry() const;
  void ShowBalance(int balance);
};
