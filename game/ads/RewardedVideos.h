#pragma once
#include <functional>
#include <string>

// The one way every watch-a-video-for-a-reward button asks for a video. It keeps one
// process-wide list of reward handlers: a screen clears the list, subscribes its handler and
// asks for a video; when the reward is earned, give_Reward() runs every handler in the order
// they were subscribed. The list survives scene loads and starts empty in each run.
//
// Until the ad controllers are in, a local answerer stands in for the network. It answers
// from <data folder>/rewarded.json, {"answer": "grant" | "refuse" | "none"} ("grant" when the
// file is absent or unreadable): "grant" shows a video and earns the reward one second of real
// time later, then closes it; "refuse" shows one that the viewer closes half a second in,
// without a reward; "none" has no video to show.
class RewardedVideos {
 public:
  static void removeall_rewardevent();
  // Appends a handler; handlers run in subscription order.
  static void videocomplete_add(std::function<void()> handler);
  // True when a video was shown. The reward never arrives inside this call.
  static bool show_AD_Video();
  // Called when the viewer earned the reward.
  static void give_Reward();
  // The house interstitial; the house ads are not in yet, so this only says so.
  static void show_My_InsterAd();

  // What the local answerer does, and how it reads its setting.
  enum class Answer { Grant, Refuse, None };
  static Answer ReadAnswer(const std::string& path);
  static std::string SettingPath();
  static size_t handlerCount();
  // True from the moment a video is shown until it closes (a watched one closes just after
  // its reward has been given).
  static bool videoShowing();
  static constexpr double kGrantDelaySeconds = 1.0;
  static constexpr double kRefuseCloseSeconds = 0.5;
};
