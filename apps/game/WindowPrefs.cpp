#include "apps/game/WindowPrefs.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace {
// A window settings file is a few KiB; anything near this is not one.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} << 20;
}  // namespace

using eng::Log;
using eng::LogLevel;

WindowPrefs WindowPrefs::Load(const std::string& path) {
  WindowPrefs prefs;
  std::string text, problem;
  const eng::RegularFile::Read read = eng::RegularFile::ReadAll(path, text, problem, kMaxFileBytes);
  if (read == eng::RegularFile::Read::Absent) return prefs;
  if (read == eng::RegularFile::Read::Refused) {
    Log::Line(LogLevel::Warning, path, " ", problem, "; using a ", prefs.width, "x", prefs.height, " window");
    return prefs;
  }
  try {
    nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object()) throw nlohmann::json::type_error::create(302, "not an object", nullptr);
    // Each value is read only when it is what it should be; the rest stay at the defaults.
    auto size = [&](const char* key, int& out) {
      auto it = doc.find(key);
      if (it == doc.end()) return;
      if (!it->is_number_integer() || *it < kMinSize || *it > kMaxSize) {
        Log::Line(LogLevel::Warning, path, ": ", key, " is not a whole number from ", kMinSize, " to ", kMaxSize,
                  "; using ", out);
        return;
      }
      out = it->get<int>();
    };
    size("width", prefs.width);
    size("height", prefs.height);
    if (auto it = doc.find("fullscreen"); it != doc.end() && it->is_boolean()) prefs.fullscreen = it->get<bool>();
  } catch (const nlohmann::json::exception&) {
    Log::Line(LogLevel::Warning, path, " is not a window settings file; using a ", prefs.width, "x", prefs.height,
              " window");
    return WindowPrefs{};
  }
  return prefs;
}

bool WindowPrefs::Save(const std::string& path) const {
  nlohmann::ordered_json doc = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
  // Written beside and moved over, so a crash mid-write never leaves half a file.
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << doc.dump(1) << "\n";
    if (!out) {
      Log::Line(LogLevel::Warning, "the window's size could not be kept in ", path);
      return false;
    }
  }
  // The block above has closed the stream by now, so its buffered text is written out before the
  // rename.
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    Log::Line(LogLevel::Warning, "the window's size could not be kept in ", path, " (", ec.message(), ")");
    return false;
  }
  return true;
}
