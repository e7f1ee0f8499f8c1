#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/ads/SdkEvent.h"

namespace svc {

// Google Mobile Ads (AdMob, with mediation) as the game calls it. On a phone this surface is
// implemented over the vendor's SDK; here the simulated network answers it (SimulatedAds).
// Loads return at once and answer later on the main thread; an ad object's events fire on
// the main thread too (what RaiseAdEventsOnMainThread asks for on a phone).

struct AdError {
  int Code = 0;
  std::string Message;
  std::string Domain = "com.google.android.gms.ads";
};
using LoadAdError = AdError;

// A paid event's value: micro-units of the currency (1,000,000 = one unit).
struct AdValue {
  enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
  int64_t Value = 0;
  PrecisionType Precision = PrecisionType::Unknown;
  std::string CurrencyCode;
};
// "UNKNOWN", "ESTIMATED", "PUBLISHER_PROVIDED", "PRECISE".
const char* PrecisionName(AdValue::PrecisionType precision);

struct ResponseInfo {
  std::string ResponseId;
  std::string MediationAdapterClassName;  // the mediated network's adapter, e.g. "com.google.ads.mediation.admob.AdMobAdapter"
};

struct AdRequest {};

struct Reward {
  std::string Type;
  double Amount = 0;
};

struct AdSize {
  int Width = 0, Height = 0;
  static AdSize Banner() { return {320, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
  // Full width of the screen in the current orientation, the height the SDK picks for it.
  static AdSize FullWidthAdaptive();
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class MobileAds {
 public:
  struct InitializationStatus {};
  static void Initialize(std::function<void(const InitializationStatus&)> done);
  static void SetRaiseAdEventsOnMainThread(bool on);
};

// A banner slot's view: created, loaded, shown and hidden, moved, destroyed.
class BannerView {
 public:
  BannerView(const std::string& adUnit, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void SetPosition(AdPosition position);
  void Destroy();
  ResponseInfo GetResponseInfo() const;

  SdkEvent<> OnBannerAdLoaded;
  SdkEvent<const LoadAdError&> OnBannerAdLoadFailed;
  SdkEvent<const AdValue&> OnAdPaid;
  SdkEvent<> OnAdFullScreenContentOpened;  // the player tapped the banner
  SdkEvent<> OnAdFullScreenContentClosed;

  struct State;  // the simulator's

 private:
  std::shared_ptr<State> s_;
};

// What every full-screen AdMob ad offers once it has loaded.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;
  virtual ResponseInfo GetResponseInfo() const = 0;

  SdkEvent<> OnAdFullScreenContentOpened;
  SdkEvent<> OnAdFullScreenContentClosed;
  SdkEvent<const AdError&> OnAdFullScreenContentFailed;
  SdkEvent<const AdValue&> OnAdPaid;
  SdkEvent<> OnAdImpressionRecorded;
  SdkEvent<> OnAdClicked;
};

class InterstitialAd : public FullScreenAd {
 public:
  // Exactly one of the two arguments of `done` is set.
  using Loaded = std::function<void(std::shared_ptr<InterstitialAd> ad, const LoadAdError* error)>;
  static void Load(const std::string& adUnit, const AdRequest& request, Loaded done);
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  using Loaded = std::function<void(std::shared_ptr<RewardedAd> ad, const LoadAdError* error)>;
  static void Load(const std::string& adUnit, const AdRequest& request, Loaded done);
  // `earned` runs when the viewer has earned the reward (before or after the close, or never,
  // as the network decides).
  virtual void Show(std::function<void(const Reward&)> earned) = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  using Loaded = std::function<void(std::shared_ptr<AppOpenAd> ad, const LoadAdError* error)>;
  static void Load(const std::string& adUnit, const AdRequest& request, Loaded done);
  virtual void Show() = 0;
  // When this ad finished loading (UTC, the run's wall clock); how long it may be kept is
  // the game's rule.
  virtual std::chrono::system_clock::time_point LoadTime() const = 0;
};

}  // namespace svc
