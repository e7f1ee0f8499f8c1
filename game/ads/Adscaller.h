#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"

namespace svc {
struct MaxAdInfo;
struct MaxErrorInfo;
struct MaxReward;
}  // namespace svc

// The MAX ad controller on the persistent ad-controller object: starts the MAX SDK, loads
// and shows interstitials and rewarded videos (handing both to the AdMob controller in
// AdMob-only mode), paces interstitials, decides whether an app-open ad may follow one when
// the game comes back to the foreground, runs the MAX banner and medium rectangle (second
// choice behind AdMob's) and reports every paid impression. Everyone reaches it through
// `instance` and skips the call while it is absent. The placements are virtual so that a
// test can count them.
class Adscaller : public eng::Component {
  ENG_COMPONENT(Adscaller)

 public:
  static inline eng::Ref<Adscaller> instance;

  // SolarEngine's ad type numbers.
  enum class AdType { Other = 0, Rewarded_Video_Ads, Splash_Ads, Interstitial_Ads, Full_Screen_Videos, Banner_Ads, Mrec_Ads, AppOpen_Ads, Unknown };
  static const char* AdTypeName(AdType type);

  bool isBannerShowing = false;
  bool isMRecShowing = false;
  int CurrentInterval = 0;
  int temcountapopn = 0;
  eng::LocalDateTime currdateone, startDate, today;
  bool isAdloading_inster = false;
  bool isAdloading_vd = false;
  bool checkisbanner = false;
  bool checkisrectangle = false;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Interstitial placements: each returns at once and does nothing while its switch is on.
  virtual void on_GP_AD();
  virtual void on_fail_sucess_commercial_AD();
  virtual void on_levelselection();
  virtual void on_pause_AD();
  virtual void on_exit_AD();

  void ShowInterstitial();
  void ShowExitInterstitial();
  // True when a video went on screen; its reward comes later, through the dispatcher.
  bool ShowRewardedAd();
  void LoadInterstitial();
  void LoadRewardedAd();

  void InitializeBannerAds();
  void InitializeMRecAds();
  void show_smartbanner();
  void show_admob_smartbanner();
  void hide_smartbanner();
  void hide_admob_smartbanner();
  void request_admob_smartbanner() {}
  void request_admob_mediumrectangle() {}
  void show_admob_mediumrectangle();
  void hide_admob_mediumrectangle();
  void ToggleBannerVisibility();
  void ToggleMRecVisibility();
  void InappCrossBanner();
  // Virtual so a test can stand in for it (the device lists call it).
  virtual void destroyMaxAds();

  void moreapps_Link();
  void rateus_Link();

  void SetStartDate();
  float GetDaysPassed();

  // The revenue report of every MAX paid callback (interstitial, rewarded, banner, medium
  // rectangle, app-open): the analytics "ad_impression" event and SolarEngine's records.
  static void ReportRevenue(const svc::MaxAdInfo& info);
  // SolarEngine's type for a MAX format name; an unknown one is an argument error.
  static AdType MaxSolarAdType(const std::string& format);


 private:
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  // Shared by both interstitial operations: `paced` applies the minimum gap.
  void Interstitial(bool paced);
  void AppOpenAllowance(bool onMax);

  void OnInterstitialLoadFailed(const svc::MaxErrorInfo& error);
  void OnInterstitialHidden();
  void OnRewardedDisplayed();
  void OnRewardedHidden();
  void OnRewardedDisplayFailed(const svc::MaxErrorInfo& error);
  void OnRewardedReceived();
  void OnRewardedRevenuePaid(const svc::MaxAdInfo& info);
  void GrantIfEarned();
  void OnBannerLoaded();
  void OnMRecLoaded();
  void UnregisterAll();

  // What one rewarded impression has brought so far. Its reward is granted when the paid
  // impression is also a watched one, once, whichever of the two callbacks comes second.
  struct RewardedImpression {
    bool revenuePaid = false;
    bool rewardReceived = false;
    bool granted = false;
  };
  RewardedImpression rewarded_;

  // Callback registrations, taken back on destroy (the SDK outlives this object).
  std::vector<std::function<void()>> unregister_, unregisterBanner_, unregisterMRec_;
  bool interstitialsSetUp_ = false, rewardedSetUp_ = false;
};
