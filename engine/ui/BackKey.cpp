#include "engine/ui/BackKey.h"

#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiFocus.h"

namespace eng {

ENG_DEFINE_COMPONENT(BackKey, eng::Component) {}

void BackKey::Visit(FieldVisitor& v) { v.Field("button", button_); }

bool BackKey::PressTopMost() {
  Application* app = Application::TryCurrent();
  if (!app) return false;
  // Where each object is in the draw order: the place of the last graphic drawn on it or
  // below it. An object with nothing drawn sits under everything that is.
  std::unordered_map<const GameObject*, int> drawn;
  int place = 0;
  UI::ForEachGraphic([&](const UI::DrawItem& item) {
    ++place;
    for (const Transform* t = &item.graphic->transform(); t; t = t->parent()) drawn[&t->gameObject()] = place;
  });
  BackKey* top = nullptr;
  int topPlace = -1;
  for (const auto& scene : app->scenes()) {
    if (!scene->isLoaded()) continue;
    scene->ForEachObject([&](GameObject* o) {
      if (!o->activeInHierarchy() || o->destroyPending()) return;
      for (BackKey* key : o->GetComponents<BackKey>()) {
        if (!key->isActiveAndEnabled()) continue;
        auto it = drawn.find(o);
        const int at = it == drawn.end() ? 0 : it->second;
        if (at >= topPlace) {
          top = key;
          topPlace = at;
        }
      }
    });
  }
  return top && top->Press();
}

bool BackKey::Press() {
  Button* b = button_.get();
  if (!b) {
    Log::Line(LogLevel::Warning, "back key on '", gameObject().name(), "' names no button; nothing pressed");
    return false;
  }
  // A click at a hidden or covered button's centre would land on whatever is there instead.
  if (!UiFocus::Reachable(*b)) {
    Log::Line(LogLevel::Info, "back key on '", gameObject().name(), "': '", b->gameObject().name(),
              b->IsInteractable() ? "' is covered or off screen" : "' is not interactable", "; nothing pressed");
    return false;
  }
  Log::Line(LogLevel::Verbose, "back key on '", gameObject().name(), "' presses '", b->gameObject().name(), "'");
  return UI::Click(UI::ScreenRect(b->gameObject()).center()).accepted;
}

}  // namespace eng
