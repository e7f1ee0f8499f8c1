/*
 * Turns key, mouse and game-pad reports into named input events, through a table from source names
 * to input names that can be loaded from JSON, rebound or restored. Key, Mouse and Pad drop
 * reports that change nothing, let a waiting capture take a press (the d-pad excepted) and
 * otherwise call Source, which counts the held sources of an input and sends Down and Up at the
 * ends of the hold. Mouse motion, wheel notches and releases caused by rebinding gather until
 * EndFrame, which belongs after the frame's device reports. SetScreen supplies the sizes that
 * pointer positions are converted with.
 */
#include "engine/window/InputDeviceMap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace eng {

namespace {

// SourceName indexes this by the enum's value, so the order here has to follow MouseButton. The
// same names are what a key file and the default table spell.
constexpr std::array<std::string_view, static_cast<size_t>(MouseButton::Count)> kMouseNames = {
    "Mouse Left", "Mouse Middle", "Mouse Right", "Mouse X1", "Mouse X2"};
// Indexed by PadButton's value, like the mouse names: a new button needs its name at the matching
// place, or the names after it shift to the wrong buttons.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kPadNames = {
    "Pad A",
    "Pad B",
    "Pad X",
    "Pad Y",
    "Pad Back",
    "Pad Guide",
    "Pad Start",
    "Pad Left Stick",
    "Pad Right Stick",
    "Pad Left Shoulder",
    "Pad Right Shoulder",
    "Pad Dpad Up",
    "Pad Dpad Down",
    "Pad Dpad Left",
    "Pad Dpad Right"};
// Screen-up is positive on the sticks, as on the on-screen joysticks; the device says down.
struct AxisRoute {
  std::string_view name;
  float sign;
};
// Indexed by PadAxis's value. The entry gives the axis name to send and the sign the reading is
// multiplied by.
constexpr std::array<AxisRoute, static_cast<size_t>(PadAxis::Count)> kPadAxes = {{{"Joystick Move X", 1},
                                                                                  {"Joystick Move Y", -1},
                                                                                  {"Joystick Look X", 1},
                                                                                  {"Joystick Look Y", -1},
                                                                                  {"Xbox L Trigger", 1},
                                                                                  {"Xbox R Trigger", 1}}};
constexpr std::string_view kDpadX = "Xbox Dpad X", kDpadY = "Xbox Dpad Y";
constexpr std::string_view kMouseX = "Mouse X", kMouseY = "Mouse Y", kWheel = "Mouse Scroll Wheel";

// Passed to the file read and tested again in LoadBindings, which also takes text that came from
// elsewhere.
constexpr size_t kMaxFileBytes = 64 * 1024;
// In bytes, for input names and source names alike.
constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxSourcesPerInput = 8;
// A well-formed file stays below this: in {"Fire": ["F"]} the parser reports the object at depth
// 0, the list at 1 and the key name at 2.
constexpr int kMaxDepth = 3;

// Keeps a long name from a bad file out of the log: at most 40 bytes of it, then "...".
std::string Excerpt(std::string_view s) {
  constexpr size_t kMax = 40;
  return s.size() <= kMax ? std::string(s) : std::string(s.substr(0, kMax)) + "...";
}

bool IsDpad(PadButton b) {
  return b == PadButton::DpadUp || b == PadButton::DpadDown || b == PadButton::DpadLeft ||
         b == PadButton::DpadRight;
}

}  // namespace

