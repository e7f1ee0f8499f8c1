/*
 * Plays the part of the AppLovin MAX SDK: it keeps the state of each ad unit and answers requests
 * through the SDK's callbacks. SimulatedAds decides whether a load or show succeeds, delays the
 * answers and runs the full-screen ads, while AdPresenter draws the banners. A full-screen unit
 * goes from loading to ready and is used up by Show; a banner loads on creation, then keeps
 * refreshing until it is destroyed. Delayed work looks its unit up again by name when it runs,
 * because the unit may have changed or gone in the meantime.
 */
#include "services/ads/MaxNetwork.h"

#include "engine/core/Log.h"
#include "services/ads/AdPresenter.h"
#include "services/ads/SimulatedAds.h"

namespace svc {

namespace {

// Full-screen formats index units_ and banner formats index banners_, so the two groups can share
// the numbers 0 and 1 without meeting.
int Slot(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return 0;
    case AdFormat::Rewarded: return 1;
    case AdFormat::AppOpen: return 2;
    case AdFormat::Banner: return 0;
    case AdFormat::MRec: return 1;
  }
  return 0;
}

const char* MaxFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "APPOPEN";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::MRec: return "MREC";
  }
  return "INTER";
}

// The SDK's own prefix for its callbacks, as a handler's error names them.
std::string Callback(AdFormat format, const char* event) {
  const char* kind = format == AdFormat::Interstitial ? "Interstitial"
                     : format == AdFormat::Rewarded   ? "Rewarded"
                     : format == AdFormat::AppOpen    ? "AppOpen"
                     : format == AdFormat::Banner     ? "Banner"
                                                      : "MRec";
  return std::string("MaxSdkCallbacks.") + kind + "." + event;
}

// Gives the point of the screen from 0 to 1 on each axis, with y = 1 at the top; a value outside
// the enumerators lands at the bottom centre.
eng::Vector2 Anchor(MaxBannerPosition p) {
  switch (p) {
    case MaxBannerPosition::TopLeft: return {0, 1};
    case MaxBannerPosition::TopCenter: return {0.5f, 1};
    case MaxBannerPosition::TopRight: return {1, 1};
    case MaxBannerPosition::Centered: return {0.5f, 0.5f};
    case MaxBannerPosition::CenterLeft: return {0, 0.5f};
    case MaxBannerPosition::CenterRight: return {1, 0.5f};
    case MaxBannerPosition::BottomLeft: return {0, 0};
    case MaxBannerPosition::BottomCenter: return {0.5f, 0};
    case MaxBannerPosition::BottomRight: return {1, 0};
  }
  return {0.5f, 0};
}

}  // namespace

MaxNetwork::MaxNetwork(SimulatedAds& ads) : ads_(ads) {}

// A missing key is only warned about and the start goes on. Calls made while a start is pending
// are ignored; one made after it has finished starts again and fires the event again.
void MaxNetwork::Initialize() {
  if (sdkKey_.empty())
    eng::Log::Warning("ads: AppLovin MAX is initialised without an SDK key; on a phone it would refuse to start");
  if (initializing_) return;
  initializing_ = true;
  ads_.After(ads_.settings().initSeconds, "MaxSdkCallbacks.OnSdkInitializedEvent", [this] {
    initializing_ = false;
    // Set before the event fires, so a handler that loads its first ad there gets no warning from
    // Load.
    initialized_ = true;
    SimulatedAds::Fire("MaxSdkCallbacks.OnSdkInitializedEvent", initializedEvent);
  });
}

// Hands back the rewarded and app-open callbacks as the interstitial type, so Load and Show fire
// the shared events with the same code. The reward event is fired from `rewarded` itself.
MaxInterstitialCallbacks& MaxNetwork::FullScreenCallbacks(AdFormat format) {
  if (format == AdFormat::Rewarded) return rewarded;
  if (format == AdFormat::AppOpen) return appOpen;
  return interstitial;
}

