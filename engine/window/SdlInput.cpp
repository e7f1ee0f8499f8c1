#include "engine/window/SdlInput.h"

#include <SDL.h>

#include <mutex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"
#include "engine/window/InputDeviceMap.h"
#include "engine/window/KeyBindings.h"
#include "engine/window/TouchControls.h"

namespace eng {

// The map's numbering is SDL's, so a button or axis passes through as a number.
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
static_assert(static_cast<int>(PadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX);

struct SdlInput::State {
  TouchControls touch;
  // SDL may call the watch from whichever thread pumps events; the queue is handed over here.
  std::mutex lock;
  std::vector<SDL_Event> seen;
  std::vector<SDL_Event> taken;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> pads;
  std::vector<NamedInputEvent> named;
  std::unordered_map<std::string, InputButton> buttons;
  std::unordered_map<std::string, InputAxis> axes;
  bool captured = false;
  bool padsStarted = false;
};

namespace {

int Watch(void* user, SDL_Event* e) {
  auto* s = static_cast<SdlInput::State*>(user);
  switch (e->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_WINDOWEVENT: {
      if (e->type == SDL_WINDOWEVENT && e->window.event != SDL_WINDOWEVENT_FOCUS_LOST) break;
      std::lock_guard<std::mutex> hold(s->lock);
      s->seen.push_back(*e);
      break;
    }
    default: break;
  }
  return 1;
}

// A finger that lands on an on-screen button (or slider, or anything a click goes to) is the
// UI's pointer; anywhere else it works the stick or the look pad, as the hit test says.
TouchControls::Landing OnAControl(Vector2 screenPoint) {
  const Graphic* hit = UI::Raycast(screenPoint);
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (const Selectable* s = t->gameObject().GetComponent<Selectable>(); s && s->isActiveAndEnabled())
      return s->aimsWhileHeld() ? TouchControls::Landing::AimingControl : TouchControls::Landing::Control;
  return TouchControls::Landing::Open;
}

// The look pad's speed, as the game's sensitivity slider keeps it; read as a finger lands.
float LookScale() {
  constexpr std::string_view kKey = "slidervalue";
  return Prefs::HasKey(kKey) ? Prefs::GetFloat(kKey, 1) : 1.0f;
}

bool KnownKey(std::string_view name) {
  return SDL_GetScancodeFromName(std::string(name).c_str()) != SDL_SCANCODE_UNKNOWN;
}

}  // namespace

SdlInput::SdlInput() : s_(std::make_unique<State>()) {}

SdlInput* SdlInput::Plug(const std::string& keysPath) {
  std::unique_ptr<SdlInput> device(new SdlInput());
  device->s_->padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!device->s_->padsStarted) Log::Line(LogLevel::Warning, "no game-pads: ", SDL_GetError());
  // The run's map, which the game's key screen rebinds: read again with this keyboard's names.
  KeyBindings::Open(keysPath, KnownKey);
  // Fingers are read as fingers: SDL's mouse made from them would fire and look twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Pads already plugged in arrive as "added" events on the first poll, as new ones do.
  SDL_AddEventWatch(Watch, device->s_.get());
  // A desktop without a touch screen has no use for the on-screen controls; a first finger
  // brings them back (some screens are found only when touched).
  if (SDL_GetNumTouchDevices() > 0) Input::SetTouchScreen(true);
  return static_cast<SdlInput*>(Input::AddDevice(std::move(device)));
}

SdlInput::~SdlInput() {
  SDL_DelEventWatch(Watch, s_.get());
  for (auto& [id, pad] : s_->pads) SDL_GameControllerClose(pad);
  if (s_->captured) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (s_->padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetCursorCaptured(bool captured) {
  if (captured == s_->captured) return;
  s_->captured = captured;
  SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

bool SdlInput::cursorCaptured() const { return s_->captured; }

void SdlInput::Poll(std::vector<InputEvent>& out) {
  State& s = *s_;
  {
    std::lock_guard<std::mutex> hold(s.lock);
    s.taken.swap(s.seen);
  }
  Vector2 centre(640, 360);
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    KeyBindings::map().SetScreen(ww, wh, dw, dh);
    s.touch.SetScreen(dw, dh);
    centre = Vector2(static_cast<float>(ww), static_cast<float>(wh)) * 0.5f;
  }
  // A held cursor is hidden, wandering wherever the motion took it: the UI's pointer stays
  // on the crosshair, so firing never clicks a button the player cannot see.
  auto at = [&](int x, int y) {
    return s.captured ? centre : Vector2(static_cast<float>(x), static_cast<float>(y));
  };
  InputDeviceMap& map = KeyBindings::map();
  std::vector<NamedInputEvent>& named = s.named;
  named.clear();
  for (const SDL_Event& e : s.taken) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        map.Key(SDL_GetScancodeName(e.key.keysym.scancode), e.type == SDL_KEYDOWN, named);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        map.MouseMove(at(e.motion.x, e.motion.y),
                      Vector2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)), named);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button >= SDL_BUTTON_LEFT && e.button.button <= SDL_BUTTON_X2)
          map.Mouse(static_cast<MouseButton>(e.button.button - SDL_BUTTON_LEFT),
                    e.type == SDL_MOUSEBUTTONDOWN, at(e.button.x, e.button.y), named);
        break;
      case SDL_MOUSEWHEEL:
        map.MouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -static_cast<float>(e.wheel.y)
                                                                   : static_cast<float>(e.wheel.y));
        break;
      case SDL_CONTROLLERDEVICEADDED: {
        // Told once for each pad present at start and again as one is plugged in.
        if (s.pads.count(SDL_JoystickGetDeviceInstanceID(e.cdevice.which))) break;
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
          Log::Line(LogLevel::Warning, "a game-pad was plugged in but does not open: ", SDL_GetError());
          break;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        s.pads[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        Log::Line(LogLevel::Info, "game-pad plugged in: ", name ? name : "(unnamed)");
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = s.pads.find(e.cdevice.which);
        if (it == s.pads.end()) break;
        map.PadRemoved(e.cdevice.which, named);
        SDL_GameControllerClose(it->second);
        s.pads.erase(it);
        Log::Line(LogLevel::Info, "game-pad pulled out");
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button < static_cast<int>(PadButton::Count))
          map.Pad(e.cbutton.which, static_cast<PadButton>(e.cbutton.button),
                  e.type == SDL_CONTROLLERBUTTONDOWN, named);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis < static_cast<int>(PadAxis::Count))
          map.Pad(e.caxis.which, static_cast<PadAxis>(e.caxis.axis), e.caxis.value, named);
        break;
      case SDL_FINGERDOWN: {
        Input::SetTouchScreen(true);
        const Vector2 p(e.tfinger.x, e.tfinger.y);
        s.touch.SetLookScale(LookScale());
        s.touch.SetInvertY(KeyBindings::map().invertY());
        s.touch.Down(e.tfinger.fingerId, p, OnAControl(s.touch.ToScreen(p)), named);
        break;
      }
      case SDL_FINGERMOTION:
        s.touch.Move(e.tfinger.fingerId, Vector2(e.tfinger.x, e.tfinger.y), named);
        break;
      case SDL_FINGERUP: s.touch.Up(e.tfinger.fingerId, Vector2(e.tfinger.x, e.tfinger.y), named); break;
      case SDL_WINDOWEVENT:
        map.ReleaseAll(named);
        s.touch.ReleaseAll(named);
        break;
      default: break;
    }
  }
  s.taken.clear();
  map.EndFrame(named);
  s.touch.EndFrame(named);

  auto button = [&](const std::string& name) {
    auto it = s.buttons.find(name);
    if (it == s.buttons.end()) it = s.buttons.emplace(name, Input::ButtonId(name)).first;
    return it->second;
  };
  auto axis = [&](const std::string& name) {
    auto it = s.axes.find(name);
    if (it == s.axes.end()) it = s.axes.emplace(name, Input::AxisId(name)).first;
    return it->second;
  };
  for (const NamedInputEvent& n : named) {
    switch (n.kind) {
      case NamedInputEvent::Kind::Down: out.push_back(InputEvent::Down(button(n.name))); break;
      case NamedInputEvent::Kind::Up: out.push_back(InputEvent::Up(button(n.name))); break;
      case NamedInputEvent::Kind::Axis:
        out.push_back(n.delta ? InputEvent::Delta(axis(n.name), n.value)
                              : InputEvent::Axis(axis(n.name), n.value));
        break;
      case NamedInputEvent::Kind::PointerDown:
        out.push_back(InputEvent::Pointer(InputEvent::Kind::PointerDown, n.point, n.pointer));
        break;
      case NamedInputEvent::Kind::PointerUp:
        out.push_back(InputEvent::Pointer(InputEvent::Kind::PointerUp, n.point, n.pointer));
        break;
      case NamedInputEvent::Kind::PointerMove:
        out.push_back(InputEvent::Pointer(InputEvent::Kind::PointerMove, n.point, n.pointer));
        break;
    }
  }
}

}  // namespace eng
