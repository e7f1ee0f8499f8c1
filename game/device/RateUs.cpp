/*
 * Runs the star panel from opening to the store's review flow. ShowRateUsPanel opens it unless the
 * saved Rateus key is 1, RateUsStart takes the tapped star, and CloseAfterRating closes the panel
 * and acts on the `rate` flag left by that tap. A good rating goes on through OnRateUS to
 * RequestReviews, while a poor one is counted in countrate.
 */
#include "game/device/RateUs.h"

#include <functional>

#include "engine/core/Log.h"
#include "game/ads/AdIDs.h"
#include "game/shared/SavedState.h"
#include "game/shared/StartValues.h"

using namespace eng;

ENG_DEFINE_COMPONENT(RateUs, Component) {
  c.Method("ShowRateUsPanel", &RateUs::ShowRateUsPanel);
  c.Method("RateUsStart", &RateUs::RateUsStart);
  c.Method("OnRateUS", &RateUs::OnRateUS);
  c.Routine("CloseAfterRating", &RateUs::CloseAfterRating);
  c.Routine("RequestReviews", &RateUs::RequestReviews);
}

static const bool resetRateUs = StartValues::Keep(RateUs::countrate);

namespace {

void Verbose(const std::string& line) {
  if (AdIDs::DebugLogs) Log::Verbose(line);
}

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

void RateUs::Visit(FieldVisitor& v) {
  v.Field("stars", stars);
  v.Field("RateUs_Panel", RateUs_Panel);
}

void RateUs::Start() { instance = this; }

void RateUs::ShowRateUsPanel() {
  if (SavedState::Get(savekeys::Rateus) == 1) {
    Verbose("Ratereturn");
    return;
  }
  Verbose("Rate");
  // Clears the stars lit by an earlier rating.
  for (const Ref<GameObject>& star : stars) Show(star, false);
  Show(RateUs_Panel, true);
}

void RateUs::RateUsStart(int index) {
  // The index counts from 0: a tap on index 2 lights three stars and counts as poor, and index 3,
  // the fourth star, is the lowest good rating.
  rate = index > 2;
  Log::Info(rate ? "User gave 3 or more stars" : "User gave less than 3");
  for (size_t i = 0; i < stars.size(); ++i) Show(stars[i], static_cast<int>(i) <= index);
  // One rating at a time: a second tap inside the second restarts the close.
  StopRoutine("CloseAfterRating");
  StartRoutine("CloseAfterRating");
}

Routine RateUs::CloseAfterRating() {
  // Real seconds, so the panel closes even while the game is paused.
  co_await WaitRealSeconds(1);
  Show(RateUs_Panel, false);
  if (rate) {
    SavedState::Set(savekeys::Rateus, 1);
    OnRateUS();
    co_return;
  }
  // The first poor rating makes this 1 and the panel may come back; the second makes it 2 and
  // saves the key.
  countrate += 1;
  if (countrate >= 2) SavedState::Set(savekeys::Rateus, 1);
}

void RateUs::OnRateUS() {
  Log::Info("RateUsCall0");
  if (_isReviewFlowRunning) return;
  StartRoutine("RequestReviews");
}

Routine RateUs::RequestReviews() {
  Log::Info("RateUsCall1");
  _isReviewFlowRunning = true;
  if (!_reviewManager) _reviewManager = std::make_unique<svc::ReviewManager>();
  const std::shared_ptr<svc::ReviewManager::RequestOperation> request = _reviewManager->RequestReviewFlow();
  // The lambda holds its own shared pointer, which keeps the operation alive during the wait.
  const std::function<bool()> requested = [request] { return request->IsDone(); };
  co_await WaitUntil(requested);
  Log::Info("RateUsCall2");
  if (request->Error() != svc::ReviewErrorCode::NoError) {
    Log::Line(LogLevel::Warning, "[Review] RequestReviewFlow failed: ", svc::ReviewErrorName(request->Error()));
    // Cleared on this early way out too, or OnRateUS would turn down later requests.
    _isReviewFlowRunning = false;
    co_return;
  }
  _playReviewInfo = request->GetResult();
  Log::Info("RateUsCall3");
  const std::shared_ptr<svc::ReviewManager::LaunchOperation> launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
  const std::function<bool()> launched = [launch] { return launch->IsDone(); };
  co_await WaitUntil(launched);
  // A failed launch is only logged; the clean-up below runs either way.
  if (launch->Error() != svc::ReviewErrorCode::NoError)
    Log::Line(LogLevel::Warning, "[Review] LaunchReviewFlow failed: ", svc::ReviewErrorName(launch->Error()));
  _playReviewInfo.reset();
  _isReviewFlowRunning = false;
  Log::Info("[Review] Review flow completed.");
}
