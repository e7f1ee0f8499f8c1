/*
 * Plays the part of the AdMob SDK on top of SimulatedAds, which decides whether a load fills or a
 * display fails and runs the callbacks later through After. A filled full-screen load creates an
 * ad object that can be presented once; while it is up, the callbacks hold it by shared pointer.
 * Banners keep their state in a shared BannerView::State: pending work holds it weakly and looks
 * at it again before acting, and UpdateCard brings the card on screen in line with it. Callbacks
 * and ads refer back to this network, so it must outlive them.
 */
#include "services/ads/AdMobNetwork.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/ads/AdPresenter.h"
#include "services/ads/SimulatedAds.h"

namespace svc {

namespace {

const char* AdClass(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "InterstitialAd";
    case AdFormat::Rewarded: return "RewardedAd";
    case AdFormat::AppOpen: return "AppOpenAd";
    case AdFormat::Banner:
    case AdFormat::MRec: return "BannerView";
  }
  return "Ad";
}

std::string Callback(AdFormat format, const char* event) { return std::string(AdClass(format)) + "." + event; }

// The match is exact, case included; any other text counts as Unknown.
AdValue::PrecisionType Precision(const std::string& name) {
  if (name == "PRECISE") return AdValue::PrecisionType::Precise;
  if (name == "ESTIMATED") return AdValue::PrecisionType::Estimated;
  if (name == "PUBLISHER_PROVIDED") return AdValue::PrecisionType::PublisherProvided;
  return AdValue::PrecisionType::Unknown;
}

// Fractions of the screen, with x running from left to right and y from 0 at the bottom to 1 at
// the top.
eng::Vector2 Anchor(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 0};
}

// What every full-screen ad object is here: shown once, then spent.
template <class Base>
class SimulatedAd : public Base {
 public:
  SimulatedAd(AdMobNetwork& network, AdFormat format, std::string adUnit)
      : network_(network), format_(format), adUnit_(std::move(adUnit)), response_(network.NewResponse(format)) {
    // The object is built when the load is answered, so this is the time the ad arrived. With no
    // application running it stays at the clock's epoch.
    if (eng::Application* app = eng::Application::TryCurrent()) loadTime_ = app->wallClock().Now().instant;
  }
  // Tells only whether this ad is unspent. Another ad may still hold the screen, in which case
  // Present reports a failure.
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  // Only bars a later show. An ad already up plays on and still fires its events, since the
  // callbacks hold it and do not look at this flag.
  void Destroy() override { destroyed_ = true; }
  ResponseInfo GetResponseInfo() const override { return response_; }

 protected:
  // `self` is this ad: the SDK holds it while it is up, whatever the game let go of.
  void Present(std::shared_ptr<SimulatedAd> self, std::function<void(const Reward&)> earned) {
    SimulatedAds& ads = network_.ads();
    const AdFormat format = format_;
    // The outer lambda may capture by reference because it is called only within Present. The one
    // given to After runs on its own schedule, so it copies what it needs and holds the ad.
    auto fail = [&](int code, std::string message) {
      eng::Log::Line(eng::LogLevel::Info, "ads: AdMob ", FormatTitle(format), " not shown: ", message);
      ads.After(0, Callback(format, "OnAdFullScreenContentFailed"), [self, format, code, message] {
        SimulatedAds::Fire(Callback(format, "OnAdFullScreenContentFailed"), self->OnAdFullScreenContentFailed,
                           AdError{code, message, "com.google.android.gms.ads"});
      });
    };
    if (destroyed_) return fail(1, "The ad has been destroyed.");
    if (shown_) return fail(1, "The ad has already been shown.");
    // Checked before the ad is marked as shown, so an ad refused because the screen is busy can be
    // tried again later.
    if (ads.fullScreenBusy()) return fail(3, "Another full-screen ad is being shown.");
    // Set before the display failure is decided, so an ad that fails to display is spent as well
    // and a new one must be loaded.
    shown_ = true;
    if (ads.DecideDisplayFailure(AdNetwork::AdMob, format))
      return fail(ads.settings().Of(AdNetwork::AdMob, format).displayError, "The ad failed to show.");
    const AdFormatSettings& f = ads.settings().Of(AdNetwork::AdMob, format);
    const Reward reward{f.rewardLabel, static_cast<double>(f.rewardAmount)};
    // Reward and value are copied out before the show starts, so a change of settings while the ad
    // is up does not alter what it pays.
    const AdValue value = network_.Value(format);
    SimulatedAds::FullScreen show;
    show.network = AdNetwork::AdMob;
    show.format = format;
    show.adUnit = adUnit_;
    // Opened, impression and paid fire in this order within one step, all on the ad held by
    // `self`.
    show.opened = [self, format, value] {
      SimulatedAds::Fire(Callback(format, "OnAdFullScreenContentOpened"), self->OnAdFullScreenContentOpened);
      SimulatedAds::Fire(Callback(format, "OnAdImpressionRecorded"), self->OnAdImpressionRecorded);
      SimulatedAds::Fire(Callback(format, "OnAdPaid"), self->OnAdPaid, value);
    };
    // Interstitial and app-open ads pass an empty function, which leaves `earned` unset in the
    // show request.
    if (earned)
      show.earned = [format, earned, reward] {
        SimulatedAds::Guard(Callback(format, "Show's reward callback"), [&] { earned(reward); });
      };
    show.closed = [self, format] {
      SimulatedAds::Fire(Callback(format, "OnAdFullScreenContentClosed"), self->OnAdFullScreenContentClosed);
    };
    ads.ShowFullScreen(std::move(show));
  }

