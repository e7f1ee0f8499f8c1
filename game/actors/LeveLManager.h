#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Which companion a level has. Stored as its number.
enum class DogType { Simple = 0, Tracker = 1, Attacker = 2 };

struct LevelWiseAnimals {
  DogType SelectDog = DogType::Simple;
  void Visit(eng::FieldVisitor& v);
};

// Prepares the campaign level the front end chose: the roster of the level's enemies, which
// dog comes along, and whether the send-dog button shows. Sits on the object tagged
// "GameManger", where the dog and the bite trigger find it.
//
// Two stored integers carry the button's state between components that do not know each
// other: "DogBtnValue" is 5 while an enemy has the player in reach, "DogBtnValuetwo" 5 while
// the attacking dog is with the player. The button shows only while both are 5.
class LeveLManager : public eng::Component {
  ENG_COMPONENT(LeveLManager)

 public:
  static constexpr int kLevels = 36;

  // The enemies placed for each level index, Level01 for index 0 (scene fields
  // "Level01" ... "Level36").
  std::array<std::vector<eng::Ref<eng::GameObject>>, kLevels> Levels;
  std::vector<LevelWiseAnimals> LevelWise;  // scene field "LevelWiseAnimals"
  eng::Ref<eng::GameObject> DamageImage;    // the bite trigger's full-screen flash
  eng::Ref<eng::GameObject> Dog;            // carries both dog behaviours, both disabled
  eng::Ref<eng::GameObject> AgressiveDog;   // the send-dog button
  eng::Ref<eng::GameObject> TrackerDog;     // the tracker's button

  int CurrentMission = 0;
  // Filled once on the first frame; a destroyed enemy leaves a null entry.
  std::vector<eng::Ref<eng::GameObject>> ThisLevelEnemies;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  void setting();
  void selectDog(DogType dogtype);
  void SetDogBtnOff();

  // The one on the object tagged "GameManger", or null.
  static LeveLManager* Find();

 private:
  static void SetImageEnabled(eng::GameObject* o, bool on);
};
