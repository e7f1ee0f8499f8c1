#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
class Transform;
}

// Where the last hit came from: a red bar at the screen edge toward the attacker (top for in
// front, bottom for behind, left, right), fading out over `fadeTime` of scaled time.
class DamageIndicator : public eng::Component {
  ENG_COMPONENT(DamageIndicator)

 public:
  enum Side { kFront, kBack, kLeft, kRight, kSides };
  eng::Ref<eng::Image> front, back, left, right;
  float fadeTime = 1.0f;
  float peakAlpha = 0.8f;

  // A hit from `from` on a player looking along `view`'s forward.
  void Show(const eng::Vector3& from, const eng::Transform& view);
  // Which edge a hit from `from` lights for a view at `eye` looking along `forward`.
  static Side SideOf(const eng::Vector3& from, const eng::Vector3& eye, const eng::Vector3& forward);
  float alpha(Side side) const { return alpha_[side]; }

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

 private:
  eng::Image* ImageOf(Side side) const;
  void Apply(Side side);
  float alpha_[kSides] = {0, 0, 0, 0};
};
