/*
 * Decides from the settings whether an ad load fills or a display fails, and carries one
 * full-screen ad from request to close. Answers go through After into a queue that OnInput drains
 * once a frame in order of due time. A full-screen ad runs from ShowFullScreen through Open and
 * repeated Tick calls to CloseFullScreen; busy_ covers that whole path, showing_ only the time on
 * screen. While showing_ is set, the game's time scale and volume are held at zero, and closing
 * puts back the values read at opening.
 */
#include "services/ads/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/app/App.h"
#include "engine/app/ApplicationPause.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/ads/AdMobNetwork.h"
#include "services/ads/AdPresenter.h"
#include "services/ads/MaxNetwork.h"
#include "services/common/ServiceSettings.h"

namespace svc {

ENG_REGISTER_MODULE(SimulatedAds);

SimulatedAds::SimulatedAds(eng::Application& app)
    : app_(app),
      presenter_(std::make_unique<AdPresenter>(app)),
      max_(std::make_unique<MaxNetwork>(*this)),
      admob_(std::make_unique<AdMobNetwork>(*this)) {}

SimulatedAds::~SimulatedAds() {
  // The device's own reachability again for whatever outlives this run.
  if (settings_.connected == false) eng::App::services().SetReachabilityOverride(std::nullopt);
}

SimulatedAds* SimulatedAds::Get() { return eng::Application::Find<SimulatedAds>(); }

double SimulatedAds::now() const { return app_.clock().unscaledTime(); }

// Derives the settings again only when the file's version has moved; settingsVersion_ starts at
// the largest value, so the first call reads. An offline reading sets the reachability override,
// but an online one lifts it only if the reading before was offline, so an override set elsewhere
// survives. A later call may overwrite the returned object in place.
const AdSettings& SimulatedAds::settings() {
  const uint64_t version = ServiceSettings::Version();
  if (version != settingsVersion_) {
    settingsVersion_ = version;
    const bool wasConnected = settings_.connected;
    settings_ = AdSettings::FromFile();
    if (!settings_.connected)
      eng::App::services().SetReachabilityOverride(eng::NetworkReachability::NotReachable);
    else if (!wasConnected)
      eng::App::services().SetReachabilityOverride(std::nullopt);
    if (wasConnected != settings_.connected)
      eng::Log::Info(settings_.connected ? "ads: the device is online again" : "ads: the device is offline");
  }
  return settings_;
}

void SimulatedAds::After(double delay, std::string callback, std::function<void()> fn) {
  // A negative delay counts as zero. The rising sequence number keeps answers due at the same
  // moment in the order they were queued.
  queue_.push_back({now() + std::max(0.0, delay), ++sequence_, std::move(callback), std::move(fn)});
}

void SimulatedAds::Guard(const std::string& callback, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    eng::Log::Line(eng::LogLevel::Error, "ads: a handler of ", callback, " threw: ", e.what(), "; the run goes on");
  } catch (...) {
    eng::Log::Line(eng::LogLevel::Error, "ads: a handler of ", callback, " threw; the run goes on");
  }
}

void SimulatedAds::OnInput() {
  // Services put in place after the file was read (a test's device) are offline too.
  if (!settings().connected && !eng::App::services().reachabilityOverride())
    eng::App::services().SetReachabilityOverride(eng::NetworkReachability::NotReachable);
  Hold();
  // Due answers in (time, sequence) order; those queued while these run wait for the next
  // frame, so no answer ever lands inside the call that caused it.
  const uint64_t last = sequence_;
  // The small allowance absorbs rounding in the clock: an answer due at 2.0 runs when the clock
  // reads 1.9999999995 instead of waiting one more frame.
  const double t = now() + 1e-9;
  std::vector<Due> due;
  std::vector<Due> later;
  // Due entries leave queue_ before a handler runs, because a handler may call After, which would
  // grow the vector under the loop.
  for (Due& d : queue_) (d.at <= t && d.sequence <= last ? due : later).push_back(std::move(d));
  queue_ = std::move(later);
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.at != b.at ? a.at < b.at : a.sequence < b.sequence;
  });
  for (Due& d : due) Guard(d.callback, d.fn);
  Tick();
}

void SimulatedAds::OnEndOfFrame() { Hold(); }

SimulatedAds::LoadAnswer SimulatedAds::DecideLoad(AdNetwork network, AdFormat format, const std::string& adUnit) {
  const AdSettings& s = settings();
  const AdFormatSettings& f = s.Of(network, format);
  LoadAnswer a;
  // Set before the checks, so a refusal takes as long to arrive as an ad would.
  a.latency = s.instant ? 0 : f.latency;
  const bool max = network == AdNetwork::Max;
  if (adUnit.empty()) {
    a.code = max ? -5603 : 1;
    a.message = max ? "the ad unit identifier is empty" : "Invalid request: the ad unit ID is empty";
    return a;
  }
  if (!s.connected) {
    a.code = max ? -1009 : 2;
    a.message = max ? "the device has no network connection" : "Network error: the device is offline";
    return a;
  }
  // Only a share strictly between none and all draws from the run's generator, so a default
  // run's random choices are the game's alone.
  a.filled = f.fill >= 1 || (f.fill > 0 && app_.random().Value() < f.fill);
  if (!a.filled) {
    a.code = f.loadError;
    a.message = max ? "No ad to show" : "No fill.";
  }
  return a;
}

