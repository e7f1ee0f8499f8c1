#include "kit/touch/TouchInput.h"

#include <memory>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"

namespace {

class Device;
Device* plugged = nullptr;
const bool pluggedReset = eng::Statics::OnReset([] { plugged = nullptr; });

class Device final : public eng::InputDevice {
 public:
  ~Device() override {
    if (plugged == this) plugged = nullptr;
  }
  void Poll(std::vector<eng::InputEvent>& out) override {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }
  void Hold(eng::InputButton b) {
    if (holds_.size() <= b.index) holds_.resize(b.index + 1u, 0);
    if (holds_[b.index]++ == 0) queued_.push_back(eng::InputEvent::Down(b));
  }
  void Release(eng::InputButton b) {
    if (holds_.size() <= b.index || holds_[b.index] == 0) return;
    if (--holds_[b.index] == 0) queued_.push_back(eng::InputEvent::Up(b));
  }
  void SetAxis(eng::InputAxis a, float v) { queued_.push_back(eng::InputEvent::Axis(a, v)); }

 private:
  std::vector<eng::InputEvent> queued_;
  std::vector<int> holds_;  // by button index: how many controls hold it
};

// Input owns the device and drops it with the application, which clears `plugged`.
Device* Get() {
  if (!plugged) plugged = static_cast<Device*>(eng::Input::AddDevice(std::make_unique<Device>()));
  return plugged;
}

}  // namespace

void TouchInput::Hold(eng::InputButton button) {
  if (!button) return;
  if (Device* d = Get()) d->Hold(button);
}

void TouchInput::Release(eng::InputButton button) {
  // Nothing to let go of when the device is not plugged in (or gone with its application).
  if (button && plugged) plugged->Release(button);
}

void TouchInput::SetAxis(eng::InputAxis axis, float value) {
  if (!axis) return;
  if (Device* d = Get()) d->SetAxis(axis, value);
}
