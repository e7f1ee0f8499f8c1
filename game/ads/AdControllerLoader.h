#pragma once
#include "engine/core/Component.h"

// Brings the persistent ad-controller object (prefab "AdController": Adscaller,
// AdmobMedAdscaller and the rewarded-video dispatcher) into being, once per run, when the
// start screen's ad loader or the lobby becomes active, whichever comes first.
class AdControllerLoader : public eng::Component {
  ENG_COMPONENT(AdControllerLoader)

 public:
  static constexpr const char* kPrefab = "AdController";
  // True once the object has been made in this run.
  static bool created();
  // Makes the object unless it has been made already; true when it exists afterwards.
  static bool CreateOnce();

  void OnEnable() override;
};
