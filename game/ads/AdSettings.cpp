/*
 * Gathers the ad settings from three sources into one map, each value with the folder its relative
 * paths start from. Load goes from the lowest source to the highest, so the last one to name a
 * setting wins. Trouble in the shipped file costs a warning and at most the values concerned,
 * never the whole load. Get and Path then read the finished map.
 */
#include "game/ads/AdSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace {
// A services file is a few KiB; anything near this is not one.
constexpr std::uintmax_t kMaxSettingsBytes = std::uintmax_t{4} << 20;
}  // namespace
#include "services/common/ServiceSettings.h"

namespace fs = std::filesystem;

namespace {

// The setting names and their keys in a services file's "adConfig" section.
struct Key {
  const char* setting;
  const char* inSection;
};
// Load walks this table for all three sources, so a setting without a row here is never picked up,
// not even from the application's options.
constexpr Key kKeys[] = {
    {AdSettings::kDocument, "document"},
    {AdSettings::kOnlineDocument, "onlineDocument"},
    {AdSettings::kDefaultAdUnit, "defaultAdUnit"},
    {AdSettings::kDefaultAppOpenUnit, "defaultAppOpenUnit"},
    {AdSettings::kApplovinKey, "applovinKey"},
    {AdSettings::kSolarAppKey, "solarAppKey"},
};

// The "adConfig" section of the shipped services file; absent file or section read as
// empty, an unreadable one says so and reads as empty.
nlohmann::json ReadSection(const fs::path& file) {
  std::string text, problem;
  // The size limit keeps a wrong or huge file from being read whole into memory.
  const eng::RegularFile::Read read = eng::RegularFile::ReadAll(file, text, problem, kMaxSettingsBytes);
  if (read == eng::RegularFile::Read::Absent) return nlohmann::json::object();
  if (read == eng::RegularFile::Read::Refused) {
    eng::Log::Line(eng::LogLevel::Warning, "ads: ", file.string(), " ", problem, "; its ad settings are left out");
    return nlohmann::json::object();
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Line(eng::LogLevel::Warning, "ads: ", file.string(),
                   " is not a readable settings file; its ad settings are left out");
    return nlohmann::json::object();
  }
  auto it = doc.find("adConfig");
  if (it == doc.end()) return nlohmann::json::object();
  if (!it->is_object()) {
    eng::Log::Line(eng::LogLevel::Warning, "ads: ", file.string(), ": \"adConfig\" is not an object; left out");
    return nlohmann::json::object();
  }
  return *it;
}

}  // namespace

AdSettings AdSettings::Load(const eng::Application& app) {
  AdSettings s;
  auto take = [&s](const nlohmann::json& section, const std::string& file, const fs::path& baseDir) {
    for (const Key& key : kKeys) {
      auto it = section.find(key.inSection);
      if (it == section.end()) continue;
      // A value of the wrong type is skipped, not stored as empty, so the one from a lower source
      // stays in force.
      if (!it->is_string()) {
        eng::Log::Line(eng::LogLevel::Warning, "ads: ", file, ": \"adConfig\".\"", key.inSection,
                       "\" is not a text; left out");
        continue;
      }
      s.values_[key.setting] = {it->get<std::string>(), baseDir.string()};
    }
  };
  // The lowest source first: later sources overwrite.
  const fs::path shipped = fs::path(app.contentDir()) / "config" / svc::ServiceSettings::kFileName;
  take(ReadSection(shipped), shipped.string(), shipped.parent_path());
  take(svc::ServiceSettings::Section("adConfig"), svc::ServiceSettings::Path(), fs::path(app.dataDir()));
  for (const Key& key : kKeys) {
    auto it = app.options().settings.find(key.setting);
    // The empty folder makes Path leave a relative path as it was given.
    if (it != app.options().settings.end()) s.values_[key.setting] = {it->second, ""};
  }
  return s;
}

// A setting stored as empty text is returned as empty text, while Path treats it as not set.
std::optional<std::string> AdSettings::Get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second.text;
}

std::optional<std::string> AdSettings::Path(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end() || it->second.text.empty()) return std::nullopt;
  fs::path p(it->second.text);
  // For example "../ads.xml" named in content/config/services.json becomes
  // content/config/../ads.xml, which is then normalised to content/ads.xml.
  if (p.is_relative() && !it->second.baseDir.empty()) p = fs::path(it->second.baseDir) / p;
  return p.lexically_normal().string();
}
