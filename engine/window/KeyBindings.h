#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Module.h"
#include "engine/window/InputDeviceMap.h"

namespace eng {

// The run's one key map, the live one the window's devices read through, and the key file
// (keys.json in the data folder) it comes from and the player's rebinding goes back to. A
// headless run has the same map with no device feeding it, so a rebinding and its file are
// the same in both.
//
//   KeyBindings::Bind("Fire", {"Mouse Left", "F"});  // works now, and in every run after
class KeyBindings final : public Module {
 public:
  using KnownKey = std::function<bool(std::string_view)>;

  // The map, read from the key file the first time it is asked for. With no run going, one
  // that belongs to no run.
  static InputDeviceMap& map();
  // The window says where the key file is and which key names its keyboard has: the map goes
  // back to the defaults and reads the file again with them.
  static void Open(const std::string& path, KnownKey knownKey);
  static std::string path();
  // Whether a key file may name this as a key, mouse or pad button.
  static bool IsSource(std::string_view name);

  // `input` is worked by exactly `sources` from now on, and the key file says so. False, after
  // a log line, when the file cannot be written: the map still has it for this run.
  static bool Bind(std::string_view input, const std::vector<std::string>& sources);
  // Every input back on its default keys; the key file loses its inputs, keeping "mouseLook".
  static bool ResetKeys();

  // With no keyboard to ask (a headless run), a key name is a short line of printable
  // characters: the window checks it against its keyboard when it reads the same file.
  static bool PlainKeyName(std::string_view name);

  explicit KeyBindings(Application& app);

 private:
  InputDeviceMap& Loaded();

  std::string path_;
  KnownKey knownKey_ = PlainKeyName;
  InputDeviceMap map_;
  bool loaded_ = false;
};

}  // namespace eng