// Sources and inputs are many to many: "W" and "Up" both give "Forward", while "Pad A" gives both
// "Jump" and "Submit".
const std::vector<InputDeviceMap::Binding>& InputDeviceMap::Defaults() {
  static const std::vector<Binding> defaults = {
      {"W", "Forward"},
      {"Up", "Forward"},
      {"S", "Back"},
      {"Down", "Back"},
      {"A", "Left"},
      {"Left", "Left"},
      {"D", "Right"},
      {"Right", "Right"},
      {"Mouse Left", "Fire"},
      {"Mouse Right", "Zoom"},
      {"R", "Reload"},
      {"Space", "Jump"},
      {"Left Shift", "Sprint"},
      // Held, it frees the cursor in play, so the mouse can reach the HUD's own buttons.
      {"Left Alt", "Free Cursor"},
      {"Right Shift", "Sprint"},
      {"C", "Crouch"},
      {"G", "Throw Grenade"},
      {"E", "Use"},
      {"1", "Select Weapon 1"},
      {"2", "Select Weapon 2"},
      {"3", "Select Weapon 3"},
      {"4", "Select Weapon 4"},
      {"5", "Select Weapon 5"},
      {"6", "Select Weapon 6"},
      {"7", "Select Weapon 7"},
      {"8", "Select Weapon 8"},
      {"9", "Select Weapon 9"},
      {"0", "Select Weapon 0"},
      // The phone's back key: the menus step back on it, a level opens its pause panel.
      {"Escape", "Escape"},
      {"Pad A", "Jump"},
      {"Pad B", "Crouch"},
      {"Pad X", "Reload"},
      {"Pad Y", "Select Next Weapon"},
      {"Pad Left Shoulder", "Throw Grenade"},
      {"Pad Right Shoulder", "Use"},
      {"Pad Left Stick", "Sprint"},
      {"Pad Right Stick", "Melee Attack"},
      {"Pad Start", "Escape"},
      {"Pad Back", "Escape"},
      // The menus, for keys and pads: the same sources keep their play inputs above, so
      // these come after them. "AC Back" is the phone's back key.
      {"Return", "Submit"},
      {"Keypad Enter", "Submit"},
      {"Pad A", "Submit"},
      {"Escape", "Cancel"},
      {"Pad B", "Cancel"},
      {"AC Back", "Cancel"},
      {"Up", "UI Up"},
      {"Down", "UI Down"},
      {"Left", "UI Left"},
      {"Right", "UI Right"},
      {"Pad Dpad Up", "UI Up"},
      {"Pad Dpad Down", "UI Down"},
      {"Pad Dpad Left", "UI Left"},
      {"Pad Dpad Right", "UI Right"},
  };
  return defaults;
}

std::string_view InputDeviceMap::SourceName(MouseButton b) { return kMouseNames[static_cast<size_t>(b)]; }
std::string_view InputDeviceMap::SourceName(PadButton b) { return kPadNames[static_cast<size_t>(b)]; }

// A multimap keeps equal keys in the order they were added, so a press of "Pad A" sends "Jump"
// before "Submit", as the default table lists them.
InputDeviceMap::InputDeviceMap() {
  for (const Binding& b : Defaults()) bindings_.emplace(std::string(b.source), std::string(b.input));
}

