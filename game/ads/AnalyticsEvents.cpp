/*
 * Passes event names to the analytics service, skipping the send when there is none; a gated event
 * is still logged then. LevelEvent only builds the name: "win_" and 12 give "win_12".
 */
#include "game/ads/AnalyticsEvents.h"

#include "engine/core/Log.h"
#include "game/ads/AdIDs.h"
#include "services/analytics/AnalyticsService.h"

void AnalyticsEvents::SendGated(const std::string& name) {
  if (!AdIDs::Check_Firebase) return;
  if (svc::AnalyticsService* s = svc::AnalyticsService::Current()) s->LogEvent(name);
  eng::Log::Info(name);
}

void AnalyticsEvents::SendAlways(const std::string& name) {
  if (svc::AnalyticsService* s = svc::AnalyticsService::Current()) s->LogEvent(name);
}

std::string AnalyticsEvents::LevelEvent(const char* prefix, int levelIndex) {
  return prefix + std::to_string(levelIndex);
}
