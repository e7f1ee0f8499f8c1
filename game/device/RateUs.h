#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "services/review/ReviewManager.h"

// The star-rating panel. A good rating (more than three stars' worth: index above 2) closes
// it for good and opens the store's in-app review flow; a poor one closes it, and a second
// poor one in the same run closes it for good too.
class RateUs : public eng::Component {
  ENG_COMPONENT(RateUs)

 public:
  static inline eng::Ref<RateUs> instance;
  static inline int countrate = 0;  // poor ratings in this run

  std::vector<eng::Ref<eng::GameObject>> stars;
  eng::Ref<eng::GameObject> RateUs_Panel;
  bool rate = false;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  void ShowRateUsPanel();
  void RateUsStart(int index);
  void OnRateUS();
  eng::Routine CloseAfterRating();
  eng::Routine RequestReviews();

  bool reviewFlowRunning() const { return _isReviewFlowRunning; }

 private:
  std::unique_ptr<svc::ReviewManager> _reviewManager;
  std::optional<svc::PlayReviewInfo> _playReviewInfo;
  bool _isReviewFlowRunning = false;
};
