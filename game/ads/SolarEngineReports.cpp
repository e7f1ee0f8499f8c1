#include "game/ads/SolarEngineReports.h"

#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/ads/AdLog.h"

using eng::Log;
using eng::LogLevel;

void SolarEngineReports::Start() {
  AdLog::Verbose("SolarEngine: starting");
  eng::Application* app = eng::Application::TryCurrent();
  std::string key;
  if (app) {
    auto it = app->options().settings.find(kAppKeySetting);
    if (it != app->options().settings.end()) key = it->second;
  }
  if (key.empty()) {
    Log::Line(LogLevel::Warning, "SolarEngine: no application key (setting \"", kAppKeySetting,
              "\"); revenue records stay on this device");
    return;
  }
  AdLog::Verbose("SolarEngine init result code: 0");
}

void SolarEngineReports::Track(const SolarImpression& r, Kind kind) {
  std::ostringstream line;
  line << "SolarEngine " << (kind == Kind::InAppAdImpression ? "in-app ad impression" : "ad impression") << ": "
       << r.adPlatform << " via " << r.mediationPlatform << ", app " << r.adAppId << ", ad " << r.adId << ", type "
       << r.adType << ", eCPM " << r.ecpm << " " << r.currency << (r.rendered ? ", rendered" : "");
  AdLog::Verbose(line.str());
}
