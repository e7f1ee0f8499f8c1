/*
 * Gathers what the input devices report and answers queries about buttons, axes and pointers for
 * the current frame. OnInput polls the devices once a frame, tags each event with its device's
 * slot, and Apply folds it into the stored state; the static getters only read that state. An
 * event that would change a button or pointer twice in one frame goes to a deferred list, which is
 * replayed ahead of the next frame's events. The slot number ties it together: it is the device's
 * place in the list, its bit in the holders masks and its index in an axis's values.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/VirtualInput.h"

namespace eng {

ENG_REGISTER_MODULE(Input);

// Null when there is no Input to find; the getters then answer idle instead of failing.
static Input* Self() { return Application::Find<Input>(); }

Input::Input(Application&) {
  // Added first so that it gets slot 0, which RemoveDevice refuses to empty; the raw pointer
  // therefore lasts as long as this object.
  auto owned = std::make_unique<VirtualInput>();
  virtual_ = owned.get();
  devices_.push_back(std::move(owned));
}

Input::~Input() {
}

// Reads by name pass create as false, so asking for an unknown name adds no entry. Entries are not
// removed, so an index stays valid for the life of this Input.
InputButton Input::FindButton(std::string_view name, bool create) {
  Input* in = Self();
  if (!in) return {};
  auto it = in->buttonNames_.find(name);
  if (it != in->buttonNames_.end()) return {it->second};
  if (!create) return {};
  // Index 0xFFFF means no button, so the last one handed out is 0xFFFE. The size limit also makes
  // the getters' range check reject a default id.
  if (name.empty() || in->buttons_.size() >= InputButton::kNone) {
    Log::Line(LogLevel::Error, "input: button name '", name, "' refused (empty or too many names)");
    return {};
  }
  auto index = static_cast<uint16_t>(in->buttons_.size());
  in->buttons_.emplace_back();
  in->buttonNames_.emplace(std::string(name), index);
  return {index};
}

InputAxis Input::FindAxis(std::string_view name, bool create) {
  Input* in = Self();
  if (!in) return {};
  auto it = in->axisNames_.find(name);
  if (it != in->axisNames_.end()) return {it->second};
  if (!create) return {};
  if (name.empty() || in->axes_.size() >= InputAxis::kNone) {
    Log::Line(LogLevel::Error, "input: axis name '", name, "' refused (empty or too many names)");
    return {};
  }
  auto index = static_cast<uint16_t>(in->axes_.size());
  in->axes_.emplace_back();
  in->axisNames_.emplace(std::string(name), index);
  return {index};
}

InputButton Input::ButtonId(std::string_view name) { return FindButton(name, true); }
InputAxis Input::AxisId(std::string_view name) { return FindAxis(name, true); }

bool Input::GetButton(InputButton button) {
  Input* in = Self();
  return in && button.index < in->buttons_.size() && in->buttons_[button.index].held;
}

bool Input::GetButtonDown(InputButton button) {
  Input* in = Self();
  // Edges are stored as frame numbers, so they lapse by themselves when frame_ moves on. The
  // initial -1 matches no frame.
  return in && button.index < in->buttons_.size() && in->buttons_[button.index].downFrame == in->frame_;
}

bool Input::GetButtonUp(InputButton button) {
  Input* in = Self();
  return in && button.index < in->buttons_.size() && in->buttons_[button.index].upFrame == in->frame_;
}

float Input::GetAxis(InputAxis axis) {
  Input* in = Self();
  return in && axis.index < in->axes_.size() ? in->axes_[axis.index].value : 0.0f;
}

Vector2 Input::pointerPosition() { return pointerPosition(0); }
bool Input::GetPointer() { return GetPointer(0); }
bool Input::GetPointerDown() { return GetPointerDown(0); }
bool Input::GetPointerUp() { return GetPointerUp(0); }

static bool PointerInRange(int pointer) { return pointer >= 0 && pointer < Input::kMaxPointers; }

// The position outlives the touch: after a release it still reads where the pointer was last
// reported.
Vector2 Input::pointerPosition(int pointer) {
  Input* in = Self();
  return in && PointerInRange(pointer) ? in->pointerPositions_[pointer] : Vector2(0);
}
bool Input::GetPointer(int pointer) {
  Input* in = Self();
  return in && PointerInRange(pointer) && in->pointers_[pointer].held;
}
bool Input::GetPointerDown(int pointer) {
  Input* in = Self();
  return in && PointerInRange(pointer) && in->pointers_[pointer].downFrame == in->frame_;
}
bool Input::GetPointerUp(int pointer) {
  Input* in = Self();
  return in && PointerInRange(pointer) && in->pointers_[pointer].upFrame == in->frame_;
}

bool Input::touchScreen() {
  Input* in = Self();
  return in && in->touchScreen_;
}

void Input::SetTouchScreen(bool present) {
  Input* in = Self();
  if (!in || in->touchScreen_ == present) return;
  in->touchScreen_ = present;
  Log::Line(LogLevel::Info, present ? "a touch screen: the on-screen controls show" : "no touch screen");
}

VirtualInput& Input::Virtual() {
  if (!Self()) {
    // Scripts poking input with no run going get a device that leads nowhere.
    static VirtualInput detached;
    Log::Error("input: no application is running; virtual input goes nowhere");
    return detached;
  }
  return *Self()->virtual_;
}

// Takes ownership, and a refused device is destroyed on return. The limit matches the 32 bits of a
// holders mask and counts the virtual device and removed ones, so at most 31 calls succeed in a
// run.
InputDevice* Input::AddDevice(std::unique_ptr<InputDevice> device) {
  Input* in = Self();
  if (!in || !device) return nullptr;
  // Slots are not reused: a removed device's releases may still be waiting in the queue.
  if (in->devices_.size() >= kMaxDevices) {
    Log::Line(LogLevel::Error, "input: more than ", kMaxDevices, " devices; this one is ignored");
    return nullptr;
  }
  in->devices_.push_back(std::move(device));
  return in->devices_.back().get();
}

void Input::RemoveDevice(InputDevice* device) {
  Input* in = Self();
  if (!in || !device) return;
  if (device == in->virtual_) {
    Log::Error("input: the virtual device cannot be removed");
    return;
  }
  for (size_t slot = 1; slot < in->devices_.size(); ++slot) {
    if (in->devices_[slot].get() != device) continue;
    // What an unplugged pad was holding must not stay held: release it, after anything
    // it already reported.
    const uint32_t bit = 1u << slot;
    const auto dev = static_cast<uint8_t>(slot);
    // The releases carry the device's own slot, so a button that another device also holds stays
    // held.
    for (size_t b = 0; b < in->buttons_.size(); ++b)
      if (in->buttons_[b].holders & bit)
        in->deferred_.push_back({InputEvent::Up({static_cast<uint16_t>(b)}), dev});
    for (size_t a = 0; a < in->axes_.size(); ++a)
      if (in->axes_[a].byDevice[slot] != 0)
        in->deferred_.push_back({InputEvent::Axis({static_cast<uint16_t>(a)}, 0), dev});
    for (uint16_t p = 0; p < kMaxPointers; ++p)
      if (in->pointers_[p].holders & bit)
        in->deferred_.push_back(
            {InputEvent::Pointer(InputEvent::Kind::PointerUp, in->pointerPositions_[p], p), dev});
    // Emptied, not erased: erasing would shift later devices to other slots, and their holder bits
    // and axis values would no longer match.
    in->devices_[slot].reset();
    return;
  }
}

void Input::OnInput() {
  // Must come before any event is applied, since edges are stamped with this number.
  ++frame_;
  // Events held back last frame happened before anything polled now.
  pending_.clear();
  // The swap also leaves deferred_ empty, so Apply can add to it while pending_ is being walked.
  pending_.swap(deferred_);
  for (size_t slot = 0; slot < devices_.size(); ++slot) {
    if (!devices_[slot]) continue;
    polled_.clear();
    devices_[slot]->Poll(polled_);
    // Order is kept within a device; between devices the lower slot goes first, whatever the real
    // timing.
    for (const InputEvent& e : polled_) pending_.push_back({e, static_cast<uint8_t>(slot)});
  }
  for (const Tagged& t : pending_) Apply(t);
}

// Applies one press or release, or returns false with the holders untouched so that the event can
// be retried. With a press and release both polled in frame 5, the press sets downFrame to 5, the
// release is blocked, and its replay sets upFrame to 6. Two full taps in one poll spread over four
// frames in the same way.
bool Input::Toggle(Button& b, const Tagged& t, bool down) {
  if (b.blockedFrame == frame_) return false;  // keep this button's events in order
  const uint32_t bit = 1u << t.device;
  const uint32_t holders = down ? (b.holders | bit) : (b.holders & ~bit);
  const bool held = holders != 0;
  // A second device pressing a held button, or one of two letting go, changes only the mask: no
  // edge, and no wait.
  if (held != b.held) {
    if (b.changedFrame == frame_) {
      b.blockedFrame = frame_;
      return false;
    }
    b.held = held;
    b.changedFrame = frame_;
    (held ? b.downFrame : b.upFrame) = frame_;
  }
  b.holders = holders;
  return true;
}

void Input::Apply(const Tagged& t) {
  const InputEvent& e = t.event;
  switch (e.kind) {
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp:
      // An index with no button behind it is dropped, not deferred, or it would come back every
      // frame.
      if (e.index < buttons_.size() &&
          !Toggle(buttons_[e.index], t, e.kind == InputEvent::Kind::ButtonDown))
        deferred_.push_back(t);
      return;
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerUp:
      if (e.index >= kMaxPointers) return;
      // The position moves only with an accepted event; a deferred one brings its point along when
      // it is replayed.
      if (Toggle(pointers_[e.index], t, e.kind == InputEvent::Kind::PointerDown))
        pointerPositions_[e.index] = e.point;
      else
        deferred_.push_back(t);
      return;
    case InputEvent::Kind::PointerMove:
      if (e.index >= kMaxPointers) return;
      // A move after a held-back press or release waits with it, so the press lands
      // where it happened.
      if (pointers_[e.index].blockedFrame == frame_)
        deferred_.push_back(t);
      else
        pointerPositions_[e.index] = e.point;
      return;
    case InputEvent::Kind::Axis: {
      if (e.index >= axes_.size()) return;
      float v = e.value;
      // NaN would pass through clamp, and an infinite motion would outweigh every other device.
      // The flag limits the message to one, as a faulty device may repeat it each frame.
      if (!std::isfinite(v)) {
        if (!saidBadAxisValue_)
          Log::Line(LogLevel::Error, "input: a device reported axis value ", v, "; read as 0");
        saidBadAxisValue_ = true;
        v = 0;
      }
      Axis& a = axes_[e.index];
      // The value stays until this device reports the axis again, so a device sending motions has
      // to send 0 once the motion ends. Axis events are not deferred: the last one in a frame
      // wins.
      a.byDevice[t.device] = e.delta ? v : std::clamp(v, -1.0f, 1.0f);
      // Picks the largest magnitude and keeps its sign: 0.3 and -0.8 read as -0.8. On a tie the
      // lower slot wins.
      a.value = 0;
      for (float d : a.byDevice)
        if (std::fabs(d) > std::fabs(a.value)) a.value = d;
      return;
    }
  }
}

}  // namespace eng
