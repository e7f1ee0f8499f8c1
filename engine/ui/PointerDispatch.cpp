#include "engine/ui/PointerDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"

namespace eng {

// After the input module (20), so this frame's pointer edges are known.
ENG_REGISTER_MODULE(PointerDispatch);

namespace {

// The object whose control a press at the hit goes to, by the click's rule: the first
// enabled control on the hit object or above it.
GameObject* ControlObject(Graphic* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (Selectable* s : t->gameObject().GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return &t->gameObject();
  return nullptr;
}

}  // namespace

PointerDispatch::PointerDispatch(Application&) {}

void PointerDispatch::OnInput() {
  for (int p = 0; p < Input::kMaxPointers; ++p) {
    Press& press = presses_[static_cast<size_t>(p)];
    if (Input::GetPointerDown(p))
      Down(p, press);
    else if (Input::GetPointer(p))
      Hold(p, press);
    if (Input::GetPointerUp(p)) Up(p, press);
  }
}

void PointerDispatch::Down(int pointer, Press& press) {
  const Vector2 at = Input::pointerPosition(pointer);
  Graphic* hit = UI::Raycast(at);
  press.hit = hit ? &hit->gameObject() : nullptr;
  GameObject* control = ControlObject(hit);
  press.control = control;
  press.held.clear();
  press.last = at;
  if (!control) return;
  for (Selectable* s : control->GetComponents<Selectable>())
    if (s->IsInteractable()) press.held.emplace_back(s);
  // A handler may switch the next one off; the list says who was pressed.
  for (const Ref<Selectable>& s : press.held)
    if (Selectable* live = s.get()) live->OnPointerDown(pointer, at);
}

void PointerDispatch::Hold(int pointer, Press& press) {
  if (press.held.empty()) return;
  const Vector2 at = Input::pointerPosition(pointer);
  const bool moved = at != press.last;
  press.last = at;
  bool over = true;
  if (moved) over = press.control && ControlObject(UI::Raycast(at)) == press.control.get();
  for (size_t i = 0; i < press.held.size();) {
    Selectable* s = press.held[i].get();
    if (s && s->IsInteractable() && (over || s->capturesPointer())) {
      if (moved) s->OnPointerDrag(pointer, at);
      ++i;
      continue;
    }
    press.held.erase(press.held.begin() + static_cast<std::ptrdiff_t>(i));
    if (s) s->OnPointerUp(pointer, at, !over && s->IsInteractable());
  }
}

void PointerDispatch::Up(int pointer, Press& press) {
  const Vector2 at = Input::pointerPosition(pointer);
  auto held = std::move(press.held);
  press.held.clear();
  for (const Ref<Selectable>& s : held)
    if (Selectable* live = s.get()) live->OnPointerUp(pointer, at, false);
  Graphic* hit = UI::Raycast(at);
  // A press that slides off its control before lifting is no click.
  if (hit && press.hit && &hit->gameObject() == press.hit.get()) UI::Click(at);
  press.hit = nullptr;
  press.control = nullptr;
}

}  // namespace eng