MaxBannerCallbacks& MaxNetwork::BannerCallbacks(AdFormat format) { return format == AdFormat::MRec ? mrec : banner; }

// Built from the settings at the time of the call; the ad unit's name also serves as the
// placement.
MaxAdInfo MaxNetwork::Info(AdFormat format, const std::string& adUnit) const {
  const AdFormatSettings& f = ads_.settings().Of(AdNetwork::Max, format);
  MaxAdInfo info;
  info.AdUnitIdentifier = adUnit;
  info.AdFormat = MaxFormatName(format);
  info.NetworkName = f.source;
  info.NetworkPlacement = adUnit;
  info.Revenue = f.revenue;
  info.RevenuePrecision = f.precision;
  return info;
}

// Loading before initialisation is warned about but still carried out. The outcome is decided
// here, at the request, and only its delivery waits for the latency.
void MaxNetwork::Load(AdFormat format, const std::string& adUnit) {
  if (!initialized_) eng::Log::Warning("ads: an AppLovin MAX ad is loaded before the SDK is initialised");
  FullScreenUnit& u = units_[Slot(format)][adUnit];
  // The SDK keeps one load per unit in flight; a second request meanwhile is not another.
  if (u.loading) return;
  // An ad already waiting is announced again rather than replaced. The check is repeated on
  // delivery, since a Show in between may have used the ad up.
  if (u.ready) {
    ads_.After(0, Callback(format, "OnAdLoadedEvent"), [this, format, adUnit] {
      const FullScreenUnit& now = units_[Slot(format)][adUnit];
      if (now.ready) SimulatedAds::Fire(Callback(format, "OnAdLoadedEvent"), FullScreenCallbacks(format).OnAdLoadedEvent, adUnit, now.info);
    });
    return;
  }
  u.loading = true;
  const SimulatedAds::LoadAnswer answer = ads_.DecideLoad(AdNetwork::Max, format, adUnit);
  ads_.After(answer.latency, Callback(format, answer.filled ? "OnAdLoadedEvent" : "OnAdLoadFailedEvent"),
             [this, format, adUnit, answer] {
               FullScreenUnit& now = units_[Slot(format)][adUnit];
               // Cleared before either event, so a handler of the failed load can ask for the next
               // one right away; with the flag still set, that request would be ignored.
               now.loading = false;
               MaxInterstitialCallbacks& cb = FullScreenCallbacks(format);
               if (answer.filled) {
                 // The unit is ready before its event, so a handler may call Show from inside it.
                 now.ready = true;
                 now.info = Info(format, adUnit);
                 SimulatedAds::Fire(Callback(format, "OnAdLoadedEvent"), cb.OnAdLoadedEvent, adUnit, now.info);
               } else {
                 const MaxErrorInfo error{static_cast<MaxErrorCode>(answer.code), answer.message};
                 SimulatedAds::Fire(Callback(format, "OnAdLoadFailedEvent"), cb.OnAdLoadFailedEvent, adUnit, error);
               }
             });
}

// Looks the unit up without creating it, so asking about an unknown one leaves no entry behind.
bool MaxNetwork::Ready(AdFormat format, const std::string& adUnit) const {
  auto& units = units_[Slot(format)];
  auto it = units.find(adUnit);
  return it != units.end() && it->second.ready;
}

