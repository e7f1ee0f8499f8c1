#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

// The loadout screen: a row of guns, each with its model, stats panel, highlight
// and price. The gun shown is bought with coins when locked, or played with: it is stored
// under "Gun" and the screen hands over to the scene "LevelSelection". Gun 1 is always
// owned; the screen's ownership keys ("Gun1".."Gun10") are its own.
//
// The gun shown is kept in a static for the whole run; as at process start in every fresh
// application run.
class GunSelection : public eng::Component {
  ENG_COMPONENT(GunSelection)

 public:
  static inline int activeObjectIdx = 0;

  std::vector<eng::Ref<eng::GameObject>> GunsList, StatsPanels, Glow;  // by position
  std::vector<int> GunsPrice;
  eng::Ref<eng::Text> GunPrice, totalEarningTxt;
  eng::Ref<eng::GameObject> Lock, BuyButton, playButton;
  eng::Ref<eng::GameObject> insuficientCash, loadingpanel, weaponselection, MainMenu;

  void Visit(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void SelectGun(int index);
  void Play();
  void EnableMenu(eng::GameObject* panel);
  void No();
  void Wait();
  void Back();
  void Onloading();

  bool locked() const { return isLocked; }

  static constexpr int kPositions = 10;
  static constexpr float kLoadingSeconds = 10;
  static constexpr const char* kNextScene = "LevelSelection";

 private:
  int Positions() const;
  int PriceAt(int position) const;

  bool isLocked = false;
};
