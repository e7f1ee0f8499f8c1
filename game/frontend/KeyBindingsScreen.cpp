/*
 * Lets a player rebind inputs by capturing the next key or button pressed. Change stores the
 * input's name in asking_ and starts a capture, Update polls for the result, and Answer binds it,
 * takes it away from other inputs and redraws the rows. A non-empty asking_ means that this screen
 * is waiting, and StopAsking is the one way out of that state.
 */
#include "game/frontend/KeyBindingsScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/window/KeyBindings.h"

using eng::KeyBindings;
using eng::Log;
using eng::LogLevel;

ENG_DEFINE_COMPONENT(KeyBindingsScreen, eng::Component) {
  c.Method("Change", &KeyBindingsScreen::Change);
  c.Method("Reset", &KeyBindingsScreen::Reset);
}

namespace {

// Compared with the captured source, so pressing this key ends the asking and cannot be assigned
// from here.
constexpr std::string_view kGiveUp = "Escape";

bool IsPad(std::string_view source) { return source.starts_with("Pad "); }

}  // namespace

const std::vector<std::string>& KeyBindingsScreen::Rebindable() {
  static const std::vector<std::string> inputs = {"Forward", "Back",   "Left",          "Right", "Fire",
                                                  "Zoom",    "Reload", "Jump",          "Sprint", "Crouch",
                                                  "Throw Grenade",     "Use",           "Melee Attack",
                                                  "Select Next Weapon", "Free Cursor",   "Escape"};
  return inputs;
}

void KeyBindingsScreen::Row::Visit(eng::FieldVisitor& v) {
  v.Field("input", input);
  v.Field("keys", keys);
}

void KeyBindingsScreen::Visit(eng::FieldVisitor& v) {
  v.Field("rows", rows);
  v.Field("prompt", prompt);
}

std::string KeyBindingsScreen::Describe(const std::vector<std::string>& sources) {
  if (sources.empty()) return "none";
  std::string s;
  for (const std::string& source : sources) s += (s.empty() ? "" : ", ") + source;
  return s;
}

void KeyBindingsScreen::OnEnable() {
  StopAsking();
  Refresh();
}

// Leaving the screen while it asks must not leave the next key swallowed.
void KeyBindingsScreen::OnDisable() { StopAsking(); }

void KeyBindingsScreen::Change(std::string input) {
  if (input.empty()) return;
  asking_ = std::move(input);
  KeyBindings::map().BeginCapture();
  if (eng::Text* t = prompt.get()) t->SetText("press a key for " + asking_ + "\u2026");
  Log::Line(LogLevel::Info, "controls: waiting for a key for ", asking_);
}

void KeyBindingsScreen::Update() {
  if (asking_.empty()) return;
  eng::InputDeviceMap& map = KeyBindings::map();
  // The captured source is looked for first; a capture that has ended without one means that there
  // is no answer to wait for.
  if (std::optional<std::string> source = map.TakeCaptured()) Answer(*source);
  // Something else ended the asking (the window lost its focus, another screen asked).
  else if (!map.capturing()) StopAsking();
}

void KeyBindingsScreen::Answer(const std::string& source) {
  // Copied because StopAsking clears asking_, and the name is still needed below.
  const std::string input = asking_;
  StopAsking();
  if (source == kGiveUp) {
    Log::Line(LogLevel::Info, "controls: ", input, " keeps its keys");
    return;
  }
  eng::InputDeviceMap& map = KeyBindings::map();
  const bool pad = IsPad(source);
  // Sources of the other kind are kept and the new one goes last: an input on "W, Pad A" answered
  // with "Up" becomes "Pad A, Up".
  std::vector<std::string> sources;
  for (const std::string& s : map.SourcesOf(input))
    if (IsPad(s) != pad) sources.push_back(s);
  sources.push_back(source);
  KeyBindings::Bind(input, sources);
  for (const std::string& other : Rebindable()) {
    if (other == input) continue;
    // This is a copy, so the removal takes effect only through Bind. An input that loses its
    // single source is bound to an empty list and shows "none".
    std::vector<std::string> had = map.SourcesOf(other);
    if (std::find(had.begin(), had.end(), source) == had.end()) continue;
    std::erase(had, source);
    KeyBindings::Bind(other, had);
    Log::Line(LogLevel::Info, "controls: ", source, " leaves ", other, " (now ", Describe(had), ")");
  }
  Log::Line(LogLevel::Info, "controls: ", input, " is ", Describe(map.SourcesOf(input)));
  Refresh();
}

void KeyBindingsScreen::Reset() {
  StopAsking();
  KeyBindings::ResetKeys();
  Log::Line(LogLevel::Info, "controls: every input on its default keys");
  Refresh();
}

void KeyBindingsScreen::StopAsking() {
  // Cancels only when this screen is asking, so merely opening or closing it does not end a
  // capture it did not start.
  if (!asking_.empty()) KeyBindings::map().CancelCapture();
  asking_.clear();
  if (eng::Text* t = prompt.get()) t->SetText("");
}

void KeyBindingsScreen::Refresh() {
  const eng::InputDeviceMap& map = KeyBindings::map();
  for (Row& row : rows)
    if (eng::Text* t = row.keys.get()) t->SetText(Describe(map.SourcesOf(row.input)));
}
