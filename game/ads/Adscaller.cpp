/*
 * Serves the game's MAX ads (interstitials, rewarded videos, a banner and a medium rectangle) and
 * turns to AdmobMedAdscaller for full-screen ads once AdIDs::AdmbOnly is set. Start launches the
 * SDK, whose ready event registers the full-screen handlers and requests the first ads; the banner
 * and rectangle wait for their own Initialize calls. Placements pass through Interstitial, which
 * checks the connection, the elapsed time and whether an ad is ready. SDK events clear the loading
 * flags, request the next ad and send revenue to ReportRevenue. AdIDs::Check_FocusAd ties
 * full-screen ads to OnApplicationPause: while set, the next return to the foreground shows no
 * app-open ad.
 */
#include "game/ads/Adscaller.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdLog.h"
#include "game/ads/AdmobMedAdscaller.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/AppOpenAdManagerAdMob.h"
#include "game/ads/MenuLinks.h"
#include "game/ads/RewardedVideos.h"
#include "game/ads/SolarEngineReports.h"
#include "game/shared/ConnectivityWatch.h"
#include "services/ads/MaxSdk.h"
#include "services/analytics/AnalyticsService.h"

using eng::Log;
using eng::LogLevel;
using svc::MaxSdk;

// The strings are separate from the C++ names, so renaming a method leaves its registered name as
// it was.
ENG_DEFINE_COMPONENT(Adscaller, eng::Component) {
  c.Method("on_GP_AD", &Adscaller::on_GP_AD);
  c.Method("on_fail_sucess_commercial_AD", &Adscaller::on_fail_sucess_commercial_AD);
  c.Method("on_levelselection", &Adscaller::on_levelselection);
  c.Method("on_pause_AD", &Adscaller::on_pause_AD);
  c.Method("on_exit_AD", &Adscaller::on_exit_AD);
  c.Method("ShowInterstitial", &Adscaller::ShowInterstitial);
  c.Method("ShowExitInterstitial", &Adscaller::ShowExitInterstitial);
  c.Method("InitializeBannerAds", &Adscaller::InitializeBannerAds);
  c.Method("InitializeMRecAds", &Adscaller::InitializeMRecAds);
  c.Method("show_smartbanner", &Adscaller::show_smartbanner);
  c.Method("hide_smartbanner", &Adscaller::hide_smartbanner);
  c.Method("InappCrossBanner", &Adscaller::InappCrossBanner);
  c.Method("destroyMaxAds", &Adscaller::destroyMaxAds);
  c.Method("moreapps_Link", &Adscaller::moreapps_Link);
  c.Method("rateus_Link", &Adscaller::rateus_Link);
}

