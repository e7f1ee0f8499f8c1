/*
 * Connects the AdMob-style classes to the network of the current run, looked up on each call. A
 * BannerView keeps its data in a shared State that it passes to the network with each request.
 * Without a run, loads and initialisation are logged and dropped, and their callbacks never run,
 * while banner visibility, position and destruction are written straight into the State.
 */
#include "services/ads/MobileAds.h"

#include "engine/core/Log.h"
#include "services/ads/AdMobNetwork.h"
#include "services/ads/AdPresenter.h"
#include "services/ads/SimulatedAds.h"

namespace svc {

namespace {

AdMobNetwork* Network() {
  SimulatedAds* ads = SimulatedAds::Get();
  return ads ? &ads->admob() : nullptr;
}

void NoRun(const char* what) { eng::Log::Line(eng::LogLevel::Warning, "ads: AdMob ", what, " with no run going; dropped"); }

}  // namespace

const char* PrecisionName(AdValue::PrecisionType precision) {
  switch (precision) {
    case AdValue::PrecisionType::Unknown: return "UNKNOWN";
    case AdValue::PrecisionType::Estimated: return "ESTIMATED";
    case AdValue::PrecisionType::PublisherProvided: return "PUBLISHER_PROVIDED";
    case AdValue::PrecisionType::Precise: return "PRECISE";
  }
  return "UNKNOWN";
}

// The casts drop any fraction: a width of 411.4 becomes 411.
AdSize AdSize::FullWidthAdaptive() {
  const eng::Vector2 size = AdPresenter::FullWidthAdaptiveSize();
  return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
  if (auto* n = Network())
    n->Initialize(std::move(done));
  else
    NoRun("initialisation");
}

// Every event is raised on the main thread here whatever is asked; the call is kept for the
// phone, where the SDK's own threads would raise them otherwise.
void MobileAds::SetRaiseAdEventsOnMainThread(bool) {}

// Stores the raw address of this view, which stays right because the class can be neither copied
// nor moved. Nothing is requested until LoadAd.
BannerView::BannerView(const std::string& adUnit, AdSize size, AdPosition position) : s_(std::make_shared<State>()) {
  s_->view = this;
  s_->adUnit = adUnit;
  s_->size = size;
  s_->position = position;
}

// Destroy comes first, while the State still points at its view. The pointer is then cleared
// because another holder of the shared State may outlive this object and would otherwise be left
// with a dangling address.
BannerView::~BannerView() {
  Destroy();
  s_->view = nullptr;
}

void BannerView::LoadAd(const AdRequest&) {
  if (auto* n = Network())
    n->LoadBanner(s_);
  else
    NoRun("banner load");
}

void BannerView::Show() {
  if (auto* n = Network())
    n->SetBannerShown(s_, true);
  else
    s_->shown = true;
}

void BannerView::Hide() {
  if (auto* n = Network())
    n->SetBannerShown(s_, false);
  else
    s_->shown = false;
}

void BannerView::SetPosition(AdPosition position) {
  if (auto* n = Network())
    n->MoveBanner(s_, position);
  else
    s_->position = position;
}

// The early return makes repeated calls harmless, as when the destructor follows an explicit
// Destroy. Setting the flag without a run means a later call returns at once, even if a run has
// started since.
void BannerView::Destroy() {
  if (s_->destroyed) return;
  if (auto* n = Network())
    n->DestroyBanner(s_);
  else
    s_->destroyed = true;
}

ResponseInfo BannerView::GetResponseInfo() const { return s_->response; }

// Without a run `done` gets neither an ad nor an error, so a caller must not wait on it to try
// again. The same holds for the rewarded and app-open loads.
void InterstitialAd::Load(const std::string& adUnit, const AdRequest&, Loaded done) {
  if (auto* n = Network())
    n->Load(AdFormat::Interstitial, adUnit, std::move(done));
  else
    NoRun("interstitial load");
}

void RewardedAd::Load(const std::string& adUnit, const AdRequest&, Loaded done) {
  if (auto* n = Network())
    n->Load(AdFormat::Rewarded, adUnit, std::move(done));
  else
    NoRun("rewarded load");
}

void AppOpenAd::Load(const std::string& adUnit, const AdRequest&, Loaded done) {
  if (auto* n = Network())
    n->Load(AdFormat::AppOpen, adUnit, std::move(done));
  else
    NoRun("app-open load");
}

}  // namespace svc
