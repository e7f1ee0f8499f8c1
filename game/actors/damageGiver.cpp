/*
 * Turns trigger entries into damage according to the tag of what entered. A Player takes a fixed
 * amount and sees the flash; a Flesh part passes DamageToGive to an EnemyDamage above it.
 * Follow-ups are delayed calls by name: HideImage takes the flash down, and change sends the dog
 * above this object back to the player.
 */
#include "game/actors/damageGiver.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/actors/AggrasiveDogPet.h"
#include "game/actors/LeveLManager.h"
#include "game/mission/FPSPlayer.h"
#include "game/shared/SavedState.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/enemies/EnemyDamage.h"

using namespace eng;

ENG_DEFINE_COMPONENT(damageGiver, Component) {
  c.Method("change", &damageGiver::change);
  c.Method("HideImage", &damageGiver::HideImage);
}

void damageGiver::Visit(FieldVisitor& v) { v.Field("DamageToGive", DamageToGive); }

void damageGiver::Start() {
  // The value comes from the scene, so it is raised to 0 here, before a bite could pass negative
  // damage on.
  if (DamageToGive < 0) {
    Log::Line(LogLevel::Warning, "damageGiver on '", gameObject().name(), "': DamageToGive ", DamageToGive,
              " is below 0; it deals none");
    DamageToGive = 0;
  }
  if (LeveLManager* level = LeveLManager::Find()) DamageImage = level->DamageImage;
}

void damageGiver::OnTriggerEnter(GameObject& other) {
  if (other.CompareTag("Player")) {
    if (GameObject* flash = DamageImage.get()) {
      flash->SetActive(true);
      Invoke("HideImage", 1);
    }
    if (auto* player = other.GetComponent<FPSPlayer>()) {
      Log::Verbose("FPS check");
      player->ApplyDamage(kPlayerDamage, nullptr, false);
    }
    return;
  }
  if (!other.CompareTag("Flesh")) return;
  // The body part hangs somewhere under the enemy that takes the damage.
  EnemyDamage* enemy = nullptr;
  // The climb starts at the parent and stops at the nearest EnemyDamage; one on the body part
  // itself is not looked at.
  for (Transform* t = other.transform().parent(); t && !enemy; t = t->parent())
    enemy = t->gameObject().GetComponent<EnemyDamage>();
  if (enemy && !enemy->gameObject().destroyPending()) {
    // Read before the damage, so that biting an enemy already at 0 logs neither line.
    const bool wasUp = enemy->hitPointsLeft() > 0;
    enemy->ApplyDamage(static_cast<float>(DamageToGive), &transform(), true);
    if (wasUp && enemy->hitPointsLeft() > 0)
      Log::Line(LogLevel::Info, "the dog bites ", enemy->gameObject().name(), ": ",
                static_cast<int>(enemy->hitPointsLeft()), " hit points left");
    else if (wasUp)
      Log::Line(LogLevel::Info, "the dog's bite fells ", enemy->gameObject().name());
  }
  SavedState::Set(savekeys::DogBtnValue, 0);
  // Checked after the bite, so a fatal one counts at once.
  DamageReceiver* down = DamageReceiver::Find(other);
  if (down && down->hitPointsLeft() <= 0) Invoke("change", 2);
}

void damageGiver::change() {
  AggrasiveDogPet* dog = gameObject().GetComponentInParent<AggrasiveDogPet>();
  if (!dog) return;
  dog->MoveToPlayer();
  dog->isEnemyMood = false;
  dog->ChangeCamera();
}

void damageGiver::HideImage() {
  if (GameObject* flash = DamageImage.get()) flash->SetActive(false);
}

void damageGiver::OnDestroy() {
  Log::Verbose("Script was destroyed");
  // The flash image belongs to the level and can outlive this component; hiding it here does not
  // depend on a HideImage still pending.
  HideImage();
}
