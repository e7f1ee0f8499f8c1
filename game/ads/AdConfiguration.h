#pragma once
#include <optional>
#include <string>

#include "engine/core/Module.h"
#include "game/ads/AdConfigDocument.h"
#include "game/ads/AdSettings.h"

// Configures AdIDs when the game starts: reads the ad configuration document the settings
// name (the shipped copy in content/config unless services.json "adConfig" names another),
// and later, when the remote value "Check_XML" arrives true, the online copy. A document
// that cannot be read is one log line: at start-up the built-in defaults stand, and a bad
// online copy leaves the configuration as the local copy made it.
class AdConfiguration final : public eng::Module {
 public:
  explicit AdConfiguration(eng::Application& app);

  // The running game's configuration, or null.
  static AdConfiguration* Current();

  // The SolarEngine app key the ad controllers start SolarEngine with ("solar.appKey"), or
  // nothing, with a line naming the setting (never its value).
  static std::optional<std::string> SolarAppKey();

  // Fetches the online ad configuration document and applies it. True when it was applied.
  bool DownloadOnline();

  const AdSettings& settings() const { return settings_; }
  const AdConfigDocument::Defaults& defaults() const { return defaults_; }

 private:
  AdSettings settings_;
  AdConfigDocument::Defaults defaults_;

  // Reads and applies the document a setting names; why it could not be, or empty.
  std::string ReadDocument(const char* setting, const char* which);
};