  std::chrono::system_clock::time_point loadTime_{};

 private:
  AdMobNetwork& network_;
  AdFormat format_;
  std::string adUnit_;
  ResponseInfo response_;
  bool shown_ = false, destroyed_ = false;
};

// Show calls shared_from_this, so the object must be owned by a shared_ptr; LoadFullScreen creates
// it with make_shared.
class SimulatedInterstitial final : public SimulatedAd<InterstitialAd>,
                                    public std::enable_shared_from_this<SimulatedInterstitial> {
 public:
  using SimulatedAd::SimulatedAd;
  void Show() override { Present(shared_from_this(), {}); }
};

class SimulatedRewarded final : public SimulatedAd<RewardedAd>, public std::enable_shared_from_this<SimulatedRewarded> {
 public:
  using SimulatedAd::SimulatedAd;
  // Present sets up the reward step only for a non-empty function, so an empty one is replaced by
  // one that does nothing.
  void Show(std::function<void(const Reward&)> earned) override {
    // A show without a reward callback still plays; nothing hears of the reward.
    Present(shared_from_this(), earned ? std::move(earned) : [](const Reward&) {});
  }
};

class SimulatedAppOpen final : public SimulatedAd<AppOpenAd>, public std::enable_shared_from_this<SimulatedAppOpen> {
 public:
  using SimulatedAd::SimulatedAd;
  void Show() override { Present(shared_from_this(), {}); }
  std::chrono::system_clock::time_point LoadTime() const override { return loadTime_; }
};

// Maps the interface the game asks for to the class that is built. The general template has no
// body, so an ad type without an entry fails to compile.
template <class Ad>
struct Made;
template <>
struct Made<InterstitialAd> {
  using Type = SimulatedInterstitial;
};
template <>
struct Made<RewardedAd> {
  using Type = SimulatedRewarded;
};
template <>
struct Made<AppOpenAd> {
  using Type = SimulatedAppOpen;
};

}  // namespace

AdMobNetwork::AdMobNetwork(SimulatedAds& ads) : ads_(ads) {}

ResponseInfo AdMobNetwork::NewResponse(AdFormat format) {
  ResponseInfo r;
  // The counter is shared by full-screen ads and banners, so no two responses of this network get
  // the same id.
  r.ResponseId = "sim-" + std::to_string(++lastResponse_);
  r.MediationAdapterClassName = ads_.settings().Of(AdNetwork::AdMob, format).source;
  return r;
}

AdValue AdMobNetwork::Value(AdFormat format) const {
  const AdFormatSettings& f = ads_.settings().Of(AdNetwork::AdMob, format);
  AdValue v;
  // Revenue becomes millionths of the currency unit: 0.0123 gives 12300. Rounding matters, as the
  // binary product can fall just short of the whole number and a plain cast would drop one.
  v.Value = static_cast<int64_t>(std::llround(f.revenue * 1e6));
  v.Precision = Precision(f.precision);
  v.CurrencyCode = f.currency;
  return v;
}

