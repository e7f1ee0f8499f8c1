/*
 * Runs the consent flow as two chained callbacks, update then form; an error in either is logged
 * and ends it.
 */
#include "game/ads/ConsentRequest.h"

#include "engine/core/Log.h"
#include "game/shared/StartValues.h"
#include "services/consent/ConsentService.h"

ENG_DEFINE_COMPONENT(ConsentRequest, eng::Component) {}

static const bool resetConsentRequest = StartValues::Keep(ConsentRequest::requested);

void ConsentRequest::Start() {
  if (requested) return;
  svc::ConsentService* consent = svc::ConsentService::Current();
  if (!consent) {
    eng::Log::Error("consent: no consent service in this build; ads go on without asking");
    return;
  }
  // Set only once a service is found, so a later Start can try again without one, but a failed
  // update is not repeated this run.
  requested = true;
  consent->RequestConsentInfoUpdate([](const std::string& error) {
    if (!error.empty()) {
      eng::Log::Line(eng::LogLevel::Error, "consent: the info update failed: ", error);
      return;
    }
    svc::ConsentService* service = svc::ConsentService::Current();
    if (!service) return;
    service->LoadAndShowConsentFormIfRequired([](const std::string& formError) {
      if (!formError.empty()) eng::Log::Line(eng::LogLevel::Error, "consent: the form failed: ", formError);
    });
  });
}
