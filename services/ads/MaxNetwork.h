#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "services/ads/AdSettings.h"
#include "services/ads/MaxSdk.h"

namespace svc {

class SimulatedAds;

// The AppLovin MAX network of this machine: what MaxSdk's calls reach. Full-screen ad units
// load, turn ready, show once (ready turns false as the ad goes up) and answer through the
// callback sets; banners and MRECs load on creation, refresh themselves while shown, and
// pay for an impression once each ad they load has been on screen.
class MaxNetwork {
 public:
  explicit MaxNetwork(SimulatedAds& ads);

  SdkEvent<> initializedEvent;
  MaxInterstitialCallbacks interstitial;
  MaxRewardedCallbacks rewarded;
  MaxAppOpenCallbacks appOpen;
  MaxBannerCallbacks banner;
  MaxMRecCallbacks mrec;

  void SetSdkKey(const std::string& key) { sdkKey_ = key; }
  void Initialize();
  bool initialized() const { return initialized_; }

  // Interstitial, Rewarded or AppOpen.
  void Load(AdFormat format, const std::string& adUnit);
  bool Ready(AdFormat format, const std::string& adUnit) const;
  void Show(AdFormat format, const std::string& adUnit);

  // Banner or MRec.
  void Create(AdFormat format, const std::string& adUnit, MaxBannerPosition position);
  void SetExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
  void SetShown(AdFormat format, const std::string& adUnit, bool shown);
  void Move(AdFormat format, const std::string& adUnit, MaxBannerPosition position);
  void Destroy(AdFormat format, const std::string& adUnit);
  // Whether the unit's card is on screen now.
  bool BannerOnScreen(AdFormat format, const std::string& adUnit) const;

 private:
  struct FullScreenUnit {
    bool loading = false, ready = false;
    MaxAdInfo info;
  };
  struct BannerUnit {
    MaxBannerPosition position = MaxBannerPosition::BottomCenter;
    bool shown = false, loaded = false, loading = false, paid = false, refreshWaiting = false;
    uint64_t generation = 0;  // of its latest load: answers of an older load, or of a destroyed unit, are dropped
    int card = 0;
    bool adaptive = true;
    MaxAdInfo info;
  };
  MaxInterstitialCallbacks& FullScreenCallbacks(AdFormat format);
  MaxBannerCallbacks& BannerCallbacks(AdFormat format);
  MaxAdInfo Info(AdFormat format, const std::string& adUnit) const;
  void LoadBanner(AdFormat format, const std::string& adUnit);
  void Refresh(AdFormat format, const std::string& adUnit);
  void PayIfSeen(AdFormat format, const std::string& adUnit);
  void UpdateCard(AdFormat format, const std::string& adUnit);
  BannerUnit* FindBanner(AdFormat format, const std::string& adUnit);

  SimulatedAds& ads_;
  std::string sdkKey_;
  bool initialized_ = false, initializing_ = false;
  uint64_t lastGeneration_ = 0;
  std::map<std::string, FullScreenUnit> units_[3];
  std::map<std::string, BannerUnit> banners_[2];
  std::map<std::string, std::map<std::string, std::string>> extras_;
};

}  // namespace svc
