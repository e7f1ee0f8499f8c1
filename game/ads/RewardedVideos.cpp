#include "game/ads/RewardedVideos.h"

#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdLog.h"
#include "game/ads/Adscaller.h"
#include "game/shared/ConnectivityWatch.h"

using eng::Log;

ENG_DEFINE_COMPONENT(RewardedVideos, eng::Component) {}

namespace {

std::vector<std::function<void()>> gHandlers;
bool gShowing = false;
bool gRewardWaiting = false;

const bool gReset = eng::Statics::OnReset([] {
  gHandlers.clear();
  gShowing = false;
  gRewardWaiting = false;
});

void RunHandlers() {
  Log::Info("Manager Controller Give Reward.");
  // A handler usually clears the list (and may subscribe again): run the ones present now,
  // from a copy, so the list can change under it.
  std::vector<std::function<void()>> now = gHandlers;
  for (auto& handler : now) handler();
}

bool Online() {
  if (ConnectivityWatch* watch = ConnectivityWatch::Current()) return watch->isNetConnected();
  return eng::App::services().internetReachability() != eng::NetworkReachability::NotReachable;
}

}  // namespace

void RewardedVideos::Awake() {
  instance = this;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
}

void RewardedVideos::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void RewardedVideos::removeall_rewardevent() { gHandlers.clear(); }

void RewardedVideos::videocomplete_add(std::function<void()> handler) {
  if (handler) gHandlers.push_back(std::move(handler));
}

size_t RewardedVideos::handlerCount() { return gHandlers.size(); }
bool RewardedVideos::videoShowing() { return gShowing; }

void RewardedVideos::VideoClosed() {
  if (!gShowing) return;
  gShowing = false;
  Log::Info("rewarded video: closed");
  if (gRewardWaiting) {
    gRewardWaiting = false;
    RunHandlers();
  }
}

bool RewardedVideos::show_AD_Video() {
  if (!AdIDs::Check_AD_Vd) return false;
  try {
    if (!Online()) {
      if (ConnectivityWatch* watch = ConnectivityWatch::Current()) {
        watch->On_NoWifiCanvas();
      } else {
        Log::Info("rewarded video: no connection; no video");
      }
      return false;
    }
    if (gShowing) {
      // One video at a time, as on a phone: a second press while one plays shows nothing.
      Log::Info("rewarded video: one is already on screen");
      return false;
    }
    Adscaller* ads = Adscaller::instance.get();
    if (ads && ads->ShowRewardedAd()) {
      gShowing = true;
      gRewardWaiting = false;
      Log::Info("rewarded video: shown");
      return true;
    }
    Log::Info(ads ? "rewarded video: no video to show" : "rewarded video: no ad controller; no video");
    if (ConnectivityWatch* watch = ConnectivityWatch::Current()) watch->NoAd_Panel();
    return false;
  } catch (const std::exception& e) {
    Log::Warning(std::string("ex-") + e.what());
    AdLog::Verbose("NoAd");
    return false;
  }
}

void RewardedVideos::give_Reward() {
  // While the video is up the game is held still and put back as it was when the video
  // closes: a reward handled now (a revival setting the game going again) would be undone.
  // It is handed over as the video goes, once.
  if (gShowing) {
    if (!gRewardWaiting) Log::Info("rewarded video: reward earned; given as the video closes");
    gRewardWaiting = true;
    return;
  }
  RunHandlers();
}

void RewardedVideos::show_My_InsterAd() {
  if (!AdIDs::is_ParsingDone || !(AdIDs::fullinters_iterate || AdIDs::fullinters_firstload)) {
    AdLog::Verbose("house interstitial: the house ads are not ready; nothing shown");
    return;
  }
  if (Adscaller* ads = Adscaller::instance.get()) {
    ads->hide_smartbanner();
    ads->hide_admob_mediumrectangle();
  }
  eng::SceneManager::LoadScene("FullScrenInstertitial", eng::LoadSceneMode::Additive);
}
