// The connectivity watch on objects made in code: the no-connection panel for the screen's
// orientation, the retry while still offline, and the connection coming back during the
// five-second check, all on the simulated clock.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/app/TestAppServices.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/device/InternetCK_Handler.h"
#include "game/shared/ConnectivityWatch.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Drives an InternetCK_Handler whose eight panels are plain, unparented GameObjects, so a test can
// read each one's own active flag after a call. SetUp wires the handler and activates its host; a
// test then sets orientation and reachability on the device services, calls a handler method, and
// checks the panels and Time::timeScale. The two suites after the fixture use the Connectivity
// prefab and the Start scene instead and press the retry button by its path. Simulated time moves
// when a test advances it, so the five-second check can be stopped just short of its end.
struct Watch : ::testing::Test {
  TestApp t;
  // Members are built in declaration order, so t has to stay above this line for the app to exist
  // when App::Use looks up the services.
  TestAppServices& device = App::Use<TestAppServices>();
  InternetCK_Handler* h = nullptr;
  GameObject *canvasP = nullptr, *canvasL = nullptr, *noWifiP = nullptr, *noWifiL = nullptr, *alertP = nullptr,
             *alertL = nullptr, *noAdP = nullptr, *noAdL = nullptr;

  GameObject* Part(const char* name, bool active) {
    GameObject* o = GameObject::Create(name);
    o->SetActive(active);
    return o;
  }
  void SetUp() override {
    canvasP = Part("WifiCanvasportrait", false);
    canvasL = Part("WifiCanvasLandscape", false);
    // The no-wifi panels start on beneath canvases that start off. That is the resting state a
    // finished retry has to restore, so showing the notice again takes little more than switching
    // a canvas on.
    noWifiP = Part("PanelNoWifiportrait", true);
    noWifiL = Part("PanelNoWifiLandscape", true);
    alertP = Part("PanelAlertWifiportait", false);
    alertL = Part("PanelAlertWifiLandscape", false);
    noAdP = Part("PanelNoAdPortrait", false);
    noAdL = Part("PanelNoAdLandscape", false);
    // The host stays inactive until all eight fields are set, so the handler first becomes active
    // with its references in place. Activating it earlier would let it start with null panels.
    GameObject* host = Part("Connectivity", false);
    h = host->AddComponent<InternetCK_Handler>();
    h->WifiCanvasportrait = canvasP;
    h->WifiCanvasLandscape = canvasL;
    h->PanelNoWifiportrait = noWifiP;
    h->PanelNoWifiLandscape = noWifiL;
    h->PanelAlertWifiportait = alertP;
    h->PanelAlertWifiLandscape = alertL;
    h->PanelNoAdPortrait = noAdP;
    h->PanelNoAdLandscape = noAdL;
    host->SetActive(true);
    t.Frames(1);
  }
  void Offline(bool off) {
    device.SetInternetReachability(off ? NetworkReachability::NotReachable
                                       : NetworkReachability::ReachableViaCarrierDataNetwork);
  }
};

