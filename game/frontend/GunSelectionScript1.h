#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class AudioSource;
class Text;
}

// The weapon shop inside a level, on the weapon-choice layer: browsing wraps round, each
// weapon has its own price label, and the weapon shown when the shop closes is the one
// carried into the next level ("GunIndex").
class GunSelectionScript1 : public eng::Component {
  ENG_COMPONENT(GunSelectionScript1)

 public:
  // The balance after the last purchase in this shop, for the whole run.
  static inline int TotalEarningM = 1000;

  std::vector<eng::Ref<eng::GameObject>> Guns;  // the weapon displays, in entry order
  int index = 0;
  eng::Ref<eng::GameObject> gunselection, Buy, select, NoEnoughCoins;
  eng::Ref<eng::Text> TotalEarning;
  eng::Ref<eng::AudioSource> SoundManager;  // the click
  eng::Ref<eng::GameObject> M1991_img, Machinegun_img, Ak47_img, Sniper_img, ShotGun_img, MP5_img, SMG_img,
      SCRifle_img, HMG_img;
  eng::Ref<eng::GameObject> PriceOfMachingun, PriceOfAk47, PriceOfSniper, PriceOfShotGun, PriceOfMP5, PriceOfSMG,
      PriceOfSCRifle, PriceOfHMG;

  void Visit(eng::FieldVisitor& v) override;
  void Start() override;

  void Btn_GunSelction();
  void Previous();
  void Next();
  void Buy_Weapon();
  void RewardedVideo();
  void earningtext();
  void Back_Btn_GunSelction();
  eng::Routine LessCoins();

  static constexpr double kNoticeSeconds = 1.0;

 private:
  std::array<eng::Ref<eng::GameObject>*, 9> Images();
  std::array<eng::Ref<eng::GameObject>*, 8> PriceLabels();  // entries 1..8
  int Entries() const;
  void Show(int step);
  void Click();
  void ShowBalance(int balance);
};
