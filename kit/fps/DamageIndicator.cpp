/*
 * Remembers the last few hits with their ages and turns them into one alpha per screen edge. Show
 * stores a hit, Update ages those still visible, and Light then works out each hit's side against
 * the present view and passes changed alphas through Apply to the images.
 */
#include "kit/fps/DamageIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

using namespace eng;

ENG_DEFINE_COMPONENT(DamageIndicator, Component) {}

void DamageIndicator::Visit(FieldVisitor& v) {
  v.Field("front", front);
  v.Field("back", back);
  v.Field("left", left);
  v.Field("right", right);
  v.Field("fadeTime", fadeTime);
  v.Field("holdTime", holdTime);
  v.Field("peakAlpha", peakAlpha);
}

void DamageIndicator::Start() {
  if (fadeTime <= 0.05f) {
    Log::Line(LogLevel::Warning, "DamageIndicator: fade time ", fadeTime, " is too short; 0.05 s it is");
    fadeTime = 0.05f;
  }
  if (!(holdTime >= 0 && holdTime <= 10)) {
    Log::Line(LogLevel::Warning, "DamageIndicator: hold time ", holdTime, " is out of range; 0.35 s it is");
    holdTime = 0.35f;
  }
  // Light skips unchanged alphas, so the starting values have to be pushed to the images here.
  for (int s = 0; s < kSides; ++s) Apply(static_cast<Side>(s));
}

// Compares the offset along the flattened forward with the offset across it; the larger decides,
// and a tie goes to front or back. Facing +z, an attacker 3 m right and 1 m ahead lights the right
// bar. The tiny x offset keeps normalize from dividing by zero when the view points straight up or
// down.
DamageIndicator::Side DamageIndicator::SideOf(const Vector3& from, const Vector3& eye, const Vector3& forward) {
  // Flat on the ground: a shot from a roof still comes from in front or behind.
  const Vector2 f = glm::normalize(Vector2(forward.x, forward.z) + Vector2(1e-6f, 0));
  const Vector2 d(from.x - eye.x, from.z - eye.z);
  const float ahead = d.x * f.x + d.y * f.y;
  const float rightward = d.x * f.y - d.y * f.x;  // +z forward, +x right
  if (std::fabs(ahead) >= std::fabs(rightward)) return ahead >= 0 ? kFront : kBack;
  return rightward >= 0 ? kRight : kLeft;
}

void DamageIndicator::Show(const Vector3& from, const Transform& view) {
  view_ = &view.gameObject();
  // Unused slots start at age 1e9, so they are taken before a live hit is.
  Hit* oldest = &hits_[0];
  for (Hit& h : hits_)
    if (h.age > oldest->age) oldest = &h;
  *oldest = {from, 0};
  Light();
}

// With the defaults this is 0.8 until 0.35 s, 0.4 at 0.85 s and zero from 1.35 s.
float DamageIndicator::AlphaAt(float age) const {
  if (age <= holdTime) return peakAlpha;
  return std::max(0.0f, peakAlpha * (1 - (age - holdTime) / fadeTime));
}

void DamageIndicator::Light() {
  float lit[kSides] = {0, 0, 0, 0};
  if (const GameObject* view = view_.get()) {
    const Vector3 eye = view->transform().position(), forward = view->transform().forward();
    for (const Hit& h : hits_) {
      const float a = AlphaAt(h.age);
      if (a <= 0) continue;
      const Side s = SideOf(h.from, eye, forward);
      lit[s] = std::max(lit[s], a);
    }
  }
  for (int s = 0; s < kSides; ++s) {
    if (lit[s] == alpha_[s]) continue;
    alpha_[s] = lit[s];
    Apply(static_cast<Side>(s));
  }
}

void DamageIndicator::Update() {
  const float dt = Time::deltaTime();
  bool any = false;
  for (Hit& h : hits_) {
    // Tested before ageing, so the frame in which a hit fades out still reaches Light and clears
    // its bar.
    if (AlphaAt(h.age) <= 0) continue;
    h.age += dt;
    any = true;
  }
  if (any) Light();
}

Image* DamageIndicator::ImageOf(Side side) const {
  switch (side) {
    case kFront: return front.get();
    case kBack: return back.get();
    case kLeft: return left.get();
    case kRight: return right.get();
    case kSides: break;
  }
  return nullptr;
}

void DamageIndicator::Apply(Side side) {
  Image* image = ImageOf(side);
  if (!image) return;
  Color c = image->color();
  c.a = alpha_[side];
  image->SetColor(c);
}
