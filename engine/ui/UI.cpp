/*
 * Finds what the UI draws, back to front, and uses that same order to decide where a click lands.
 * ForEachGraphic gathers the root canvases of every loaded scene, sorts them and walks each
 * subtree, carrying placement, group alpha and raycast permission downwards. Raycast keeps the
 * last graphic of that walk that contains the point and is not clipped by a scroll view; Click
 * then climbs from it to a control, and ClickObject aims a click at an object's centre. The screen
 * size is the one piece of state kept here.
 */
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace eng {

namespace {
constexpr Vector2 kDefaultScreen{1920, 1080};
Vector2 screen = kDefaultScreen;
// The bool exists only so that its initialiser registers the reset.
const bool screenReset = Statics::OnReset([] { screen = kDefaultScreen; });

struct Walk {
  const std::function<void(const UI::DrawItem&)>& fn;

  // `alpha` and `raycasts` are passed by value, so a group affects its own object and descendants
  // but never its siblings. Nested groups at 0.5 and 0.5 give 0.25.
  void Visit(const GameObject& o, const RectTransform::Placement& placement, float alpha, bool raycasts) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    // Groups are read in a pass of their own, so one listed after a graphic on the same object
    // still applies to it.
    for (const auto& c : o.components()) {
      if (c->destroyPending() || !c->enabled()) continue;
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
        alpha *= g->alpha();
        raycasts = raycasts && g->blocksRaycasts();
      }
    }
    // The item points at this call's placement, so a callback must copy it to keep it past its
    // return.
    for (const auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
        fn(UI::DrawItem{g, &placement, alpha, raycasts});
    for (const Transform* child : o.transform().children()) {
      const GameObject& co = child->gameObject();
      if (const RectTransform* rt = co.GetComponent<RectTransform>())
        Visit(co, rt->PlaceIn(placement), alpha, raycasts);
      else
        Visit(co, placement, alpha, raycasts);
    }
  }
};

struct RootCanvas {
  const Canvas* canvas;
  int order;
};

void CollectRootCanvases(const GameObject& o, std::vector<RootCanvas>& out) {
  if (!o.activeInHierarchy() || o.destroyPending()) return;
  if (const Canvas* c = o.GetComponent<Canvas>()) {
    // A disabled canvas is not collected and the search still stops here, so everything below it
    // is left out.
    if (c->enabled()) out.push_back({c, c->sortingOrder()});
    return;  // canvases inside it are laid out as part of it
  }
  for (const Transform* child : o.transform().children()) CollectRootCanvases(child->gameObject(), out);
}

std::string Describe(const Vector2& p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}
}  // namespace

Vector2 UI::screenSize() { return screen; }

void UI::SetScreenSize(const Vector2& pixels) {
  // The negated test also refuses NaN, which fails every comparison; the finite check catches
  // infinity.
  if (!(pixels.x > 0 && pixels.y > 0) || !std::isfinite(pixels.x + pixels.y)) {
    Log::Line(LogLevel::Warning, "screen size ", pixels.x, "x", pixels.y, " refused; keeping ", screen.x, "x",
              screen.y);
    return;
  }
  screen = pixels;
}

Rect UI::ScreenRect(const RectTransform& rect) { return rect.screenRect(); }

Rect UI::ScreenRect(const GameObject& object) { return RectTransform::Resolve(object).screen(); }

void UI::ForEachGraphic(const std::function<void(const DrawItem&)>& fn) {
  Application* app = Application::TryCurrent();
  if (!app) return;
  std::vector<RootCanvas> roots;
  for (const auto& scene : app->scenes()) {
    if (!scene->isLoaded()) continue;
    for (const GameObject* root : scene->rootObjects()) CollectRootCanvases(*root, roots);
  }
  // Stable, so canvases of equal order keep scene and hierarchy order, the later one on top.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const RootCanvas& a, const RootCanvas& b) { return a.order < b.order; });
  Walk walk{fn};
  for (const RootCanvas& r : roots) walk.Visit(r.canvas->gameObject(), r.canvas->RootPlacement(), 1, true);
}