namespace {

// An unset id becomes an empty string, so callers can hand the result to the SDK without testing
// the optional.
std::string Unit(const std::optional<std::string>& id) { return id.value_or(std::string()); }

// Prefers the running application's clock, so the pacing dates follow whatever clock the
// application supplies; the system clock serves when there is no application.
eng::LocalDateTime Now() {
  eng::Application* app = eng::Application::TryCurrent();
  if (app) return app->wallClock().Now();
  return eng::SystemWallClock().Now();
}

// The connectivity watch has the last word when it exists; the platform's reachability is asked
// only without one.
bool Online() {
  ConnectivityWatch* watch = ConnectivityWatch::Current();
  if (watch) return watch->isNetConnected();
  return eng::App::services().internetReachability() != eng::NetworkReachability::NotReachable;
}

void OpenNoConnectionPanel() {
  if (ConnectivityWatch* watch = ConnectivityWatch::Current()) {
    watch->On_NoWifiCanvas();
  } else {
    Log::Info("ads: no connection; nothing shown");
  }
}

// Adds the handler and returns the closure that removes it again. The closure keeps the event by
// reference, so the event must outlive it, and the id by value.
template <class Event, class Handler>
std::function<void()> Register(Event& event, Handler handler) {
  const int id = event.Add(std::move(handler));
  return [&event, id] { event.Remove(id); };
}

// The codes that make OnInterstitialLoadFailed switch to AdMob. Connection trouble is only one of
// them: an invalid ad unit id, the "don't keep activities" setting and an unspecified error count
// as well.
bool IsNetworkClassError(svc::MaxErrorCode code) {
  using C = svc::MaxErrorCode;
  return code == C::InvalidAdUnitId || code == C::DontKeepActivitiesEnabled || code == C::NetworkError ||
         code == C::Unspecified;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Creation and start-up

void Adscaller::Awake() {
  instance = this;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  eng::App::services().SetSleepTimeout(eng::SleepTimeout::NeverSleep);
  SetStartDate();
}

void Adscaller::Start() {
  if (!AdIDs::AdmbOnly) {
    // The handlers capture a Ref and test it on each event instead of holding a bare this, so an
    // event that finds no component does nothing.
    eng::Ref<Adscaller> self(this);
    // Registered before InitializeSdk, so the ready event cannot fire without a listener; the
    // first interstitial and video loads depend on it.
    unregister_.push_back(Register(MaxSdk::OnSdkInitializedEvent(), [self] {
      if (Adscaller* a = self.get()) a->OnSdkInitialized();
    }));
    if (!AdIDs::ApplovinKey || AdIDs::ApplovinKey->empty()) Log::Warning("ads: the MAX SDK key is missing");
    MaxSdk::SetSdkKey(Unit(AdIDs::ApplovinKey));
    MaxSdk::InitializeSdk();
  }
  // Runs in AdMob-only mode too, as it stands outside the MAX branch.
  SolarEngineReports::Start();
}

void Adscaller::OnDestroy() {
  UnregisterAll();
  // Cleared only while it still points here, so destroying one component does not wipe out the
  // reference to another that has since taken its place.
  if (instance.get() == this) instance = nullptr;
}

void Adscaller::UnregisterAll() {
  // Clearing each list after its undo calls keeps a handler from being removed twice, and lets the
  // banner and rectangle set-ups see that they must register again.
  for (auto* list : {&unregister_, &unregisterBanner_, &unregisterMRec_}) {
    for (auto& undo : *list) undo();
    list->clear();
  }
}

void Adscaller::OnSdkInitialized() {
  Log::Info("MAX SDK Initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

void Adscaller::InitializeInterstitialAds() {
  // A repeated ready event must not register the handlers again: each extra copy would report the
  // same revenue once more.
  if (interstitialsSetUp_) return;
  interstitialsSetUp_ = true;
  auto& cb = MaxSdk::Interstitial();
  eng::Ref<Adscaller> self(this);
  unregister_.push_back(Register(cb.OnAdLoadedEvent, [self](const std::string&, const svc::MaxAdInfo&) {
    AdLog::Verbose("MaxInterstitial loaded");
    if (Adscaller* a = self.get()) a->isAdloading_inster = false;
  }));
  unregister_.push_back(Register(cb.OnAdLoadFailedEvent, [self](const std::string&, const svc::MaxErrorInfo& e) {
    if (Adscaller* a = self.get()) a->OnInterstitialLoadFailed(e);
  }));
  unregister_.push_back(Register(
      cb.OnAdDisplayFailedEvent, [self](const std::string&, const svc::MaxErrorInfo&, const svc::MaxAdInfo&) {
        AdLog::Verbose("MaxInterstitial failed to display with error code");
        if (Adscaller* a = self.get()) {
          // The flag has to fall before the reload, because LoadInterstitial returns at once while
          // it is set.
          a->isAdloading_inster = false;
          a->LoadInterstitial();
        }
      }));
  unregister_.push_back(Register(cb.OnAdHiddenEvent, [self](const std::string&, const svc::MaxAdInfo&) {
    if (Adscaller* a = self.get()) a->OnInterstitialHidden();
  }));
  unregister_.push_back(Register(cb.OnAdRevenuePaidEvent, [](const std::string&, const svc::MaxAdInfo& info) {
    AdLog::Verbose("MaxInterstitial revenue paid");
    ReportRevenue(info);
  }));
  LoadInterstitial();
}

void Adscaller::InitializeRewardedAds() {
  if (rewardedSetUp_) return;
  rewardedSetUp_ = true;
  auto& cb = MaxSdk::Rewarded();
  eng::Ref<Adscaller> self(this);
  unregister_.push_back(Register(cb.OnAdLoadedEvent, [self](const std::string&, const svc::MaxAdInfo&) {
    AdLog::Verbose("MaxRewarded ad loaded");
    if (Adscaller* a = self.get()) a->isAdloading_vd = false;
  }));
  unregister_.push_back(Register(cb.OnAdLoadFailedEvent, [self](const std::string&, const svc::MaxErrorInfo& e) {
    AdLog::Verbose(std::string("MaxRewarded ad failed to load with error code: ") + svc::MaxErrorName(e.Code));
    // A failed video load is not retried here and does not switch to AdMob. The next request comes
    // from ShowRewardedAd when it finds no video ready.
    if (Adscaller* a = self.get()) a->isAdloading_vd = false;
  }));
  unregister_.push_back(Register(
      cb.OnAdDisplayFailedEvent, [self](const std::string&, const svc::MaxErrorInfo& e, const svc::MaxAdInfo&) {
        if (Adscaller* a = self.get()) a->OnRewardedDisplayFailed(e);
      }));
  unregister_.push_back(Register(cb.OnAdDisplayedEvent, [self](const std::string&, const svc::MaxAdInfo&) {
    if (Adscaller* a = self.get()) a->OnRewardedDisplayed();
  }));
  unregister_.push_back(Register(cb.OnAdClickedEvent, [](const std::string&, const svc::MaxAdInfo&) {
    AdLog::Verbose("MaxRewarded ad clicked");
  }));
  unregister_.push_back(Register(cb.OnAdHiddenEvent, [self](const std::string&, const svc::MaxAdInfo&) {
    if (Adscaller* a = self.get()) a->OnRewardedHidden();
  }));
  unregister_.push_back(
      Register(cb.OnAdReceivedRewardEvent, [self](const std::string&, const svc::MaxReward&, const svc::MaxAdInfo&) {
        if (Adscaller* a = self.get()) a->OnRewardedReceived();
      }));
  unregister_.push_back(Register(cb.OnAdRevenuePaidEvent, [self](const std::string&, const svc::MaxAdInfo& info) {
    if (Adscaller* a = self.get()) a->OnRewardedRevenuePaid(info);
  }));
  LoadRewardedAd();
}

// ---------------------------------------------------------------------------------------
// Placements and interstitials

void Adscaller::on_GP_AD() {
  // A set checkFull flag turns its placement off. The placements each have their own flag and
  // share the same pattern: an exception from the ad code is logged and goes no further, so the
  // calling game code carries on.
  if (AdIDs::checkFull_GP) return;
  try {
    ShowInterstitial();
  } catch (const std::exception& e) {
    Log::Warning(std::string("ex-") + e.what());
  }
}

void Adscaller::on_fail_sucess_commercial_AD() {
  if (AdIDs::checkFull_SuccessFail) return;
  try {
    ShowInterstitial();
  } catch (const std::exception& e) {
    Log::Warning(std::string("ex-") + e.what());
  }
}

void Adscaller::on_levelselection() {
  if (AdIDs::checkFull_LevelMain) return;
  try {
    ShowInterstitial();
  } catch (const std::exception& e) {
    Log::Warning(std::string("ex-") + e.what());
  }
}

void Adscaller::on_pause_AD() {
  if (AdIDs::checkFull_Pause) return;
  try {
    ShowInterstitial();
  } catch (const std::exception& e) {
    Log::Warning(std::string("ex-") + e.what());
  }
}

void Adscaller::on_exit_AD() {
  // Leaving uses the unpaced variant, so the exit ad does not wait for Time_IntAd.
  if (AdIDs::checkFull_Exit) return;
  try {
    ShowExitInterstitial();
  } catch (const std::exception& e) {
    Log::Warning(std::string("ex-") + e.what());
  }
}

void Adscaller::ShowInterstitial() { Interstitial(true); }
void Adscaller::ShowExitInterstitial() { Interstitial(false); }

// The common path of both variants. A ready ad is shown, subject to the interval when paced;
// without one, a load is requested for next time and RewardedVideos::show_My_InsterAd is called
// instead. That second path does not look at the interval.
void Adscaller::Interstitial(bool paced) {
  if (!AdIDs::Check_AD_Int) return;
  if (!Online()) {
    OpenNoConnectionPanel();
    return;
  }
  const bool admob = AdIDs::AdmbOnly;
  AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get();
  const std::string unit = Unit(AdIDs::InterstitialAdUnitId);
  // In AdMob-only mode a missing controller counts as not ready, which is why am needs no further
  // test inside the ready branch.
  const bool ready = admob ? (am && am->checkisinterstitial) : MaxSdk::IsInterstitialReady(unit);
  if (ready) {
    if (paced || admob) {
      const float passed = GetDaysPassed();
      AdLog::Verbose("GetDaysPassed =" + std::to_string(static_cast<long long>(passed)) +
                     "Time_IntAd =" + std::to_string(AdIDs::Time_IntAd));
      // The comparison is strict and works in whole seconds: with Time_IntAd at 30, an ad is held
      // back at 30 seconds and allowed at 31. Returning here leaves CurrentInterval and the
      // app-open count untouched.
      if (paced && !(passed > static_cast<float>(AdIDs::Time_IntAd))) return;
    }
    // Holds the time since startup of the latest paced ad, not the gap between two ads.
    // AppOpenAllowance compares it with Time_OpnAd, so it must be set before that call.
    if (paced) CurrentInterval = static_cast<int>(eng::Time::realtimeSinceStartup());
    AppOpenAllowance(!admob);
    Log::Info(admob ? "ads: showing an AdMob interstitial" : "ads: showing a MAX interstitial");
    if (admob) {
      am->show_AdmobInsterstitial_MNF();
    } else {
      MaxSdk::ShowInterstitial(unit);
    }
    return;
  }
  if (admob) {
    if (am) am->RequestInterstitial_MN();
  } else {
    MaxSdk::LoadInterstitial(unit);
  }
  RewardedVideos::show_My_InsterAd();
}

// Decides whether returning from this interstitial may bring an app-open ad. With Time_OpnAd at 60
// and Num_OpnAd at 2, interstitials at 100, 200 and 300 seconds raise the count to 1, then 2, and
// the third sets Check_FocusAd, which suppresses the app-open ad. An interstitial at 40 seconds
// sets the flag as well, without counting.
void Adscaller::AppOpenAllowance(bool onMax) {
  if (CurrentInterval > AdIDs::Time_OpnAd && temcountapopn < AdIDs::Num_OpnAd) {
    ++temcountapopn;
  } else {
    AdIDs::Check_FocusAd = true;
    if (onMax) AdLog::Verbose("elseCheck_FocusAd = true");
  }
}

void Adscaller::LoadInterstitial() {
  // After the switch to AdMob the MAX SDK has nothing left to load for.
  if (!AdIDs::Check_AD_Int || AdIDs::AdmbOnly || isAdloading_inster) return;
  // Marks a request in flight so that a second call cannot start another. The loaded, load-failed,
  // display-failed and hidden handlers clear it.
  isAdloading_inster = true;
  MaxSdk::LoadInterstitial(Unit(AdIDs::InterstitialAdUnitId));
}

void Adscaller::OnInterstitialLoadFailed(const svc::MaxErrorInfo& error) {
  isAdloading_inster = false;
  if (IsNetworkClassError(error.Code)) {
    // From here on the MAX load methods return early. AdMob's interstitial and video are requested
    // straight away so they have time to load before the next placement; the mode switches even
    // when there is no AdMob controller.
    AdIDs::AdmbOnly = true;
    if (AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get()) {
      am->RequestInterstitial_MN();
      am->RequestVideo();
    }
    Log::Warning("\xE2\x9D\x8C Network related error detected");
  } else {
    Log::Info(std::string("Other error: ") + svc::MaxErrorName(error.Code));
  }
  AdLog::Verbose("MaxInterstitial failed to load with error code");
}

void Adscaller::OnInterstitialHidden() {
  // The interval restarts when the ad closes, not when it opens, so time spent watching does not
  // count towards the next one.
  startDate = Now();
  AdLog::Verbose("MaxInterstitial dismissed");
  Log::Info("ads: the interstitial closed");
  isAdloading_inster = false;
  LoadInterstitial();
}

// ---------------------------------------------------------------------------------------
// Rewarded videos

bool Adscaller::ShowRewardedAd() {
  // True means a video was started and the caller should wait for its outcome. False means none is
  // on screen; unless videos are switched off or the AdMob controller is missing, a load has then
  // been requested for a later try.
  if (!AdIDs::Check_AD_Vd) return false;
  if (AdIDs::AdmbOnly) {
    AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get();
    if (!am) return false;
    if (am->checkisvideo) {
      // Set before the video opens, because closing it can bring the app back through
      // OnApplicationPause, which would otherwise try an app-open ad.
      AdIDs::Check_FocusAd = true;
      if (am->show_AdmobVideo()) return true;
    }
    am->RequestVideo();
    return false;
  }
  const std::string unit = Unit(AdIDs::RewardedAdUnitId);
  if (MaxSdk::IsRewardedAdReady(unit)) {
    AdIDs::Check_FocusAd = true;
    // OnRewardedHidden brings the banner back under the same checkisbanner test.
    if (checkisbanner) MaxSdk::HideBanner(Unit(AdIDs::BannerAdUnitId));
    // Clears what the previous video left behind. Without this, its granted flag would block the
    // new reward, or its payment would count for the new video.
    rewarded_ = {};
    MaxSdk::ShowRewardedAd(unit);
    return true;
  }
  MaxSdk::LoadRewardedAd(unit);
  return false;
}

void Adscaller::LoadRewardedAd() {
  if (!AdIDs::Check_AD_Vd || AdIDs::AdmbOnly || isAdloading_vd) return;
  isAdloading_vd = true;
  MaxSdk::LoadRewardedAd(Unit(AdIDs::RewardedAdUnitId));
}

void Adscaller::OnRewardedDisplayed() {
  AdLog::Verbose("MaxRewarded ad displayed");
}

void Adscaller::OnRewardedDisplayFailed(const svc::MaxErrorInfo& error) {
  AdLog::Verbose(std::string("MaxRewarded ad failed to display with error code: ") + svc::MaxErrorName(error.Code));
  isAdloading_vd = false;
  LoadRewardedAd();
  // Reported as closed although it never appeared, so the code waiting on the video is released in
  // this case too.
  RewardedVideos::VideoClosed();
}

void Adscaller::OnRewardedHidden() {
  AdLog::Verbose("MaxRewarded ad dismissed");
  isAdloading_vd = false;
  if (checkisbanner) show_smartbanner();
  LoadRewardedAd();
  RewardedVideos::VideoClosed();
}

void Adscaller::OnRewardedReceived() {
  AdLog::Verbose("MaxRewarded ad received reward");
  rewarded_.rewardReceived = true;
  GrantIfEarned();
}

void Adscaller::OnRewardedRevenuePaid(const svc::MaxAdInfo& info) {
  AdLog::Verbose("MaxRewarded ad revenue paid");
  rewarded_.revenuePaid = true;
  GrantIfEarned();
  // Comes after the grant and before ReportRevenue, which throws on an unknown ad format; the
  // player's reward and the loading flag are settled by then.
  isAdloading_vd = false;
  ReportRevenue(info);
}

// The reward goes with the paid impression, as the network accounts for it; a video closed
// before its end is paid for too but has earned nothing, so its payment grants nothing.
void Adscaller::GrantIfEarned() {
  // The payment and reward events may come in either order. If the payment is first,
  // rewardReceived is still false and nothing happens; the reward event then calls again and
  // grants. The granted flag stops a repeated event from paying twice.
  if (rewarded_.granted || !rewarded_.revenuePaid || !rewarded_.rewardReceived) return;
  rewarded_.granted = true;
  RewardedVideos::give_Reward();
}

// ---------------------------------------------------------------------------------------
// Banner and medium rectangle

void Adscaller::InitializeBannerAds() {
  if (!AdIDs::checkbanner || AdIDs::AdmbOnly) return;
  const std::string unit = Unit(AdIDs::BannerAdUnitId);
  // The list doubles as the "already registered" flag. A repeated call creates the banner again
  // but adds no handlers; destroyMaxAds empties the list, so a later call registers afresh.
  if (unregisterBanner_.empty()) {
    auto& cb = MaxSdk::Banner();
    eng::Ref<Adscaller> self(this);
    unregisterBanner_.push_back(Register(cb.OnAdLoadedEvent, [self](const std::string&, const svc::MaxAdInfo&) {
      if (Adscaller* a = self.get()) a->OnBannerLoaded();
    }));
    unregisterBanner_.push_back(
        Register(cb.OnAdLoadFailedEvent, [self](const std::string&, const svc::MaxErrorInfo& e) {
          if (Adscaller* a = self.get()) a->checkisbanner = false;
          AdLog::Verbose(std::string("MaxBanner ad failed to load with error code: ") + svc::MaxErrorName(e.Code));
        }));
    unregisterBanner_.push_back(Register(cb.OnAdClickedEvent, [](const std::string&, const svc::MaxAdInfo&) {
      AdLog::Verbose("MaxBanner ad clicked");
    }));
    unregisterBanner_.push_back(Register(cb.OnAdRevenuePaidEvent, [](const std::string&, const svc::MaxAdInfo& info) {
      AdLog::Verbose("MaxBanner ad revenue paid");
      ReportRevenue(info);
    }));
  }
  AdLog::Verbose("MaxBanner created");
  MaxSdk::CreateBanner(unit, svc::MaxBannerPosition::TopCenter);
  MaxSdk::SetBannerExtraParameter(unit, "adaptive_banner", "false");
  MaxSdk::ShowBanner(unit);
}

void Adscaller::OnBannerLoaded() {
  const std::string unit = Unit(AdIDs::BannerAdUnitId);
  checkisbanner = true;
  // The first banner to load is hidden, so it stays off screen until something asks for it; later
  // loads skip this step.
  if (!AdIDs::Once_SBan) {
    AdIDs::Once_SBan = true;
    MaxSdk::HideBanner(unit);
  }
  if (AppOpenAdManager::Instance().isShowingAd || AppOpenAdManagerAdMob::Instance().isShowingAd) {
    AdIDs::Once_SBan = true;
    MaxSdk::HideBanner(unit);
  }
  AdLog::Verbose("MaxBanner ad loaded");
  // AdMob's slot 2 is the first choice, so the MAX banner gives way while that one is loaded.
  if (AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get(); am && am->checkisbanner2) MaxSdk::HideBanner(unit);
  if (AdIDs::Check_BanPosBottom) {
    MaxSdk::UpdateBannerPosition(unit, svc::MaxBannerPosition::BottomCenter);
    MaxSdk::ShowBanner(unit);
  }
  // Applied second, so the top position wins when both position flags are set.
  if (AdIDs::Check_BanPosTop) {
    MaxSdk::UpdateBannerPosition(unit, svc::MaxBannerPosition::TopCenter);
    MaxSdk::ShowBanner(unit);
  }
}

void Adscaller::InitializeMRecAds() {
  if (!AdIDs::checkbig_banner || AdIDs::AdmbOnly) return;
  if (unregisterMRec_.empty()) {
    auto& cb = MaxSdk::MRec();
    eng::Ref<Adscaller> self(this);
    unregisterMRec_.push_back(Register(cb.OnAdLoadedEvent, [self](const std::string&, const svc::MaxAdInfo&) {
      if (Adscaller* a = self.get()) a->OnMRecLoaded();
    }));
    unregisterMRec_.push_back(Register(cb.OnAdLoadFailedEvent, [self](const std::string&, const svc::MaxErrorInfo& e) {
      if (Adscaller* a = self.get()) a->checkisrectangle = false;
      AdLog::Verbose(std::string("Max MRec ad failed to load with error code: ") + svc::MaxErrorName(e.Code));
    }));
    unregisterMRec_.push_back(Register(cb.OnAdClickedEvent, [](const std::string&, const svc::MaxAdInfo&) {
      AdLog::Verbose("Max MRec ad clicked");
    }));
    unregisterMRec_.push_back(Register(cb.OnAdRevenuePaidEvent, [](const std::string&, const svc::MaxAdInfo& info) {
      AdLog::Verbose("Max MRec ad revenue paid");
      ReportRevenue(info);
    }));
  }
  // Only created here, with no show call, unlike the banner.
  MaxSdk::CreateMRec(Unit(AdIDs::MRecAdUnitId), svc::MaxBannerPosition::BottomLeft);
}

void Adscaller::OnMRecLoaded() {
  // Must be set before the calls below, since hide_admob_mediumrectangle does nothing while it is
  // false.
  checkisrectangle = true;
  AdLog::Verbose("maxMRec ad loaded");
  if (AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get(); am && am->checkisrectangle1)
    hide_admob_mediumrectangle();
  if (!AdIDs::Once_Mrec) {
    AdIDs::Once_Mrec = true;
    hide_admob_mediumrectangle();
  }
}

void Adscaller::show_smartbanner() {
  if (checkisbanner && !AdIDs::AdmbOnly) MaxSdk::ShowBanner(Unit(AdIDs::BannerAdUnitId));
}
void Adscaller::show_admob_smartbanner() { show_smartbanner(); }

void Adscaller::hide_smartbanner() {
  if (AdIDs::AdmbOnly) return;
  if (checkisbanner) MaxSdk::HideBanner(Unit(AdIDs::BannerAdUnitId));
}
void Adscaller::hide_admob_smartbanner() { hide_smartbanner(); }

void Adscaller::show_admob_mediumrectangle() {
  // Despite the name, this and its hide counterpart act on the MAX rectangle; AdMob's own lives in
  // AdmobMedAdscaller.
  if (checkisrectangle) MaxSdk::ShowMRec(Unit(AdIDs::MRecAdUnitId));
}

void Adscaller::hide_admob_mediumrectangle() {
  if (checkisrectangle) MaxSdk::HideMRec(Unit(AdIDs::MRecAdUnitId));
}

void Adscaller::ToggleBannerVisibility() {
  if (isBannerShowing) {
    hide_smartbanner();
  } else {
    show_smartbanner();
  }
  isBannerShowing = !isBannerShowing;
}

void Adscaller::ToggleMRecVisibility() {
  if (isMRecShowing) {
    hide_admob_mediumrectangle();
  } else {
    show_admob_mediumrectangle();
  }
  isMRecShowing = !isMRecShowing;
}

void Adscaller::InappCrossBanner() {
  AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get();
  // Shows one banner at most: AdMob's slot 2 if loaded, otherwise the MAX banner if loaded.
  if (am && am->checkisbanner2) {
    AdLog::Verbose(std::string("CheckisBanner2") + std::string(AdLog::Bool(am->checkisbanner2)));
    am->show_admob_smartbanner2();
  } else if (checkisbanner) {
    AdLog::Verbose(std::string("CheckisBanner") + std::string(AdLog::Bool(checkisbanner)));
    show_smartbanner();
  }
}

void Adscaller::destroyMaxAds() {
  try {
    if (checkisbanner) {
      MaxSdk::DestroyBanner(Unit(AdIDs::BannerAdUnitId));
      // The handlers go along with the banner, and the emptied list is what lets
      // InitializeBannerAds register them again.
      for (auto& undo : unregisterBanner_) undo();
      unregisterBanner_.clear();
      checkisbanner = false;
    }
    if (checkisrectangle) {
      MaxSdk::DestroyMRec(Unit(AdIDs::MRecAdUnitId));
      for (auto& undo : unregisterMRec_) undo();
      unregisterMRec_.clear();
      checkisrectangle = false;
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Error while destroying max ads: ") + e.what());
  }
}

// ---------------------------------------------------------------------------------------
// Store links

void Adscaller::moreapps_Link() { MenuLinks::OpenPublisherApps(); }

void Adscaller::rateus_Link() { MenuLinks::OpenStorePage(); }

// ---------------------------------------------------------------------------------------
// Pacing dates

void Adscaller::SetStartDate() {
  // Counting starts at Awake, so paced interstitials are also held back for the first Time_IntAd
  // seconds after launch.
  startDate = Now();
  currdateone = startDate;
  AdLog::Verbose("current date is = " + currdateone.ToIso8601());
  GetDaysPassed();
}

// Returns whole seconds since startDate, not days, and stores the current time in today. Fractions
// are cut off: 90.9 seconds gives 90.
float Adscaller::GetDaysPassed() {
  today = Now();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(today.instant - startDate.instant).count();
  return static_cast<float>(seconds);
}

// ---------------------------------------------------------------------------------------
// Back to the foreground

void Adscaller::OnApplicationPause(bool paused) {
  // Going to the background returns before the reset at the end, so a Check_FocusAd set by a
  // full-screen ad survives until the app comes back.
  if (!AdIDs::checkopen_ad || paused) return;
  if (!AdIDs::Check_FocusAd) {
    AdLog::Verbose(std::string("pauseStatus2 =") + std::string(AdLog::Bool(paused)));
    AppOpenAdManagerAdMob& admob = AppOpenAdManagerAdMob::Instance();
    AppOpenAdManager& max = AppOpenAdManager::Instance();
    // An available AdMob ad comes first in either mode, and MAX follows unless AdMob-only mode is
    // on. With neither available, the current mode's manager loads one for a later return.
    if (admob.IsAdAvailable()) {
      admob.ShowAdIfAvailable();
    } else if (!AdIDs::AdmbOnly && max.IsAdAvailable()) {
      max.ShowAdIfAvailable();
    } else if (AdIDs::AdmbOnly) {
      admob.LoadAd();
    } else {
      max.LoadAd();
    }
  }
  // The flag is used up by one return to the foreground, so each setting suppresses a single
  // app-open ad.
  AdIDs::Check_FocusAd = false;
}

// ---------------------------------------------------------------------------------------
// Revenue

const char* Adscaller::AdTypeName(AdType type) {
  switch (type) {
    case AdType::Other: return "Other";
    case AdType::Rewarded_Video_Ads: return "Rewarded_Video_Ads";
    case AdType::Splash_Ads: return "Splash_Ads";
    case AdType::Interstitial_Ads: return "Interstitial_Ads";
    case AdType::Full_Screen_Videos: return "Full_Screen_Videos";
    case AdType::Banner_Ads: return "Banner_Ads";
    case AdType::Mrec_Ads: return "Mrec_Ads";
    case AdType::AppOpen_Ads: return "AppOpen_Ads";
    case AdType::Unknown: return "Unknown";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

// Matches the format text exactly, including case, and throws on anything else. ReportRevenue
// calls it after the analytics event, so an unknown format still reaches analytics but leaves no
// SolarEngine record.
Adscaller::AdType Adscaller::MaxSolarAdType(const std::string& format) {
  if (format == "INTER") return AdType::Interstitial_Ads;
  if (format == "REWARDED") return AdType::Rewarded_Video_Ads;
  if (format == "BANNER") return AdType::Banner_Ads;
  if (format == "MREC") return AdType::Mrec_Ads;
  if (format == "APPOPEN") return AdType::AppOpen_Ads;
  throw std::invalid_argument("Unsupported ad format: " + format);
}

void Adscaller::ReportRevenue(const svc::MaxAdInfo& info) {
  // Revenue is the business's own record: it goes out whatever the analytics switch says.
  if (svc::AnalyticsService* analytics = svc::AnalyticsService::Current()) {
    analytics->LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                          {"ad_source", info.NetworkName},
                                          {"ad_unit_name", info.AdUnitIdentifier},
                                          {"ad_format", info.AdFormat},
                                          {"value", info.Revenue},
                                          {"currency", std::string("USD")}});
  }
  AdLog::Verbose("Solar AD Impression " + info.AdFormat);
  AdLog::Verbose("Solar AD Impression from " + info.NetworkName + " for " + info.AdUnitIdentifier);
  const AdType type = MaxSolarAdType(info.AdFormat);
  AdLog::Verbose(std::string("Ad Type ::::::::::::::::::::::::::") + AdTypeName(type));
  // The record carries a thousand times the amount sent to analytics: revenue of 0.002 is logged
  // as 0.002 and recorded here as 2. The ad type travels as its integer value, so reordering
  // AdType would change what is reported.
  SolarImpression record{info.NetworkName, "MAX", "ad_appid", info.AdUnitIdentifier, static_cast<int>(type),
                         info.Revenue * 1000, "USD", true};
  // The same record is tracked under two kinds, so a change to its fields affects both reports.
  SolarEngineReports::Track(record, SolarEngineReports::Kind::InAppAdImpression);
  SolarEngineReports::Track(record, SolarEngineReports::Kind::AdImpression);
  AdLog::Verbose("Track IAAAPP");
}