TEST_F(Watch, ItIsTheInstalledWatchAndAnswersFromTheReachabilityFlag) {
  EXPECT_EQ(ConnectivityWatch::Current(), h);
  EXPECT_EQ(InternetCK_Handler::instance.get(), h);
  EXPECT_TRUE(h->isNetConnected());
  Offline(true);
  EXPECT_FALSE(h->isNetConnected());
  EXPECT_TRUE(ConnectivityWatch::ShowPanelIfOffline());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(Watch, OfflineInLandscapeStopsTheGameAndShowsOnlyTheLandscapePanelAndRetryRepeatsItFiveSecondsLater) {
  device.SetOrientation(ScreenOrientation::LandscapeRight);
  Offline(true);
  // The handler picks the canvas from the orientation at the moment of this call, so the
  // orientation must be set first.
  h->On_NoWifiCanvas();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(canvasL->activeSelf() && noWifiL->activeSelf());
  EXPECT_FALSE(alertL->activeSelf());
  EXPECT_FALSE(canvasP->activeSelf());

  // Retry swaps the panels of both orientations at once, though the landscape canvas alone is
  // showing; the hidden portrait pair changes with it.
  h->wifi_okbtn();
  EXPECT_TRUE(alertL->activeSelf() && alertP->activeSelf());
  EXPECT_FALSE(noWifiL->activeSelf() || noWifiP->activeSelf());
  // The two steps bracket the wait: 4.9 s is short of five, 5.1 s is past it. The time scale is 0
  // throughout, so the wait must count unscaled time or it would never end.
  t.Advance(4.9);
  EXPECT_TRUE(alertL->activeSelf()) << "the notice stays for five real seconds";
  t.Advance(0.2);
  EXPECT_FALSE(alertL->activeSelf() || alertP->activeSelf());
  EXPECT_TRUE(canvasL->activeSelf() && noWifiL->activeSelf());
  EXPECT_FALSE(canvasP->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(Watch, ComingOnlineDuringTheCheckRestoresTheGameAtTheEndOfTheWaitNotEarlier) {
  device.SetOrientation(ScreenOrientation::LandscapeLeft);
  Offline(true);
  h->On_NoWifiCanvas();
  h->wifi_okbtn();
  t.Advance(1);
  Offline(false);
  // 1 + 3.5 = 4.5 s into the check the game is still stopped, although the connection came back at
  // 1 s; the next step reaches 5.2 s. Reachability is acted on when the wait ends, not when it
  // changes.
  t.Advance(3.5);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  t.Advance(0.7);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(canvasL->activeSelf() || canvasP->activeSelf());
  EXPECT_FALSE(alertL->activeSelf() || alertP->activeSelf());
  EXPECT_TRUE(noWifiL->activeSelf() && noWifiP->activeSelf()) << "ready for next time";
}

TEST_F(Watch, RetryOnlineInPortraitPutsEverythingAway) {
  device.SetOrientation(ScreenOrientation::PortraitUpsideDown);
  Offline(true);
  h->On_NoWifiCanvas();
  EXPECT_TRUE(canvasP->activeSelf() && noWifiP->activeSelf());
  EXPECT_FALSE(canvasL->activeSelf());
  Offline(false);
  // With the connection already back, retry restores the game inside this call. No time is
  // advanced before the checks, and no waiting routine may be left running.
  h->wifi_okbtn();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(canvasP->activeSelf() || canvasL->activeSelf());
  EXPECT_FALSE(h->IsRoutineRunning("DelayCheckConectivity"));
}

TEST_F(Watch, AnOrientationThatIsNeitherOnlyStopsTheGame) {
  device.SetOrientation(ScreenOrientation::AutoRotation);
  // The device is still online here, as the fixture starts it. On_NoWifiCanvas stops the clock
  // without asking about reachability; that decision belongs to its caller.
  h->On_NoWifiCanvas();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(canvasP->activeSelf() || canvasL->activeSelf());
}

TEST_F(Watch, TheNoVideoPanelFollowsTheOrientationAndOkClosesBoth) {
  device.SetOrientation(ScreenOrientation::Portrait);
  h->NoAd_Panel();
  EXPECT_TRUE(noAdP->activeSelf());
  EXPECT_FALSE(noAdL->activeSelf());
  device.SetOrientation(ScreenOrientation::LandscapeLeft);
  h->NoAd_Panel();
  EXPECT_TRUE(noAdL->activeSelf());
  // OK closes the panels of both orientations, which covers a screen turned between opening the
  // notice and dismissing it.
  h->NoAd_okbtn();
  EXPECT_FALSE(noAdP->activeSelf() || noAdL->activeSelf());
}

// The prefab the start scene makes: its buttons reach the watch and its second copy is refused.
TEST(ConnectivityPrefab, RetryOnItsLandscapePanelCallsTheWatchAndASecondCopyKeepsTheFirst) {
  TestApp t;
  auto& device = App::Use<TestAppServices>();
  device.SetInternetReachability(NetworkReachability::NotReachable);
  device.SetSystemMemorySize(2048);  // the low tier, made while the prefab is being copied
  GameObject* first = Prefabs::Instantiate("Connectivity");
  ASSERT_TRUE(first);
  t.Frames(1);
  ASSERT_TRUE(ConnectivityWatch::ShowPanelIfOffline());
  GameObject* panel = GameObject::Find("Connectivity/WifiCanvasLandscape/Shade/PanelNoWifiLandscape");
  ASSERT_TRUE(panel && panel->activeInHierarchy());
  t.Frames(1);
  EXPECT_TRUE(UI::ClickObject("Connectivity/WifiCanvasLandscape/Shade/PanelNoWifiLandscape/Button"));
  // An offline retry starts this routine, so finding it running proves that the prefab's button
  // reaches wifi_okbtn on this copy.
  EXPECT_TRUE(first->GetComponent<InternetCK_Handler>()->IsRoutineRunning("DelayCheckConectivity"));
  GameObject* second = Prefabs::Instantiate("Connectivity");
  ASSERT_TRUE(second);
  t.Frames(1);
  EXPECT_EQ(ConnectivityWatch::Current(), first->GetComponent<InternetCK_Handler>());
  EXPECT_TRUE(t.Logged({"a watch is running already"}));
}

// The start scene as an offline player meets it: the splash stops behind the panel until a
// retry finds the connection, then goes on to the lobby.
TEST(ConnectivityAtStart, AnOfflineStartWaitsBehindThePanelAndARetryOnlineGoesOn) {
  TestApp t;
  auto& device = App::Use<TestAppServices>();
  device.SetInternetReachability(NetworkReachability::NotReachable);
  // Reachability is set before the load, so the scene is offline from its first frame and the
  // splash has no chance to move on.
  ASSERT_TRUE(SceneManager::LoadNow("Start"));
  t.Frames(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  ASSERT_TRUE(GameObject::Find("Connectivity/WifiCanvasLandscape/Shade/PanelNoWifiLandscape"));
  t.Advance(30);
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Start");
  device.SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_TRUE(UI::ClickObject("Connectivity/WifiCanvasLandscape/Shade/PanelNoWifiLandscape/Button"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // Enough time for the splash to finish now that the clock runs again; the 30 s spent offline
  // above did not count toward it.
  t.Advance(15);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "LobbyScene");
  EXPECT_TRUE(ConnectivityWatch::Current()) << "the watch came along";
}

}  // namespace