// All or nothing: the work is done on copies, and any error returns false with the reason in
// `problem` and the bindings as they were. Inputs the file does not name keep their present
// sources. The reason is worded to follow the file's path in a log line.
bool InputDeviceMap::LoadBindings(std::string_view text,
                                  const std::function<bool(std::string_view)>& knownKey,
                                  std::string& problem) {
  if (text.size() > kMaxFileBytes) {
    problem = "is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB";
    return false;
  }
  nlohmann::json doc;
  bool tooDeep = false;
  try {
    // Returning false makes the parser drop the value, so nothing more is kept once the text is
    // too deep. The parse itself still runs on to the end or to a syntax error, which is why the
    // flag is looked at both in the catch and after it.
    doc = nlohmann::json::parse(text, [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
      if (depth > kMaxDepth) tooDeep = true;
      return !tooDeep;
    });
  } catch (const nlohmann::json::exception&) {
    problem = tooDeep ? "nests deeper than a key file does" : "is not JSON";
    return false;
  }
  // Tested before the object check: a dropped root would otherwise be reported as not being an
  // object.
  if (tooDeep) {
    problem = "nests deeper than a key file does";
    return false;
  }
  if (!doc.is_object()) {
    problem = "is not an object of input names";
    return false;
  }
  auto isSource = [&](std::string_view s) { return IsSource(s, knownKey); };
  // Starts from the current table, not from the defaults.
  std::multimap<std::string, std::string, std::less<>> next = bindings_;
  float look = mouseLook_;
  for (const auto& [input, value] : doc.items()) {
    // A reserved name: it sets the look speed and can't be bound as an input.
    if (input == "mouseLook") {
      if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0 ||
          value.get<double>() > 1) {
        problem = "mouseLook is not a number above 0 and at most 1";
        return false;
      }
      look = value.get<float>();
      continue;
    }
    if (input.empty() || input.size() > kMaxNameLength) {
      problem = "names an input \"" + Excerpt(input) + "\" that is empty or too long";
      return false;
    }
    // A single name is treated as a list of one. An empty list is accepted too and leaves the
    // input with no source.
    std::vector<std::string> sources;
    if (value.is_string()) {
      sources.push_back(value.get<std::string>());
    } else if (value.is_array() && value.size() <= kMaxSourcesPerInput) {
      for (const nlohmann::json& s : value) {
        if (!s.is_string()) {
          problem = "\"" + Excerpt(input) + "\" lists something that is not a key name";
          return false;
        }
        sources.push_back(s.get<std::string>());
      }
    } else {
      problem = "\"" + Excerpt(input) + "\" is not a key name or a list of at most " +
                std::to_string(kMaxSourcesPerInput);
      return false;
    }
    for (const std::string& s : sources) {
      // The length is tested first, so knownKey is never asked about an overlong name.
      if (s.size() > kMaxNameLength || !isSource(s)) {
        problem = "\"" + Excerpt(input) + "\" names no key, mouse or pad button \"" + Excerpt(s) + "\"";
        return false;
      }
    }
    // The file's list replaces the input's defaults whole, so a key can be taken off an input.
    // A named copy: clang 14 cannot capture a structured binding in a lambda.
    const std::string& named = input;
    std::erase_if(next, [&named](const auto& b) { return b.second == named; });
    for (std::string& s : sources) next.emplace(std::move(s), input);
  }
  // Reached only when the whole file was good.
  bindings_ = std::move(next);
  mouseLook_ = look;
  return true;
}

// A file that is not there is normal and passes in silence. One that can't be read or is refused
// by LoadBindings logs a warning, and the bindings stay as they were.
void InputDeviceMap::LoadFile(const std::string& path,
                              const std::function<bool(std::string_view)>& knownKey) {
  std::string text, problem;
  const RegularFile::Read read = RegularFile::ReadAll(path, text, problem, kMaxFileBytes);
  if (read == RegularFile::Read::Absent) return;
  if (read == RegularFile::Read::Done && LoadBindings(text, knownKey, problem)) return;
  Log::Line(LogLevel::Warning, path, " ", problem, "; playing with the default keys");
}

// The table is keyed by source, so this walks all of it. The result is in order of source name,
// not of binding: by default "Sprint" gives "Left Shift", "Pad Left Stick", "Right Shift".
std::vector<std::string> InputDeviceMap::SourcesOf(std::string_view input) const {
  std::vector<std::string> out;
  for (const auto& [source, bound] : bindings_)
    if (bound == input) out.push_back(source);
  return out;
}

// Names match exactly, case included. With an empty knownKey only the mouse and pad names count.
bool InputDeviceMap::IsSource(std::string_view name, const std::function<bool(std::string_view)>& knownKey) {
  return std::find(kMouseNames.begin(), kMouseNames.end(), name) != kMouseNames.end() ||
         std::find(kPadNames.begin(), kPadNames.end(), name) != kPadNames.end() || (knownKey && knownKey(name));
}

