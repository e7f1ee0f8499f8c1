/*
 * Sets up a level's enemy roster and companion dog, then keeps the send-dog button in step with
 * two stored integers. Awake resets those integers and copies the level index, which Start needs
 * to fill the roster and choose the dog. From then on Update reads the integers every frame, so
 * other components move the button by storing values and not by calling in here.
 */
#include "game/actors/LeveLManager.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/actors/AggrasiveDogPet.h"
#include "game/actors/DogPet.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SavedState.h"

using namespace eng;

ENG_DEFINE_COMPONENT(LeveLManager, Component) {
  c.Method("setting", &LeveLManager::setting);
  c.Method("SetDogBtnOff", &LeveLManager::SetDogBtnOff);
}

namespace {
constexpr int kDogHere = 5;
}

void LevelWiseAnimals::Visit(FieldVisitor& v) { v.Field("SelectDog", SelectDog, {"Simple", "Tracker", "Attacker"}); }

void LeveLManager::Visit(FieldVisitor& v) {
  // Index 0 gives "Level01" and index 35 "Level36": seven characters and the terminator fill the
  // buffer exactly, so a three-digit level would be cut short.
  for (int k = 0; k < kLevels; ++k) {
    char name[8];
    std::snprintf(name, sizeof name, "Level%02d", k + 1);
    v.Field(name, Levels[static_cast<size_t>(k)]);
  }
  v.Field("LevelWiseAnimals", LevelWise);
  v.Field("DamageImage", DamageImage);
  v.Field("Dog", Dog);
  v.Field("AgressiveDog", AgressiveDog);
  v.Field("TrackerDog", TrackerDog);
}

LeveLManager* LeveLManager::Find() {
  GameObject* controller = GameObject::FindWithTag("GameManger");
  return controller ? controller->GetComponent<LeveLManager>() : nullptr;
}

void LeveLManager::Awake() {
  // With this one at 0 the button starts hidden whatever was stored before; as the other starts at
  // 5, this one reaching 5 is enough to show it.
  SavedState::Set(savekeys::DogBtnValue, 0);
  SavedState::Set(savekeys::DogBtnValuetwo, kDogHere);
  CurrentMission = LevelManegs::Levelindex;
}

void LeveLManager::Start() {
  // One gameplay scene serves every mode, and in arcade the level index counts another list
  // of levels: the per-level enemies and dogs here are the campaign's and survival's (which
  // always plays index 8, whose roster holds the soldiers standing in survival).
  const PlayMode mode = PlayModes::Current();
  // Leaves before setting(), so in arcade ThisLevelEnemies stays empty.
  if (mode == PlayMode::Arcade) {
    Log::Line(LogLevel::Info, "no companion dog in ", PlayModes::Name(mode), " levels");
    selectDog(DogType::Simple);
    return;
  }
  // Runs before the dog's range check because the two lists have separate lengths: a level without
  // a dog entry still gets its roster.
  setting();
  if (CurrentMission < 0 || CurrentMission >= static_cast<int>(LevelWise.size())) {
    Log::Line(LogLevel::Warning, "LeveLManager: no dog entry for level index ", CurrentMission, " (the scene has ",
              LevelWise.size(), "); no dog comes along");
    selectDog(DogType::Simple);
    return;
  }
  selectDog(LevelWise[static_cast<size_t>(CurrentMission)].SelectDog);
}

void LeveLManager::setting() {
  // An index outside 0 to 35 leaves the roster empty. The loop appends without clearing, so a
  // second call would list the same enemies twice.
  if (CurrentMission < 0 || CurrentMission >= kLevels) return;
  for (const Ref<GameObject>& enemy : Levels[static_cast<size_t>(CurrentMission)]) ThisLevelEnemies.push_back(enemy);
}

void LeveLManager::SetImageEnabled(GameObject* o, bool on) {
  if (!o) return;
  if (auto* image = o->GetComponent<Image>()) image->SetEnabled(on);
}

void LeveLManager::selectDog(DogType dogtype) {
  GameObject* dog = Dog.get();
  // Generic because the two dog behaviours are different types; a dog that lacks the component is
  // passed over.
  auto enable = [](auto* behaviour) {
    if (behaviour) behaviour->SetEnabled(true);
  };
  switch (dogtype) {
    case DogType::Simple:
      if (dog) {
        dog->SetActive(false);
        enable(dog->GetComponent<DogPet>());
      }
      Log::Verbose("Its Simple Dog");
      break;
    case DogType::Tracker:
      if (dog) enable(dog->GetComponent<DogPet>());
      Log::Verbose("Its Tracker Dog");
      if (GameObject* b = TrackerDog.get()) b->SetActive(false);
      break;
    case DogType::Attacker:
      if (dog) enable(dog->GetComponent<AggrasiveDogPet>());
      Log::Verbose("Its Attacker Dog");
      // This lasts only until the next Update, which hides the button again unless both stored
      // values are 5.
      if (GameObject* b = AgressiveDog.get()) b->SetActive(true);
      break;
    default:
      Log::Line(LogLevel::Warning, "LeveLManager: dog type ", static_cast<int>(dogtype), " is not known; nothing set");
      // The type is read from scene data as a number, so an unknown one can arrive; returning here
      // leaves the button images as they were.
      return;
  }
  const bool images = dogtype == DogType::Attacker;
  SetImageEnabled(AgressiveDog.get(), images);
  SetImageEnabled(TrackerDog.get(), images);
}

void LeveLManager::SetDogBtnOff() {
  if (GameObject* b = TrackerDog.get()) b->SetActive(false);
  if (GameObject* b = AgressiveDog.get()) b->SetActive(false);
}

void LeveLManager::Update() {
  const bool show = SavedState::Get(savekeys::DogBtnValue) == kDogHere &&
                    SavedState::Get(savekeys::DogBtnValuetwo) == kDogHere;
  if (!show) {
    SetDogBtnOff();
    return;
  }
  // Activates only an inactive button, so a visible one is not switched on again every frame.
  if (GameObject* b = AgressiveDog.get(); b && !b->activeSelf()) b->SetActive(true);
}
