/*
 * Drives the splash as a chain of delayed calls, each step switching images and booking the next,
 * until NextImage5 loads the main menu. Alongside it Consentchk looks at the consent status once a
 * second and, when an answer is required, stops scaled time and hands over to ConsentObt, which
 * starts it again. Since the chain runs on scaled time, it resumes where it stood. Awake decides
 * between this sequence and going straight to the menu, and Start obeys that decision through
 * leaving_.
 */
#include "game/frontend/StartImagecontroller.h"

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AppOpenAdManagerAdMob.h"
#include "game/shared/ConnectivityWatch.h"
#include "game/shared/SavedState.h"
#include "game/shared/StartValues.h"
#include "services/consent/ConsentService.h"

using namespace eng;

ENG_DEFINE_COMPONENT(StartImagecontroller, Component) {
  c.Method("Consentchk", &StartImagecontroller::Consentchk);
  c.Routine("ConsentObt", &StartImagecontroller::ConsentObt);
  c.Method("companyimagefadein", &StartImagecontroller::companyimagefadein);
  c.Method("NextImage1", &StartImagecontroller::NextImage1);
  c.Method("NextImage2", &StartImagecontroller::NextImage2);
  c.Method("NextImage3", &StartImagecontroller::NextImage3);
  c.Method("NextImage4", &StartImagecontroller::NextImage4);
  c.Method("NextImage5", &StartImagecontroller::NextImage5);
  c.Method("On_AgreeButton", &StartImagecontroller::On_AgreeButton);
  c.Method("On_PrivacyButton", &StartImagecontroller::On_PrivacyButton);
  c.Method("On_NativeBanRun", &StartImagecontroller::On_NativeBanRun);
  c.Method("LoadOpnAd", &StartImagecontroller::LoadOpnAd);
}

static const bool resetStartImage = StartValues::Keep(StartImagecontroller::firstcount);

