#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"

namespace eng {

// After PointerDispatch: a tap this frame has landed before the keys are read.
ENG_REGISTER_MODULE(UiFocus);

namespace {

// A move looks this far either side of straight ahead: off-axis at most kCone times as far
// as ahead (about 63 degrees), so a lone wide button above a row of two is still "up".
constexpr float kCone = 2.0f;
// Sideways distance counts this much more than distance ahead: the one in line wins.
constexpr float kOffAxisPenalty = 2.0f;
// A slider's step, as a share of its range.
constexpr float kSliderStep = 0.1f;

// The control a click at the graphic would go to, by the click's rule: the first enabled
// Selectable on it or above it.
Selectable* ControlOf(const Graphic* g) {
  for (const Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
    for (Selectable* s : t->gameObject().GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

// Inside every scroll view above it that clips it: content scrolled out of view is not
// there to press.
Rect Viewport(const ScrollRect& view) {
  return view.viewport() ? view.viewport()->screenRect() : UI::ScreenRect(view.gameObject());
}

// The scroll view that hides the point of the control, if one does.
ScrollRect* HiddenBy(const Selectable& s, Vector2 centre) {
  const Transform* own = &s.transform();
  for (const Transform* t = own; t; t = t->parent()) {
    ScrollRect* view = t->gameObject().GetComponent<ScrollRect>();
    if (!view || !view->isActiveAndEnabled() || !view->content()) continue;
    bool inside = false;
    for (const Transform* c = own; c && !inside; c = c->parent()) inside = c == &view->content()->transform();
    if (inside && !Viewport(*view).Contains(centre)) return view;
  }
  return nullptr;
}

bool InView(const Selectable& s, Vector2 centre) { return !HiddenBy(s, centre); }

// Scrolls the view just far enough that the whole control shows (as much as fits).
void ScrollInto(ScrollRect& view, const Selectable& s) {
  const Rect port = Viewport(view), content = view.content()->screenRect(), item = UI::ScreenRect(s.gameObject());
  Vector2 n = view.normalizedPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = content.size[axis] - port.size[axis];
    if (!(hidden > 0)) continue;
    float move = 0;  // how far the item has to go on screen
    if (item.min[axis] < port.min[axis]) move = port.min[axis] - item.min[axis];
    else if (item.max()[axis] > port.max()[axis]) move = port.max()[axis] - item.max()[axis];
    // The content's low edge sits at the viewport's, less the position times what is hidden.
    n[axis] -= move / hidden;
  }
  view.SetNormalizedPosition(n);
}

bool OnScreen(Vector2 p) {
  const Vector2 screen = UI::screenSize();
  return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
}

bool HoldsAControl(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (const Selectable* s = o.GetComponent<Selectable>(); s && s->IsInteractable()) return true;
  for (const Transform* child : o.transform().children())
    if (HoldsAControl(child->gameObject())) return true;
  return false;
}

float Overlap(const Rect& r, const Vector2& screen) {
  const float w = std::min(r.min.x + r.size.x, screen.x) - std::max(r.min.x, 0.0f);
  const float h = std::min(r.min.y + r.size.y, screen.y) - std::max(r.min.y, 0.0f);
  return w > 0 && h > 0 ? w * h : 0;
}

bool Under(const Transform* t, const GameObject* root) {
  for (; t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

// Whether a camera shows the world: an active, enabled one in a loaded scene. Cameras are
// the drawing room's; they are known here by class, as a scene file names them.
bool WorldInView() {
  static const ClassInfo* camera = ClassRegistry::Find("Camera");
  Application* app = Application::TryCurrent();
  if (!camera || !app) return false;
  // Kept between calls: read each frame while the focus shows, it allocates once.
  static std::vector<const GameObject*> stack;
  stack.clear();
  for (const auto& scene : app->scenes()) {
    if (!scene->isLoaded()) continue;
    for (const GameObject* root : scene->rootObjects()) stack.push_back(root);
  }
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    for (const auto& c : o->components())
      if (c->enabled() && !c->destroyPending() && c->classInfo().IsA(*camera)) return true;
    for (const Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
  }
  return false;
}

}  // namespace

UiFocus::UiFocus(Application& app) : app_(app) {}

Selectable* UiFocus::focused() {
  UiFocus* self = Application::Find<UiFocus>();
  if (!self || !self->navigating_) return nullptr;
  Selectable* s = self->focused_.get();
  // Between a panel switching and the next input phase the control may be gone already.
  return s && s->IsInteractable() ? s : nullptr;
}

bool UiFocus::PanelUp() {
  const Vector2 screen = UI::screenSize();
  const float enough = screen.x * screen.y * kPanelCoverage;
  bool up = false;
  UI::ForEachGraphic([&](const UI::DrawItem& item) {
    if (up || !item.raycastable || !item.graphic->raycastTarget()) return;
    if (Overlap(item.placement->screen(), screen) < enough) return;
    up = HoldsAControl(item.graphic->gameObject());
  });
  return up;
}

bool UiFocus::MenuInFront() {
  return Application::TryCurrent() && (Time::timeScale() <= 0 || PanelUp() || !WorldInView());
}

bool UiFocus::Reachable(const Selectable& s) {
  if (!s.IsInteractable()) return false;
  const Vector2 centre = UI::ScreenRect(s.gameObject()).center();
  if (!OnScreen(centre) || !InView(s, centre)) return false;
  const Selectable* hit = ControlOf(UI::Raycast(centre));
  return hit && &hit->gameObject() == &s.gameObject();
}

std::vector<UiFocus::Candidate> UiFocus::Candidates(bool scrolled) const {
  // One walk of the UI: every raycast target and the control it belongs to, back to front.
  struct Target {
    Rect screen;
    Selectable* control;
  };
  std::vector<Target> targets;
  std::vector<Selectable*> controls;
  const GameObject* openList = nullptr;
  UI::ForEachGraphic([&](const UI::DrawItem& item) {
    if (!item.raycastable || !item.graphic->raycastTarget()) return;
    Selectable* control = ControlOf(item.graphic);
    if (auto* d = dynamic_cast<Dropdown*>(control); d && d->shown()) openList = d->list();
    targets.push_back({item.placement->screen(), control});
    if (control && control->IsInteractable() && std::find(controls.begin(), controls.end(), control) == controls.end())
      controls.push_back(control);
  });
  std::vector<Candidate> out;
  for (Selectable* s : controls) {
    // An open list is the choice in front: its options, not the invisible cover round it
    // that a tap elsewhere closes it by.
    if (openList && !Under(&s->transform(), openList)) continue;
    const Vector2 centre = UI::ScreenRect(s->gameObject()).center();
    if (ScrollRect* view = HiddenBy(*s, centre)) {
      // Out of sight in a list: there to move to when the list itself is in sight and
      // uncovered, and scrolled to then.
      if (!scrolled) continue;
      const Vector2 middle = Viewport(*view).center();
      const Graphic* there = OnScreen(middle) ? UI::Raycast(middle) : nullptr;
      if (there && Under(&there->transform(), &view->gameObject())) out.push_back({s, centre, view});
      continue;
    }
    if (!OnScreen(centre)) continue;
    const Selectable* top = nullptr;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
      if (it->screen.Contains(centre)) {
        top = it->control;
        break;
      }
    if (top && &top->gameObject() == &s->gameObject()) out.push_back({s, centre});
  }
  return out;
}

void UiFocus::Show(Selectable* s) {
  focused_ = s;
  if (!s) return;
  spot_ = UI::ScreenRect(s->gameObject()).center();
  Log::Line(LogLevel::Verbose, "focus on '", s->gameObject().name(), "'");
}

void UiFocus::Show(const Candidate& c) {
  if (c.scrolledAway) ScrollInto(*c.scrolledAway, *c.control);
  Show(c.control);
}

void UiFocus::Hide() {
  navigating_ = false;
  focused_ = nullptr;
  stick_ = Direction::None;
}

bool UiFocus::Recover() {
  // Play came back: the keys walk again and pick nothing.
  if (!MenuInFront()) {
    Hide();
    return true;
  }
  if (Selectable* s = focused_.get(); s && Reachable(*s)) {
    spot_ = UI::ScreenRect(s->gameObject()).center();
    return false;
  }
  // Nothing there yet (a loading screen between two panels): the next frame looks again.
  const std::vector<Candidate> all = Candidates();
  const Candidate* best = nullptr;
  float bestDistance = 0;
  for (const Candidate& c : all) {
    const float d = glm::length(c.centre - spot_);
    if (!best || d < bestDistance) {
      best = &c;
      bestDistance = d;
    }
  }
  focused_ = nullptr;
  if (best) Show(best->control);
  return true;
}

void UiFocus::Press(Direction d) {
  if (!MenuInFront()) return;
  Selectable* at = focused_.get();
  if (!navigating_ || !at) {
    // The first press shows where the focus is: the control nearest the top-left corner.
    navigating_ = true;
    const Vector2 corner(0, UI::screenSize().y);
    const Candidate* best = nullptr;
    float bestDistance = 0;
    const std::vector<Candidate> all = Candidates();
    for (const Candidate& c : all)
      if (float dist = glm::length(c.centre - corner); !best || dist < bestDistance) {
        best = &c;
        bestDistance = dist;
      }
    if (best) Show(best->control);
    return;
  }
  if (auto* slider = dynamic_cast<Slider*>(at); slider && (d == Direction::Left || d == Direction::Right)) {
    const float sign = d == Direction::Right ? 1.0f : -1.0f;
    const float range = slider->maxValue() - slider->minValue();
    float next = slider->value() + sign * range * kSliderStep;
    // A short whole-number range still moves by one a press, never rounding back.
    if (slider->wholeNumbers() && std::round(next) == slider->value() && range != 0)
      next = slider->value() + sign * (range > 0 ? 1.0f : -1.0f);
    slider->SetValue(next);
    return;
  }
  const Vector2 ahead = d == Direction::Up     ? Vector2(0, 1)
                        : d == Direction::Down ? Vector2(0, -1)
                        : d == Direction::Left ? Vector2(-1, 0)
                                               : Vector2(1, 0);
  const Vector2 side(ahead.y, -ahead.x);
  const Candidate* best = nullptr;
  float bestScore = 0;
  const std::vector<Candidate> all = Candidates(true);
  for (const Candidate& c : all) {
    if (c.control == at) continue;
    const Vector2 v = c.centre - spot_;
    const float along = glm::dot(v, ahead);
    const float off = std::abs(glm::dot(v, side));
    if (!(along > 0.5f) || off > along * kCone) continue;
    const float score = glm::length(v) + kOffAxisPenalty * off;
    if (!best || score < bestScore) {
      best = &c;
      bestScore = score;
    }
  }
  if (best) Show(*best);
}

UiFocus::Direction UiFocus::StickPress(double now) {
  const Vector2 stick(Input::GetAxis(stickX_), Input::GetAxis(stickY_));
  Direction held = Direction::None;
  if (std::max(std::abs(stick.x), std::abs(stick.y)) > kStickPush) {
    if (std::abs(stick.x) >= std::abs(stick.y)) held = stick.x > 0 ? Direction::Right : Direction::Left;
    else held = stick.y > 0 ? Direction::Up : Direction::Down;
  }
  if (held == Direction::None) {
    stick_ = Direction::None;
    return Direction::None;
  }
  if (held != stick_) {
    stick_ = held;
    stickDue_ = now + kFirstRepeat;
    return held;
  }
  if (now + 1e-9 < stickDue_) return Direction::None;
  // From the due time, not from now, so the repeats keep their pace at any frame rate; a
  // long frame gives one press, not a burst.
  stickDue_ += kRepeatEvery;
  if (stickDue_ <= now) stickDue_ = now + kRepeatEvery;
  return held;
}

void UiFocus::OnInput() {
  if (!resolved_) {
    resolved_ = true;
    submit_ = Input::ButtonId(kSubmit);
    cancel_ = Input::ButtonId(kCancel);
    up_ = Input::ButtonId(kUp);
    down_ = Input::ButtonId(kDown);
    left_ = Input::ButtonId(kLeft);
    right_ = Input::ButtonId(kRight);
    stickX_ = Input::AxisId(kStickX);
    stickY_ = Input::AxisId(kStickY);
  }
  // A finger or the mouse points again: the focus is theirs to hide.
  for (int p = 0; p < Input::kMaxPointers && navigating_; ++p)
    if (Input::GetPointerDown(p)) Hide();

  // A focus that had to move this frame was not seen where it is now: Submit waits.
  const bool moved = navigating_ && Recover();

  const Direction stick = StickPress(app_.clock().unscaledTime());
  if (Input::GetButtonDown(up_)) Press(Direction::Up);
  if (Input::GetButtonDown(down_)) Press(Direction::Down);
  if (Input::GetButtonDown(left_)) Press(Direction::Left);
  if (Input::GetButtonDown(right_)) Press(Direction::Right);
  if (stick != Direction::None) Press(stick);

  if (Input::GetButtonDown(submit_) && navigating_ && !moved) {
    Selectable* s = focused_.get();
    // A slider takes its steps from Left and Right; a tap at its centre would set it to half.
    if (s && !dynamic_cast<Slider*>(s) && Reachable(*s) && MenuInFront())
      UI::Click(UI::ScreenRect(s->gameObject()).center());
  }
  if (Input::GetButtonDown(cancel_)) {
    // Back first closes an open list, as a tap beside it does.
    Dropdown* open = nullptr;
    UI::ForEachGraphic([&](const UI::DrawItem& item) {
      if (auto* d = item.graphic->gameObject().GetComponent<Dropdown>(); d && d->shown() && d->isActiveAndEnabled())
        open = d;
    });
    if (open) open->Hide();
    else BackKey::PressTopMost();
  }
}

}  // namespace eng
