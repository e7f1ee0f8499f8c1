#pragma once
#include "engine/core/Component.h"

// Starts the advertising consent flow the way the ad side does on a phone, once per run:
// an info update from the consent service, then its form when the answer is that consent
// is required. Sits on the object that brings up the ad side in the start scene.
class ConsentRequest : public eng::Component {
  ENG_COMPONENT(ConsentRequest)

 public:
  static inline bool requested = false;

  void Start() override;
};
