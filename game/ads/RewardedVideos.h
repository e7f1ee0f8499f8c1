#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The rewarded-video dispatcher, on the persistent ad-controller object: the one way every
// watch-a-video-for-a-reward button asks for a video. It keeps one process-wide list of
// reward handlers: a screen clears the list, subscribes its handler and asks for a video;
// when the network reports the reward earned, the ad controllers call give_Reward(), which
// runs every handler in the order they were subscribed. The list survives scene loads and
// starts empty in each run. Everything is static, so callers need no instance.
class RewardedVideos : public eng::Component {
  ENG_COMPONENT(RewardedVideos)

 public:
  static inline eng::Ref<RewardedVideos> instance;

  static void removeall_rewardevent();
  // Appends a handler; handlers run in subscription order.
  static void videocomplete_add(std::function<void()> handler);
  // True when a video went on screen. The reward never arrives inside this call.
  static bool show_AD_Video();
  // Called by the ad controllers when the viewer earned the reward. Earned while the video
  // is on screen, the handlers run as it closes.
  static void give_Reward();
  // The house interstitial, when the house ads are ready.
  static void show_My_InsterAd();

  static size_t handlerCount();
  // True from the moment a video is shown until its network says it has gone (closed, or
  // failed to show): a revival offer waits for it meanwhile.
  static bool videoShowing();
  // The ad controllers say a rewarded video has left the screen.
  static void VideoClosed();

  void Awake() override;
  void OnDestroy() override;
};
