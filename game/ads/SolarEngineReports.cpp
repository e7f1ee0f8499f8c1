/*
 * Hands the ad configuration's key to the SolarEngine SDK at start-up and later copies each paid
 * impression, field by field, into the SDK's own record, which goes out by one of two calls.
 */
#include "game/ads/SolarEngineReports.h"

#include "engine/core/Log.h"
#include "game/ads/AdConfiguration.h"
#include "game/ads/AdLog.h"
#include "services/revenue/SolarEngine.h"

void SolarEngineReports::Start() {
  eng::Log::Info("ads: starting SolarEngine");
  const std::optional<std::string> key = AdConfiguration::SolarAppKey();
  if (!key) return;  // the configuration has said which setting is missing
  // Without a key neither SDK call is made. With one, pre-initialisation goes first and gets the
  // same key as InitSeSDK.
  svc::SolarEngine::PreInitSeSDK(*key);
  svc::SEConfig config;
  config.logEnabled = true;
  config.remoteConfigEnabled = true;
  svc::SolarEngine::InitSeSDK(*key, config, [](int code) {
    eng::Log::Line(eng::LogLevel::Info, "ads: SolarEngine initialised with result code ", code);
  });
}

void SolarEngineReports::Track(const SolarImpression& r, Kind kind) {
  svc::ImpressionAttributes a;
  a.ad_platform = r.adPlatform;
  a.mediation_platform = r.mediationPlatform;
  a.ad_appid = r.adAppId;
  a.ad_id = r.adId;
  a.ad_type = r.adType;
  a.ecpm = r.ecpm;
  a.currency_type = r.currency;
  a.is_rendered = r.rendered;
  // Both kinds carry the same attributes; only the SDK call that takes them differs.
  if (kind == Kind::InAppAdImpression) {
    svc::SolarEngine::TrackAppImpress(a);
  } else {
    svc::SolarEngine::TrackAdImpression(a);
  }
  AdLog::Verbose(std::string("SolarEngine ") + (kind == Kind::InAppAdImpression ? "in-app ad impression" : "ad impression") +
                 " for " + r.adId);
}
