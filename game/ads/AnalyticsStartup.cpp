/*
 * Runs the start-up as a chain in which each step begins from the callback of the one before:
 * dependency check, analytics switches, remote fetch, activation, ad configuration download. A
 * missing service or a negative answer ends the chain there, so without analytics the remote
 * configuration is not fetched either. Each callback looks its service up again instead of holding
 * a pointer from the earlier step.
 */
#include "game/ads/AnalyticsStartup.h"

#include "engine/core/Log.h"
#include "game/ads/AdConfiguration.h"
#include "game/ads/AdIDs.h"
#include "services/analytics/AnalyticsService.h"
#include "services/remoteconfig/RemoteConfigService.h"

ENG_REGISTER_MODULE(AnalyticsStartup);

namespace {

void FetchRemoteConfig() {
  svc::RemoteConfigService* remote = svc::RemoteConfigService::Current();
  if (!remote) {
    eng::Log::Warning("remote config: no remote configuration service; Check_XML stays false");
    return;
  }
  // Set before the fetch, so Check_XML has a value to read even when the fetched configuration
  // does not carry it.
  remote->SetDefaults({{"Check_XML", "false"}});
  remote->FetchAndActivate([](bool activated) {
    if (activated) AnalyticsStartup::OnRemoteConfigActivated();
  });
}

}  // namespace

AnalyticsStartup::AnalyticsStartup(eng::Application&) {
  svc::AnalyticsService* service = svc::AnalyticsService::Current();
  if (!service) {
    eng::Log::Error("analytics: no analytics service; the analytics switch stays off");
    return;
  }
  service->CheckAndFixDependencies([](bool available) {
    if (!available) return;
    if (svc::AnalyticsService* s = svc::AnalyticsService::Current()) s->SetAnalyticsCollectionEnabled(true);
    AdIDs::Check_Firebase = true;
    FetchRemoteConfig();
  });
}

void AnalyticsStartup::OnRemoteConfigActivated() {
  svc::RemoteConfigService* remote = svc::RemoteConfigService::Current();
  if (!remote) return;
  AdIDs::Check_XML = remote->GetBoolean("Check_XML");
  eng::Log::Line(eng::LogLevel::Info, "AdIDs.Check_XML== ", AdIDs::Check_XML ? "True" : "False");
  if (!AdIDs::Check_XML) return;
  if (AdConfiguration* config = AdConfiguration::Current()) config->DownloadOnline();
  else eng::Log::Warning("ads: no ad configuration component; the online ad configuration is not read");
}