// Replaces the input's sources whole; an empty list unbinds it. Other inputs on the same sources
// keep theirs. Source names are not checked here, so the caller has to pass real ones.
void InputDeviceMap::Bind(std::string_view input, const std::vector<std::string>& sources) {
  // Copied before the erase, since the view may point at a string inside the table.
  const std::string named(input);
  std::erase_if(bindings_, [&named](const auto& b) { return b.second == named; });
  for (const std::string& s : sources) {
    auto [first, last] = bindings_.equal_range(s);
    // A source listed twice is bound once.
    if (std::none_of(first, last, [&named](const auto& b) { return b.second == named; })) bindings_.emplace(s, named);
  }
  // Held through a source it no longer has, its release would never come: it lets go now, and
  // the sources still held stop counting for it.
  if (auto it = holders_.find(named); it != holders_.end() && it->second > 0) {
    it->second = 0;
    // There is no event list to write to here, so the Up waits for EndFrame.
    letGo_.push_back(named);
  }
}

// The names come from both the present table and the defaults: an input that only a key file named
// gets an empty list and is unbound, and a default input that had lost its keys gets them back.
// They are collected first because Bind changes the table being walked. Going through Bind also
// lets go of inputs that are held.
void InputDeviceMap::RestoreDefaultKeys() {
  std::set<std::string, std::less<>> inputs;
  for (const auto& [source, input] : bindings_) inputs.insert(input);
  for (const Binding& b : Defaults()) inputs.insert(std::string(b.input));
  for (const std::string& input : inputs) {
    std::vector<std::string> sources;
    for (const Binding& b : Defaults())
      if (b.input == input) sources.emplace_back(b.source);
    Bind(input, sources);
  }
}

// Restores the keys and the look settings only; what is held and a waiting capture are left alone.
void InputDeviceMap::Reset() {
  RestoreDefaultKeys();
  mouseLook_ = kDefaultMouseLook;
  lookScale_ = 1;
  invertY_ = false;
}

// Arms a capture of one press. A result nobody took is thrown away, so TakeCaptured can't return a
// key from an earlier round.
void InputDeviceMap::BeginCapture() {
  capturing_ = true;
  captured_.reset();
}

std::optional<std::string> InputDeviceMap::TakeCaptured() {
  std::optional<std::string> taken = std::move(captured_);
  // Moving from an optional leaves it holding a value, so without this the next call would return
  // a second, emptied result.
  captured_.reset();
  return taken;
}

// True when the event belongs to a capture and must not reach the bindings. The release of a
// captured press is swallowed as well, even though capturing has ended by then: its input never
// got a Down. A key held since before BeginCapture is not in the set, so its release goes through
// as usual.
bool InputDeviceMap::Captures(const std::string& source, bool down) {
  if (!down) return swallowed_.erase(source) > 0;
  if (!capturing_) return false;
  capturing_ = false;
  captured_ = source;
  swallowed_.insert(source);
  return true;
}

void InputDeviceMap::SetLookScale(float scale) {
  // A clamp lets NaN through, so a scale that is not finite becomes 1 instead.
  lookScale_ = std::isfinite(scale) ? std::clamp(scale, kMinLookScale, kMaxLookScale) : 1.0f;
}

// Several sources can hold one input. With "W" and "Up" on "Forward", pressing both counts 0, 1, 2
// and sends one Down; releasing both counts 2, 1, 0 and sends one Up at the last.
void InputDeviceMap::Source(const std::string& source, bool down, std::vector<NamedInputEvent>& out) {
  auto [first, last] = bindings_.equal_range(source);
  for (auto it = first; it != last; ++it) {
    int& holders = holders_[it->second];
    if (down && holders++ == 0) out.push_back({NamedInputEvent::Kind::Down, it->second, 0, Vector2(0)});
    // The count can already be 0 when a source is released, as after Bind cleared it; then there
    // is no Up to send.
    if (!down && holders > 0 && --holders == 0)
      out.push_back({NamedInputEvent::Kind::Up, it->second, 0, Vector2(0)});
  }
}

