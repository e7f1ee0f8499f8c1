#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiFocus.h"

namespace eng {

namespace {

// How much stronger than the track a slider's fill and handle are drawn.
constexpr float kSliderFillAlpha = 2, kSliderHandleAlpha = 3;

// A graphic sitting on a control shows whether the control takes clicks.
bool OnRefusingControl(const Graphic& g) {
  for (const Selectable* s : g.gameObject().GetComponents<Selectable>())
    if (s->isActiveAndEnabled() && !s->IsInteractable()) return true;
  return false;
}

// The object of the control a click at the pointer would go to, the way UI::Click picks it.
const GameObject* ControlUnderPointer() {
  Graphic* hit = UI::Raycast(Input::pointerPosition());
  if (!hit) return nullptr;
  for (const Transform* t = &hit->transform(); t; t = t->parent())
    for (const Selectable* s : t->gameObject().GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return s->IsInteractable() ? &s->gameObject() : nullptr;
  return nullptr;
}

Rect Intersect(const Rect& a, const Rect& b) {
  Vector2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  return {lo, glm::max(hi - lo, Vector2{0, 0})};
}

bool ClipOf(const Graphic& g, Rect& clip) { return UI::ClipOf(g.transform(), clip); }

Color Clamped(const Color& c) {
  return {math::Clamp01(c.r), math::Clamp01(c.g), math::Clamp01(c.b), math::Clamp01(c.a)};
}

}  // namespace

Color UiVeil::Over(const Color& c) const {
  // The driver clamps a colour to what the screen holds before blending it.
  const Color k = Clamped(c);
  return {k.r * keep + add.x, k.g * keep + add.y, k.b * keep + add.z, k.a};
}

void UiDrawList::FoldVeils() {
  // From the top down: what lies above a quad is known when it is reached.
  UiVeil above;
  folded_.clear();
  for (auto it = quads_.rbegin(); it != quads_.rend(); ++it) {
    const UiQuad& q = *it;
    const bool coversScreen = q.screen.min.x <= 0 && q.screen.min.y <= 0 && q.screen.max().x >= screen_.x &&
                              q.screen.max().y >= screen_.y;
    if (q.kind == UiQuad::Kind::Box && !q.sprite && !q.clipped && coversScreen) {
      // Under this veil and then the ones above it: (c (1 - a) + v a) keep + add.
      const Color v = Clamped(q.color);
      above.add += Vector3(v.r, v.g, v.b) * (v.a * above.keep);
      above.keep *= 1 - v.a;
      continue;
    }
    if (above.opaque()) continue;
    folded_.push_back(q);
    folded_.back().color = above.Over(q.color);
  }
  quads_.assign(folded_.rbegin(), folded_.rend());
  veil_ = above;
}

void UiDrawList::Build(const Vector2& screenPixels) {
  quads_.clear();
  veil_ = UiVeil{};
  screen_ = screenPixels;
  if (UI::screenSize() != screenPixels) UI::SetScreenSize(screenPixels);
  const GameObject* pointed = ControlUnderPointer();
  const bool held = pointed && Input::GetPointer();
  UI::ForEachGraphic([&](const UI::DrawItem& item) {
    const Graphic& g = *item.graphic;
    Color color = g.color();
    color.a *= item.groupAlpha;
    if (OnRefusingControl(g)) color = DisabledTint(color);
    else if (&g.gameObject() == pointed) color = held ? PressedTint(color) : HoverTint(color);
    if (!(color.a > 0)) return;
    UiQuad q;
    q.screen = item.placement->screen();
    q.color = color;
    if (!(q.screen.size.x > 0 && q.screen.size.y > 0)) return;
    if (ClipOf(g, q.clip)) {
      q.clipped = true;
      Rect shown = Intersect(q.screen, q.clip);
      if (!(shown.size.x > 0 && shown.size.y > 0)) return;
    }
    if (auto* image = dynamic_cast<const Image*>(&g)) {
      if (!image->sprite().empty()) q.sprite = &image->sprite();
      // Filled images empty from the right, as health and reload bars do.
      if (image->type() == Image::Type::Filled) {
        q.screen.size.x *= image->fillAmount();
        if (!(q.screen.size.x > 0)) return;
      }
    } else if (auto* text = dynamic_cast<const Text*>(&g)) {
      if (text->text().empty()) return;
      q.kind = UiQuad::Kind::Text;
      q.text = &text->text();
      float scale = std::abs(item.placement->scale.y);
      float pixels = static_cast<float>(text->fontSize()) * scale;
      if (!(pixels >= 1)) return;  // too small to read, or a collapsed rect
      q.fontPixels = static_cast<int>(std::lround(std::min(pixels, 512.0f)));
    }
    auto add = [&](UiQuad quad) {
      if (quad.clipped && quad.kind == UiQuad::Kind::Box) {
        quad.screen = Intersect(quad.screen, quad.clip);
        if (!(quad.screen.size.x > 0 && quad.screen.size.y > 0)) return;  // scrolled away
      }
      quads_.push_back(quad);
    };
    add(q);
    // The game's sliders are a bare track: the value is drawn over it, a stronger fill up to
    // it and a handle at it, so that a player sees where it stands.
    const Slider* slider = g.gameObject().GetComponent<Slider>();
    if (q.kind == UiQuad::Kind::Box && slider && slider->isActiveAndEnabled()) {
      const float t = math::Clamp01(slider->normalizedValue());
      UiQuad fill = q;
      fill.sprite = nullptr;
      fill.screen.size.x *= t;
      fill.color.a = std::min(1.0f, color.a * kSliderFillAlpha);
      if (fill.screen.size.x > 0) add(fill);
      UiQuad handle = q;
      handle.sprite = nullptr;
      const float side = q.screen.size.y;
      const float at = q.screen.min.x + q.screen.size.x * t;
      handle.screen = {{at - side * 0.25f, q.screen.min.y}, {side * 0.5f, side}};
      handle.color.a = std::min(1.0f, color.a * kSliderHandleAlpha);
      add(handle);
    }
  });
  if (const Selectable* focused = UiFocus::focused()) AddFocusFrame(UI::ScreenRect(focused->gameObject()));
}

void UiDrawList::AddFocusFrame(const Rect& control) {
  const float line = FocusLine(screen_);
  // The line lies just outside the control, so its own edge and caption stay as they are;
  // each ring of glow outside it is fainter.
  struct Ring {
    float inset, alpha;
  };
  constexpr Ring kRings[] = {{0.5f, 1.0f}, {1.5f, 0.35f}, {2.5f, 0.12f}};
  for (const Ring& ring : kRings) {
    const float out = line * (ring.inset + 0.5f);
    const Rect r{control.min - Vector2(out), control.size + Vector2(2 * out)};
    if (!(r.size.x > 2 * line && r.size.y > 2 * line)) continue;
    Color color = FocusColor();
    color.a = ring.alpha;
    // Four bars that meet without overlapping, so the corners are no brighter than the sides.
    const Rect bars[] = {{r.min, {r.size.x, line}},
                         {{r.min.x, r.max().y - line}, {r.size.x, line}},
                         {{r.min.x, r.min.y + line}, {line, r.size.y - 2 * line}},
                         {{r.max().x - line, r.min.y + line}, {line, r.size.y - 2 * line}}};
    for (const Rect& bar : bars) {
      UiQuad q;
      q.screen = bar;
      q.color = color;
      quads_.push_back(q);
    }
  }
}

}  // namespace eng
