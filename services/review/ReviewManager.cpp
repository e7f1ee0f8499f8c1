/*
 * Plays the store's side of the two-step review flow from the device settings. Each step reads the
 * settings at the call, decides its result there and then, and returns an operation that is
 * finished later, once the configured latency has passed on the unscaled clock. The steps are tied
 * together by ticket numbers: a successful request issues the next one, and a launch must present
 * one above used_ and no higher than issued_.
 */
#include "services/review/ReviewManager.h"

#include <array>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/common/MainThreadCallbacks.h"
#include "services/device/DeviceSettings.h"

namespace svc {
namespace {

constexpr std::array<std::pair<ReviewErrorCode, const char*>, 4> kNames = {{
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::PlayStoreNotFound, "PlayStoreNotFound"},
    {ReviewErrorCode::ErrorRequestingFlow, "ErrorRequestingFlow"},
    {ReviewErrorCode::ErrorLaunchingFlow, "ErrorLaunchingFlow"},
}};

double RealNow() {
  eng::Application* app = eng::Application::TryCurrent();
  return app ? app->clock().unscaledTime() : 0;
}

// Answers on the main thread once the real clock reaches `due`.
void AnswerWhenDue(double due, std::function<void()> answer) {
  MainThreadCallbacks::Post([due, answer = std::move(answer)]() mutable {
    // Not due yet, so it posts itself again: asked at 10.0 with a latency of 0.25, a callback at
    // 10.2 reposts and one at 10.26 answers. The tiny margin absorbs floating-point rounding.
    if (RealNow() + 1e-9 < due) {
      AnswerWhenDue(due, std::move(answer));
      return;
    }
    answer();
  });
}

// The configured error of one step; a name the client does not know still fails the step, as
// the file asked for a failure, with the step's own code.
ReviewErrorCode Configured(const std::string& name, ReviewErrorCode fallback, const char* step) {
  if (name.empty()) return ReviewErrorCode::NoError;
  ReviewErrorCode code = fallback;
  // A known name is used as given, even "NoError", which means success; "Timeout" for the request
  // step becomes ErrorRequestingFlow.
  if (!ParseReviewError(name, code)) {
    eng::Log::Line(eng::LogLevel::Warning, "review: the ", step, " error '", name.substr(0, 40),
                   "' is not one of NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow; failing with ",
                   ReviewErrorName(fallback));
    code = fallback;
  }
  return code;
}

}  // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
  for (const auto& [c, name] : kNames)
    if (c == code) return name;
  return "?";
}

bool ParseReviewError(std::string_view name, ReviewErrorCode& code) {
  // The match is exact, including case; `code` is left untouched when nothing matches.
  for (const auto& [c, n] : kNames)
    if (name == n) {
      code = c;
      return true;
    }
  return false;
}

std::shared_ptr<ReviewManager::RequestOperation> ReviewManager::RequestReviewFlow() {
  const DeviceSettings s = DeviceSettings::Read();
  auto op = std::make_shared<RequestOperation>();
  const ReviewErrorCode error = Configured(s.reviewRequestError, ReviewErrorCode::ErrorRequestingFlow, "request");
  PlayReviewInfo info;
  // Tickets start at 1, so the 0 of a failed request or a default PlayReviewInfo cannot be
  // launched.
  if (error == ReviewErrorCode::NoError) info.ticket = ++issued_;
  AnswerWhenDue(RealNow() + s.reviewLatency, [op, error, info] { op->Finish(error, info); });
  return op;
}

std::shared_ptr<ReviewManager::LaunchOperation> ReviewManager::LaunchReviewFlow(const PlayReviewInfo& info) {
  const DeviceSettings s = DeviceSettings::Read();
  auto op = std::make_shared<LaunchOperation>();
  ReviewErrorCode error = Configured(s.reviewLaunchError, ReviewErrorCode::ErrorLaunchingFlow, "launch");
  if (error == ReviewErrorCode::NoError && (info.ticket <= used_ || info.ticket > issued_)) {
    eng::Log::Warning("review: launched with a ticket that was not handed out or was used already");
    error = ReviewErrorCode::ErrorLaunchingFlow;
  }
  // Spent at the call and not at the answer, so a second launch in between is refused. Launching 2
  // also spends 1, while a configured error leaves the ticket usable.
  if (error == ReviewErrorCode::NoError) used_ = info.ticket;
  // The callback shares ownership of the operation, so it can finish even if the caller has let go
  // of it.
  AnswerWhenDue(RealNow() + s.reviewLatency, [op, error] {
    if (error == ReviewErrorCode::NoError) eng::Log::Info("review: the store's review sheet came and went");
    op->Finish(error, error == ReviewErrorCode::NoError);
  });
  return op;
}

}  // namespace svc
