#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

// The lobby's controller. Which panel it opens on when a gameplay scene returns to it is
// static for the whole run; as at process start in every fresh application run.
// The lobby screen owns this class and completes it; the arcade map screen reads only
// what is declared below the statics: the scenes of its last two maps, the countdown's
// layers and label, and the panels it returns to.
class MainMenuScript : public eng::Component {
  ENG_COMPONENT(MainMenuScript)

 public:
  static inline eng::Ref<MainMenuScript> instance;
  static inline bool OnStoryLevelSelection = false;
  static inline bool OnLevelSelection = false;

  std::string Mission3, Mission5;
  std::vector<eng::Ref<eng::GameObject>> UIMenu;
  eng::Ref<eng::GameObject> loadingPanel, LoadingP_Native, LOADING_AD;
  eng::Ref<eng::Text> loading_Text;

  void Awake() override;
  void Visit(eng::FieldVisitor& v) override;

  // Shows `panel` alone among the menu panels.
  void EnableMenu(eng::GameObject* panel);
};
