/*
 * Ties slot 1 of the AdMob controller to this component's enable and disable, and does nothing
 * while either ad controller is absent.
 */
#include "game/ads/Banner1.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdmobMedAdscaller.h"
#include "game/ads/Adscaller.h"

ENG_DEFINE_COMPONENT(Banner1, eng::Component) {}

void Banner1::OnEnable() {
  if (!Adscaller::instance) return;
  try {
    AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get();
    if (!am) return;
    if (am->checkisbanner1) {
      am->show_admob_smartbanner1();
    } else {
      am->request_admob_smartbanner1();
    }
  } catch (const std::exception& e) {
    eng::Log::Warning(std::string("ex-") + e.what());
  }
}

void Banner1::OnDisable() {
  if (!Adscaller::instance) return;
  if (AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get()) am->hide_smartbanner1();
}

// May follow an OnDisable that already hid the banner, so hiding has to be repeatable.
void Banner1::OnDestroy() { OnDisable(); }
