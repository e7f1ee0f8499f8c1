#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "kit/fps/PlayerVitals.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

// The vitals on the HUD: the health percentage on two labels (the second is the shadow)
// with its bar, and the hunger and thirst points alike. Each label keeps its own colour
// while the value is high, turns yellow when low and red when critical. Whole numbers,
// halves going to the even neighbour.
class VitalsReadout {
 public:
  eng::Ref<eng::Text> health, healthShadow, hunger, hungerShadow, thirst, thirstShadow;
  eng::Ref<eng::Image> healthBar;
  eng::Ref<eng::GameObject> healthObject, hungerObject, thirstObject;
  bool showHealth = true;
  // The labels' own colours, taken from them when attached.
  eng::Color healthColor = eng::Color::White(), hungerColor = eng::Color::White(),
             thirstColor = eng::Color::White();
  float shownPercent = 0;

  static std::string Rounded(float value);
  static eng::Color BandColor(PlayerVitals::Band band, const eng::Color& own);

  // At level start: the colours, the values, a full bar; what the vitals leave out is hidden.
  void Attach(const PlayerVitals& vitals);
  void ShowHealth(const PlayerVitals& vitals);
  void ShowHunger(const PlayerVitals& vitals);
  void ShowThirst(const PlayerVitals& vitals);
};
