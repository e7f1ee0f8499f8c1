/*
 * Forwards the static MAX calls to the network of the run in progress, looking it up afresh on
 * each call, so no pointer is kept from one run to the next. Without a run, requests do nothing,
 * queries answer false and the callback getters hand out an idle set. Handlers added to the idle
 * set are not carried over to a network, so code that wants a run's events must subscribe once
 * that run exists. The interstitial, rewarded, app-open, banner and MREC calls share the network's
 * general methods and differ in the AdFormat they pass.
 */
#include "services/ads/MaxSdk.h"

#include "engine/core/Statics.h"
#include "services/ads/MaxNetwork.h"
#include "services/ads/SimulatedAds.h"

namespace svc {

namespace {

// Null when no run is going, so callers test the result before using it.
MaxNetwork* Network() {
  SimulatedAds* ads = SimulatedAds::Get();
  return ads ? &ads->max() : nullptr;
}

// With no run going the callback sets still exist, so a script may subscribe; nothing fires
// them, and they are emptied for each new run.
struct Idle {
  SdkEvent<> initialized;
  MaxInterstitialCallbacks interstitial;
  MaxRewardedCallbacks rewarded;
  MaxAppOpenCallbacks appOpen;
  MaxBannerCallbacks banner;
  MaxMRecCallbacks mrec;
};
// Must stand above gReset: objects at namespace scope in one file are built in order, so the sets
// exist before the reset hook is registered.
Idle gIdle;
// The initialiser is there for its side effect, registering the hook at program start. The hook
// assigns over gIdle in place, so references handed out earlier stay valid but their handlers are
// gone. Numbering restarts too: the next Add returns 1 again, so a number from before the reset
// must not be passed to Remove.
const bool gReset = eng::Statics::OnReset([] { gIdle = Idle{}; });

}  // namespace

// The switch has no default, which lets a compiler warn when an enumerator is added without a
// name. A value outside the enum, such as 0 cast to MaxErrorCode, falls through to the last line
// and also reads "Unspecified".
const char* MaxErrorName(MaxErrorCode code) {
  switch (code) {
    case MaxErrorCode::Unspecified: return "Unspecified";
    case MaxErrorCode::NoFill: return "NoFill";
    case MaxErrorCode::AdLoadFailed: return "AdLoadFailed";
    case MaxErrorCode::AdDisplayFailed: return "AdDisplayFailed";
    case MaxErrorCode::NetworkError: return "NetworkError";
    case MaxErrorCode::NetworkTimeout: return "NetworkTimeout";
    case MaxErrorCode::NoNetwork: return "NoNetwork";
    case MaxErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case MaxErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    case MaxErrorCode::DontKeepActivitiesEnabled: return "DontKeepActivitiesEnabled";
    case MaxErrorCode::InvalidAdUnitId: return "InvalidAdUnitId";
  }
  return "Unspecified";
}

// With no run the key is not remembered; it has to be set again once one is going.
void MaxSdk::SetSdkKey(const std::string& key) {
  if (auto* n = Network()) n->SetSdkKey(key);
}
void MaxSdk::InitializeSdk() {
  if (auto* n = Network()) n->Initialize();
}
bool MaxSdk::IsInitialized() {
  auto* n = Network();
  return n && n->initialized();
}
// Both arms are lvalues of one type, so the caller gets the event itself and not a copy. Handler
// numbers count per event: one given by the idle event may belong to another handler in the
// network's, so Remove must go to the event that gave it.
SdkEvent<>& MaxSdk::OnSdkInitializedEvent() {
  auto* n = Network();
  return n ? n->initializedEvent : gIdle.initialized;
}

void MaxSdk::LoadInterstitial(const std::string& adUnit) {
  if (auto* n = Network()) n->Load(AdFormat::Interstitial, adUnit);
}
bool MaxSdk::IsInterstitialReady(const std::string& adUnit) {
  auto* n = Network();
  return n && n->Ready(AdFormat::Interstitial, adUnit);
}
void MaxSdk::ShowInterstitial(const std::string& adUnit) {
  if (auto* n = Network()) n->Show(AdFormat::Interstitial, adUnit);
}
MaxInterstitialCallbacks& MaxSdk::Interstitial() {
  auto* n = Network();
  return n ? n->interstitial : gIdle.interstitial;
}

void MaxSdk::LoadRewardedAd(const std::string& adUnit) {
  if (auto* n = Network()) n->Load(AdFormat::Rewarded, adUnit);
}
bool MaxSdk::IsRewardedAdReady(const std::string& adUnit) {
  auto* n = Network();
  return n && n->Ready(AdFormat::Rewarded, adUnit);
}
void MaxSdk::ShowRewardedAd(const std::string& adUnit) {
  if (auto* n = Network()) n->Show(AdFormat::Rewarded, adUnit);
}
MaxRewardedCallbacks& MaxSdk::Rewarded() {
  auto* n = Network();
  return n ? n->rewarded : gIdle.rewarded;
}

void MaxSdk::LoadAppOpenAd(const std::string& adUnit) {
  if (auto* n = Network()) n->Load(AdFormat::AppOpen, adUnit);
}
bool MaxSdk::IsAppOpenAdReady(const std::string& adUnit) {
  auto* n = Network();
  return n && n->Ready(AdFormat::AppOpen, adUnit);
}
void MaxSdk::ShowAppOpenAd(const std::string& adUnit) {
  if (auto* n = Network()) n->Show(AdFormat::AppOpen, adUnit);
}
// MaxAppOpenCallbacks is an alias of MaxInterstitialCallbacks, so the compiler would accept the
// wrong member here; the two sets are separate objects.
MaxAppOpenCallbacks& MaxSdk::AppOpen() {
  auto* n = Network();
  return n ? n->appOpen : gIdle.appOpen;
}

void MaxSdk::CreateBanner(const std::string& adUnit, MaxBannerPosition position) {
  if (auto* n = Network()) n->Create(AdFormat::Banner, adUnit, position);
}
// No format goes along: the network is given the parameter by ad unit alone, unlike the other
// banner calls.
void MaxSdk::SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
  if (auto* n = Network()) n->SetExtraParameter(adUnit, key, value);
}
void MaxSdk::ShowBanner(const std::string& adUnit) {
  if (auto* n = Network()) n->SetShown(AdFormat::Banner, adUnit, true);
}
void MaxSdk::HideBanner(const std::string& adUnit) {
  if (auto* n = Network()) n->SetShown(AdFormat::Banner, adUnit, false);
}
void MaxSdk::UpdateBannerPosition(const std::string& adUnit, MaxBannerPosition position) {
  if (auto* n = Network()) n->Move(AdFormat::Banner, adUnit, position);
}
void MaxSdk::DestroyBanner(const std::string& adUnit) {
  if (auto* n = Network()) n->Destroy(AdFormat::Banner, adUnit);
}
MaxBannerCallbacks& MaxSdk::Banner() {
  auto* n = Network();
  return n ? n->banner : gIdle.banner;
}

void MaxSdk::CreateMRec(const std::string& adUnit, MaxBannerPosition position) {
  if (auto* n = Network()) n->Create(AdFormat::MRec, adUnit, position);
}
void MaxSdk::ShowMRec(const std::string& adUnit) {
  if (auto* n = Network()) n->SetShown(AdFormat::MRec, adUnit, true);
}
void MaxSdk::HideMRec(const std::string& adUnit) {
  if (auto* n = Network()) n->SetShown(AdFormat::MRec, adUnit, false);
}
void MaxSdk::DestroyMRec(const std::string& adUnit) {
  if (auto* n = Network()) n->Destroy(AdFormat::MRec, adUnit);
}
// As with app-open, the type is an alias, here of MaxBannerCallbacks, so only the member name
// keeps MREC handlers apart from banner ones.
MaxMRecCallbacks& MaxSdk::MRec() {
  auto* n = Network();
  return n ? n->mrec : gIdle.mrec;
}

}  // namespace svc
