#pragma once
#include <chrono>
#include <memory>

namespace svc {
class AppOpenAd;
}

// The AdMob app-open ad, first choice when the player comes back to the game: loaded
// during the splash, shown on the return to the foreground while it is less than four
// hours old, with the banners put away and the black cover behind it. When it fails to
// load, MAX's app-open ad is brought in (set up once, then only reloaded).
class AppOpenAdManagerAdMob {
 public:
  static AppOpenAdManagerAdMob& Instance();

  std::shared_ptr<svc::AppOpenAd> ad;
  std::chrono::system_clock::time_point loadTime;  // UTC, from the game's wall clock
  bool isShowingAd = false;
  bool checking_appopen = true;
  bool oncecall = true;

  // An ad older than this is not shown any more.
  static constexpr std::chrono::hours kMaxAge{4};

  bool IsAdAvailable() const;
  void LoadAd();
  void ShowAdIfAvailable();

  // What both app-open managers do around a showing.
  static void HideBannersForAppOpen();
  static void ShowBannersAfterAppOpen();
};
