#pragma once
#include <string>

namespace svc {

enum class AdNetwork { Max, AdMob };
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };
// When a rewarded video's reward arrives, against its close.
enum class RewardOrder { Before, After, Never };

// "AppLovin MAX", "AdMob"; "interstitial", "rewarded video", "app-open ad", "banner", "MREC".
const char* NetworkTitle(AdNetwork network);
const char* FormatTitle(AdFormat format);

// How one network serves one format. Built-in values first, then the network's keys in the
// "ads" section, then its format's keys.
struct AdFormatSettings {
  double fill = 1;        // the share of loads that get an ad, 0..1
  double latency = 0.5;   // real seconds a load takes to answer
  int loadError = 0;      // the code a load without an ad fails with
  double displayFailure = 0;  // the share of shows that fail, 0..1
  int displayError = 0;   // the code a failed show gives
  double revenue = 0;     // US dollars (MAX) or units of `currency` (AdMob) per impression
  std::string precision;  // as the network spells it
  std::string currency = "USD";
  std::string source;     // MAX: the serving network's name; AdMob: the mediation adapter's class
  RewardOrder rewardOrder = RewardOrder::Before;
  double rewardSeconds = 5;  // how long a rewarded video plays before it has earned its reward
  std::string rewardLabel = "coins";
  int rewardAmount = 1;
  double refreshSeconds = 0;  // banners: a new ad every this many seconds (0: never)
};

// The "ads" section of <data folder>/services.json:
//   {"connected": true, "instant": false, "autoCloseSeconds": 0, "initSeconds": 0.3,
//    "max":   {"fill": 1, "latency": 0.5, "loadError": 204, ..., "rewarded": {"rewardOrder": "after"}},
//    "admob": {"fill": 1, "loadError": 3, "adapter": "...", "banner": {"fill": 0}}}
// A value out of its range, of the wrong kind or a key it does not know is logged (once per
// reading of the file) and the built-in value used.
struct AdSettings {
  bool connected = true;        // false: the device is offline, every load fails with the network error
  bool instant = false;         // a shown full-screen ad is watched to its end at once and closes by itself
  double autoCloseSeconds = 0;  // a full-screen ad closes by itself after this long (0: only the player closes it)
  double initSeconds = 0.3;     // real seconds before an SDK answers its initialisation

  const AdFormatSettings& Of(AdNetwork network, AdFormat format) const {
    return formats[static_cast<int>(network)][static_cast<int>(format)];
  }
  AdFormatSettings formats[2][5];

  // The built-in values, before any file.
  AdSettings();
  // From the current file's "ads" section.
  static AdSettings FromFile();
};

}  // namespace svc