void InputDeviceMap::Key(std::string_view keyName, bool down, std::vector<NamedInputEvent>& out) {
  auto it = sourceHeld_.find(keyName);
  bool held = it != sourceHeld_.end() && it->second;
  // A key repeating, or a release whose press went to another window, means nothing.
  if (held == down) return;
  const std::string name(keyName);
  // Recorded for a captured press too, or its key repeats would arrive as fresh presses once the
  // capture is over.
  sourceHeld_[name] = down;
  if (Captures(name, down)) return;
  Source(name, down, out);
}

void InputDeviceMap::Mouse(MouseButton b, bool down, Vector2 windowPoint, std::vector<NamedInputEvent>& out) {
  if (b >= MouseButton::Count) return;
  const std::string name(SourceName(b));
  bool& held = sourceHeld_[name];
  if (held == down) return;
  held = down;
  // Taken for a capture, the press clicks nothing on the screen either.
  if (Captures(name, down)) return;
  // The left button is also the UI's pointer, as a finger is on a phone.
  if (b == MouseButton::Left)
    out.push_back({down ? NamedInputEvent::Kind::PointerDown : NamedInputEvent::Kind::PointerUp,
                   {},
                   0,
                   ToScreen(windowPoint)});
  Source(name, down, out);
}

void InputDeviceMap::MouseMove(Vector2 windowPoint, Vector2 motion, std::vector<NamedInputEvent>& out) {
  // Summed over the frame for mouse look, apart from the pointer's position, which is sent at
  // once.
  motion_ += motion;
  out.push_back({NamedInputEvent::Kind::PointerMove, {}, 0, ToScreen(windowPoint)});
}

void InputDeviceMap::MouseWheel(float notches) { wheel_ += notches; }

void InputDeviceMap::Pad(int pad, PadButton b, bool down, std::vector<NamedInputEvent>& out) {
  if (b >= PadButton::Count) return;
  // The held state is kept per pad but the source names are shared, so with the same button down
  // on two pads the input stays held until both let go.
  PadState& state = pads_[pad];
  bool& held = state.held[static_cast<size_t>(b)];
  if (held == down) return;
  held = down;
  const std::string name(SourceName(b));
  // The d-pad is two axes to play and four buttons to the menus; a key capture never takes
  // it, so the focus still moves while the controls screen waits for a key.
  if (IsDpad(b)) {
    Dpad(state, out);
    Source(name, down, out);
    return;
  }
  if (!Captures(name, down)) Source(name, down, out);
}

// Works from the held buttons, which the caller has already updated. Opposite directions cancel:
// Left held gives x = -1, Right added gives 0, Left released gives 1. Only an axis that changed is
// sent.
void InputDeviceMap::Dpad(PadState& pad, std::vector<NamedInputEvent>& out) {
  auto h = [&](PadButton b) { return pad.held[static_cast<size_t>(b)] ? 1.0f : 0.0f; };
  float x = h(PadButton::DpadRight) - h(PadButton::DpadLeft);
  float y = h(PadButton::DpadUp) - h(PadButton::DpadDown);
  if (x != pad.dpadX) out.push_back({NamedInputEvent::Kind::Axis, std::string(kDpadX), x, Vector2(0)});
  if (y != pad.dpadY) out.push_back({NamedInputEvent::Kind::Axis, std::string(kDpadY), y, Vector2(0)});
  pad.dpadX = x;
  pad.dpadY = y;
}

// Scales the raw reading to -1..1 and sends it only when it differs from the last one sent for
// this pad and axis. On an axis with sign -1, a raw -32767 becomes 1.
void InputDeviceMap::Pad(int pad, PadAxis a, int16_t raw, std::vector<NamedInputEvent>& out) {
  if (a >= PadAxis::Count) return;
  const AxisRoute& route = kPadAxes[static_cast<size_t>(a)];
  // -32768 would read a hair past full; both ends read exactly 1.
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f) * route.sign;
  if (invertY_ && a == PadAxis::RightY) v = -v;
  float& last = pads_[pad].axes[static_cast<size_t>(a)];
  if (v == last) return;
  last = v;
  out.push_back({NamedInputEvent::Kind::Axis, std::string(route.name), v, Vector2(0)});
}

