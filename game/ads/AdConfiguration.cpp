/*
 * Loads the ad settings, takes the identifier defaults from them and applies the configuration
 * document to AdIDs, all in the constructor. DownloadOnline can later apply a second document on
 * top. Both use ReadDocument, which returns an empty string on success and otherwise a reason for
 * the caller to log. The defaults must be filled before the first read, because ReadDocument hands
 * them to Apply.
 */
#include "game/ads/AdConfiguration.h"

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace {
// A ad configuration document is a few KiB; anything near this is not one.
constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t{4} << 20;
}  // namespace
#include "game/ads/AdIDs.h"

ENG_REGISTER_MODULE(AdConfiguration);

namespace {

// An empty setting counts as missing, so the fields it feeds end up unset instead of holding a
// blank identifier.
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
    // A failed read has written nothing to AdIDs, so identifiers and pacing get their defaults
    // here.
    AdConfigDocument::ApplyAbsent(defaults_);
  }
}

AdConfiguration* AdConfiguration::Current() { return eng::Application::Find<AdConfiguration>(); }

std::optional<std::string> AdConfiguration::SolarAppKey() {
  AdConfiguration* self = Current();
  if (!self) return std::nullopt;
  return Required(self->settings_, AdSettings::kSolarAppKey);
}

// Reads a file at a configured path. Once it applies, identifiers and pacing it leaves out go back
// to the defaults, not to the start-up document's values, while switches it leaves out keep
// theirs.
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
  std::string text, problem;
  // The limit passed here is 4 << 20, or 4,194,304 bytes.
  const eng::RegularFile::Read read = eng::RegularFile::ReadAll(*path, text, problem, kMaxDocumentBytes);
  if (read == eng::RegularFile::Read::Absent) return std::string("the ") + which + " document " + *path + " is absent";
  if (read == eng::RegularFile::Read::Refused) return std::string("the ") + which + " document " + *path + " " + problem;
  if (std::string why = AdConfigDocument::Apply(text, defaults_); !why.empty())
    return std::string("the ") + which + " document " + *path + " is damaged: " + why;
  if (AdIDs::DebugLogs) eng::Log::Line(eng::LogLevel::Verbose, "ads: ", which, " read from ", *path);
  return {};
}
