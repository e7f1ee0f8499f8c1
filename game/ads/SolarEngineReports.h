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

// Where the ad controllers hand SolarEngine its start-up and their revenue records.
class SolarEngineReports {
 public:
  enum class Kind { InAppAdImpression, AdImpression };
  // Pre-initialises and initialises SolarEngine with the application key the ad
  // configuration holds (logged as missing, never logged itself), logging on, remote
  // configuration on; the result code is logged when it comes.
  static void Start();
  static void Track(const SolarImpression& impression, Kind kind);
};
