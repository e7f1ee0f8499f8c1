#pragma once
#include <functional>
#include <vector>

// MAX's app-open ad, the substitute behind AdMob's: set up the first time AdMob's fails to
// load, shown on the return to the foreground outside AdMob-only mode. `isShowingAd` tells
// the banner code that an app-open ad covers the screen.
class AppOpenAdManager {
 public:
  static AppOpenAdManager& Instance();
  ~AppOpenAdManager();

  bool isShowingAd = false;
  bool checking_appopen = true;

  void InitializeAppOpenAds();
  bool IsAdAvailable() const;
  void LoadAd();
  void ShowAdIfAvailable();

 private:
  bool registered_ = false;  // the MAX app-open callbacks are set, once a run
};
