#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
class Transform;
}

// Where the last hits came from: a red bar at the screen edge toward each attacker (top for in
// front, bottom for behind, left, right), held at full for `holdTime` and then fading out
// over `fadeTime` of scaled time. The bar keeps pointing at where the shot came from as the
// view turns, so a hit from someone unseen leads the eye to him: turning toward it moves
// the bar to the top.
class DamageIndicator : public eng::Component {
  ENG_COMPONENT(DamageIndicator)

 public:
  enum Side { kFront, kBack, kLeft, kRight, kSides };
  eng::Ref<eng::Image> front, back, left, right;
  float fadeTime = 1.0f;
  float holdTime = 0.35f;
  float peakAlpha = 0.8f;
  // Hits remembered at once, each on its own bar; a newer one takes the oldest's place.
  static constexpr int kRemembered = 4;

  // A hit from `from` on a player looking along `view`'s forward.
  void Show(const eng::Vector3& from, const eng::Transform& view);
  // Which edge a hit from `from` lights for a view at `eye` looking along `forward`.
  static Side SideOf(const eng::Vector3& from, const eng::Vector3& eye, const eng::Vector3& forward);
  float alpha(Side side) const { return alpha_[side]; }

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

 private:
  struct Hit {
    eng::Vector3 from{0, 0, 0};
    float age = 1e9f;  // scaled seconds since it landed
  };
  eng::Image* ImageOf(Side side) const;
  float AlphaAt(float age) const;
  // Each bar's alpha from the hits remembered, as seen from the view now.
  void Light();
  void Apply(Side side);
  float alpha_[kSides] = {0, 0, 0, 0};
  Hit hits_[kRemembered];
  eng::Ref<eng::GameObject> view_;
};
