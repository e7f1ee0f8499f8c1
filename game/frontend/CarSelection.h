#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/frontend/CarSpecs.h"

namespace eng {
class Text;
}

// The vehicle showroom: a ring of vehicles browsed with two arrows, each with its price and
// three rating bars; a locked vehicle is bought with coins, an owned one is taken on to the
// loadout screen ("Levelselection"). Vehicle 1 is always owned.
class CarSelection : public eng::Component {
  ENG_COMPONENT(CarSelection)

 public:
  std::vector<eng::Ref<eng::GameObject>> vehicleList;  // ring order: position p is vehicle p + 1
  std::vector<CarSpecs> carspec;
  std::vector<eng::Ref<eng::GameObject>> tweenobjs;  // the acceleration, handling and grip bars
  std::vector<eng::Ref<eng::GameObject>> Car_Prices, Car_Specs;
  int Vehicle2Price = 0, Vehicle3Price = 0, Vehicle4Price = 0;
  int activeObjectIdx = 0;
  eng::Ref<eng::Text> totalEarningTxt;
  eng::Ref<eng::GameObject> buyBtn, playbtn, insuficientCash, loading;

  void Visit(eng::FieldVisitor& v) override;
  void Start() override;

  void LeftFun();
  void RightFun();
  void setLocks();
  void BuyFun();
  void NextBtnFun();
  void showAd();

  bool locked() const { return isLocked; }

  static constexpr float kRaise = 0.3f;
  static constexpr float kBarDelay = 0.3f, kBarSeconds = 0.5f;
  static constexpr float kNoticeInSeconds = 1.0f;  // the notice's slide in, at the tweens' usual length
  static constexpr float kNoticeStay = 3.0f;
  static constexpr float kNoticeParkedX = -1000;
  static constexpr const char* kNextScene = "Levelselection";

 private:
  void Browse(int step);
  int PriceOf(int position) const;  // positions 1..3
  bool Owned(int position) const;
  void ShowBalance();

  bool isLocked = false;
};
