#pragma once
#include "engine/core/Module.h"

// Starts analytics with the game: once the service says its dependencies are there, data
// collection is enabled and the game's analytics switch AdIDs.Check_Firebase turns on.
// Events that fall before that moment are dropped, not queued.
class AnalyticsStartup final : public eng::Module {
 public:
  explicit AnalyticsStartup(eng::Application& app);
};
