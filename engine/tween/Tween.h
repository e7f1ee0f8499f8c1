#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class GameObject;
class RectTransform;

// Starting and stopping tweens. Each starts from where its target is when its delay ends,
// moves in the tween phase of the frames after it was made, and ends exactly on its
// target value. A tween whose object is destroyed ends silently, completion and all; one
// on an inactive object keeps going. UI elements are placed by their anchored position, so
// they move with MoveAnchored, not Move.
//
//   Tween::Alpha(panel, 0, 0.3f).SetIgnoreTimeScale().SetOnCompleteMessage(menu, "Closed");
class Tween {
 public:
  static TweenHandle Move(GameObject& object, const Vector3& to, float seconds);       // world
  static TweenHandle MoveLocal(GameObject& object, const Vector3& to, float seconds);
  static TweenHandle MoveAnchored(RectTransform& rect, const Vector3& to, float seconds);
  static TweenHandle MoveAnchored(RectTransform& rect, const Vector2& to, float seconds);
  static TweenHandle Scale(GameObject& object, const Vector3& to, float seconds);      // local
  // To local Euler angles (degrees), each axis turning the short way round.
  static TweenHandle Rotate(GameObject& object, const Vector3& toEuler, float seconds);
  // By `degrees` about a local axis; any amount, so several full turns are fine.
  static TweenHandle RotateAround(GameObject& object, const Vector3& axis, float degrees, float seconds);
  // Scale swings out by `amount` and settles back exactly where it started.
  static TweenHandle PunchScale(GameObject& object, const Vector3& amount, float seconds);
  // The alpha of a CanvasGroup on the object, else of its Image, else of its Text. With
  // none of them it logs and only keeps time, so its completion still comes.
  static TweenHandle Alpha(GameObject& object, float to, float seconds);

  // Plain values handed to `onStep` every frame. With an owner the tween ends with it, and
  // CancelAll(owner) stops it: give one whenever `onStep` touches an object.
  static TweenHandle Value(float from, float to, float seconds, std::function<void(float)> onStep);
  static TweenHandle Value(const Vector3& from, const Vector3& to, float seconds,
                           std::function<void(Vector3)> onStep);
  static TweenHandle Value(const Color& from, const Color& to, float seconds, std::function<void(Color)> onStep);
  static TweenHandle Value(GameObject& owner, float from, float to, float seconds,
                           std::function<void(float)> onStep);
  static TweenHandle Value(GameObject& owner, const Vector3& from, const Vector3& to, float seconds,
                           std::function<void(Vector3)> onStep);
  static TweenHandle Value(GameObject& owner, const Color& from, const Color& to, float seconds,
                           std::function<void(Color)> onStep);

  // By id (SetId): every tween with it. Kill skips completion; Restart replays from the start.
  static void Kill(int id);
  static void Kill(std::string_view id);
  static bool Restart(int id);
  static bool Restart(std::string_view id);
  static bool IsTweening(int id);
  static bool IsTweening(std::string_view id);
  // By id, among the tweens acting on or owned by one object only: an id means "this
  // object's tween" without reaching every other object's tween of the same id.
  static void Kill(const GameObject& object, int id);
  static void Kill(const GameObject& object, std::string_view id);
  static bool Restart(const GameObject& object, int id);
  static bool Restart(const GameObject& object, std::string_view id);
  static bool IsTweening(const GameObject& object, int id);
  static bool IsTweening(const GameObject& object, std::string_view id);
  // Tweens acting on or owned by the object.
  static bool IsTweening(const GameObject& object);
  static void CancelAll(const GameObject& object);
  static size_t ActiveCount();
};

}  // namespace eng
