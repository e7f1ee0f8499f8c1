#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdSettings.h"
#include "services/ads/MobileAds.h"

namespace svc {

class SimulatedAds;

// A banner view's life on this machine; the view points at it and it back at the view until
// the view is gone, so an answer that arrives after that is dropped.
struct BannerView::State {
  BannerView* view = nullptr;
  std::string adUnit;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  bool destroyed = false, shown = true, loaded = false, loading = false, paid = false;
  uint64_t generation = 0;
  int card = 0;
  ResponseInfo response;
};

// The AdMob network of this machine: what MobileAds and its ad classes reach. Loads answer
// with an ad object or an error; an ad object shows once; a banner view shows its ad as it
// loads unless hidden, and pays for an impression once each ad it loads has been seen.
class AdMobNetwork {
 public:
  explicit AdMobNetwork(SimulatedAds& ads);

  void Initialize(std::function<void(const MobileAds::InitializationStatus&)> done);

  void Load(AdFormat format, const std::string& adUnit, InterstitialAd::Loaded done);
  void Load(AdFormat format, const std::string& adUnit, RewardedAd::Loaded done);
  void Load(AdFormat format, const std::string& adUnit, AppOpenAd::Loaded done);

  void LoadBanner(const std::shared_ptr<BannerView::State>& banner);
  void SetBannerShown(const std::shared_ptr<BannerView::State>& banner, bool shown);
  void MoveBanner(const std::shared_ptr<BannerView::State>& banner, AdPosition position);
  void DestroyBanner(const std::shared_ptr<BannerView::State>& banner);

  SimulatedAds& ads() { return ads_; }
  ResponseInfo NewResponse(AdFormat format);
  AdValue Value(AdFormat format) const;

 private:
  template <class Ad>
  void LoadFullScreen(AdFormat format, const std::string& adUnit, std::function<void(std::shared_ptr<Ad>, const LoadAdError*)> done);
  void PayIfSeen(const std::shared_ptr<BannerView::State>& banner);
  void UpdateCard(const std::shared_ptr<BannerView::State>& banner);

  SimulatedAds& ads_;
  uint64_t lastResponse_ = 0, lastGeneration_ = 0;
};

}  // namespace svc