Graphic* UI::Raycast(const Vector2& screenPoint) {
  Graphic* top = nullptr;
  ForEachGraphic([&](const DrawItem& item) {
    if (!item.raycastable || !item.graphic->raycastTarget() || !item.placement->screen().Contains(screenPoint))
      return;
    // A list row scrolled out of sight is not drawn there, so a finger does not press it.
    if (Rect clip; ClipOf(item.graphic->transform(), clip) && !clip.Contains(screenPoint)) return;
    // Overwritten by each later match, so the frontmost one remains.
    top = item.graphic;
  });
  return top;
}

bool UI::ClipOf(const Transform& object, Rect& clip) {
  auto within = [](const Transform* t, const Transform* ancestor) {
    for (; t; t = t->parent())
      if (t == ancestor) return true;
    return false;
  };
  auto intersect = [](const Rect& a, const Rect& b) {
    Vector2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    // Rects that do not meet get size zero, which contains no point: x spans 0..100 and 150..250
    // give lo 150, hi 100, width 0.
    return Rect{lo, glm::max(hi - lo, Vector2{0, 0})};
  };
  bool clipped = false;
  for (const Transform* t = &object; t; t = t->parent()) {
    const ScrollRect* view = t->gameObject().GetComponent<ScrollRect>();
    if (!view || !view->isActiveAndEnabled() || !view->content()) continue;
    // Only what lies under the content is clipped; the view's own background or other children are
    // not.
    if (!within(&object, &view->content()->transform())) continue;
    Rect port = view->viewport() ? view->viewport()->screenRect() : ScreenRect(t->gameObject());
    // The first viewport replaces whatever the caller passed in; outer ones narrow it.
    clip = clipped ? intersect(clip, port) : port;
    clipped = true;
  }
  return clipped;
}

UI::ClickResult UI::Click(const Vector2& screenPoint) {
  ClickResult result;
  Graphic* target = Raycast(screenPoint);
  if (!target) return result;
  result.hit = &target->gameObject();
  // A switched-off control passes the click on to the next control up, as if absent.
  for (const Transform* t = &target->transform(); t && !result.selectable; t = t->parent())
    for (Selectable* s : t->gameObject().GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) {
        result.selectable = s;
        break;
      }
  Selectable* s = result.selectable.get();
  // A locked control still absorbs the click: `selectable` is set, `accepted` stays false, and no
  // control further up is tried.
  if (s && s->IsInteractable()) {
    result.accepted = true;
    s->OnPointerClick(screenPoint);
  }
  return result;
}

UI::ClickResult UI::ClickObject(const GameObject& object) {
  Vector2 centre = ScreenRect(object).center();
  ClickResult result = Click(centre);
  Selectable* s = result.selectable.get();
  bool reachedObject = false;
  // Climbs from the object, so clicking a label inside a button counts as reaching it, while a
  // control on a child of the object does not.
  if (s)
    for (const Transform* t = &object.transform(); t && !reachedObject; t = t->parent())
      reachedObject = &t->gameObject() == &s->gameObject();
  // This only logs: `accepted` stays true when another control took the click, so callers who care
  // must look at `selectable`.
  if (!result.accepted || !reachedObject) {
    GameObject* hit = result.hit.get();
    Log::Line(LogLevel::Info, "click on '", object.name(), "' at ", Describe(centre), ": ",
              !hit ? std::string("nothing there to hit")
              : !s ? "hit '" + hit->name() + "', which is no control"
              : !result.accepted ? "'" + s->gameObject().name() + "' is not interactable"
                                 : "taken by '" + s->gameObject().name() + "' on top of it");
  }
  return result;
}

UI::ClickResult UI::ClickObject(std::string_view nameOrPath) {
  GameObject* o = GameObject::Find(nameOrPath);
  if (!o) {
    Log::Line(LogLevel::Warning, "click: no active object named '", nameOrPath, "'");
    return {};
  }
  return ClickObject(*o);
}

}  // namespace eng
