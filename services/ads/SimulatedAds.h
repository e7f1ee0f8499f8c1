#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Module.h"
#include "services/ads/AdSettings.h"
#include "services/ads/SdkEvent.h"

namespace svc {

class AdPresenter;
class MaxNetwork;
class AdMobNetwork;

// The two ad networks of this machine, behind MaxSdk and MobileAds, set by the "ads" section
// of <data folder>/services.json (AdSettings). Every answer is queued here and delivered on
// the main thread in the input phase of a later frame, when its real time is due, so a paused
// game still gets its ad; what a game handler throws is caught, logged with the callback's
// name, and the run goes on. A full-screen ad is a test card over the window (AdPresenter)
// that sends the game to the background while it is up.
class SimulatedAds final : public eng::Module {
 public:
  explicit SimulatedAds(eng::Application& app);
  ~SimulatedAds() override;
  void OnInput() override;
  void OnEndOfFrame() override;

  // The running one; null with no application running.
  static SimulatedAds* Get();

  // The settings as the file says now. Taking the device offline ("connected": false) sets
  // the reachability every service reads.
  const AdSettings& settings();

  // Runs `fn` once `delay` real seconds have passed, and never before the next frame.
  void After(double delay, std::string callback, std::function<void()> fn);
  // Runs `fn`, catching and logging with the callback's name whatever it throws.
  static void Guard(const std::string& callback, const std::function<void()>& fn);
  // Fires an SDK event from the queue, each handler guarded.
  template <class... Args, class... Given>
  static void Fire(const std::string& callback, const SdkEvent<Args...>& event, const Given&... given) {
    event.FireEach([&](const auto& run) { Guard(callback, run); }, given...);
  }

  // A load's answer: an ad (filled) or the error code the network gives.
  struct LoadAnswer {
    bool filled = false;
    int code = 0;
    std::string message;
    double latency = 0;
  };
  LoadAnswer DecideLoad(AdNetwork network, AdFormat format, const std::string& adUnit);
  bool DecideDisplayFailure(AdNetwork network, AdFormat format);

  // A full-screen ad going up: what the network fires as it opens (displayed, impression,
  // paid), when the reward is earned and as it closes.
  struct FullScreen {
    AdNetwork network = AdNetwork::Max;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    std::function<void()> opened;
    std::function<void()> earned;
    std::function<void()> closed;
  };
  // One at a time: false while another is up or on its way up (nothing is shown then).
  bool fullScreenBusy() const { return busy_; }
  bool fullScreenOnScreen() const { return showing_.has_value(); }
  // The card comes up on the next frame.
  bool ShowFullScreen(FullScreen ad);
  // The player leaves the ad (the card's close button, the back key, the auto-close).
  void CloseFullScreen();
  // The rewarded video has played to its end.
  bool rewardEarned() const { return earned_; }

  AdPresenter& presenter() { return *presenter_; }
  MaxNetwork& max() { return *max_; }
  AdMobNetwork& admob() { return *admob_; }
  double now() const;

 private:
  struct Due {
    double at;
    uint64_t sequence;
    std::string callback;
    std::function<void()> fn;
  };
  void Open(FullScreen ad);
  void Hold();
  void Tick();

  eng::Application& app_;
  std::vector<Due> queue_;
  uint64_t sequence_ = 0;
  AdSettings settings_;
  uint64_t settingsVersion_ = ~0ull;
  bool busy_ = false;
  std::optional<FullScreen> showing_;
  double openedAt_ = 0, earnAt_ = 0;
  bool earned_ = false;
  float heldTimeScale_ = 1, heldVolume_ = 1;
  std::unique_ptr<AdPresenter> presenter_;
  std::unique_ptr<MaxNetwork> max_;
  std::unique_ptr<AdMobNetwork> admob_;
};

}  // namespace svc