// The order of the checks decides what happens to the ad. A unit that is not ready has nothing to
// lose, and one refused because another ad is showing stays ready for a later try. Past that point
// the ad is used up, even if it then fails to display, and the unit needs a new Load.
void MaxNetwork::Show(AdFormat format, const std::string& adUnit) {
  FullScreenUnit& u = units_[Slot(format)][adUnit];
  // Logs the reason at once but passes the event through After, like the other answers.
  auto fail = [this, format, adUnit](MaxErrorCode code, std::string message, MaxAdInfo info) {
    eng::Log::Line(eng::LogLevel::Info, "ads: AppLovin MAX ", FormatTitle(format), " not shown: ", message);
    ads_.After(0, Callback(format, "OnAdDisplayFailedEvent"), [this, format, adUnit, code, message, info] {
      SimulatedAds::Fire(Callback(format, "OnAdDisplayFailedEvent"), FullScreenCallbacks(format).OnAdDisplayFailedEvent,
                         adUnit, MaxErrorInfo{code, message}, info);
    });
  };
  if (!u.ready) return fail(MaxErrorCode::FullscreenAdNotReady, "the ad is not ready", Info(format, adUnit));
  if (ads_.fullScreenBusy())
    return fail(MaxErrorCode::FullscreenAdAlreadyShowing, "another full-screen ad is showing", u.info);
  // A copy, because a handler may load the unit again while this ad is up, and that would replace
  // u.info; the events of this showing must go on describing this ad.
  const MaxAdInfo info = u.info;
  u.ready = false;
  if (ads_.DecideDisplayFailure(AdNetwork::Max, format))
    return fail(static_cast<MaxErrorCode>(ads_.settings().Of(AdNetwork::Max, format).displayError),
                "the ad failed to display", info);
  const AdFormatSettings& f = ads_.settings().Of(AdNetwork::Max, format);
  // Taken when the ad is shown, so the reward is settled before it plays.
  const MaxReward reward{f.rewardLabel, f.rewardAmount};
  SimulatedAds::FullScreen ad;
  ad.network = AdNetwork::Max;
  ad.format = format;
  ad.adUnit = adUnit;
  // The revenue is paid on opening, straight after the displayed event, and does not depend on how
  // the ad ends.
  ad.opened = [this, format, adUnit, info] {
    MaxInterstitialCallbacks& cb = FullScreenCallbacks(format);
    SimulatedAds::Fire(Callback(format, "OnAdDisplayedEvent"), cb.OnAdDisplayedEvent, adUnit, info);
    SimulatedAds::Fire(Callback(format, "OnAdRevenuePaidEvent"), cb.OnAdRevenuePaidEvent, adUnit, info);
  };
  if (format == AdFormat::Rewarded)
    ad.earned = [this, adUnit, info, reward] {
      SimulatedAds::Fire(Callback(AdFormat::Rewarded, "OnAdReceivedRewardEvent"), rewarded.OnAdReceivedRewardEvent,
                         adUnit, reward, info);
    };
  ad.closed = [this, format, adUnit, info] {
    SimulatedAds::Fire(Callback(format, "OnAdHiddenEvent"), FullScreenCallbacks(format).OnAdHiddenEvent, adUnit, info);
  };
  ads_.ShowFullScreen(std::move(ad));
}

// Gives null for a unit that was not created or has been destroyed. The pointer must not be used
// after an event has fired, since a handler may destroy the banner.
MaxNetwork::BannerUnit* MaxNetwork::FindBanner(AdFormat format, const std::string& adUnit) {
  auto& units = banners_[Slot(format)];
  auto it = units.find(adUnit);
  return it == units.end() ? nullptr : &it->second;
}

// Creating an existing banner only moves it; no second load starts and its card stays.
void MaxNetwork::Create(AdFormat format, const std::string& adUnit, MaxBannerPosition position) {
  if (FindBanner(format, adUnit)) {
    Move(format, adUnit, position);
    return;
  }
  BannerUnit& u = banners_[Slot(format)][adUnit];
  u.position = position;
  LoadBanner(format, adUnit);
}

// Kept by ad unit and apart from the banner, so it can be set before Create and outlives Destroy.
// Here only "adaptive_banner" is read, when a load is filled. The card's size is fixed when the
// card is made, so a later change shows only after the banner is destroyed and created again.
void MaxNetwork::SetExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
  extras_[adUnit][key] = value;
}

