/*
 * Loads, ages and shows one AdMob app-open ad, and hands over to MAX's manager when a load fails
 * outside AdMob-only mode. LoadAd clears checking_appopen, and the ad's failure or close sets it
 * again, which allows the next request. ShowAdIfAvailable attaches the handlers, hides the banners
 * if configured, raises the black cover and only then shows the ad. Closing undoes this and loads
 * the next ad. Handlers reach the manager through Instance() and first check that their ad is
 * still the held one before changing its state.
 */
#include "game/ads/AppOpenAdManagerAdMob.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdLog.h"
#include "game/ads/AdmobMedAdscaller.h"
#include "game/ads/Adscaller.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/shared/ConnectivityWatch.h"
#include "services/ads/MobileAds.h"

using eng::Log;

namespace {

std::unique_ptr<AppOpenAdManagerAdMob> gManager;
const bool gReset = eng::Statics::OnReset([] { gManager.reset(); });

// Used for both the load time and the age check, so the two times compared come from the same
// source while an application exists. Without one, the system clock stands in.
std::chrono::system_clock::time_point UtcNow() {
  eng::Application* app = eng::Application::TryCurrent();
  return app ? app->wallClock().Now().instant : std::chrono::system_clock::now();
}

void BlackScreen(bool on) {
  ConnectivityWatch* watch = ConnectivityWatch::Current();
  if (!watch) return;
  if (on) {
    watch->BlackScreenOn();
  } else {
    watch->BlackScreenOff();
  }
}

}  // namespace

AppOpenAdManagerAdMob& AppOpenAdManagerAdMob::Instance() {
  if (!gManager) gManager = std::make_unique<AppOpenAdManagerAdMob>();
  return *gManager;
}

// The limit itself is already too old: an ad loaded at 10:00 can be shown at 13:59 but not at
// 14:00.
bool AppOpenAdManagerAdMob::IsAdAvailable() const { return ad && UtcNow() - loadTime < kMaxAge; }

void AppOpenAdManagerAdMob::LoadAd() {
  AdLog::Verbose("AdmobAppOpenAd LoadStart");
  // The held ad is released before the checks below, so it goes even when no new request follows.
  if (ad) {
    ad->Destroy();
    ad.reset();
  }
  if (!checking_appopen || !AdIDs::checkopen_ad1) return;
  checking_appopen = false;
  svc::AppOpenAd::Load(AdIDs::AppOpen1.value_or(std::string()), svc::AdRequest{},
                       [](std::shared_ptr<svc::AppOpenAd> loaded, const svc::LoadAdError* error) {
                         AppOpenAdManagerAdMob& m = Instance();
                         if (loaded) {
                           m.ad = loaded;
                           AdLog::Verbose("Admob App open ad loaded");
                           m.loadTime = UtcNow();
                           return;
                         }
                         AdLog::Verbose("AdmobAppopenAdFailed to load the ad. (reason: " +
                                        (error ? error->Message : std::string()) + ")");
                         m.isShowingAd = false;
                         m.checking_appopen = true;
                         if (AdIDs::AdmbOnly) return;
                         // The first failure sets up MAX's callbacks, which also starts a load;
                         // later failures only ask for another load.
                         if (m.oncecall) {
                           m.oncecall = false;
                           AppOpenAdManager::Instance().InitializeAppOpenAds();
                         } else {
                           AppOpenAdManager::Instance().LoadAd();
                         }
                       });
}

// Runs both before the ad is shown and again from its opened event, so the hide calls must stand
// being repeated.
void AppOpenAdManagerAdMob::HideBannersForAppOpen() {
  if (Adscaller* max = Adscaller::instance.get()) {
    if (max->checkisbanner) max->hide_smartbanner();
    if (max->checkisrectangle) max->hide_admob_mediumrectangle();
  }
  if (AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get()) {
    if (am->checkisbanner1) am->hide_smartbanner1();
    if (am->checkisbanner2) am->hide_smartbanner2();
    if (am->checkisrectangle1) am->hide_admob_mediumrectangle1();
  }
}

void AppOpenAdManagerAdMob::ShowBannersAfterAppOpen() {
  Adscaller* max = Adscaller::instance.get();
  // Without the MAX controller nothing is brought back, AdMob's second banner included.
  if (!max) return;
  if (AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get(); am && am->checkisbanner2) am->show_admob_smartbanner2();
  if (max->checkisbanner) max->show_smartbanner();
}

void AppOpenAdManagerAdMob::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd || !AdIDs::checkopen_ad1) return;
  // This reference keeps the ad alive through Show() even if a handler resets `ad` in the
  // meantime.
  std::shared_ptr<svc::AppOpenAd> showing = ad;
  // The handlers capture a plain pointer: a shared one stored in the ad's own handlers would make
  // the ad own itself and never be freed.
  const svc::AppOpenAd* which = showing.get();
  // Events of an ad that has since been replaced are not this manager's business.
  auto current = [which] { return Instance().ad.get() == which; };
  showing->OnAdFullScreenContentClosed.Add([current] {
    AdLog::Verbose("AdmobClosed app open ad");
    Log::Info("ads: the app-open ad closed");
    AppOpenAdManagerAdMob& m = Instance();
    BlackScreen(false);
    // The cover comes off for a replaced ad too, but the flags now belong to its successor and are
    // left alone.
    if (!current()) return;
    // Cleared before LoadAd, which would otherwise call Destroy on the closed ad; checking_appopen
    // must also be true by then or LoadAd requests nothing.
    m.ad.reset();
    m.isShowingAd = false;
    m.checking_appopen = true;
    if (AdIDs::checkopen_ad_B_hide && Adscaller::instance) ShowBannersAfterAppOpen();
    m.LoadAd();
  });
  showing->OnAdFullScreenContentFailed.Add([current](const svc::AdError& e) {
    BlackScreen(false);
    AdLog::Verbose("AdmobAppOpenAdFailed to present the ad (reason: " + e.Message + ")");
    if (!current()) return;
    AppOpenAdManagerAdMob& m = Instance();
    m.ad.reset();
    m.isShowingAd = false;
    m.checking_appopen = true;
  });
  showing->OnAdFullScreenContentOpened.Add([] {
    AdLog::Verbose("AdmobDisplayed app open ad");
    if (AdIDs::checkopen_ad_B_hide) HideBannersForAppOpen();
  });
  showing->OnAdPaid.Add([which](const svc::AdValue& value) {
    AdmobMedAdscaller::PaidAdAnalytics("AppOpen", which->GetResponseInfo(), value);
  });
  showing->OnAdImpressionRecorded.Add([] { AdLog::Verbose("AdmobAppOpenAdRecorded ad impression"); });
  if (AdIDs::checkopen_ad_B_hide) HideBannersForAppOpen();
  BlackScreen(true);
  // Set before Show(), so a failure reported during that call can clear the flag without it being
  // set again afterwards.
  isShowingAd = true;
  AdLog::Verbose("AdmobDisplayed app open ad");
  Log::Info("ads: showing an AdMob app-open ad");
  showing->Show();
}
