#include "game/ads/AdConfiguration.h"

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/ads/AdIDs.h"

ENG_REGISTER_MODULE(AdConfiguration);

namespace {

std::optional<std::string> Required(const AdSettings& settings, const char* name) {
  std::optional<std::string> value = settings.Get(name);
  if (!value || value->empty()) {
    eng::Log::Line(eng::LogLevel::Warning, "ads: the setting ", name,
                   " is not configured; the identifiers it stands for stay unset");
    return std::nullopt;
  }
  return value;
}

}  // namespace

AdConfiguration::AdConfiguration(eng::Application& app) : settings_(AdSettings::Load(app)) {
  defaults_.adUnit = Required(settings_, AdSettings::kDefaultAdUnit);
  defaults_.appOpenUnit = Required(settings_, AdSettings::kDefaultAppOpenUnit);
  defaults_.applovinKey = Required(settings_, AdSettings::kApplovinKey);
  if (std::string why = ReadDocument(AdSettings::kDocument, "ad configuration"); !why.empty()) {
    eng::Log::Line(eng::LogLevel::Warning, "ads: ", why, "; the built-in defaults stand");
    AdConfigDocument::ApplyAbsent(defaults_);
  }
}

AdConfiguration* AdConfiguration::Current() { return eng::Application::Find<AdConfiguration>(); }

std::optional<std::string> AdConfiguration::SolarAppKey() {
  AdConfiguration* self = Current();
  if (!self) return std::nullopt;
  return Required(self->settings_, AdSettings::kSolarAppKey);
}

bool AdConfiguration::DownloadOnline() {
  if (std::string why = ReadDocument(AdSettings::kOnlineDocument, "online ad configuration"); !why.empty()) {
    eng::Log::Line(eng::LogLevel::Warning, "ads: ", why, "; the configuration read at start-up stands");
    return false;
  }
  eng::Log::Info("ads: the online ad configuration is applied");
  return true;
}

std::string AdConfiguration::ReadDocument(const char* setting, const char* which) {
  std::optional<std::string> path = settings_.Path(setting);
  if (!path) return std::string("no ") + which + " document is configured (" + setting + ")";
  std::ifstream in(*path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in) return std::string("the ") + which + " document " + *path + " cannot be read";
  if (std::string why = AdConfigDocument::Apply(text.str(), defaults_); !why.empty())
    return std::string("the ") + which + " document " + *path + " is damaged: " + why;
  if (AdIDs::DebugLogs) eng::Log::Line(eng::LogLevel::Verbose, "ads: ", which, " read from ", *path);
  return {};
}
