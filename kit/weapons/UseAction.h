#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Collider;
class GameObject;
struct RaycastHit;
}  // namespace eng
class WeaponSet;

// The use button's rules: what is within reach under the crosshair, a quick use (a tap on
// the same thing) against a press that only looks, when the hands are too busy to use
// anything, how often followers may be sent to a point, and which reticle a usable object
// shows. The player script casts, and does what the rules decide.
class UseAction {
 public:
  // What keeps the hands from using anything this frame.
  struct Hands {
    bool reloading = false, switching = false, lastReload = false, holdingObject = false, running = false;
    float sprintStoppedAt = 0;  // 0 while no sprint has ended
  };
  // A usable object under the crosshair, as far as its reticle goes.
  struct Pickup {
    bool weapon = false;        // a weapon pickup
    bool givesNothing = false;  // ...of a weapon held already that would stay behind
    bool handsFull = false;     // ...while the weapon set is full
    std::string sprite;         // its own reticle, when it has one
  };

  // Set in the scene.
  float reach = 2.1f;
  std::string pickupSprite, swapSprite, noPickupSprite;
  bool swapSprites = true;
  // The last press and release, what the press was on, when followers were last sent.
  float pressedAt = 0, releasedAt = -8, followersSentAt = 0;
  eng::Ref<eng::Collider> pressedOn;

  static bool Busy(const Hands& hands, float now);
  void Press(float now, eng::Collider* under);
  void Release(float now) { releasedAt = now; }
  // Pressed and released within 0.4 s, pressed less than 0.4 s ago, on this very collider.
  bool QuickUse(float now, const eng::Collider* target) const;
  // The object was used: the same press uses nothing more.
  void Used() { pressedAt = -8; }
  // Followers are sent to a point at most every 0.5 s.
  bool MaySendFollowers(float now) const;
  void FollowersSent(float now) { followersSentAt = now; }

  // The weapon or ammunition pickup on the object or above it; `weapon` stays false for others.
  static Pickup Inspect(const eng::GameObject& target, const WeaponSet* set);
  std::string SpriteFor(const Pickup& p) const;

  // The nearest thing along the ray within `distance`: solid colliders and the triggers of
  // objects tagged "Usable" (a pickup is walked through, but aimed at).
  static bool Reach(const eng::Vector3& origin, const eng::Vector3& direction, float distance, int mask,
                    eng::RaycastHit& out);
};
