/*
 * Loads, shows, hides and refreshes three AdMob views (two banners and a medium rectangle), loads
 * an interstitial and a rewarded video, and adds up banner revenue. Once the SDK is initialised,
 * OnSdkReady makes the first requests. The three views share Request, Hide, Arm, Stop and Recycle,
 * which reach a view's fields through S and the view itself through View. The SDK's answers come
 * back to OnLoaded, OnFailed, OnOpened and OnClosed. After Arm, the Refresh routine counts seconds
 * until the view is due to be replaced.
 */
#include "game/ads/AdmobMedAdscaller.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdLog.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/AppOpenAdManagerAdMob.h"
#include "game/ads/RewardedVideos.h"
#include "game/ads/SolarEngineReports.h"
#include "services/ads/MaxSdk.h"
#include "services/ads/MobileAds.h"
#include "services/analytics/AnalyticsService.h"

using eng::Log;
using eng::LogLevel;
using eng::Routine;

// The routine names registered here are the same ones RoutineName hands to StartRoutine; keep the
// two in step.
ENG_DEFINE_COMPONENT(AdmobMedAdscaller, eng::Component) {
  c.Method("request_admob_smartbanner1", &AdmobMedAdscaller::request_admob_smartbanner1);
  c.Method("show_admob_smartbanner1", &AdmobMedAdscaller::show_admob_smartbanner1);
  c.Method("hide_admob_smartbanner1", &AdmobMedAdscaller::hide_admob_smartbanner1);
  c.Method("request_admob_smartbanner2", &AdmobMedAdscaller::request_admob_smartbanner2);
  c.Method("show_admob_smartbanner2", &AdmobMedAdscaller::show_admob_smartbanner2);
  c.Method("hide_admob_smartbanner2", &AdmobMedAdscaller::hide_admob_smartbanner2);
  c.Method("request_admob_mediumrectangle1", &AdmobMedAdscaller::request_admob_mediumrectangle1);
  c.Method("show_admob_mediumrectangle1", &AdmobMedAdscaller::show_admob_mediumrectangle1);
  c.Method("hide_admob_mediumrectangle1", &AdmobMedAdscaller::hide_admob_mediumrectangle1);
  c.Method("ForceBannerToTop", &AdmobMedAdscaller::ForceBannerToTop);
  c.Method("ForceBannerToBottom", &AdmobMedAdscaller::ForceBannerToBottom);
  c.Method("DestroyAllAdMobAds", &AdmobMedAdscaller::DestroyAllAdMobAds);
  c.Routine("Cal_BanInterval1", &AdmobMedAdscaller::Cal_BanInterval1);
  c.Routine("Cal_BanInterval2", &AdmobMedAdscaller::Cal_BanInterval2);
  c.Routine("Cal_MBanInterval1", &AdmobMedAdscaller::Cal_MBanInterval1);
}

namespace {

// The views and loaded ads belong to one run's networks.
const bool gResetViews = eng::Statics::OnReset([] {
  AdmobMedAdscaller::bannerView1.reset();
  AdmobMedAdscaller::bannerView2.reset();
  AdmobMedAdscaller::bannerRec1.reset();
  AdmobMedAdscaller::interstitial.reset();
  AdmobMedAdscaller::rewardedvideo.reset();
});

// An identifier that was never configured becomes empty text, so the request is still made.
std::string Unit(const std::optional<std::string>& id) { return id.value_or(std::string()); }

void Caught(const std::exception& e) { Log::Warning(std::string("ex-") + e.what()); }

// Two managers can show an app-open ad, so both are asked.
bool AppOpenOnScreen() {
  return AppOpenAdManager::Instance().isShowingAd || AppOpenAdManagerAdMob::Instance().isShowingAd;
}

// The refresh period as configured, in whole seconds; text that is no whole positive
// number keeps the period a banner has always had.
int RefreshPeriod() {
  int value = 0;
  const std::string& text = AdIDs::Admob_RfTM1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits an int: "30" gives 30, while "30s", "2.5", "0" and
  // an empty text all give 54.
  if (ec != std::errc() || end != text.data() + text.size() || value <= 0) {
    Log::Line(LogLevel::Warning, "ads: the banner refresh period \"", text.substr(0, 20),
              "\" is not a whole number of seconds; using 54");
    return 54;
  }
  return value;
}

// Sums are kept as short decimal text, so amounts add up as the decimals they are
// (0.004 + 0.004 + 0.003 is 0.011, not 0.0109999...).
std::string DecimalText(double value) {
  char buf[64];
  // Ten decimals always write a point, so stripping zeros stops there at the latest: 100 goes from
  // "100.0000000000" to "100." and then "100". A tiny negative amount ends up as "-0", which is
  // returned as "0".
  std::snprintf(buf, sizeof buf, "%.10f", value);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s.empty() || s == "-0" ? "0" : s;
}

double ParseDecimal(const std::string& key, const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text with anything left over after the number is refused, and so are "inf" and "nan", which
  // from_chars itself accepts; otherwise one bad stored value would spoil each later sum.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    Log::Line(LogLevel::Warning, "ads: the stored amount \"", text.substr(0, 20), "\" under \"", key,
              "\" is not a number; starting it again from 0");
    return 0;
  }
  return value;
}

