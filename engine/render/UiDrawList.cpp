#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace eng {

namespace {

// A graphic sitting on a control shows whether the control takes clicks.
bool OnRefusingControl(const Graphic& g) {
  for (const Selectable* s : g.gameObject().GetComponents<Selectable>())
    if (s->isActiveAndEnabled() && !s->IsInteractable()) return true;
  return false;
}

}  // namespace

void UiDrawList::Build(const Vector2& screenPixels) {
  quads_.clear();
  if (UI::screenSize() != screenPixels) UI::SetScreenSize(screenPixels);
  UI::ForEachGraphic([&](const UI::DrawItem& item) {
    const Graphic& g = *item.graphic;
    Color color = g.color();
    color.a *= item.groupAlpha;
    if (OnRefusingControl(g)) color = DisabledTint(color);
    if (!(color.a > 0)) return;
    UiQuad q;
    q.screen = item.placement->screen();
    q.color = color;
    if (!(q.screen.size.x > 0 && q.screen.size.y > 0)) return;
    if (auto* image = dynamic_cast<const Image*>(&g)) {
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
    quads_.push_back(q);
  });
}

}  // namespace eng
