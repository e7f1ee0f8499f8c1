/*
 * Turns finger landings, moves and lifts into named axis and pointer events, appended to the
 * caller's list. Down gives a finger one role, which it keeps until it lifts, and Move and Up act
 * by that role. Stick and pointer events go out at once, while look drag from the pad and from
 * aiming controls adds up in drag_ until EndFrame turns it into one look value. EndFrame therefore
 * belongs after a frame's moves.
 */
#include "engine/window/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"

namespace eng {

namespace {

constexpr const char* kMoveX = "Joystick Move X";
constexpr const char* kMoveY = "Joystick Move Y";
constexpr const char* kLookX = "Joystick Look X";
constexpr const char* kLookY = "Joystick Look Y";
constexpr float kMaxLookScale = 10;

NamedInputEvent AxisEvent(const char* name, float value, bool delta) {
  return {NamedInputEvent::Kind::Axis, name, value, Vector2(0), delta};
}

}  // namespace

void TouchControls::SetScreen(int width, int height) {
  // A zero or negative size keeps the last good one, so Move can divide by screen_.y.
  if (width > 0 && height > 0) screen_ = Vector2(static_cast<float>(width), static_cast<float>(height));
}

void TouchControls::SetLookScale(float scale) {
  // NaN would pass straight through std::clamp, so a scale that is not finite becomes 1; 25
  // becomes 10.
  lookScale_ = std::isfinite(scale) ? std::clamp(scale, 0.0f, kMaxLookScale) : 1.0f;
}

Vector2 TouchControls::ToScreen(Vector2 point) const {
  // Flips y to a bottom-left origin: on 1280x720 the point (0.25, 0.25) becomes (320, 540).
  return Vector2(point.x * screen_.x, (1 - point.y) * screen_.y);
}

TouchControls::Finger* TouchControls::Find(int64_t id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void TouchControls::Stick(Vector2 value, std::vector<NamedInputEvent>& out) {
  // Each axis is compared with the last value sent, so a resting thumb adds no events.
  if (value.x != stick_.x) out.push_back(AxisEvent(kMoveX, value.x, false));
  if (value.y != stick_.y) out.push_back(AxisEvent(kMoveY, value.y, false));
  stick_ = value;
}

void TouchControls::Down(int64_t finger, Vector2 point, Landing landing, std::vector<NamedInputEvent>& out) {
  const bool onUi = landing != Landing::Open;
  // A repeated id is dropped, which keeps ids unique in fingers_ for Find and for the erase in Up.
  if (Find(finger) || !std::isfinite(point.x) || !std::isfinite(point.y)) return;
  auto taken = [&](Role r) {
    return std::any_of(fingers_.begin(), fingers_.end(), [r](const Finger& f) { return f.role == r; });
  };
  Role role = onUi ? Role::Pointer : point.x < 0.5f ? Role::Stick : Role::Pad;
  if (role == Role::Pointer) {
    // Searches for the lowest number not held: with pointers 0 and 1 down and 0 lifted, the next
    // finger gets 0 again.
    uint16_t free = 0;
    auto used = [&](uint16_t p) {
      return std::any_of(fingers_.begin(), fingers_.end(),
                         [p](const Finger& f) { return f.role == Role::Pointer && f.pointer == p; });
    };
    while (free < Input::kMaxPointers && used(free)) ++free;
    if (free == Input::kMaxPointers) return;  // more fingers on controls than pointers: ignored
    fingers_.push_back({finger, role, point, point, free, landing == Landing::AimingControl});
    out.push_back({NamedInputEvent::Kind::PointerDown, {}, 0, ToScreen(point), false, free});
    return;
  }
  // A second finger where one already works the stick or the pad is ignored until it lifts.
  if (taken(role)) return;
  fingers_.push_back({finger, role, point, point});
}

void TouchControls::Move(int64_t finger, Vector2 point, std::vector<NamedInputEvent>& out) {
  Finger* f = Find(finger);
  if (!f || !std::isfinite(point.x) || !std::isfinite(point.y)) return;
  // Turns a share of the width into screen heights: at 1280x720, 0.1 across is about 0.178.
  const float aspect = screen_.x / screen_.y;
  switch (f->role) {
    case Role::Pointer:
      out.push_back({NamedInputEvent::Kind::PointerMove, {}, 0, ToScreen(point), false, f->pointer});
      if (f->aims) drag_ += Vector2((point.x - f->last.x) * aspect, f->last.y - point.y);
      break;
    case Role::Stick: {
      Vector2 offset((point.x - f->origin.x) * aspect, f->origin.y - point.y);
      // At 0.06 heights above the origin the stick reads 0.5; at 0.24 it reads 2, which is cut to
      // length 1 with its direction kept.
      Vector2 value = offset / kStickRadius;
      if (float length = glm::length(value); length > 1) value /= length;
      Stick(value, out);
      break;
    }
    case Role::Pad: drag_ += Vector2((point.x - f->last.x) * aspect, f->last.y - point.y); break;
  }
  f->last = point;
}

void TouchControls::Release(const Finger& f, Vector2 point, std::vector<NamedInputEvent>& out) {
  if (f.role == Role::Pointer) out.push_back({NamedInputEvent::Kind::PointerUp, {}, 0, point, false, f.pointer});
  if (f.role == Role::Stick) Stick(Vector2(0), out);
}

void TouchControls::Up(int64_t finger, Vector2 point, std::vector<NamedInputEvent>& out) {
  Finger* f = Find(finger);
  if (!f) return;
  // Counts the last stretch between the previous move and the lift as look drag. The stick needs
  // none of it, as it goes back to centre.
  if ((f->role == Role::Pad || f->aims) && std::isfinite(point.x) && std::isfinite(point.y)) Move(finger, point, out);
  // Copied because the erase below leaves f pointing at a removed or shifted element.
  const Finger lifted = *f;
  std::erase_if(fingers_, [finger](const Finger& g) { return g.id == finger; });
  Release(lifted, ToScreen(std::isfinite(point.x) && std::isfinite(point.y) ? point : lifted.last), out);
}

void TouchControls::EndFrame(std::vector<NamedInputEvent>& out) {
  Vector2 look = drag_ * (kLookPerScreen * lookScale_);
  if (invertY_) look.y = -look.y;
  // The first still frame after a drag sends a 0; further still frames send nothing. A drag of
  // 0.05 heights at scale 1 gives 0.5.
  if (look.x != lastLook_.x) out.push_back(AxisEvent(kLookX, look.x, true));
  if (look.y != lastLook_.y) out.push_back(AxisEvent(kLookY, look.y, true));
  lastLook_ = look;
  drag_ = Vector2(0);
}

void TouchControls::ReleaseAll(std::vector<NamedInputEvent>& out) {
  // The point is already in pixels and lies off the screen, so it skips ToScreen.
  for (const Finger& f : fingers_) Release(f, Vector2(-1, -1), out);
  fingers_.clear();
  // lastLook_ stays, so the next EndFrame still sends the 0 that stops a turning view.
  drag_ = Vector2(0);
}

}  // namespace eng
