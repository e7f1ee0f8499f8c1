/*
 * Takes MAX's app-open ad through loading, showing and reloading, with the SDK's callbacks moving
 * the state on. Two flags on the single manager carry that state: checking_appopen says a new load
 * may be requested, isShowingAd that an ad is on screen. InitializeAppOpenAds has to run first,
 * since it registers the callbacks that reset both. After an ad closes or fails to display, the
 * reload goes to the AdMob manager, whose failed load leads back to LoadAd here outside AdMob-only
 * mode.
 */
#include "game/ads/AppOpenAdManager.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdLog.h"
#include "game/ads/Adscaller.h"
#include "game/ads/AppOpenAdManagerAdMob.h"
#include "game/shared/ConnectivityWatch.h"
#include "services/ads/MaxSdk.h"

using eng::Log;
using svc::MaxSdk;

namespace {

std::unique_ptr<AppOpenAdManager> gManager;
// Dropping the manager also drops registered_, so the first InitializeAppOpenAds of the next run
// registers its handlers again.
const bool gReset = eng::Statics::OnReset([] { gManager.reset(); });

std::string Unit() { return AdIDs::AppOpenAdUnitId.value_or(std::string()); }

void BlackScreenOff() {
  if (ConnectivityWatch* watch = ConnectivityWatch::Current()) watch->BlackScreenOff();
}

template <class Event, class Handler>
void Register(Event& event, Handler handler) {
  event.Add(std::move(handler));
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
  if (!gManager) gManager = std::make_unique<AppOpenAdManager>();
  return *gManager;
}

// The manager is put back at the start of the next run, when the last run's network and its
// callback lists are gone with it: there is nothing left to take the handlers off.
AppOpenAdManager::~AppOpenAdManager() = default;

void AppOpenAdManager::InitializeAppOpenAds() {
  // Handlers are added to the SDK's lists, not replaced, so a second registration would run each
  // one twice and report the same revenue twice. A repeated call therefore goes straight to
  // LoadAd.
  if (!registered_) {
    registered_ = true;
    auto& cb = MaxSdk::AppOpen();
    Register(cb.OnAdLoadedEvent, [](const std::string&, const svc::MaxAdInfo&) {
      AdLog::Verbose("GG >> AppLovin:AppOpen:Loaded");
    });
    Register(cb.OnAdLoadFailedEvent, [](const std::string& unit, const svc::MaxErrorInfo&) {
      AdLog::Verbose("Failed to load the MaxAppOpenad. (reason: " + unit + ")");
      AppOpenAdManager& m = Instance();
      // The flags are released but nothing is reloaded here, so a lasting failure does not turn
      // into a loop of requests.
      m.isShowingAd = false;
      m.checking_appopen = true;
    });
    Register(cb.OnAdDisplayedEvent, [](const std::string&, const svc::MaxAdInfo&) {
      AdLog::Verbose("GG >> AppLovin:AppOpen:Displayed");
      Instance().isShowingAd = true;
    });
    Register(cb.OnAdClickedEvent, [](const std::string&, const svc::MaxAdInfo&) {});
    Register(cb.OnAdHiddenEvent, [](const std::string&, const svc::MaxAdInfo&) {
      AppOpenAdManager& m = Instance();
      m.isShowingAd = false;
      m.checking_appopen = true;
      BlackScreenOff();
      Log::Info("ads: the app-open ad closed");
      if (Adscaller::instance) AppOpenAdManagerAdMob::ShowBannersAfterAppOpen();
      // The flags are already reset at this point, so if AdMob fails to load and falls back to
      // LoadAd here, that call is not refused.
      AppOpenAdManagerAdMob::Instance().LoadAd();
    });
    Register(
        cb.OnAdDisplayFailedEvent, [](const std::string&, const svc::MaxErrorInfo&, const svc::MaxAdInfo&) {
          AppOpenAdManager& m = Instance();
          m.isShowingAd = false;
          BlackScreenOff();
          AdLog::Verbose("Failed to present the MaxAppOpenad");
          m.checking_appopen = true;
          AppOpenAdManagerAdMob::Instance().LoadAd();
        });
    Register(cb.OnAdRevenuePaidEvent, [](const std::string&, const svc::MaxAdInfo& info) {
      AdLog::Verbose("MaxAppOpenAd revenue paid");
      Adscaller::ReportRevenue(info);
    });
  }
  AdLog::Verbose("Initialize MaxAppOpenAd");
  LoadAd();
}

bool AppOpenAdManager::IsAdAvailable() const { return MaxSdk::IsAppOpenAdReady(Unit()); }

void AppOpenAdManager::LoadAd() {
  // checking_appopen is cleared by the request below and set again when the load fails, the ad
  // closes or its display fails. A call made while an ad is loading or waiting to be shown thus
  // stops here.
  if (!checking_appopen || !AdIDs::checkopen_ad) {
    AdLog::Verbose(std::string("MaxAppOpenAd not loading: checking_appopen =") +
                   std::string(AdLog::Bool(checking_appopen)) + " checkopen_ad =" +
                   std::string(AdLog::Bool(AdIDs::checkopen_ad)));
    return;
  }
  checking_appopen = false;
  AdLog::Verbose("MaxAppOpenAd loading");
  MaxSdk::LoadAppOpenAd(Unit());
}

void AppOpenAdManager::ShowAdIfAvailable() {
  // isShowingAd is set by the displayed callback, not by this method.
  if (!IsAdAvailable() || isShowingAd) return;
  if (AdIDs::checkopen_ad_B_hide) {
    // An exception while hiding banners or raising the cover is only logged; the ad is still
    // shown.
    try {
      AppOpenAdManagerAdMob::HideBannersForAppOpen();
      if (ConnectivityWatch* watch = ConnectivityWatch::Current()) watch->BlackScreenOn();
    } catch (const std::exception& e) {
      Log::Warning(std::string("ex-") + e.what());
    }
  }
  AdLog::Verbose("GG >> AppLovin:AppOpen:Opened");
  Log::Info("ads: showing a MAX app-open ad");
  MaxSdk::ShowAppOpenAd(Unit());
}
