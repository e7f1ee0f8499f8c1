#include "game/ads/RewardedVideos.h"

#include <filesystem>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/JsonResources.h"
#include "game/ads/AdIDs.h"
#include "services/common/MainThreadCallbacks.h"

using eng::Log;
using eng::LogLevel;

namespace {

std::vector<std::function<void()>> gHandlers;
bool gShowing = false;
// Bumped each run, so a delivery left from an earlier run never lands in this one.
int gRun = 0;

const bool gReset = eng::Statics::OnReset([] {
  gHandlers.clear();
  gShowing = false;
  ++gRun;
});

// The video on screen closes at `due`, earning its reward first when it was watched to the
// end. Waits on the real clock, frame by frame, through the main-thread callbacks: the
// reward arrives while or after the video is up, as a network's callback would.
void CloseAt(double due, bool watched, int run) {
  if (run != gRun) return;
  if (eng::Time::unscaledTime() + 1e-6 < due) {
    svc::MainThreadCallbacks::Post([due, watched, run] { CloseAt(due, watched, run); });
    return;
  }
  if (watched) {
    Log::Info("rewarded video: watched to the end");
    RewardedVideos::give_Reward();
  }
  gShowing = false;
  Log::Info(watched ? "rewarded video: closed" : "rewarded video: closed before the end; no reward");
}

}  // namespace

void RewardedVideos::removeall_rewardevent() { gHandlers.clear(); }

void RewardedVideos::videocomplete_add(std::function<void()> handler) {
  if (handler) gHandlers.push_back(std::move(handler));
}

size_t RewardedVideos::handlerCount() { return gHandlers.size(); }
bool RewardedVideos::videoShowing() { return gShowing; }

std::string RewardedVideos::SettingPath() {
  eng::Application* app = eng::Application::TryCurrent();
  if (!app) return {};
  return (std::filesystem::path(app->dataDir()) / "rewarded.json").string();
}

RewardedVideos::Answer RewardedVideos::ReadAnswer(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return Answer::Grant;
  nlohmann::json doc;
  if (!eng::JsonResources::ReadFile(path, doc)) return Answer::Grant;  // the reader said why
  auto it = doc.is_object() ? doc.find("answer") : doc.end();
  if (it != doc.end() && it->is_string()) {
    const std::string& a = it->get_ref<const std::string&>();
    if (a == "grant") return Answer::Grant;
    if (a == "refuse") return Answer::Refuse;
    if (a == "none") return Answer::None;
  }
  Log::Line(LogLevel::Warning, path, ": \"answer\" should be \"grant\", \"refuse\" or \"none\", got ",
            eng::JsonResources::Excerpt(it != doc.end() ? *it : doc, 40), "; granting");
  return Answer::Grant;
}

bool RewardedVideos::show_AD_Video() {
  if (!AdIDs::Check_AD_Vd) return false;
  if (gShowing) {
    // One video at a time, as on a phone: a second button press while one plays shows nothing.
    Log::Info("rewarded video: one is already on screen");
    return false;
  }
  const Answer answer = ReadAnswer(SettingPath());
  switch (answer) {
    case Answer::None:
      Log::Info("rewarded video: no video to show");
      Log::Verbose("NoAd");
      return false;
    case Answer::Refuse:
    case Answer::Grant:
      break;
  }
  const bool watched = answer == Answer::Grant;
  gShowing = true;
  Log::Info("rewarded video: shown");
  const double due = eng::Time::unscaledTime() + (watched ? kGrantDelaySeconds : kRefuseCloseSeconds);
  const int run = gRun;
  svc::MainThreadCallbacks::Post([due, watched, run] { CloseAt(due, watched, run); });
  return true;
}

void RewardedVideos::give_Reward() {
  Log::Verbose("Manager Controller Give Reward.");
  // A handler usually clears the list (and may subscribe again): run the ones present now,
  // from a copy, so the list can change under it.
  std::vector<std::function<void()>> now = gHandlers;
  for (auto& handler : now) handler();
}

void RewardedVideos::show_My_InsterAd() {
  Log::Info("house interstitial: the house ads are not in yet; nothing shown");
}
