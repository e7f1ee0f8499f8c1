#pragma once
#include "engine/core/Module.h"

// Starts analytics with the game: once the service says its dependencies are there, data
// collection is enabled and the game's analytics switch AdIDs.Check_Firebase turns on.
// Events that fall before that moment are dropped, not queued. Then the remote
// configuration is fetched (default "Check_XML" = false) and, once activated, its
// "Check_XML" is copied into AdIDs.Check_XML; true brings the online ad configuration in.
class AnalyticsStartup final : public eng::Module {
 public:
  explicit AnalyticsStartup(eng::Application& app);

  // What the start-up does once the remote values are active.
  static void OnRemoteConfigActivated();
};
