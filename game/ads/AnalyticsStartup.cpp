/*
 * Has the analytics service check its dependencies as the module is built, and turns on collection
 * and the event switch from the callback.
 */
#include "game/ads/AnalyticsStartup.h"

#include "engine/core/Log.h"
#include "game/ads/AdIDs.h"
#include "services/analytics/AnalyticsService.h"

ENG_REGISTER_MODULE(AnalyticsStartup);

AnalyticsStartup::AnalyticsStartup(eng::Application&) {
  svc::AnalyticsService* service = svc::AnalyticsService::Current();
  if (!service) {
    eng::Log::Error("analytics: no analytics service; the analytics switch stays off");
    return;
  }
  service->CheckAndFixDependencies([](bool available) {
    if (!available) return;
    // Looked up afresh, so the callback holds no old service pointer.
    if (svc::AnalyticsService* s = svc::AnalyticsService::Current()) s->SetAnalyticsCollectionEnabled(true);
    AdIDs::Check_Firebase = true;
  });
}
