#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace eng
class Weapon;

// The crosshair and the hit marker over the view: which reticle shows (the aim, or what the
// use button would pick up), when the crosshair hides (a reload, raised sights, a moment
// after lowering), how opaque it is in each look and sight mode, the hit marker's short
// flash, where on the screen the aim lands and the size it takes as the player walks.
class Crosshair {
 public:
  // What the weapon and the view say this frame.
  struct Sight {
    bool reloadDone = true;  // the magazine is full, or the last reload has had its time
    bool reloading = false;  // the weapon or the sights are in a reload
    bool raised = false;     // the sights (or a block) are up
    bool blockWeapon = false, showsWhenRaised = false, showsAiming = true, melee = false, unarmed = false;
    bool thirdPerson = false, deadzoneZooming = false, deadzoneLooking = false, swayLeading = false;
    float loweredAt = 0;  // when the weapon last came down
  };
  // The weapon's part of the sight; the caller adds the view's.
  static Sight Of(const Weapon& w, float now);

  // Set in the scene.
  bool enabled = true;
  std::string aimingSprite, markerSprite;
  eng::Color pickupColor = eng::Color::White(), markerColor = eng::Color::White();
  eng::Ref<eng::GameObject> object, markerObject;
  // Found on the objects when attached (or handed in).
  eng::Ref<eng::Image> image, marker;
  eng::Ref<eng::RectTransform> rect, markerRect;
  // What it shows now.
  bool visible = true;
  int textureState = 0;  // 0 the aiming reticle, 1 the pickup sprite
  std::string pickupSprite;
  eng::Color color = eng::Color::White(), initialColor = eng::Color::White();
  float hitTime = -10;
  bool markerShown = false;
  eng::Vector3 viewport{0.5f, 0.5f, 0};
  bool standing = true;

  // Takes the images from the objects, shows the aiming reticle and keeps its colour as the
  // initial one; a crosshair switched off in the scene is drawn clear, and so is its marker.
  void Attach();

  static bool Shows(const Sight& s, float now);
  // Melee weapons (other than blocking ones) and empty hands keep whatever shows.
  static bool MayHide(const Sight& s) { return (!s.melee || s.blockWeapon) && !s.unarmed; }
  float Alpha(const Sight& s) const;
  // Shows or hides the crosshair (once, on the change) and gives it its alpha.
  void Update(const Sight& s, float now);

  // 1: the aiming reticle in its colour; 0: the pickup sprite in the pickup colour.
  void ShowReticle(int reticleType);
  // A shot of ours hit: the marker flashes for 0.3 s.
  void Hit(float now);
  // True on the frame the marker comes on, when its sound is due. Melee shows none.
  bool UpdateMarker(float now, bool melee);

  // Late in the frame: both images anchored at the viewport point, the marker at 0.7 alpha,
  // and a size change (1 walking, 0.6 standing) in 0.1 s of real time when the gait changes.
  void LateFrame(const eng::Vector3& at, bool moving);
  // Where a world point lies in the camera's viewport (0..1 both ways; the centre when it
  // lies behind), z its depth.
  static eng::Vector3 ToViewport(const eng::Transform& camera, float fieldOfView, float aspect,
                                 const eng::Vector3& world);

 private:
  float initialAlpha_ = 1;
  bool moving_ = false;
};
