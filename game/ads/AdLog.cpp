/*
 * Passes diagnostic text to the engine log while AdIDs::DebugLogs is on.
 */
#include "game/ads/AdLog.h"

#include "engine/core/Log.h"
#include "game/ads/AdIDs.h"

void AdLog::Verbose(std::string_view text) {
  if (AdIDs::DebugLogs) eng::Log::Verbose(text);
}
