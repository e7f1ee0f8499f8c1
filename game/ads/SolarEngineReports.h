#pragma once
#include <string>

// One paid impression as SolarEngine records it.
struct SolarImpression {
  std::string adPlatform;         // the network that served the ad
  std::string mediationPlatform;  // "MAX" or "AdMob"
  std::string adAppId;
  std::string adId;
  int adType = 0;  // Adscaller::AdType's number
  double ecpm = 0;
  std::string currency;
  bool rendered = true;
};

// Where the ad controllers hand SolarEngine its start-up and its revenue records. The
// SolarEngine service itself is not in this build yet: until it is, the records only go to
// the diagnostic log, and this is the one place to point at it.
class SolarEngineReports {
 public:
  enum class Kind { InAppAdImpression, AdImpression };
  // Pre-initialises and initialises SolarEngine with the application key of the setting
  // "solarengine.appKey" (logged as missing, never logged itself).
  static void Start();
  static void Track(const SolarImpression& impression, Kind kind);
  static constexpr const char* kAppKeySetting = "solarengine.appKey";
};
