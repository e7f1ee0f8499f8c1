#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace svc {

// Why a review step failed, named as the store's client names them.
enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };
const char* ReviewErrorName(ReviewErrorCode code);
// The code a settings file names; an unknown name falls back to `unknown` (said by the caller).
bool ParseReviewError(std::string_view name, ReviewErrorCode& code);

// The ticket a successful request hands out; good for one launch.
struct PlayReviewInfo {
  int ticket = 0;
};

// A request in flight: done once the store answered (a later frame, on the main thread).
template <class T>
class ReviewOperation {
 public:
  bool IsDone() const { return done_; }
  ReviewErrorCode Error() const { return error_; }
  const T& GetResult() const { return result_; }
  void Finish(ReviewErrorCode error, T result = {}) {
    error_ = error;
    result_ = std::move(result);
    done_ = true;
  }

 private:
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
  T result_{};
};

// The in-app review client. On this machine the store is the "review" part of the device
// settings (services.json): each step answers after its latency with the error it names, or
// succeeds. Whether a review sheet is shown is the store's business; here a launched flow
// writes one line and ends.
class ReviewManager {
 public:
  using RequestOperation = ReviewOperation<PlayReviewInfo>;
  using LaunchOperation = ReviewOperation<bool>;

  std::shared_ptr<RequestOperation> RequestReviewFlow();
  // A ticket this client did not hand out, or one used already, fails to launch.
  std::shared_ptr<LaunchOperation> LaunchReviewFlow(const PlayReviewInfo& info);

 private:
  int issued_ = 0;  // the last ticket handed out
  int used_ = 0;    // tickets at or below this are spent
};

}  // namespace svc
