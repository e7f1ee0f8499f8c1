#pragma once
#include "engine/core/Math.h"

// A first-person player's vitals as plain numbers and rules: hit points with their cap,
// regeneration, hunger and thirst, first-aid kits, and how a blow is taken, blocked by a
// raised blocking weapon or not. The player's component shows what changed and plays what
// goes with it; nothing here touches the scene.
class PlayerVitals {
 public:
  // Hunger or thirst: the points rise with time, and at their maximum they hurt.
  struct Need {
    bool on = false;
    float points = 0, maximum = 100, interval = 7, lastRise = 0;
    float hurtInterval = 3, hurtAmount = -5, lastHurt = 0;
  };

  float hitPoints = 100, maximumHitPoints = 200;
  // The hit points at the start: the health bar's full length, and the base of a revival.
  float startingHitPoints = 100;
  // Invulnerable: a blow still registers (its time, the display) but costs nothing.
  bool showHpUnderZero = true, invulnerable = false;
  bool regenerateHealth = false;
  float maxRegenHealth = 100, healthRegenDelay = 7, healthRegenRate = 25, timeLastDamaged = 0;
  Need hunger, thirst;

  static constexpr float kKitHealing = 90, kRevivalBonus = 100;

  bool down() const { return hitPoints < 1; }

  // A blow as the block sees it. `toAttacker` is zero when no one dealt it.
  struct Blow {
    float damage = 0;
    bool melee = false, fromSomeone = false;
    eng::Vector3 toAttacker{0}, forward{0, 0, 1};
  };
  // The weapon in hand, when it is a blocking weapon held up.
  struct Guard {
    bool up = false;
    float defence = 0;       // the fraction of a blocked blow it stops
    bool meleeOnly = false;  // it stops blows, not shots
    bool ready = true;       // not in the middle of its own attack
    float coverage = 0;      // the least cosine between the facing and the attacker
  };
  enum class Hit { AlreadyDown, Taken, Fell };
  struct Intake {
    Hit hit = Hit::Taken;
    bool faced = false;  // the guard was up for this blow and `angle` was measured
    bool blocked = false;
    float angle = 0, damage = 0;  // the damage after the block
  };
  // A player already down takes nothing more (and shows 0 unless showHpUnderZero).
  Intake Take(const Blow& blow, const Guard& guard, float now);
  // Whether a hit of `damage` calls for the big pain voice.
  bool hurtsBadly(float damage) const { return damage > 30 || hitPoints < 40; }

  // A negative amount that is not hunger or thirst is a blow: the caller deals it as one.
  enum class Healing { Ignored, Healed, IsDamage };
  Healing Heal(float amount, bool fromNeeds = false);
  // Hunger or thirst changes by `amount` within its range; false while down.
  bool ChangeNeed(Need& need, float amount, float now);

  // A kit heals only below the cap; at the cap it is kept.
  enum class KitUse { NoKit, AtCap, Used };
  KitUse UseKit(int kitsHeld);
  void Revive() { hitPoints = startingHitPoints + kRevivalBonus; }

  // What one frame changed.
  struct Changes {
    bool health = false, hunger = false, thirst = false;
    bool hurt = false;  // starving or parched took hit points
    bool fell = false;  // and that left the player down
  };
  Changes Tick(float now, float deltaTime);

  // The display: the label's percentage of the cap, the bar's share of the start, and the
  // colour band (health by its raw points, a need by its points).
  enum class Band { Normal, Low, Critical };
  float healthPercent() const { return maximumHitPoints > 0 ? hitPoints / maximumHitPoints * 100 : 0; }
  float barFill() const { return startingHitPoints > 0 ? hitPoints / startingHitPoints : 0; }
  static Band HealthBand(float hitPoints);
  static Band NeedBand(float points);

 private:
  void TickNeed(Need& need, float now, bool& changed, Changes& out);
};