void InputDeviceMap::PadRemoved(int pad, std::vector<NamedInputEvent>& out) {
  auto it = pads_.find(pad);
  if (it == pads_.end()) return;
  // Replayed as ordinary releases and centred axes, so inputs held by the pad get their Up;
  // buttons not held and axes at rest send nothing.
  for (size_t b = 0; b < it->second.held.size(); ++b) Pad(pad, static_cast<PadButton>(b), false, out);
  for (size_t a = 0; a < it->second.axes.size(); ++a) Pad(pad, static_cast<PadAxis>(a), 0, out);
  // Last, because Pad looks the state up by number and would create it again.
  pads_.erase(pad);
}

// Lets go of everything held, for when the real releases may not arrive. Each pad is handled as if
// unplugged, which removes its state and so ends the loop; a pad still there gets a new state at
// its next report.
void InputDeviceMap::ReleaseAll(std::vector<NamedInputEvent>& out) {
  for (auto& [source, held] : sourceHeld_) {
    if (!held) continue;
    held = false;
    // A captured press sent no Down, so it ends without an Up.
    if (swallowed_.erase(source) > 0) continue;
    // The pointer lifts at a point off the screen, not where the cursor was last seen.
    if (source == SourceName(MouseButton::Left))
      out.push_back({NamedInputEvent::Kind::PointerUp, {}, 0, Vector2(-1, -1)});
    Source(source, false, out);
  }
  while (!pads_.empty()) PadRemoved(pads_.begin()->first, out);
}

void InputDeviceMap::EndFrame(std::vector<NamedInputEvent>& out) {
  // Mouse look is this frame's motion: it falls back to 0 on the first still frame.
  const float perPixel = mouseLook_ * lookScale_;
  // Window y grows downward, so it is negated to make up positive unless inverted. At 0.1 a pixel,
  // a motion of (10, -5) gives (1, 0.5); the next still frame sends 0 once, and further still
  // frames send nothing.
  Vector2 look(motion_.x * perPixel, (invertY_ ? motion_.y : -motion_.y) * perPixel);
  if (look.x != lastLook_.x)
    out.push_back({NamedInputEvent::Kind::Axis, std::string(kMouseX), look.x, Vector2(0), true});
  if (look.y != lastLook_.y)
    out.push_back({NamedInputEvent::Kind::Axis, std::string(kMouseY), look.y, Vector2(0), true});
  for (const std::string& input : letGo_) out.push_back({NamedInputEvent::Kind::Up, input, 0, Vector2(0)});
  letGo_.clear();
  // Notches add up within the frame, and like the look the axis returns to 0 on the first frame
  // without any.
  float wheel = wheel_ * kWheelPerNotch;
  if (wheel != lastWheel_)
    out.push_back({NamedInputEvent::Kind::Axis, std::string(kWheel), wheel, Vector2(0), true});
  // The values sent are kept for the next comparison, while the totals start again from zero.
  lastLook_ = look;
  lastWheel_ = wheel;
  motion_ = Vector2(0);
  wheel_ = 0;
}

void InputDeviceMap::SetScreen(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // A size of 0 or less is ignored and the last good sizes stay, since ToScreen divides by the
  // window's.
  if (windowWidth <= 0 || windowHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return;
  windowSize_ = Vector2(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  drawableSize_ = Vector2(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
}

// From window points, y down, to drawable pixels, y up. With an 800x600 window and a 1600x1200
// drawable, (200, 150) becomes (400, 900).
Vector2 InputDeviceMap::ToScreen(Vector2 windowPoint) const {
  Vector2 scale = drawableSize_ / windowSize_;
  return Vector2(windowPoint.x * scale.x, drawableSize_.y - windowPoint.y * scale.y);
}

}  // namespace eng
