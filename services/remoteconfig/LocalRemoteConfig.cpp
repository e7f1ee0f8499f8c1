/*
 * Serves configuration values from a settings section and an optional extra JSON file, with
 * defaults registered by the game beneath them. FetchAndActivate reads the files during the call
 * itself and posts only the outcome, so active_ changes in the callback and not before. Values are
 * flattened to text on the way in; GetString looks in active_ first and then in defaults_, and
 * GetBoolean interprets the text it gets from there. Constructing an instance makes it the one
 * Current() returns.
 */
#include "services/remoteconfig/LocalRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace {
// A defaults file is a few KiB; anything near this is not one.
constexpr std::uintmax_t kMaxDefaultsBytes = std::uintmax_t{4} << 20;
}  // namespace
#include "services/common/MainThreadCallbacks.h"
#include "services/common/ServiceSettings.h"

namespace fs = std::filesystem;

namespace svc {

ENG_REGISTER_MODULE(LocalRemoteConfig);

namespace {

RemoteConfigService* gCurrent = nullptr;

// Nothing, or the parsed file; `why` says what was wrong with a file that is there.
std::optional<nlohmann::json> ReadJson(const fs::path& file, std::string& why) {
  std::string text, problem;
  const eng::RegularFile::Read read = eng::RegularFile::ReadAll(file, text, problem, kMaxDefaultsBytes);
  if (read != eng::RegularFile::Read::Done) {
    why = file.string() + (read == eng::RegularFile::Read::Absent ? std::string(" cannot be read") : " " + problem);
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which the check
  // below turns into a reason.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = file.string() + " is not JSON";
    return std::nullopt;
  }
  return doc;
}

// A value as the service keeps it: text.
std::string AsText(const nlohmann::json& v) {
  // Strings are taken raw because dump() would wrap them in quotes, and a quoted "on" would no
  // longer read as true. Numbers, null, arrays and objects become their JSON text, so 1.0 is kept
  // as "1.0".
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}

bool AddValues(const nlohmann::json& object, std::map<std::string, std::string, std::less<>>& values) {
  if (!object.is_object()) return false;
  for (auto it = object.begin(); it != object.end(); ++it) values[it.key()] = AsText(it.value());
  return true;
}

}  // namespace

RemoteConfigService* RemoteConfigService::Current() { return gCurrent; }
void RemoteConfigService::SetCurrent(RemoteConfigService* service) { gCurrent = service; }

LocalRemoteConfig::LocalRemoteConfig(eng::Application& app) : app_(app) { SetCurrent(this); }

LocalRemoteConfig::~LocalRemoteConfig() {
  // A newer instance may have registered itself since; its registration must survive this one's
  // end.
  if (Current() == this) SetCurrent(nullptr);
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
  // Merges into earlier defaults: a repeated name takes the new value, and names not mentioned
  // keep theirs.
  for (const auto& [name, value] : defaults) defaults_[name] = value;
}

bool LocalRemoteConfig::Fetch(std::map<std::string, std::string, std::less<>>& values, std::string& why) const {
  if (eng::App::services().internetReachability() == eng::NetworkReachability::NotReachable) {
    why = "the device is offline";
    return false;
  }
  const nlohmann::json& section = ServiceSettings::Section("remoteConfig");
  const std::string settings = ServiceSettings::Path();
  if (auto file = section.find("file"); file != section.end()) {
    if (!file->is_string()) {
      why = settings + ": \"remoteConfig\".\"file\" is not a file name";
      return false;
    }
    fs::path path(file->get<std::string>());
    if (path.is_relative()) path = fs::path(app_.dataDir()) / path;
    std::optional<nlohmann::json> fileValues = ReadJson(path, why);
    if (!fileValues) return false;
    if (!AddValues(*fileValues, values)) {
      why = path.string() + " is not a JSON object of values";
      return false;
    }
  }
  // Inline values go in after the file's, so the file's "a": 1 followed by an inline "a": 2 leaves
  // "2". A failure here returns with the file's values already in the map, so the caller may use
  // the map only on true.
  if (auto inline_ = section.find("values"); inline_ != section.end() && !AddValues(*inline_, values)) {
    why = settings + ": \"remoteConfig\".\"values\" is not an object";
    return false;
  }
  return true;
}

void LocalRemoteConfig::FetchAndActivate(std::function<void(bool)> done) {
  std::map<std::string, std::string, std::less<>> values;
  std::string why;
  bool fetched = Fetch(values, why);
  MainThreadCallbacks::Post([this, done = std::move(done), fetched, values = std::move(values), why] {
    // The whole map is replaced, not merged: a name the new fetch lacks goes back to its default.
    // A failed fetch leaves active_ as it was.
    if (fetched) active_ = values;
    else eng::Log::Line(eng::LogLevel::Warning, "remote config: the fetch failed: ", why, "; the defaults stay");
    if (done) done(fetched);
  });
}

std::string LocalRemoteConfig::GetString(std::string_view name) const {
  if (auto it = active_.find(name); it != active_.end()) return it->second;
  if (auto it = defaults_.find(name); it != defaults_.end()) return it->second;
  return {};
}

bool LocalRemoteConfig::GetBoolean(std::string_view name) const {
  std::string text = GetString(name);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  // The whole text must match, with no trimming: a JSON 1 is stored as "1" and reads true, while
  // 1.0 is stored as "1.0" and reads false.
  for (const char* yes : {"true", "t", "yes", "y", "on", "1"})
    if (text == yes) return true;
  return false;
}

}  // namespace svc
