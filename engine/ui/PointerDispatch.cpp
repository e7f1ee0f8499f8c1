#include "engine/ui/PointerDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"

namespace eng {

// After the input module (20), so this frame's pointer edges are known.
ENG_REGISTER_MODULE(PointerDispatch);

PointerDispatch::PointerDispatch(Application&) {}

void PointerDispatch::OnInput() {
  if (Input::GetPointerDown()) {
    Graphic* hit = UI::Raycast(Input::pointerPosition());
    pressed_ = hit ? &hit->gameObject() : nullptr;
  }
  if (!Input::GetPointerUp()) return;
  Graphic* hit = UI::Raycast(Input::pointerPosition());
  // A press that slides off its control before lifting is no click.
  if (hit && pressed_ && &hit->gameObject() == pressed_.get()) UI::Click(Input::pointerPosition());
  pressed_ = nullptr;
}

}  // namespace eng