void AdMobNetwork::Initialize(std::function<void(const MobileAds::InitializationStatus&)> done) {
  ads_.After(ads_.settings().initSeconds, "MobileAds.Initialize", [done = std::move(done)] {
    if (done) done(MobileAds::InitializationStatus{});
  });
}

// The answer is decided at the call but delivered after its latency. The ad is created only on
// delivery, so its response id and load time belong to that moment.
template <class Ad>
void AdMobNetwork::LoadFullScreen(AdFormat format, const std::string& adUnit,
                                  std::function<void(std::shared_ptr<Ad>, const LoadAdError*)> done) {
  const SimulatedAds::LoadAnswer answer = ads_.DecideLoad(AdNetwork::AdMob, format, adUnit);
  const std::string name = std::string(AdClass(format)) + ".Load";
  ads_.After(answer.latency, name, [this, format, adUnit, answer, name, done = std::move(done)] {
    // Without a callback nobody could receive the ad, so none is created; the load decision has
    // been drawn all the same.
    if (!done) return;
    if (answer.filled) {
      std::shared_ptr<Ad> ad = std::make_shared<typename Made<Ad>::Type>(*this, format, adUnit);
      SimulatedAds::Guard(name, [&] { done(ad, nullptr); });
    } else {
      const LoadAdError error{answer.code, answer.message, "com.google.android.gms.ads"};
      // The error lives on this stack frame, so the pointer is good only during the callback; a
      // handler that needs it later must copy it.
      SimulatedAds::Guard(name, [&] { done(nullptr, &error); });
    }
  });
}

// The callback's type picks the overload and thereby the class built. The format travels
// separately and is not checked against it, so callers must pass a matching pair.
void AdMobNetwork::Load(AdFormat format, const std::string& adUnit, InterstitialAd::Loaded done) {
  LoadFullScreen<InterstitialAd>(format, adUnit, std::move(done));
}
void AdMobNetwork::Load(AdFormat format, const std::string& adUnit, RewardedAd::Loaded done) {
  LoadFullScreen<RewardedAd>(format, adUnit, std::move(done));
}
void AdMobNetwork::Load(AdFormat format, const std::string& adUnit, AppOpenAd::Loaded done) {
  LoadFullScreen<AppOpenAd>(format, adUnit, std::move(done));
}

void AdMobNetwork::LoadBanner(const std::shared_ptr<BannerView::State>& banner) {
  if (banner->destroyed) {
    eng::Log::Warning("ads: an AdMob banner view is loaded after it was destroyed; nothing is requested");
    return;
  }
  // Only exactly 300x250 counts as MRec; 320x50, or any other size, is treated as a banner.
  // PayIfSeen and UpdateCard repeat this test and must agree with it.
  const AdFormat format = banner->size.Width == 300 && banner->size.Height == 250 ? AdFormat::MRec : AdFormat::Banner;
  banner->loading = true;
  // Marks the newest request. If loads 4 and 5 are both pending on a banner, its generation is 5,
  // so the answer to 4 is dropped when it comes.
  const uint64_t generation = banner->generation = ++lastGeneration_;
  const SimulatedAds::LoadAnswer answer = ads_.DecideLoad(AdNetwork::AdMob, format, banner->adUnit);
  // A weak pointer, so a pending request does not keep alive a banner the game has let go of.
  std::weak_ptr<BannerView::State> weak = banner;
  ads_.After(answer.latency, "BannerView.LoadAd", [this, weak, generation, answer, format] {
    auto s = weak.lock();
    if (!s || s->destroyed || !s->view || s->generation != generation) return;
    s->loading = false;
    if (answer.filled) {
      s->loaded = true;
      // Each filled load is a new ad and may pay once more.
      s->paid = false;
      s->response = NewResponse(format);
      // The card is brought up to date before the event, so a handler that hides or moves the
      // banner acts on the new state and is not overruled afterwards.
      UpdateCard(s);
      SimulatedAds::Fire("BannerView.OnBannerAdLoaded", s->view->OnBannerAdLoaded);
      // The loaded handler may have hidden it: an impression is only what was seen.
      PayIfSeen(s);
    } else {
      // `loaded` and the card are left alone, so an ad from an earlier load stays up when a reload
      // fails.
      const LoadAdError error{answer.code, answer.message, "com.google.android.gms.ads"};
      SimulatedAds::Fire("BannerView.OnBannerAdLoadFailed", s->view->OnBannerAdLoadFailed, error);
    }
  });
}

