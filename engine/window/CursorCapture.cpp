/*
 * Decides each time it is asked whether the window should hold the cursor, from the clock, the
 * free-cursor button and the graphics now drawn. PanelUp takes a graphic as a panel when it covers
 * enough of the screen and has a usable control on or below it.
 */
#include "engine/window/CursorCapture.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"

namespace eng {

namespace {

bool HoldsAControl(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (const Selectable* s = o.GetComponent<Selectable>(); s && s->IsInteractable()) return true;
  for (const Transform* child : o.transform().children())
    if (HoldsAControl(child->gameObject())) return true;
  return false;
}

// Clipped to the screen first, so parts hanging outside add nothing; at 1920x1080 a quarter is
// 518400 px, which 960x540 just reaches.
float Overlap(const Rect& r, const Vector2& screen) {
  const float w = std::min(r.min.x + r.size.x, screen.x) - std::max(r.min.x, 0.0f);
  const float h = std::min(r.min.y + r.size.y, screen.y) - std::max(r.min.y, 0.0f);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

bool CursorCapture::PanelUp() {
  const Vector2 screen = UI::screenSize();
  const float enough = screen.x * screen.y * kPanelCoverage;
  bool up = false;
  UI::ForEachGraphic([&](const UI::DrawItem& item) {
    // The walk cannot be stopped early, so once a panel is found the remaining items are skipped
    // here.
    if (up || !item.raycastable || !item.graphic->raycastTarget()) return;
    if (Overlap(item.placement->screen(), screen) < enough) return;
    up = HoldsAControl(item.graphic->gameObject());
  });
  return up;
}

bool CursorCapture::Wanted(bool worldInView) {
  if (!worldInView || !Application::TryCurrent()) return false;
  static const InputButton freeCursor = Input::ButtonId(kFreeCursor);
  return Time::timeScale() > 0 && !PanelUp() && !Input::GetButton(freeCursor);
}

}  // namespace eng
