// The start scene on the simulated clock: the splash sequence, the consent gate and the
// local consent service behind it, checked as a player and the saved files see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/app/TestAppServices.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/frontend/StartImagecontroller.h"
#include "game/shared/SavedState.h"
#include "services/consent/ConsentService.h"
#include "services/consent/LocalConsent.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Falls back to a readable word when no scene is active, so a failed comparison prints something
// useful instead of following a null pointer.
std::string ActiveScene() {
  Scene* s = SceneManager::GetActiveScene();
  return s ? s->name() : "<none>";
}

// Replaces the whole file. The stream closes when the function returns, so a service reading the
// file afterwards sees all of it.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A file that cannot be opened reads as empty text, so searches in the result fail instead of
// crashing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

svc::ConsentStatus Status() { return svc::ConsentService::Current()->consentStatus(); }

// Null once the start scene has gone, which is why callers assert on it before asking about its
// invocations.
StartImagecontroller* Controller() {
  GameObject* o = GameObject::Find("StartImagecontroller");
  return o ? o->GetComponent<StartImagecontroller>() : nullptr;
}

struct StartScene : ::testing::Test {
  // Declared before the device services, because those are installed into the running app and so
  // need it to exist first.
  std::unique_ptr<TestApp> t = std::make_unique<TestApp>();
  // The start scene asks whether the device is online; the answer is the test's, not the host's.
  TestAppServices& device = App::Use<TestAppServices>();
  // Writes <data>/consent.json (nothing when empty) and opens the start scene.
  void Open(const std::string& consent = {}) {
    // Written before the scene loads, so the settings are in place by the time the start scene
    // asks for the consent status.
    if (!consent.empty()) WriteFile(t->dataDir() + "/consent.json", consent);
    ASSERT_TRUE(SceneManager::LoadNow("Start"));
    t->Frames(1);
  }
  // Runs frames until the condition holds, at most `seconds` of real time; true if it held.
  bool RunUntil(double seconds, const std::function<bool()>& condition) {
    // Converts seconds to frames at sixty a second, so 1.1 s allows 66 frames. The condition is
    // tested before each frame and once more after the last, so one that comes true on the final
    // frame still counts.
    for (int64_t i = 0; i < std::llround(seconds * 60); ++i) {
      if (condition()) return true;
      t->Frames(1);
    }
    return condition();
  }
};