// A float's value as a decimal of seven significant digits, as the payment is written.
double FloatAsDecimal(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return std::strtod(buf, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Creation

void AdmobMedAdscaller::Awake() {
  Instance = this;
  AdLog::Verbose(std::string("AdmbOnlyNew =") + std::string(AdLog::Bool(AdIDs::AdmbOnlyNew)));
  // AdmbOnlyNew only ever turns AdmbOnly on; when it is false, AdmbOnly stays as it was.
  if (AdIDs::AdmbOnlyNew) AdIDs::AdmbOnly = true;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  eng::App::services().SetSleepTimeout(eng::SleepTimeout::NeverSleep);
  // The SDK may answer after this component is gone, so the callback holds a Ref and checks it
  // rather than keeping a bare pointer.
  eng::Ref<AdmobMedAdscaller> self(this);
  svc::MobileAds::Initialize([self](const svc::MobileAds::InitializationStatus&) {
    if (AdmobMedAdscaller* a = self.get()) a->OnSdkReady();
  });
}

void AdmobMedAdscaller::OnSdkReady() {
  // Must come before the requests: the handlers change the component's fields without a lock and
  // rely on running on the main thread.
  svc::MobileAds::SetRaiseAdEventsOnMainThread(true);
  request_admob_smartbanner1();
  request_admob_smartbanner2();
  request_admob_mediumrectangle1();
  // The full-screen ads are loaded from here only when AdMob serves alone.
  if (AdIDs::AdmbOnly) {
    RequestInterstitial_MN();
    RequestVideo();
  }
}

void AdmobMedAdscaller::OnDestroy() {
  // The views are static and would otherwise outlive the component whose handlers they carry.
  for (Slot s : {kSlot1, kSlot2, kRec}) {
    if (auto& v = View(s)) {
      v->Destroy();
      v.reset();
    }
  }
  // A newer component may have registered itself in Awake already, and its registration must stay.
  if (Instance.get() == this) Instance = nullptr;
}

// ---------------------------------------------------------------------------------------
// The slots' shared rules

AdmobMedAdscaller::SlotState AdmobMedAdscaller::S(Slot slot) {
  switch (slot) {
    case kSlot1:
      return {checkisbanner1, checkingbanad1, banner1show, indx1, Cr_Check1, rf_time1, cr_time1, st_time1};
    case kSlot2:
      return {checkisbanner2, checkingbanad2, banner2show, indx2, Cr_Check2, rf_time2, cr_time2, st_time2};
    default:
      return {checkisrectangle1, checkingrecad1, Mrec2show, mindx, mCr_Check, mrf_time, mcr_time, mst_time};
  }
}

std::shared_ptr<svc::BannerView>& AdmobMedAdscaller::View(Slot slot) {
  return slot == kSlot1 ? bannerView1 : slot == kSlot2 ? bannerView2 : bannerRec1;
}

// The switches are read on each call, so a change in the configuration takes effect at the next
// request or refresh. The rectangle needs both of its switches on.
bool AdmobMedAdscaller::Enabled(Slot slot) const {
  switch (slot) {
    case kSlot1: return AdIDs::checkbanner1;
    case kSlot2: return AdIDs::checkbanner;
    default: return AdIDs::Check_AB && AdIDs::checkbig_banner;
  }
}

const char* AdmobMedAdscaller::RoutineName(Slot slot) const {
  return slot == kSlot1 ? "Cal_BanInterval1" : slot == kSlot2 ? "Cal_BanInterval2" : "Cal_MBanInterval1";
}

// Starts loading a new view for the slot, unless the slot is switched off, already has an ad or is
// still waiting for one. Recycle therefore has to clear the flags before it calls this.
void AdmobMedAdscaller::Request(Slot slot) {
  SlotState s = S(slot);
  if (!Enabled(slot) || s.loaded || s.inFlight) return;
  auto& view = View(slot);
  // A view left from a failed load or a refresh is destroyed first, so that a slot never has two
  // views.
  if (view) {
    view->Destroy();
    view.reset();
  }
  // Set before LoadAd, so that a second request made while this one is pending is turned away.
  s.inFlight = true;
  // These are the rectangle's values; the branches below replace them for the two banners.
  svc::AdSize size = svc::AdSize::MediumRectangle();
  svc::AdPosition position = svc::AdPosition::BottomLeft;
  std::string unit = Unit(AdIDs::AdmobRec1);
  if (slot == kSlot1) {
    size = AdIDs::checkbanner_st1 ? svc::AdSize::Banner() : svc::AdSize::FullWidthAdaptive();
    position = svc::AdPosition::BottomRight;
    unit = Unit(AdIDs::Admobbanner1);
  } else if (slot == kSlot2) {
    size = AdIDs::checkbanner_st2 ? svc::AdSize::Banner() : svc::AdSize::FullWidthAdaptive();
    position = svc::AdPosition::Top;
    unit = Unit(AdIDs::Admobbanner21);
  }
  view = std::make_shared<svc::BannerView>(unit, size, position);
  // The handlers keep the bare address to tell their own view from a later one. A shared_ptr here
  // would let the view own itself through its handlers and never be freed.
  const svc::BannerView* v = view.get();
  eng::Ref<AdmobMedAdscaller> self(this);
  if (slot != kRec) {
    // Both banners report as "BANNER", so their payments add to one stored sum.
    view->OnAdPaid.Add([v](const svc::AdValue& value) { PaidAdAnalytics("BANNER", v->GetResponseInfo(), value); });
  }
  view->OnBannerAdLoaded.Add([self, slot, v] {
    if (AdmobMedAdscaller* a = self.get()) a->OnLoaded(slot, v);
  });
  view->OnBannerAdLoadFailed.Add([self, slot, v](const svc::LoadAdError& e) {
    if (AdmobMedAdscaller* a = self.get()) a->OnFailed(slot, v, e.Message);
  });
  view->OnAdFullScreenContentOpened.Add([self, slot, v] {
    if (AdmobMedAdscaller* a = self.get()) a->OnOpened(slot, v);
  });
  view->OnAdFullScreenContentClosed.Add([self, slot, v] {
    if (AdmobMedAdscaller* a = self.get()) a->OnClosed(slot, v);
  });
  view->LoadAd(svc::AdRequest{});
}

void AdmobMedAdscaller::Hide(Slot slot) {
  SlotState s = S(slot);
  // Cleared even when there is nothing to put away yet: an ad still loading is then hidden by
  // OnLoaded when it arrives.
  s.wanted = false;
  auto& view = View(slot);
  // The rectangle is put away whenever it has a view; a banner only once it has an ad.
  if ((slot == kRec || s.loaded) && view) {
    s.running = false;
    s.noRoutine = true;
    // Keeps the seconds counted so far for the next Arm. A banner hidden after 20 of 54 seconds
    // continues at 20 when shown again and is refreshed 34 seconds later.
    s.kept = s.counting;
    view->Hide();
  }
}

// Starts the refresh count or lets it continue from the seconds kept. The period is read afresh
// each time, so a newly configured one applies from the next show. When a counter is already
// running, no second one is started.
void AdmobMedAdscaller::Arm(Slot slot) {
  SlotState s = S(slot);
  s.period = RefreshPeriod();
  s.running = true;
  s.counting = s.kept;
  if (s.noRoutine) {
    s.noRoutine = false;
    // A routine stopped in the same second may still be waiting: only one may count.
    if (refresh_[slot]) StopRoutine(refresh_[slot]);
    refresh_[slot] = StartRoutine(Refresh(slot), RoutineName(slot));
  }
}

// Halts the count as Hide does, but leaves the view on screen and its wanted flag alone.
void AdmobMedAdscaller::Stop(Slot slot) {
  SlotState s = S(slot);
  s.running = false;
  s.noRoutine = true;
  s.kept = s.counting;
}

// Counts one slot's seconds and has the view replaced when the period is reached. Nothing ends it
// directly on a Hide or Stop: it notices at its next wake-up that running is false and finishes
// without a refresh.
Routine AdmobMedAdscaller::Refresh(Slot slot) {
  int count = S(slot).counting;
  for (;;) {
    SlotState s = S(slot);
    if (count >= s.period) {
      // A halted counter also arrives here, through the shortened period below, and must leave the
      // view alone.
      if (s.running) {
        s.counting = 0;
        s.kept = 0;
        // Both the flag and the handle are cleared before Recycle, because this routine is
        // finished: the next Arm must start a new one and not try to stop this one.
        s.noRoutine = true;
        refresh_[slot] = {};
        Recycle(slot);
      }
      co_return;
    }
    if (s.running) {
      co_await eng::WaitRealSeconds(1);
      SlotState after = S(slot);
      // If Hide ran during the wait, the seconds were already saved in kept, and Arm copies them
      // back, so this extra step is not carried over.
      ++after.counting;
      ++count;
    } else {
      // Brings the period down to the seconds counted, so the next round ends the loop. Hidden at
      // 20, the routine wakes with both counts at 21, sets the period to 21, raises count to 22
      // and returns.
      s.period = s.counting;
      ++count;
    }
  }
}

// Replaces a loaded ad with a new request. A slot that has been switched off keeps the ad it has,
// and one without an ad is left to its pending or next request.
void AdmobMedAdscaller::Recycle(Slot slot) {
  try {
    SlotState s = S(slot);
    if (!s.loaded || !Enabled(slot)) return;
    // Request returns at once while either flag is set. It also destroys the old view, so that is
    // not done here.
    s.loaded = false;
    s.inFlight = false;
    Request(slot);
  } catch (const std::exception& e) {
    Caught(e);
  }
}

// Takes in a loaded ad and decides whether it may stay on screen. It is hidden when it is the
// slot's first, when the game does not want the slot shown now, or when an app-open ad covers the
// screen and checkopen_ad_B_hide is on.
void AdmobMedAdscaller::OnLoaded(Slot slot, const svc::BannerView* view) {
  if (View(slot).get() != view) return;  // an answer for a view replaced since
  SlotState s = S(slot);
  // Must be set before the hide calls below, since Hide puts a banner away only when the slot
  // counts as loaded.
  s.loaded = true;
  s.inFlight = false;
  const bool coveredByAppOpen = AppOpenOnScreen() && AdIDs::checkopen_ad_B_hide;
  if (slot == kSlot1) {
    const bool first = !OneTime_SB1;
    OneTime_SB1 = true;
    if (coveredByAppOpen || !banner1show || first) hide_smartbanner1();
    AdLog::Verbose("smallBannerExtra HandleAdLoaded event received.");
  } else if (slot == kSlot2) {
    const bool first = !AdIDs::Once_SBan;
    AdIDs::Once_SBan = true;
    if (coveredByAppOpen || !banner2show || first) hide_smartbanner2();
    // Each new view is created at the top, so a position chosen through MoveSlot2 has to be
    // applied again after a refresh.
    if (AdIDs::Check_BanPosBottom) View(slot)->SetPosition(svc::AdPosition::Bottom);
    if (AdIDs::Check_BanPosTop) View(slot)->SetPosition(svc::AdPosition::Top);
    AdLog::Verbose("Admob: smallBanner HandleAdLoaded event received.");
  } else {
    AdLog::Verbose("BigBanner HandleAdLoadedRec event received.");
    const bool first = !AdIDs::Once_Mrec;
    AdIDs::Once_Mrec = true;
    if (first || !Mrec2show || coveredByAppOpen) hide_admob_mediumrectangle1();
  }
}

// Returns the slot to a state in which Request works again, and halts its counter with the seconds
// kept. For slot 2 and the rectangle the first failure also brings in the MAX counterpart, unless
// AdMob serves alone.
void AdmobMedAdscaller::OnFailed(Slot slot, const svc::BannerView* view, const std::string& message) {
  if (View(slot).get() != view) return;
  SlotState s = S(slot);
  if (slot == kSlot1) AdLog::Verbose("Admob:smallBannerExtra:NoInventory :: " + message);
  if (slot == kSlot2) AdLog::Verbose("Admob:smallBanner:NoInventory :: " + message);
  if (slot == kRec) AdLog::Verbose("Bigbanner HandleAdOpenedRec failed to load");
  s.loaded = false;
  s.inFlight = false;
  s.kept = s.counting;
  s.running = false;
  s.noRoutine = true;
  Adscaller* max = Adscaller::instance.get();
  if (slot == kSlot2 && !AdIDs::AdmbOnly && oncebnacall && max) {
    // Cleared before the call, so later failures do not initialise the MAX banner again.
    oncebnacall = false;
    max->InitializeBannerAds();
  }
  if (slot == kRec && !AdIDs::AdmbOnly && onceMrecCall && max) {
    onceMrecCall = false;
    max->InitializeMRecAds();
  }
}

void AdmobMedAdscaller::OnOpened(Slot slot, const svc::BannerView* view) {
  if (View(slot).get() != view) return;
  if (slot == kSlot1) AdLog::Verbose("bannerextra HandleAdOpened1 event received");
  if (slot == kSlot2) AdLog::Verbose("Admob banner HandleAdOpened2 event received");
  Arm(slot);
  if (slot == kRec) {
    hide_admob_mediumrectangle1();
    AdLog::Verbose("Bigbanner HandleAdOpenedRec event received");
  }
}

void AdmobMedAdscaller::OnClosed(Slot slot, const svc::BannerView* view) {
  if (View(slot).get() != view) return;
  if (slot == kSlot1) AdLog::Verbose("Bannerextra HandleAdClosed1 event received");
  if (slot == kRec) AdLog::Verbose("Bigbanner HandleAdClosedRec event received");
}

// ---------------------------------------------------------------------------------------
// Slot 1

void AdmobMedAdscaller::request_admob_smartbanner1() { Request(kSlot1); }

void AdmobMedAdscaller::show_admob_smartbanner1() {
  // Recorded before the checks: if the ad is not there yet, OnLoaded reads this to decide whether
  // the new ad may stay visible.
  banner1show = true;
  if (!checkisbanner1 || !AdIDs::checkbanner1) return;
  ST_BanInterval1();
  try {
    if (bannerView1) bannerView1->Show();
  } catch (const std::exception& e) {
    Caught(e);
  }
}

void AdmobMedAdscaller::hide_admob_smartbanner1() { Hide(kSlot1); }

// The form OnLoaded uses: an exception from the SDK is logged here and does not cut the rest of
// the handler short.
void AdmobMedAdscaller::hide_smartbanner1() {
  try {
    hide_admob_smartbanner1();
  } catch (const std::exception& e) {
    Caught(e);
  }
}

void AdmobMedAdscaller::ST_BanInterval1() { Arm(kSlot1); }
void AdmobMedAdscaller::End_BanInterval1() { Stop(kSlot1); }
// Returns the same counter that Arm starts, under the name registered for this slot.
Routine AdmobMedAdscaller::Cal_BanInterval1() { return Refresh(kSlot1); }
void AdmobMedAdscaller::Ban_Destroy1() { Recycle(kSlot1); }

void AdmobMedAdscaller::bannerposbottomright() {
  if (bannerView1) bannerView1->SetPosition(svc::AdPosition::BottomRight);
}
void AdmobMedAdscaller::bannerpostopright() {
  if (bannerView1) bannerView1->SetPosition(svc::AdPosition::TopRight);
}

// ---------------------------------------------------------------------------------------
// Slot 2

void AdmobMedAdscaller::request_admob_smartbanner2() { Request(kSlot2); }

void AdmobMedAdscaller::show_admob_smartbanner2() {
  banner2show = true;
  if (!checkisbanner2 || !AdIDs::checkbanner) return;
  ST_BanInterval2();
  try {
    if (bannerView2) bannerView2->Show();
  } catch (const std::exception& e) {
    Caught(e);
  }
  // The MAX banner may have been brought in after an earlier failure; it is hidden so that two
  // banners are not up together.
  if (Adscaller* max = Adscaller::instance.get(); max && max->checkisbanner) {
    AdLog::Verbose(std::string("CheckisBanner") + std::string(AdLog::Bool(max->checkisbanner)));
    max->hide_smartbanner();
  }
}

void AdmobMedAdscaller::hide_admob_smartbanner2() { Hide(kSlot2); }

void AdmobMedAdscaller::hide_smartbanner2() {
  try {
    hide_admob_smartbanner2();
  } catch (const std::exception& e) {
    Caught(e);
  }
}

void AdmobMedAdscaller::ST_BanInterval2() { Arm(kSlot2); }
void AdmobMedAdscaller::End_BanInterval2() { Stop(kSlot2); }
Routine AdmobMedAdscaller::Cal_BanInterval2() { return Refresh(kSlot2); }
void AdmobMedAdscaller::Ban_Destroy2() { Recycle(kSlot2); }

void AdmobMedAdscaller::bannerposbottomright2() {
  if (bannerView2) bannerView2->SetPosition(svc::AdPosition::BottomRight);
}
void AdmobMedAdscaller::bannerpostopright2() {
  if (bannerView2) bannerView2->SetPosition(svc::AdPosition::TopRight);
}

// ---------------------------------------------------------------------------------------
// Medium rectangle

void AdmobMedAdscaller::request_admob_mediumrectangle1() {
  try {
    if (!AdIDs::Check_AB || !AdIDs::checkbig_banner) return;
    // Unlike the banners, a rectangle that is already loaded is shown by a request instead of
    // being ignored.
    if (checkisrectangle1) {
      show_admob_mediumrectangle1();
      return;
    }
    Request(kRec);
  } catch (const std::exception& e) {
    Caught(e);
  }
}

void AdmobMedAdscaller::show_admob_mediumrectangle1() {
  Mrec2show = true;
  if (!AdIDs::Check_AB || !checkisrectangle1 || !bannerRec1) return;
  // The count is armed before Show; the checks above make sure there is a loaded view to count
  // for.
  ST_MBanInterval1();
  try {
    bannerRec1->Show();
  } catch (const std::exception& e) {
    Caught(e);
  }
}

void AdmobMedAdscaller::hide_admob_mediumrectangle1() {
  try {
    Hide(kRec);
  } catch (const std::exception& e) {
    Caught(e);
  }
}

void AdmobMedAdscaller::ST_MBanInterval1() { Arm(kRec); }
void AdmobMedAdscaller::End_MBanInterval1() { Stop(kRec); }
Routine AdmobMedAdscaller::Cal_MBanInterval1() { return Refresh(kRec); }

void AdmobMedAdscaller::MBan_Destroy1() {
  if (!AdIDs::Check_AB) return;
  Recycle(kRec);
}

// ---------------------------------------------------------------------------------------
// Interstitial and rewarded video

void AdmobMedAdscaller::RequestInterstitial_MN() {
  // checking_interstitial has the opposite sense of a slot's inFlight: true means a request may be
  // made, false that one is pending or its ad has not been used up.
  if (!AdIDs::Check_AD_Int_Admb || !checking_interstitial) return;
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  checking_interstitial = false;
  eng::Ref<AdmobMedAdscaller> self(this);
  svc::InterstitialAd::Load(Unit(AdIDs::AdmobInt), svc::AdRequest{},
                            [self](std::shared_ptr<svc::InterstitialAd> ad, const svc::LoadAdError* error) {
                              AdmobMedAdscaller* a = self.get();
                              if (!a) return;
                              // A failed load frees the flag but asks for nothing itself; the next
                              // attempt has to come from a caller.
                              if (!ad) {
                                a->checkisinterstitial = false;
                                a->checking_interstitial = true;
                                AdLog::Verbose("GG >> Admob:Interstitial Ad failed to load with error: " +
                                               (error ? error->Message : std::string()));
                                return;
                              }
                              a->checkisinterstitial = true;
                              AdLog::Verbose("HandleInterstitialLoaded_MNF admob event received.");
                              interstitial = ad;
                              // Shared by the closed and the could-not-be-shown handlers, since
                              // either way the ad is used up.
                              auto closed = [self] {
                                AdmobMedAdscaller* m = self.get();
                                if (!m) return;
                                m->checkisinterstitial = false;
                                // Must be true before the request on the next line, which would
                                // otherwise return at once.
                                m->checking_interstitial = true;
                                m->RequestInterstitial_MN();
                                // Adscaller's startDate is set to the current wall-clock time,
                                // also when the ad could not be shown.
                                if (Adscaller* max = Adscaller::instance.get()) max->startDate =
                                    eng::Application::Current().wallClock().Now();
                                AdLog::Verbose("GG >> Admob: Interstitial Ad closed.");
                              };
                              ad->OnAdFullScreenContentClosed.Add([closed] {
                                Log::Info("ads: the interstitial closed");
                                closed();
                              });
                              // One that cannot be shown is spent as well: the next one loads.
                              ad->OnAdFullScreenContentFailed.Add([closed](const svc::AdError& e) {
                                Log::Info("ads: the AdMob interstitial could not be shown: " + e.Message);
                                closed();
                              });
                            });
}

void AdmobMedAdscaller::show_AdmobInsterstitial_MNF() {
  if (interstitial) interstitial->Show();
}

void AdmobMedAdscaller::RequestVideo() {
  // The flag works as for the interstitial: true means free to request.
  if (!AdIDs::Check_AD_Vd_Admb || !checking_video) return;
  if (rewardedvideo) {
    rewardedvideo->Destroy();
    rewardedvideo.reset();
  }
  checking_video = false;
  eng::Ref<AdmobMedAdscaller> self(this);
  svc::RewardedAd::Load(Unit(AdIDs::AdmobVd), svc::AdRequest{},
                        [self](std::shared_ptr<svc::RewardedAd> ad, const svc::LoadAdError* error) {
                          AdmobMedAdscaller* a = self.get();
                          if (!a) return;
                          if (!ad) {
                            a->checkisvideo = false;
                            a->checking_video = true;
                            AdLog::Verbose("GG >> Admob: Rewarded Ad failed to load with error: " +
                                           (error ? error->Message : std::string()));
                            return;
                          }
                          a->checkisvideo = true;
                          AdLog::Verbose("GG >> Admob: Rewarded Ad loaded.");
                          rewardedvideo = ad;
                          auto closed = [self] {
                            AdmobMedAdscaller* m = self.get();
                            if (m) {
                              m->checkisvideo = false;
                              m->checking_video = true;
                              m->RequestVideo();
                            }
                            AdLog::Verbose("HandleVideoClosed admob event received");
                            // Outside the component check on purpose of order: the dispatcher
                            // hears of the closing even when the component is gone, while the
                            // reload above needs the component.
                            RewardedVideos::VideoClosed();
                          };
                          ad->OnAdFullScreenContentClosed.Add(closed);
                          ad->OnAdFullScreenContentFailed.Add([closed](const svc::AdError& e) {
                            Log::Info("ads: the AdMob rewarded video could not be shown: " + e.Message);
                            closed();
                          });
                        });
}

// True means that an ad was handed to the SDK for showing, not that a reward was earned; the
// reward arrives later through the callback. False means no usable ad, and nothing happens.
bool AdmobMedAdscaller::show_AdmobVideo() {
  if (!rewardedvideo || !rewardedvideo->CanShowAd()) return false;
  // The network says once per showing that the reward is earned; the dispatcher is told once.
  auto told = std::make_shared<bool>(false);
  rewardedvideo->Show([told](const svc::Reward&) {
    if (*told) return;
    *told = true;
    RewardedVideos::give_Reward();
  });
  return true;
}

// ---------------------------------------------------------------------------------------
// Positions and clean-up

void AdmobMedAdscaller::MoveSlot2(bool top) {
  AdIDs::Check_BanPosTop = top;
  AdIDs::Check_BanPosBottom = !top;
  if (checkisbanner2 && bannerView2) bannerView2->SetPosition(top ? svc::AdPosition::Top : svc::AdPosition::Bottom);
  Adscaller* max = Adscaller::instance.get();
  // When MAX is serving the banner, it is moved to the same side and shown there.
  if (max && max->checkisbanner && !AdIDs::AdmbOnly) {
    const std::string unit = Unit(AdIDs::BannerAdUnitId);
    svc::MaxSdk::UpdateBannerPosition(unit, top ? svc::MaxBannerPosition::TopCenter
                                                : svc::MaxBannerPosition::BottomCenter);
    svc::MaxSdk::ShowBanner(unit);
  }
}

void AdmobMedAdscaller::ForceBannerToTop() { MoveSlot2(true); }
void AdmobMedAdscaller::ForceBannerToBottom() { MoveSlot2(false); }

void AdmobMedAdscaller::DestroyAllAdMobAds() {
  try {
    // Only an ad that has arrived is dropped; one still loading keeps its view and its flags.
    // Clearing the loaded flag together with the pointer keeps the two in agreement.
    auto drop = [](auto& ad, bool& loaded) {
      if (loaded && ad) {
        ad->Destroy();
        ad.reset();
        loaded = false;
      }
    };
    drop(bannerView1, checkisbanner1);
    drop(bannerView2, checkisbanner2);
    drop(bannerRec1, checkisrectangle1);
    drop(interstitial, checkisinterstitial);
    drop(rewardedvideo, checkisvideo);
  } catch (const std::exception& e) {
    Log::Error(std::string("Error while destroying AdMob ads: ") + e.what());
  }
}

// ---------------------------------------------------------------------------------------
// Revenue

std::string AdmobMedAdscaller::getAdValue(const std::string& str) { return eng::Prefs::GetString("tROAS" + str, "0"); }

// The sum is stored as text under "tROAS" plus the ad type, such as "tROASBANNER"; a missing entry
// reads as "0".
void AdmobMedAdscaller::setAdValue(const std::string& str, const std::string& val) {
  eng::Prefs::SetString("tROAS" + str, val);
}

// Handles one payment, given in millionths of the currency. Small amounts are saved up until they
// reach 0.01 and then go out as one ad_impression event, while SolarEngine is sent every payment
// separately.
void AdmobMedAdscaller::PaidAdAnalytics(const std::string& adString, const svc::ResponseInfo& response,
                                        const svc::AdValue& paid) {
  try {
    const double value = FloatAsDecimal(static_cast<float>(paid.Value) / 1000000.0f);
    // The sum is rounded to ten decimals through text before it is compared, so one that binary
    // arithmetic leaves a hair below 0.01 still counts as 0.01.
    const double total =
        ParseDecimal("tROAS" + adString, DecimalText(ParseDecimal("tROAS" + adString, getAdValue(adString)) + value));
    // Payments of 4000, 4000 and 3000 give 0.004, 0.008 and 0.011: the first two are only stored,
    // the third sends 0.011 and starts again from "0".
    if (total >= 0.01) {
      if (svc::AnalyticsService* analytics = svc::AnalyticsService::Current()) {
        analytics->LogEvent("ad_impression", {{"value", total},
                                              {"currency", paid.CurrencyCode},
                                              {"precision", std::string(svc::PrecisionName(paid.Precision))},
                                              {"network", response.MediationAdapterClassName}});
      }
      setAdValue(adString, "0");
    } else {
      setAdValue(adString, DecimalText(total));
    }
    // The amount is sent multiplied by 1000, so a payment of 4000 millionths, 0.004, goes out as
    // 4. An empty currency is reported as "USD".
    SolarImpression record{"AdMob",
                           "AdMob",
                           "your_app_id",
                           "admob_ad_id",
                           static_cast<int>(GetSolarAdType(adString)),
                           static_cast<double>(paid.Value) / 1000000.0 * 1000.0,
                           paid.CurrencyCode.empty() ? std::string("USD") : paid.CurrencyCode,
                           true};
    SolarEngineReports::Track(record, SolarEngineReports::Kind::AdImpression);
    AdLog::Verbose("[AdMob] Ad Impression sent to SolarEngine.");
  } catch (const std::exception& e) {
    Log::Warning(e.what());
  }
}

// The comparison is exact, including case: "BANNER" is recognised, while "Banner" logs a warning
// and gives Unknown.
Adscaller::AdType AdmobMedAdscaller::GetSolarAdType(const std::string& adFormat) {
  using T = Adscaller::AdType;
  if (adFormat == "INTERTITIAL") return T::Interstitial_Ads;
  if (adFormat == "Rewarded") return T::Rewarded_Video_Ads;
  if (adFormat == "BANNER") return T::Banner_Ads;
  if (adFormat == "MREC") return T::Mrec_Ads;
  if (adFormat == "AppOpen") return T::AppOpen_Ads;
  Log::Warning("Unknown Ad Format: " + adFormat);
  return T::Unknown;
}