void MaxNetwork::LoadBanner(AdFormat format, const std::string& adUnit) {
  BannerUnit* u = FindBanner(format, adUnit);
  if (!u || u->loading) return;
  u->loading = true;
  u->refreshWaiting = false;
  // The number is unique across all banners and marks this load. If a unit is created with 1,
  // destroyed and created again with 2, the answer to load 1 finds 2 and is dropped.
  const uint64_t generation = u->generation = ++lastGeneration_;
  const SimulatedAds::LoadAnswer answer = ads_.DecideLoad(AdNetwork::Max, format, adUnit);
  ads_.After(answer.latency, Callback(format, answer.filled ? "OnAdLoadedEvent" : "OnAdLoadFailedEvent"),
             [this, format, adUnit, answer, generation] {
               BannerUnit* now = FindBanner(format, adUnit);
               if (!now || now->generation != generation) return;
               now->loading = false;
               MaxBannerCallbacks& cb = BannerCallbacks(format);
               const double refresh = ads_.settings().Of(AdNetwork::Max, format).refreshSeconds;
               // Armed after a failed load as well, so the banner tries again after the same time.
               // A newer load changes the generation and makes this timer do nothing, which keeps
               // a banner from gathering several refresh cycles.
               if (refresh > 0)
                 ads_.After(refresh, Callback(format, "refresh"), [this, format, adUnit, generation] {
                   BannerUnit* b = FindBanner(format, adUnit);
                   if (b && b->generation == generation) Refresh(format, adUnit);
                 });
               if (answer.filled) {
                 now->loaded = true;
                 // A new ad has an impression of its own to pay.
                 now->paid = false;
                 auto extra = extras_[adUnit].find("adaptive_banner");
                 // Banners are adaptive unless the parameter is exactly "false"; an MREC is not
                 // adaptive whatever it says.
                 now->adaptive = format == AdFormat::Banner && (extra == extras_[adUnit].end() || extra->second != "false");
                 now->info = Info(format, adUnit);
                 // The card is brought up to date before the event, so a handler that asks
                 // BannerOnScreen gets the new state.
                 UpdateCard(format, adUnit);
                 const MaxAdInfo info = now->info;
                 SimulatedAds::Fire(Callback(format, "OnAdLoadedEvent"), cb.OnAdLoadedEvent, adUnit, info);
                 // Looks the banner up afresh, as the handler may have hidden or destroyed it.
                 PayIfSeen(format, adUnit);
               } else {
                 // The ad on show, if any, stays; a failed refresh does not take it down.
                 const MaxErrorInfo error{static_cast<MaxErrorCode>(answer.code), answer.message};
                 SimulatedAds::Fire(Callback(format, "OnAdLoadFailedEvent"), cb.OnAdLoadFailedEvent, adUnit, error);
               }
             });
}

void MaxNetwork::Refresh(AdFormat format, const std::string& adUnit) {
  BannerUnit* u = FindBanner(format, adUnit);
  if (!u) return;
  // The SDK pauses a hidden banner's refresh and catches up when it is shown again.
  if (!u->shown) {
    // No timer is left running at this point; SetShown starts the load when the banner comes back.
    u->refreshWaiting = true;
    return;
  }
  LoadBanner(format, adUnit);
}

// Pays once for each loaded ad, and only while it is shown. Both LoadBanner and SetShown end up
// here, whichever makes the ad visible.
void MaxNetwork::PayIfSeen(AdFormat format, const std::string& adUnit) {
  BannerUnit* u = FindBanner(format, adUnit);
  if (!u || !u->loaded || !u->shown || u->paid) return;
  // Marked before the event, so a handler that hides and shows the banner does not cause a second
  // payment.
  u->paid = true;
  const MaxAdInfo info = u->info;
  SimulatedAds::Fire(Callback(format, "OnAdRevenuePaidEvent"), BannerCallbacks(format).OnAdRevenuePaidEvent, adUnit, info);
}

