#pragma once
#include <string>

#include "services/ads/SdkEvent.h"

namespace svc {

// The AppLovin MAX SDK as the game calls it. On a phone this surface is implemented over
// the vendor's SDK; here a simulated network answers it (SimulatedAds), from the settings
// file the tests and the player's data folder share. Every request returns at once; every
// result arrives later as one of the callbacks below, on the main thread.

enum class MaxErrorCode {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  AdDisplayFailed = -4205,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  DontKeepActivitiesEnabled = -5602,
  InvalidAdUnitId = -5603,
};
// The code's name as the SDK spells it ("NoFill", "NetworkError", ...).
const char* MaxErrorName(MaxErrorCode code);

struct MaxErrorInfo {
  MaxErrorCode Code = MaxErrorCode::Unspecified;
  std::string Message;
};

// What the SDK tells about a served ad. AdFormat is "INTER", "REWARDED", "BANNER", "MREC"
// or "APPOPEN"; Revenue is in US dollars for this impression, with its precision
// ("publisher_defined", "exact", "estimated" or "undisclosed").
struct MaxAdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  double Revenue = 0;
  std::string RevenuePrecision;
};

struct MaxReward {
  std::string Label;
  int Amount = 0;
};

enum class MaxBannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

// The callback sets, by the SDK's names. The first argument of each is the ad-unit identifier.
struct MaxInterstitialCallbacks {
  SdkEvent<const std::string&, const MaxAdInfo&> OnAdLoadedEvent;
  SdkEvent<const std::string&, const MaxErrorInfo&> OnAdLoadFailedEvent;
  SdkEvent<const std::string&, const MaxAdInfo&> OnAdDisplayedEvent;
  SdkEvent<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> OnAdDisplayFailedEvent;
  SdkEvent<const std::string&, const MaxAdInfo&> OnAdClickedEvent;
  SdkEvent<const std::string&, const MaxAdInfo&> OnAdHiddenEvent;
  SdkEvent<const std::string&, const MaxAdInfo&> OnAdRevenuePaidEvent;
};
struct MaxRewardedCallbacks : MaxInterstitialCallbacks {
  SdkEvent<const std::string&, const MaxReward&, const MaxAdInfo&> OnAdReceivedRewardEvent;
};
using MaxAppOpenCallbacks = MaxInterstitialCallbacks;
struct MaxBannerCallbacks {
  SdkEvent<const std::string&, const MaxAdInfo&> OnAdLoadedEvent;
  SdkEvent<const std::string&, const MaxErrorInfo&> OnAdLoadFailedEvent;
  SdkEvent<const std::string&, const MaxAdInfo&> OnAdClickedEvent;
  SdkEvent<const std::string&, const MaxAdInfo&> OnAdRevenuePaidEvent;
};
using MaxMRecCallbacks = MaxBannerCallbacks;

class MaxSdk {
 public:
  static void SetSdkKey(const std::string& key);
  static void InitializeSdk();
  static bool IsInitialized();
  static SdkEvent<>& OnSdkInitializedEvent();

  static void LoadInterstitial(const std::string& adUnit);
  static bool IsInterstitialReady(const std::string& adUnit);
  static void ShowInterstitial(const std::string& adUnit);
  static MaxInterstitialCallbacks& Interstitial();

  static void LoadRewardedAd(const std::string& adUnit);
  static bool IsRewardedAdReady(const std::string& adUnit);
  static void ShowRewardedAd(const std::string& adUnit);
  static MaxRewardedCallbacks& Rewarded();

  static void LoadAppOpenAd(const std::string& adUnit);
  static bool IsAppOpenAdReady(const std::string& adUnit);
  static void ShowAppOpenAd(const std::string& adUnit);
  static MaxAppOpenCallbacks& AppOpen();

  // A banner is created (and starts loading), then shown, hidden, moved and destroyed.
  static void CreateBanner(const std::string& adUnit, MaxBannerPosition position);
  static void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
  static void ShowBanner(const std::string& adUnit);
  static void HideBanner(const std::string& adUnit);
  static void UpdateBannerPosition(const std::string& adUnit, MaxBannerPosition position);
  static void DestroyBanner(const std::string& adUnit);
  static MaxBannerCallbacks& Banner();

  static void CreateMRec(const std::string& adUnit, MaxBannerPosition position);
  static void ShowMRec(const std::string& adUnit);
  static void HideMRec(const std::string& adUnit);
  static void DestroyMRec(const std::string& adUnit);
  static MaxMRecCallbacks& MRec();
};

}  // namespace svc
