#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Application;
}

// The ad configuration's settings, by name ("ads.defaultAdUnit", "solar.appKey", ...). A
// name is looked up in the application's settings first (--set, tests), then in the
// "adConfig" section of <data folder>/services.json, then in the same section of the
// shipped content/config/services.json, which carries the project's own values. Keys are
// secrets: they are handed to the SDKs and never written to the log.
class AdSettings {
 public:
  // Where the ad configuration document is read from at start-up, and the online copy.
  static constexpr const char* kDocument = "ads.configDocument";
  static constexpr const char* kOnlineDocument = "ads.onlineDocument";
  // The built-in identifiers stored when the document leaves an attribute out.
  static constexpr const char* kDefaultAdUnit = "ads.defaultAdUnit";
  static constexpr const char* kDefaultAppOpenUnit = "ads.defaultAppOpenUnit";
  static constexpr const char* kApplovinKey = "ads.applovinKey";
  static constexpr const char* kSolarAppKey = "solar.appKey";

  static AdSettings Load(const eng::Application& app);

  std::optional<std::string> Get(std::string_view name) const;
  // A file setting; a relative path is taken from the folder of the file that named it.
  std::optional<std::string> Path(std::string_view name) const;

 private:
  struct Value {
    std::string text;
    std::string baseDir;  // empty: as given
  };
  std::map<std::string, Value, std::less<>> values_;
};