// Brings the card in line with the unit's state. The card is made with the first filled load, not
// on creation, and later ads reuse it.
void MaxNetwork::UpdateCard(AdFormat format, const std::string& adUnit) {
  BannerUnit* u = FindBanner(format, adUnit);
  if (!u) return;
  AdPresenter& p = ads_.presenter();
  if (u->loaded && !u->card) {
    eng::Vector2 size = format == AdFormat::MRec ? eng::Vector2{300, 250} : eng::Vector2{320, 50};
    std::string label = format == AdFormat::MRec ? "MAX MREC 300x250" : "MAX banner 320x50";
    if (format == AdFormat::Banner && u->adaptive) {
      // On a 1920x1080 screen this gives 640x54, and the label says so.
      size = AdPresenter::FullWidthAdaptiveSize();
      label = "MAX adaptive banner " + std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    }
    // The click looks the unit up again and copies its info, so the event describes the ad that
    // was clicked even if a refresh replaces it before delivery.
    u->card = p.AddBanner(label, size, Anchor(u->position), [this, format, adUnit] {
      BannerUnit* b = FindBanner(format, adUnit);
      if (!b || !b->loaded) return;
      const MaxAdInfo info = b->info;
      ads_.After(0, Callback(format, "OnAdClickedEvent"), [this, format, adUnit, info] {
        SimulatedAds::Fire(Callback(format, "OnAdClickedEvent"), BannerCallbacks(format).OnAdClickedEvent, adUnit, info);
      });
    });
  }
  if (u->card) {
    p.PlaceBanner(u->card, Anchor(u->position));
    // AddBanner leaves a new card hidden; this call makes it appear, unless the game has hidden
    // the banner.
    p.ShowBanner(u->card, u->loaded && u->shown);
  }
}

// Showing or hiding a banner that does not exist is logged and not remembered for a later Create.
void MaxNetwork::SetShown(AdFormat format, const std::string& adUnit, bool shown) {
  BannerUnit* u = FindBanner(format, adUnit);
  if (!u) {
    eng::Log::Line(eng::LogLevel::Warning, "ads: AppLovin MAX ", FormatTitle(format), " '", adUnit,
                   "' is ", shown ? "shown" : "hidden", " before it was created");
    return;
  }
  u->shown = shown;
  UpdateCard(format, adUnit);
  // Catches up on the refresh that fell due while the banner was hidden; LoadBanner clears the
  // flag.
  if (shown && u->refreshWaiting) LoadBanner(format, adUnit);
  // An ad that loaded while hidden is paid for now that it can be seen. PayIfSeen repeats the
  // checks on delivery, so a banner hidden again by then pays nothing yet.
  if (shown && u->loaded && !u->paid)
    ads_.After(0, Callback(format, "OnAdRevenuePaidEvent"), [this, format, adUnit] { PayIfSeen(format, adUnit); });
}

void MaxNetwork::Move(AdFormat format, const std::string& adUnit, MaxBannerPosition position) {
  if (BannerUnit* u = FindBanner(format, adUnit)) {
    u->position = position;
    UpdateCard(format, adUnit);
  }
}

void MaxNetwork::Destroy(AdFormat format, const std::string& adUnit) {
  auto& units = banners_[Slot(format)];
  auto it = units.find(adUnit);
  if (it == units.end()) return;
  // The card goes first, because its id is lost with the unit. Answers and refreshes still pending
  // find no unit, or one of another generation, and do nothing.
  if (it->second.card) ads_.presenter().RemoveBanner(it->second.card);
  units.erase(it);
}

// True only when a card has been made and the presenter has it switched on; a banner still waiting
// for its first ad is not on screen.
bool MaxNetwork::BannerOnScreen(AdFormat format, const std::string& adUnit) const {
  auto& units = banners_[Slot(format)];
  auto it = units.find(adUnit);
  return it != units.end() && it->second.card && ads_.presenter().bannerShown(it->second.card);
}

}  // namespace svc
