#include "engine/window/KeyBindings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace eng {

ENG_REGISTER_MODULE(KeyBindings);

namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxKeyName = 32;
constexpr std::string_view kMouseLook = "mouseLook";

KeyBindings* Self() { return Application::Find<KeyBindings>(); }

InputDeviceMap& OutsideAnyRun() {
  static InputDeviceMap map;
  return map;
}

// The file as it stands when it is a key file this keyboard reads; an empty object when it is
// absent, or (`damaged`) when it is not one.
nlohmann::ordered_json ReadObject(const std::string& path, const KeyBindings::KnownKey& knownKey, bool& damaged) {
  damaged = false;
  std::string text, problem;
  const RegularFile::Read read = RegularFile::ReadAll(path, text, problem, kMaxFileBytes);
  if (read == RegularFile::Read::Absent) return nlohmann::ordered_json::object();
  if (read == RegularFile::Read::Done) {
    InputDeviceMap scratch;
    if (scratch.LoadBindings(text, knownKey, problem)) {
      try {
        return nlohmann::ordered_json::parse(text);
      } catch (const nlohmann::json::exception&) {
      }
    }
  }
  damaged = true;
  return nlohmann::ordered_json::object();
}

// The file as an object to change, written beside and moved over; a file that is not a key
// file is moved aside first, said once.
bool Rewrite(const std::string& path, const KeyBindings::KnownKey& knownKey,
             const std::function<void(nlohmann::ordered_json&)>& change) {
  if (path.empty()) {
    Log::Line(LogLevel::Warning, "keys: no data folder to keep the keys in; they hold for this run");
    return false;
  }
  bool damaged = false;
  nlohmann::ordered_json doc = ReadObject(path, knownKey, damaged);
  std::error_code ec;
  if (damaged) {
    // The defaults played in its place; it is kept beside, not overwritten, for whoever wrote it.
    const std::string aside = path + ".damaged";
    std::filesystem::rename(path, aside, ec);
    Log::Line(LogLevel::Warning, "keys: ", path, " was not a key file; moved to ", aside, " and started afresh");
  }
  change(doc);
  // A crash mid-write never leaves half a file.
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << doc.dump(1) << "\n";
    if (!out) {
      Log::Line(LogLevel::Warning, "keys: ", path, " could not be written; the keys hold for this run");
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    Log::Line(LogLevel::Warning, "keys: ", path, " could not be written (", ec.message(),
              "); the keys hold for this run");
    return false;
  }
  return true;
}

}  // namespace

KeyBindings::KeyBindings(Application& app) {
  if (!app.dataDir().empty()) path_ = app.dataDir() + "/keys.json";
}

InputDeviceMap& KeyBindings::Loaded() {
  if (!loaded_) {
    loaded_ = true;
    if (!path_.empty()) map_.LoadFile(path_, knownKey_);
  }
  return map_;
}

InputDeviceMap& KeyBindings::map() { return Self() ? Self()->Loaded() : OutsideAnyRun(); }

void KeyBindings::Open(const std::string& path, KnownKey knownKey) {
  KeyBindings* self = Self();
  if (!self) {
    OutsideAnyRun().LoadFile(path, knownKey);
    return;
  }
  self->path_ = path;
  self->knownKey_ = knownKey ? std::move(knownKey) : KnownKey(PlainKeyName);
  // Whatever an earlier reading let in goes: the keys are the file's as this keyboard reads it.
  const float scale = self->map_.lookScale();
  const bool invert = self->map_.invertY();
  self->map_.Reset();
  self->map_.SetLookScale(scale);
  self->map_.SetInvertY(invert);
  self->loaded_ = false;
  self->Loaded();
}

std::string KeyBindings::path() { return Self() ? Self()->path_ : std::string(); }

bool KeyBindings::IsSource(std::string_view name) {
  KeyBindings* self = Self();
  return InputDeviceMap::IsSource(name, self ? self->knownKey_ : KnownKey(PlainKeyName));
}

bool KeyBindings::PlainKeyName(std::string_view name) {
  if (name.empty() || name.size() > kMaxKeyName || name.front() == ' ' || name.back() == ' ') return false;
  for (char c : name)
    if (c < ' ' || c > '~') return false;
  return true;
}

bool KeyBindings::Bind(std::string_view input, const std::vector<std::string>& sources) {
  for (const std::string& s : sources)
    if (!IsSource(s)) {
      Log::Line(LogLevel::Warning, "keys: '", s, "' is no key, mouse or pad button; '", input, "' keeps its keys");
      return false;
    }
  map().Bind(input, sources);
  KeyBindings* self = Self();
  if (!self) return false;
  const std::vector<std::string> now = self->map_.SourcesOf(input);
  return Rewrite(self->path_, self->knownKey_, [&](nlohmann::ordered_json& j) { j[std::string(input)] = now; });
}

bool KeyBindings::ResetKeys() {
  map().RestoreDefaultKeys();
  KeyBindings* self = Self();
  if (!self) return false;
  return Rewrite(self->path_, self->knownKey_, [](nlohmann::ordered_json& j) {
    nlohmann::ordered_json kept = nlohmann::ordered_json::object();
    if (auto it = j.find(kMouseLook); it != j.end()) kept[std::string(kMouseLook)] = *it;
    j = std::move(kept);
  });
}

}  // namespace eng