bool SimulatedAds::DecideDisplayFailure(AdNetwork network, AdFormat format) {
  const double p = settings().Of(network, format).displayFailure;
  return p >= 1 || (p > 0 && app_.random().Value() < p);
}

bool SimulatedAds::ShowFullScreen(FullScreen ad) {
  if (busy_) return false;
  // Taken at the request, not at the opening a frame later, so a second request in the same frame
  // is refused.
  busy_ = true;
  After(0, "the full-screen ad's opening", [this, ad = std::move(ad)]() mutable { Open(std::move(ad)); });
  return true;
}

void SimulatedAds::Open(FullScreen ad) {
  const AdFormatSettings& f = settings().Of(ad.network, ad.format);
  presenter_->OpenCard(NetworkTitle(ad.network), FormatTitle(ad.format));
  openedAt_ = now();
  earned_ = false;
  const bool rewarded = ad.format == AdFormat::Rewarded;
  // Opened at 12.0 with rewardSeconds 5, a rewarded ad is earned at 17.0. For other formats and
  // for instant runs it is the opening time itself, so the first Tick already offers the close
  // button.
  earnAt_ = openedAt_ + (rewarded && !settings().instant ? f.rewardSeconds : 0);
  // Both values must be read before Hold sets them to zero, or closing would restore silence and a
  // stopped clock.
  heldTimeScale_ = app_.clock().timeScale();
  heldVolume_ = eng::AudioListener::volume();
  // A copy, because the ad is moved into showing_ next and the handler may close the ad, which
  // empties showing_ while the handler is still running.
  auto opened = ad.opened;
  showing_ = std::move(ad);
  eng::Log::Line(eng::LogLevel::Info, "ads: ", NetworkTitle(showing_->network), " ", FormatTitle(showing_->format),
                 " on screen");
  eng::SendApplicationPause(app_, true);
  // Comes after the pause message, so a time scale or volume set by a pause handler is brought to
  // zero too.
  Hold();
  if (opened) Guard("the full-screen ad's opening", opened);
  Tick();
}

// Runs at opening, before the queued answers and at the end of each frame. What the game sets
// meanwhile is overwritten and not remembered.
void SimulatedAds::Hold() {
  if (!showing_) return;
  if (app_.clock().timeScale() != 0) app_.clock().SetTimeScale(0);
  if (eng::AudioListener::volume() != 0) eng::AudioListener::SetVolume(0);
}

void SimulatedAds::Tick() {
  if (!showing_) return;
  const AdSettings& s = settings();
  const bool rewarded = showing_->format == AdFormat::Rewarded;
  const double t = now() + 1e-9;
  if (rewarded && !earned_) {
    // Rounds up, so 4.6 seconds left reads as 5 and the label does not reach 0 before the reward
    // is due.
    const int left = static_cast<int>(std::ceil(earnAt_ - t));
    if (left > 0) presenter_->SetCountdown("REWARD IN " + std::to_string(left) + " s");
  }
  // earned_ is set for every format, not just rewarded ones, so this block runs once per ad.
  if (!earned_ && t >= earnAt_) {
    earned_ = true;
    if (rewarded) {
      const RewardOrder order = s.Of(showing_->network, showing_->format).rewardOrder;
      presenter_->SetCountdown(order == RewardOrder::Never ? "VIDEO FINISHED" : "REWARD EARNED");
      // With the order Before, the reward is queued while the ad is still up; with After,
      // CloseFullScreen queues it.
      if (order == RewardOrder::Before && showing_->earned) After(0, "the reward", showing_->earned);
    }
    presenter_->ShowCloseButton([this] { CloseFullScreen(); });
    // Watched to the end at once: the close follows on the next frame, after the reward.
    if (s.instant) After(0, "the instant close", [this] { CloseFullScreen(); });
  }
  // Counts unscaled time from the opening, as the game's clock is stopped. It can cut a video
  // short: with autoCloseSeconds 3 and rewardSeconds 5 the ad closes without a reward.
  if (s.autoCloseSeconds > 0 && t >= openedAt_ + s.autoCloseSeconds) CloseFullScreen();
}

// The ad is moved to a local and the state cleared before game code can run, so a second close
// does nothing and a resume handler may already ask for the next ad.
void SimulatedAds::CloseFullScreen() {
  if (!showing_) return;
  FullScreen ad = std::move(*showing_);
  showing_.reset();
  busy_ = false;
  presenter_->CloseCard();
  // Restored before the resume message, so that what a resume handler sets is not overwritten.
  app_.clock().SetTimeScale(heldTimeScale_);
  eng::AudioListener::SetVolume(heldVolume_);
  const bool rewarded = ad.format == AdFormat::Rewarded;
  const RewardOrder order = settings().Of(ad.network, ad.format).rewardOrder;
  eng::Log::Line(eng::LogLevel::Info, "ads: ", NetworkTitle(ad.network), " ", FormatTitle(ad.format), " closed",
                 rewarded && !earned_ ? " before its end; no reward" : "");
  eng::SendApplicationPause(app_, false);
  // Queued ahead of the reward below, so the game hears of the close first when the order is
  // After.
  if (ad.closed) After(0, "the full-screen ad's close", ad.closed);
  if (rewarded && earned_ && order == RewardOrder::After && ad.earned) After(0, "the reward", ad.earned);
}

}  // namespace svc