void AdMobNetwork::PayIfSeen(const std::shared_ptr<BannerView::State>& banner) {
  if (!banner->view || banner->destroyed || !banner->loaded || !banner->shown || banner->paid) return;
  // Set before the event fires, so a handler that shows the banner again cannot make the same ad
  // pay twice.
  banner->paid = true;
  const AdFormat format = banner->size.Width == 300 && banner->size.Height == 250 ? AdFormat::MRec : AdFormat::Banner;
  SimulatedAds::Fire("BannerView.OnAdPaid", banner->view->OnAdPaid, Value(format));
}

// Can be called after any change of state: it creates the card once an ad has loaded, then applies
// position and visibility. A card of 0 means there is none.
void AdMobNetwork::UpdateCard(const std::shared_ptr<BannerView::State>& banner) {
  AdPresenter& p = ads_.presenter();
  if (banner->loaded && !banner->card && !banner->destroyed) {
    const bool mrec = banner->size.Width == 300 && banner->size.Height == 250;
    const std::string label = std::string("AdMob ") + (mrec ? "MREC " : "banner ") +
                              std::to_string(banner->size.Width) + "x" + std::to_string(banner->size.Height);
    // The presenter keeps the tap handler with the card; a shared pointer there would hold the
    // banner's state for as long.
    std::weak_ptr<BannerView::State> weak = banner;
    banner->card = p.AddBanner(label, {static_cast<float>(banner->size.Width), static_cast<float>(banner->size.Height)},
                               Anchor(banner->position), [this, weak] {
                                 auto s = weak.lock();
                                 if (!s || !s->view || s->destroyed) return;
                                 // The landing page opens over the game and the player comes back.
                                 ads_.After(0, "BannerView.OnAdFullScreenContentOpened", [weak] {
                                   if (auto b = weak.lock(); b && b->view)
                                     SimulatedAds::Fire("BannerView.OnAdFullScreenContentOpened",
                                                        b->view->OnAdFullScreenContentOpened);
                                 });
                                 // A tap reports the close one second after the open. Both look
                                 // the banner up again, as it may have gone in between.
                                 ads_.After(1, "BannerView.OnAdFullScreenContentClosed", [weak] {
                                   if (auto b = weak.lock(); b && b->view)
                                     SimulatedAds::Fire("BannerView.OnAdFullScreenContentClosed",
                                                        b->view->OnAdFullScreenContentClosed);
                                 });
                               });
  }
  // A reload reuses the card, which keeps the label and size it was created with; only place and
  // visibility are applied again.
  if (banner->card) {
    p.PlaceBanner(banner->card, Anchor(banner->position));
    p.ShowBanner(banner->card, banner->loaded && banner->shown && !banner->destroyed);
  }
}

void AdMobNetwork::SetBannerShown(const std::shared_ptr<BannerView::State>& banner, bool shown) {
  banner->shown = shown;
  UpdateCard(banner);
  // An ad that loaded while hidden has not paid yet, so its first showing does. PayIfSeen checks
  // again when the callback runs: a banner hidden by then earns nothing, and two quick shows pay
  // once.
  if (shown && banner->loaded && !banner->paid) {
    std::weak_ptr<BannerView::State> weak = banner;
    ads_.After(0, "BannerView.OnAdPaid", [this, weak] {
      if (auto s = weak.lock()) PayIfSeen(s);
    });
  }
}

void AdMobNetwork::MoveBanner(const std::shared_ptr<BannerView::State>& banner, AdPosition position) {
  // Stored even when there is no card yet; UpdateCard uses it when the first ad loads.
  banner->position = position;
  UpdateCard(banner);
}

void AdMobNetwork::DestroyBanner(const std::shared_ptr<BannerView::State>& banner) {
  // The flag makes load answers still on their way stop early and keeps UpdateCard from creating a
  // new card.
  banner->destroyed = true;
  banner->loaded = false;
  if (banner->card) ads_.presenter().RemoveBanner(banner->card);
  // With the id cleared, UpdateCard no longer touches the removed card, and a second destroy has
  // nothing to remove.
  banner->card = 0;
}

}  // namespace svc
