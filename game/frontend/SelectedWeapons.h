#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WeaponSet;

// The in-level weapon list: one button per weapon the shop sells, usable once it is owned,
// each handing its weapon to the player and closing the weapon-choice layer.
class SelectedWeapons : public eng::Component {
  ENG_COMPONENT(SelectedWeapons)

 public:
  // Position p is shop entry p + 1; each button has a child "GunLock".
  std::vector<eng::Ref<eng::GameObject>> weaponorder;
  eng::Ref<WeaponSet> weapons;  // the player's weapon set
  // What opening the layer switched off and on, switched back on closing it.
  eng::Ref<eng::GameObject> CF2PaneL, FpsCamera, GunsCanvas;

  void Visit(eng::FieldVisitor& v) override;
  void Start() override;

  void UnlockWeapons();
  void SelectthisWeapon(int value);
  void SelectinWeapons();
  void OffGunSelection();

  static constexpr int kListed = 8;
  // Shop entry n is entry n + 2 of the player's weapon order.
  static constexpr int kFirstShopWeapon = 2;

 private:
  void Lock(eng::GameObject& button, bool locked);
  WeaponSet* Weapons(const char* what) const;
};