TEST_F(StartScene, WithoutConsentNeededTheMainMenuComesAtFourteenSecondsAndTheCheckRepeatsUntilThen) {
  Open();
  for (double at : {1.5, 5.5, 9.5, 13.5}) {
    // Advance takes a length of time, not a moment. Subtracting the clock absorbs the frame that
    // Open has already run and keeps the steps from drifting.
    t->Advance(at - Time::time());
    EXPECT_EQ(ActiveScene(), "Start") << at << " s";
    ASSERT_TRUE(Controller());
    EXPECT_TRUE(Controller()->IsInvoking("Consentchk")) << "the consent check still repeats at " << at << " s";
  }
  EXPECT_EQ(Status(), svc::ConsentStatus::NotRequired);
  // Together with the step below this brackets the change of scene between 13.95 and 14.05 s.
  t->Advance(13.95 - Time::time());
  EXPECT_EQ(ActiveScene(), "Start");
  t->Advance(0.1);
  EXPECT_EQ(ActiveScene(), "LobbyScene");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(StartScene, ConsentRequiredAtThreeSecondsFreezesTheSplashUntilTheFormIsAgreedTo) {
  // The service answers "required" 2.5 s in; the check at 3 s stops the clock.
  Open(R"({"status": "required", "latency": 2.5})");
  // The app is advanced by 3.2 s, but scaled time stops at the check, so the clock reads about 3.0
  // afterwards.
  t->Advance(3.2);
  ASSERT_EQ(Status(), svc::ConsentStatus::Required);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  const double frozenAt = Time::time();
  // The tolerance is a little more than one frame, which is as exactly as a check made once per
  // frame can be placed.
  EXPECT_NEAR(frozenAt, 3.0, 0.02);
  ASSERT_TRUE(svc::ConsentService::Current()->formShowing());

  // The player takes their time: nothing moves.
  t->Advance(20);
  EXPECT_EQ(ActiveScene(), "Start");
  // Exact equality is meant: with the scale at 0 the scaled clock must not gain even a fraction of
  // a frame.
  EXPECT_DOUBLE_EQ(Time::time(), frozenAt);
  // The waiting routine has to run on real time. Were it counted in scaled time, the stopped clock
  // would keep it from ever noticing the answer.
  EXPECT_TRUE(Controller()->IsRoutineRunning("ConsentObt"));

  ASSERT_TRUE(UI::ClickObject("ConsentForm/Card/Agree"));
  // Agreeing does not restart the clock directly; the next poll does. The limit of 1.1 s covers
  // one full polling interval and a few frames more.
  ASSERT_TRUE(RunUntil(1.1, [] { return Time::timeScale() == 1; })) << "consent is polled once a real second";
  EXPECT_FALSE(svc::ConsentService::Current()->formShowing());
  // Reads the saved file, not the service, to show that the answer has reached the disk.
  EXPECT_NE(ReadFile(t->dataDir() + "/consent.json").find("\"obtained\""), std::string::npos);

  // The rest of the sequence runs its 11 s of scaled time from where it stopped.
  ASSERT_TRUE(RunUntil(12, [] { return ActiveScene() == "LobbyScene"; }));
  // Three seconds before the freeze and eleven after it add up to the same fourteen as a start
  // without a form. The wait for the player costs no scaled time.
  EXPECT_NEAR(Time::time() - frozenAt, 11.0, 0.05);
}

TEST_F(StartScene, AStoredConsentIsNotAskedForAgain) {
  Open(R"({"status": "obtained"})");
  t->Advance(14.1);
  EXPECT_EQ(ActiveScene(), "LobbyScene");
  EXPECT_EQ(Status(), svc::ConsentStatus::Obtained);
  // The status alone would not show whether the player was asked, so the log is checked for the
  // form as well.
  EXPECT_FALSE(t->Logged({"consent form is showing"}));
}

TEST_F(StartScene, EnteringItAgainInTheSameRunGoesStraightToTheMainMenu) {
  Open();
  t->Advance(14.1);
  ASSERT_EQ(ActiveScene(), "LobbyScene");
  ASSERT_TRUE(SceneManager::LoadNow("Start"));
  t->Frames(2);
  EXPECT_EQ(ActiveScene(), "LobbyScene");
  // Counted over both visits: the first shows the splash images, and the second must skip them
  // instead of playing them faster.
  EXPECT_EQ(t->CountLogged("start: the splash images"), 1);
}

// The controller alone, on objects made in code.
struct Sequence : StartScene {
  GameObject *start = nullptr, *rend1 = nullptr, *rend2 = nullptr, *loader = nullptr, *ad = nullptr,
             *privacy = nullptr;
  StartImagecontroller* c = nullptr;
  // Each image starts switched off, so seeing it active later means that a step of the sequence
  // turned it on.
  GameObject* Image(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Animator>()->SetController("SplashImage");
    o->SetActive(false);
    return o;
  }
  void Build(std::string url = "https://strikehound.games/privacy") {
    start = Image("Title");
    rend1 = Image("Headphones");
    rend2 = Image("Studio");
    loader = GameObject::Create("Loader");
    ad = GameObject::Create("Ad");
    // Left on while the loader and the ad are switched off, so the checks after Build can see the
    // controller change all three.
    privacy = GameObject::Create("Privacy");
    for (GameObject* o : {loader, ad}) o->SetActive(false);
    GameObject* host = GameObject::Create("Host");
    // Adding the component to an active object could start it before its references are set. The
    // host stays off until every field is filled, and switching it on then starts the sequence.
    host->SetActive(false);
    c = host->AddComponent<StartImagecontroller>();
    c->startimage = start;
    c->rend1 = rend1;
    c->rend2 = rend2;
    c->AddLoder = loader;
    c->NativeBan = ad;
    c->PrivacyObj = privacy;
    c->privacyPolicyUrl = std::move(url);
    host->SetActive(true);
  }
};

TEST_F(Sequence, TheImagesComeAndGoOnTheirSteps) {
  Build();
  EXPECT_TRUE(start->activeSelf() && loader->activeSelf() && ad->activeSelf());
  EXPECT_FALSE(privacy->activeSelf());
  // The extra 0.05 s stays in every later step, so each check falls just after its change: 2.05,
  // 4.05, 6.05, 8.05 and 11.05 s.
  t->Advance(2.05);
  EXPECT_TRUE(rend1->activeSelf());
  EXPECT_EQ(rend1->GetComponent<Animator>()->currentStateName(), "FadeOut");
  t->Advance(2);  // 4 s
  EXPECT_TRUE(rend2->activeSelf());
  t->Advance(2);  // 6 s
  EXPECT_TRUE(start->activeSelf());
  // The title returns alone at this step; the two images shown since the start both have to be off
  // again.
  EXPECT_FALSE(rend1->activeSelf() || rend2->activeSelf());
  t->Advance(2);  // 8 s
  EXPECT_TRUE(rend1->activeSelf());
  EXPECT_FALSE(rend2->activeSelf());
  t->Advance(3);  // 11 s
  EXPECT_TRUE(rend2->activeSelf());
  EXPECT_FALSE(start->activeSelf());
  // The last link of the chain is still waiting here, three seconds before the main menu is due.
  EXPECT_TRUE(c->IsInvoking("NextImage5"));
}

TEST_F(Sequence, AgreeingRestartsFromTheCompanyImageSixSecondsLaterWithoutTheFirstStep) {
  Build();
  // Drops the steps that Build has scheduled. Otherwise the original first step would still fire
  // at 2 s and show the image that must stay away.
  c->CancelInvoke();
  // This and the next line set up a state the button has to act on: the privacy panel is open and
  // the first image is off.
  privacy->SetActive(true);
  rend1->SetActive(false);
  c->On_AgreeButton();
  EXPECT_EQ(SavedState::Get(savekeys::GDPRConsentAd), 1);
  // The stored value is 0, which an absent key could also read as, so the presence of the key is
  // checked separately.
  EXPECT_TRUE(Prefs::HasKey("Skip_Button"));
  EXPECT_EQ(SavedState::Get(savekeys::Skip_Button), 0);
  EXPECT_FALSE(privacy->activeSelf());
  EXPECT_TRUE(start->activeSelf() && loader->activeSelf() && ad->activeSelf());
  EXPECT_FALSE(c->IsInvoking("NextImage1"));
  EXPECT_TRUE(c->IsInvoking("Consentchk"));
  t->Advance(5.9);
  EXPECT_FALSE(rend2->activeSelf());
  t->Advance(0.2);
  EXPECT_TRUE(rend2->activeSelf()) << "the company image at 6 s";
  EXPECT_FALSE(rend1->activeSelf()) << "the first step never ran";
  EXPECT_TRUE(c->IsInvoking("NextImage2"));
  // In the normal run this image appears at 4 s and the menu at 14 s, ten seconds apart. Here the
  // image comes at 6 s, so the menu follows at 16 s, and this step ends at 16.1 s.
  t->Advance(10);  // 16 s: the rest of the chain, then the main menu
  EXPECT_EQ(ActiveScene(), "LobbyScene");
}

struct PrivacyCase {
  const char* url;
  bool opened;
};
struct PrivacyLink : Sequence, ::testing::WithParamInterface<PrivacyCase> {};

TEST_P(PrivacyLink, OnlyWebAddressesAreOpened) {
  auto& device = App::Use<TestAppServices>();
  Build(GetParam().url);
  c->On_PrivacyButton();
  // The fake device records links instead of opening them, so a refused address shows as an empty
  // list.
  EXPECT_EQ(device.openedLinks().size(), GetParam().opened ? 1u : 0u);
  if (GetParam().opened) {
    EXPECT_EQ(device.openedLinks()[0], GetParam().url);
  }
}

// Both http and https pass. Other schemes and the empty address must leave the button without
// effect.
INSTANTIATE_TEST_SUITE_P(Startup, PrivacyLink,
                         ::testing::ValuesIn(std::vector<PrivacyCase>{{"https://strikehound.games/privacy", true},
                                                                      {"http://strikehound.games/privacy", true},
                                                                      {"market://details?id=com.strikehound", false},
                                                                      {"javascript:alert(1)", false},
                                                                      {"", false}}));

// The local consent service and its settings file.
struct FileCase {
  const char* name;
  const char* content;  // null: no file
  svc::ConsentStatus status;
  bool complains;
};
struct ConsentFile : ::testing::TestWithParam<FileCase> {};

TEST_P(ConsentFile, TheInfoUpdateReadsTheStatusAndABadFileMeansNotRequired) {
  TestApp t;
  const FileCase& c = GetParam();
  // Null leaves the data directory without the file, which differs from a file whose text cannot
  // be used.
  if (c.content) WriteFile(t.dataDir() + "/consent.json", c.content);
  svc::ConsentService* consent = svc::ConsentService::Current();
  ASSERT_TRUE(consent);
  EXPECT_EQ(consent->consentStatus(), svc::ConsentStatus::Unknown) << "unknown until the update answers";
  bool answered = false;
  consent->RequestConsentInfoUpdate([&](const std::string& error) {
    answered = true;
    // Even an unusable file reports no error to the caller. It shows only in the log and in the
    // status falling back to not required.
    EXPECT_EQ(error, "");
  });
  EXPECT_FALSE(answered) << "the answer comes later, on the main thread";
  t.Frames(2);
  EXPECT_TRUE(answered);
  EXPECT_EQ(consent->consentStatus(), c.status);
  // Compared with the flag and not just expected, so the test also fails if a missing or valid
  // file causes a complaint.
  EXPECT_EQ(t.Logged({"consent:", "consent is taken as not required"}), c.complains);
}

// Four of these end as not required without asking for it in the file. Only the absent file does
// so silently; unreadable text, a wrong top-level type and an unknown status word are each logged.
INSTANTIATE_TEST_SUITE_P(Startup, ConsentFile,
                         ::testing::ValuesIn(std::vector<FileCase>{
                             {"Absent", nullptr, svc::ConsentStatus::NotRequired, false},
                             {"Garbage", "{{{ not json", svc::ConsentStatus::NotRequired, true},
                             {"NotAnObject", "[1, 2]", svc::ConsentStatus::NotRequired, true},
                             {"UnknownStatus", R"({"status": "maybe"})", svc::ConsentStatus::NotRequired, true},
                             {"NotRequired", R"({"status": "not required"})", svc::ConsentStatus::NotRequired, false},
                             {"Required", R"({"status": "required"})", svc::ConsentStatus::Required, false},
                             {"Obtained", R"({"status": "obtained"})", svc::ConsentStatus::Obtained, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentForm, AgreeingStoresObtainedForTheNextStart) {
  TestApp t;
  WriteFile(t.dataDir() + "/consent.json", R"({"status": "required", "privacyUrl": "https://example.org/p"})");
  svc::ConsentService* consent = svc::ConsentService::Current();
  // The empty callback is allowed: this test looks only at the status the update leaves behind.
  consent->RequestConsentInfoUpdate({});
  t.Frames(2);
  ASSERT_EQ(consent->consentStatus(), svc::ConsentStatus::Required);
  bool closed = false;
  consent->LoadAndShowConsentFormIfRequired([&](const std::string& error) {
    closed = true;
    EXPECT_EQ(error, "");
  });
  t.Frames(2);
  ASSERT_TRUE(consent->formShowing());
  // Showing the form is not the end of the request; the callback waits for the player's answer.
  EXPECT_FALSE(closed);
  auto& device = App::Use<TestAppServices>();
  // Opening the policy must leave the form up, since Agree is clicked on the same form afterwards.
  ASSERT_TRUE(UI::ClickObject("ConsentForm/Card/Privacy"));
  ASSERT_EQ(device.openedLinks().size(), 1u);
  EXPECT_EQ(device.openedLinks()[0], "https://example.org/p");
  ASSERT_TRUE(UI::ClickObject("ConsentForm/Card/Agree"));
  t.Frames(2);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(consent->formShowing());
  EXPECT_EQ(consent->consentStatus(), svc::ConsentStatus::Obtained);
  // The form's objects have to be gone as well as its showing flag, or it would still cover the
  // screen.
  EXPECT_FALSE(GameObject::Find("ConsentForm"));

  t.Restart();
  // Fetched again after the restart, because the earlier pointer came from the run that has ended.
  // The status must now come from the file.
  consent = svc::ConsentService::Current();
  consent->RequestConsentInfoUpdate({});
  t.Frames(2);
  EXPECT_EQ(consent->consentStatus(), svc::ConsentStatus::Obtained);
  EXPECT_NE(ReadFile(t.dataDir() + "/consent.json").find("example.org"), std::string::npos)
      << "the rest of the settings stay";
}

TEST(ConsentForm, NotRequiredAnswersWithoutAForm) {
  TestApp t;
  svc::ConsentService* consent = svc::ConsentService::Current();
  // The data directory has no settings file, so this update ends as not required.
  consent->RequestConsentInfoUpdate({});
  t.Frames(2);
  bool closed = false;
  consent->LoadAndShowConsentFormIfRequired([&](const std::string&) { closed = true; });
  t.Frames(2);
  // The callback must come even when nothing was shown, because a caller that waits for it before
  // going on would otherwise be stuck.
  EXPECT_TRUE(closed);
  EXPECT_FALSE(consent->formShowing());
  EXPECT_FALSE(GameObject::Find("ConsentForm"));
}

}  // namespace
