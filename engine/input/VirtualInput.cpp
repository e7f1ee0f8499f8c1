/*
 * Turns calls into InputEvents on one queue, which Poll hands over in call order and then empties.
 * The overloads taking a name resolve it and pass on to those taking an id, and the pointer calls
 * all end in Pointer. Beside the queue, held_, movedAxes_ and pointerHeld_ record what has been
 * reported and not yet undone. They outlive a Poll, so ReleaseAll can undo a press delivered many
 * frames ago.
 */
#include "engine/input/VirtualInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace eng {

void VirtualInput::Press(std::string_view button) { Press(Input::ButtonId(button)); }
void VirtualInput::Release(std::string_view button) { Release(Input::ButtonId(button)); }
void VirtualInput::Tap(std::string_view button) { Tap(Input::ButtonId(button)); }
void VirtualInput::SetAxis(std::string_view axis, float value) { SetAxis(Input::AxisId(axis), value); }
void VirtualInput::SetMotion(std::string_view axis, float value) { SetMotion(Input::AxisId(axis), value); }

void VirtualInput::Press(InputButton button) {
  if (!button) return;
  // Grows to fit the index: button 5 on an empty list makes six slots, the first five not held.
  if (held_.size() <= button.index) held_.resize(button.index + 1u, false);
  held_[button.index] = true;
  queued_.push_back(InputEvent::Down(button));
}

void VirtualInput::Release(InputButton button) {
  if (!button) return;
  // A button never pressed here needs no slot, yet its release is still queued.
  if (held_.size() > button.index) held_[button.index] = false;
  queued_.push_back(InputEvent::Up(button));
}

void VirtualInput::Tap(InputButton button) {
  Press(button);
  Release(button);
}

void VirtualInput::SetAxis(InputAxis axis, float value) {
  if (!axis) return;
  // Listed once however often it is set, so ReleaseAll queues a single zero for it.
  if (std::find(movedAxes_.begin(), movedAxes_.end(), axis.index) == movedAxes_.end())
    movedAxes_.push_back(axis.index);
  queued_.push_back(InputEvent::Axis(axis, value));
}

void VirtualInput::SetMotion(InputAxis axis, float value) {
  if (!axis) return;
  if (std::find(movedAxes_.begin(), movedAxes_.end(), axis.index) == movedAxes_.end())
    movedAxes_.push_back(axis.index);
  queued_.push_back(InputEvent::Delta(axis, value));
}

void VirtualInput::Pointer(InputEvent::Kind kind, int pointer, Vector2 point) {
  if (pointer < 0 || pointer >= Input::kMaxPointers) return;
  const auto p = static_cast<size_t>(pointer);
  if (pointers_.size() <= p) {
    pointers_.resize(p + 1, Vector2(0));
    pointerHeld_.resize(p + 1, false);
  }
  // A move leaves the held mark alone, so hovering does not count as a press.
  if (kind != InputEvent::Kind::PointerMove) pointerHeld_[p] = kind == InputEvent::Kind::PointerDown;
  pointers_[p] = point;
  queued_.push_back(InputEvent::Pointer(kind, point, static_cast<uint16_t>(pointer)));
}

void VirtualInput::PointerDown(Vector2 point) { PointerDown(0, point); }
void VirtualInput::PointerMove(Vector2 point) { PointerMove(0, point); }
void VirtualInput::PointerUp(Vector2 point) { PointerUp(0, point); }
void VirtualInput::PointerDown(int pointer, Vector2 point) { Pointer(InputEvent::Kind::PointerDown, pointer, point); }
void VirtualInput::PointerMove(int pointer, Vector2 point) { Pointer(InputEvent::Kind::PointerMove, pointer, point); }
void VirtualInput::PointerUp(int pointer, Vector2 point) { Pointer(InputEvent::Kind::PointerUp, pointer, point); }

void VirtualInput::Click(Vector2 point) {
  PointerDown(point);
  PointerUp(point);
}

void VirtualInput::ReleaseAll() {
  // Release clears marks without resizing held_, so the loop's bound stays put.
  for (size_t i = 0; i < held_.size(); ++i)
    if (held_[i]) Release(InputButton{static_cast<uint16_t>(i)});
  for (uint16_t a : movedAxes_) queued_.push_back(InputEvent::Axis({a}, 0));
  movedAxes_.clear();
  // Each pointer still down is lifted at its last reported position.
  for (size_t p = 0; p < pointerHeld_.size(); ++p)
    if (pointerHeld_[p]) PointerUp(static_cast<int>(p), pointers_[p]);
}

void VirtualInput::Poll(std::vector<InputEvent>& out) {
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

}  // namespace eng
