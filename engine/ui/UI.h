#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class GameObject;
class Graphic;
class Transform;
class Selectable;

// Pointer input for the UI, one path for the mouse, touch, the autopilot and tests.
// Screen points are in pixels with the origin at the BOTTOM-LEFT corner and y up (the
// window build flips its mouse y once, at the edge). Clicks land on the topmost raycast
// target under the point: canvases in ascending sortingOrder, then hierarchy order, later
// drawn on top. The control that gets the click is the first enabled Selectable on the hit
// object or above it, and it acts only if interactable.
class UI {
 public:
  struct ClickResult {
    Ref<GameObject> hit;          // the raycast target that took the click; null if none
    Ref<Selectable> selectable;   // the control it went to, if any
    bool accepted = false;        // the control was interactable and acted
    explicit operator bool() const { return accepted; }
  };

  static Vector2 screenSize();
  // Default 1920x1080 (landscape) in every fresh run; sizes that are not positive are refused.
  static void SetScreenSize(const Vector2& pixels);

  static Rect ScreenRect(const RectTransform& rect);
  static Rect ScreenRect(const GameObject& object);

  // The topmost raycast target under the point, or null. What a scroll view clips away (its
  // content outside its viewport) is not under any point.
  static Graphic* Raycast(const Vector2& screenPoint);
  // What the scroll views above the object let show of the screen: the content of a scroll
  // view shows only inside its viewport. False when nothing clips it.
  static bool ClipOf(const Transform& object, Rect& clip);
  static ClickResult Click(const Vector2& screenPoint);
  // Clicks at the centre of the object's rect: whatever is on top there takes the click, so
  // a covered button does not fire. Logs when the click is not taken by that object.
  static ClickResult ClickObject(const GameObject& object);
  // The same for the active object of that name or path ("Canvas/Menu/Play").
  static ClickResult ClickObject(std::string_view nameOrPath);

  // Every drawn graphic, back to front, with where it is and what its canvas groups say.
  struct DrawItem {
    Graphic* graphic;
    const RectTransform::Placement* placement;
    float groupAlpha;
    bool raycastable;  // no canvas group above turns raycasts off
  };
  static void ForEachGraphic(const std::function<void(const DrawItem&)>& fn);
};

}  // namespace eng