namespace {

constexpr int kMainMenuBuildIndex = 1;

// Without a consent service the status is Unknown, which Consentchk does not act on, so the splash
// runs through without waiting.
svc::ConsentStatus Status() {
  svc::ConsentService* consent = svc::ConsentService::Current();
  return consent ? consent->consentStatus() : svc::ConsentStatus::Unknown;
}

void Verbose(const std::string& line) {
  if (AdIDs::DebugLogs) Log::Info(line);
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test. It is
// case-sensitive, and an empty address fails it.
bool IsWebAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

void StartImagecontroller::Visit(FieldVisitor& v) {
  v.Field("startimage", startimage);
  v.Field("rend1", rend1);
  v.Field("rend2", rend2);
  v.Field("AddLoder", AddLoder);
  v.Field("NativeBan", NativeBan);
  v.Field("PrivacyObj", PrivacyObj);
  v.Field("privacyPolicyUrl", privacyPolicyUrl);
}

void StartImagecontroller::Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

void StartImagecontroller::Trigger(const Ref<GameObject>& o, const char* trigger) {
  if (GameObject* g = o.get())
    if (auto* animator = g->GetComponent<Animator>()) animator->SetTrigger(trigger);
}

void StartImagecontroller::StartSequence() {
  Show(PrivacyObj, false);
  Show(startimage, true);
  Show(AddLoder, true);
  Show(NativeBan, true);
  Trigger(startimage, "fadeout");
  // StartSequence runs from Awake and again from On_AgreeButton; cancelling first keeps a single
  // repeating check.
  CancelInvoke("Consentchk");
  InvokeRepeating("Consentchk", 1, 1);
}

void StartImagecontroller::Awake() {
  if (firstcount != 0) {
    // Back in the start scene in the same run: the splash has been seen.
    Log::Info("start: seen already in this run; on to the main menu");
    SceneManager::LoadScene(kMainMenuBuildIndex);
    // Start still has to know that this visit is over, so it does not change the sleep setting or
    // raise the offline panel on the way out.
    leaving_ = true;
    return;
  }
  firstcount = 1;
  // The connectivity watch, the device tiers and the rating panel live on one object kept for
  // the whole run; it comes now, so the watch is there for this scene's first check.
  if (!ConnectivityWatch::Current() && !Prefabs::Instantiate("Connectivity"))
    Log::Warning("start: no connectivity watch; going on as online");
  Log::Info("start: the splash images");
  StartSequence();
  // With the delays booked by the later steps, the chain runs at 2, 4, 6, 8, 11 and 14 seconds of
  // scaled time, the last one loading the menu.
  Invoke("NextImage1", 2);
  Invoke("companyimagefadein", 4);
}

void StartImagecontroller::Start() {
  if (leaving_) return;
  App::services().SetSleepTimeout(SleepTimeout::NeverSleep);
  if (!ConnectivityWatch::Current()) Log::Verbose("start: no connectivity watch in this build; going on as online");
  ConnectivityWatch::ShowPanelIfOffline();
}

void StartImagecontroller::NextImage1() {
  Show(rend1, true);
  Trigger(rend1, "fadeout");
  ConnectivityWatch::ShowPanelIfOffline();
}

void StartImagecontroller::companyimagefadein() {
  Show(rend2, true);
  Trigger(rend2, "fadeout");
  Trigger(startimage, "fadeout");
  // Loaded during the splash, so an app-open ad is ready for the player's first return.
  if (AdIDs::checkopen_ad) AppOpenAdManagerAdMob::Instance().LoadAd();
  Invoke("NextImage2", 2);
}

void StartImagecontroller::NextImage2() {
  // Puts the first image back alone before NextImage3 brings rend1 in again.
  Show(startimage, true);
  Show(rend1, false);
  Show(rend2, false);
  ConnectivityWatch::ShowPanelIfOffline();
  Invoke("NextImage3", 2);
}

void StartImagecontroller::NextImage3() {
  Show(rend2, false);
  Trigger(rend2, "fadein");
  Show(rend1, true);
  Trigger(rend1, "fadeout");
  Invoke("NextImage4", 3);
}

void StartImagecontroller::NextImage4() {
  Show(rend2, true);
  Show(startimage, false);
  Trigger(rend2, "fadeout");
  ConnectivityWatch::ShowPanelIfOffline();
  Invoke("NextImage5", 3);
}

void StartImagecontroller::NextImage5() {
  ConnectivityWatch::ShowPanelIfOffline();
  // The banners change hands here between the ad controllers that exist; this build has none.
  Log::Info("start: on to the main menu");
  SceneManager::LoadScene(kMainMenuBuildIndex);
}

void StartImagecontroller::Consentchk() {
  // Any other status leaves the repeating check running, so a requirement that turns up late is
  // still caught while the splash lasts.
  if (Status() != svc::ConsentStatus::Required) return;
  // Ends the repetition before the routine starts, so only one ConsentObt waits for the answer.
  CancelInvoke("Consentchk");
  StartRoutine("ConsentObt");
  Time::SetTimeScale(0);
  Log::Info("start: waiting for the player's consent");
}

Routine StartImagecontroller::ConsentObt() {
  // Polls once a real second: the scaled clock stands still until consent comes.
  for (;;) {
    co_await WaitRealSeconds(1);
    // Only Obtained ends the wait; an Unknown or still Required status goes round again with time
    // stopped.
    if (Status() == svc::ConsentStatus::Obtained) break;
  }
  Time::SetTimeScale(1);
  Log::Info("start: consent obtained; the splash goes on");
  Verbose("EndConsentObt");
}

// Stores the player's answer, then starts the sequence over. This path books companyimagefadein
// itself and does not book NextImage1, so the images go on from the company step 6 seconds later.
void StartImagecontroller::On_AgreeButton() {
  SavedState::Set(savekeys::Skip_Button, 0);
  SavedState::Set(savekeys::GDPRConsentAd, 1);
  StartSequence();
  Invoke("companyimagefadein", 6);
}

void StartImagecontroller::On_PrivacyButton() {
  if (!IsWebAddress(privacyPolicyUrl)) {
    // The address is cut to 60 characters to keep the log line short whatever the scene holds.
    Log::Line(LogLevel::Error, "start: the privacy policy address '", privacyPolicyUrl.substr(0, 60),
              "' is not a web address; nothing opened");
    return;
  }
  App::services().OpenURL(privacyPolicyUrl);
}

void StartImagecontroller::On_NativeBanRun() { Show(NativeBan, true); }

void StartImagecontroller::LoadOpnAd() { Verbose("LoadCall"); }
