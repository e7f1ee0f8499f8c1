/*
 * Works out whether the crosshair shows, how opaque it is and where it sits. Attach comes first,
 * since it takes the images and the initial colour. Of fills the weapon's half of a Sight, from
 * which Update derives visibility and alpha; Hit only stamps a time, which UpdateMarker turns into
 * a flash.
 */
#include "kit/weapons/Crosshair.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/weapons/Weapon.h"

using namespace eng;

namespace {
constexpr float kMarkerSeconds = 0.3f;
// The crosshair keeps away for a moment after the sights come down.
constexpr float kAfterLowering = 0.2f;
}  // namespace

Crosshair::Sight Crosshair::Of(const Weapon& w, float now) {
  Sight s;
  // A part-full magazine counts as done once the last reload's time has passed: started at 10 and
  // lasting 2, it turns true just after 12.
  s.reloadDone = w.bulletsLeft >= w.bulletsPerClip || w.reloadLastStartTime + w.reloadLastTime < now;
  s.reloading = w.reloading;
  s.blockWeapon = w.zoomIsBlock;
  s.showsWhenRaised = w.showZoomedCrosshair;
  s.showsAiming = w.showAimingCrosshair;
  s.melee = w.isMelee();
  s.unarmed = w.unarmed;
  return s;
}

void Crosshair::Attach() {
  if (GameObject* c = object.get()) {
    image = c->GetComponent<Image>();
    rect = c->GetComponent<RectTransform>();
  }
  if (GameObject* h = markerObject.get()) {
    marker = h->GetComponent<Image>();
    markerRect = h->GetComponent<RectTransform>();
  }
  if (Image* img = image.get()) {
    img->SetSprite(aimingSprite);
    initialColor = img->color();
  }
  initialAlpha_ = initialColor.a;
  if (Image* img = marker.get()) {
    img->SetSprite(markerSprite);
    img->SetEnabled(false);
  }
  pickupColor.a = 0.95f;
  color = initialColor;
  if (enabled) {
    if (Image* img = marker.get()) img->SetColor(markerColor);
  } else {
    color.a = 0;
    if (Image* img = image.get()) img->SetColor(color);
    if (Image* img = marker.get()) img->SetColor(color);
  }
  moving_ = false;
  standing = true;
}

bool Crosshair::Shows(const Sight& s, float now) {
  // Third person skips the reloading and raised-sights tests, but still waits for reloadDone and
  // the 0.2 s after lowering.
  return now - s.loweredAt > kAfterLowering && s.reloadDone &&
         (s.thirdPerson ||
          (!s.reloading && (!s.raised || (s.deadzoneZooming && !s.blockWeapon) || s.showsWhenRaised)));
}

float Crosshair::Alpha(const Sight& s) const {
  if (!enabled || !s.showsAiming) return 0;
  if (s.deadzoneZooming) return s.thirdPerson ? initialAlpha_ : s.raised ? 1.0f : s.swayLeading ? initialAlpha_ : 0.0f;
  if (s.deadzoneLooking) return 1;
  return initialAlpha_;
}

void Crosshair::Update(const Sight& s, float now) {
  Image* img = image.get();
  if (!img) return;
  if (Shows(s, now)) {
    if (!visible) {
      img->SetEnabled(true);
      visible = true;
    }
  } else if (MayHide(s) && visible) {
    img->SetEnabled(false);
    visible = false;
  }
  color.a = Alpha(s);
  img->SetColor(textureState == 1 ? pickupColor : color);
}

// The argument and textureState run opposite ways: 1 sets state 0 and 0 sets state 1, by which
// Update picks the colour. Other values change nothing.
void Crosshair::ShowReticle(int reticleType) {
  Image* img = image.get();
  if (reticleType == 1) {
    if (img) {
      img->SetSprite(aimingSprite);
      img->SetColor(color);
    }
    textureState = 0;
  } else if (reticleType == 0) {
    if (img) {
      img->SetSprite(pickupSprite);
      img->SetColor(pickupColor);
    }
    textureState = 1;
  }
}

void Crosshair::Hit(float now) {
  hitTime = now;
  // Clearing the flag lets a second hit inside the window count anew: hits at 5.0 and 5.1 keep the
  // marker up until 5.4, and UpdateMarker can return true for each.
  markerShown = false;
}

bool Crosshair::UpdateMarker(float now, bool melee) {
  Image* img = marker.get();
  if (now - hitTime < kMarkerSeconds) {
    if (melee || markerShown) return false;
    if (img) img->SetEnabled(true);
    markerShown = true;
    return true;
  }
  if (img && img->enabled()) img->SetEnabled(false);
  return false;
}

void Crosshair::LateFrame(const Vector3& at, bool moving) {
  viewport = at;
  const Vector2 anchor(at.x, at.y);
  for (RectTransform* r : {rect.get(), markerRect.get()}) {
    if (!r) continue;
    r->SetAnchorMin(anchor);
    r->SetAnchorMax(anchor);
  }
  if (Image* img = marker.get()) img->SetAlpha(0.7f);
  // Without this return a new scale tween would start every frame, not just when the gait changes.
  if (moving == moving_) return;
  moving_ = moving;
  standing = !moving;
  if (GameObject* c = object.get()) {
    const float size = moving ? 1.0f : 0.6f;
    Tween::Scale(*c, Vector3(size, size, size), 0.1f).SetEase(Ease::OutQuad).SetIgnoreTimeScale();
  }
}

Vector3 Crosshair::ToViewport(const Transform& cam, float fov, float aspect, const Vector3& world) {
  const Vector3 local = glm::inverse(cam.rotation()) * (world - cam.position());
  if (local.z <= 0.0001f) return {0.5f, 0.5f, local.z};
  // The field of view is the vertical angle in degrees. At 90 with aspect 2 the tangent is 1, so a
  // local point (1, 1, 4) lands at x = 0.5 + 0.5 / 8 = 0.5625 and y = 0.5 + 0.5 / 4 = 0.625.
  const float tanHalf = std::tan(fov * 0.5f * math::kPi / 180.0f);
  return {0.5f + 0.5f * local.x / (local.z * tanHalf * aspect), 0.5f + 0.5f * local.y / (local.z * tanHalf),
          local.z};
}
