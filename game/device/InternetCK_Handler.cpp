/*
 * Holds the game at time scale 0 behind a no-connection panel and sets it back to 1 once a retry
 * finds the network. Awake installs the object as the ConnectivityWatch. The panel's button runs
 * wifi_okbtn, which either resumes at once or swaps the panel for an alert and starts
 * DelayCheckConectivity; that routine then resumes the game or puts the panel back for another
 * try. The other overlays are plain switches and leave the clock alone.
 */
#include "game/device/InternetCK_Handler.h"

#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

using namespace eng;

// StartRoutine and StopRoutine take the routine's name as a string, so the name registered here
// has to match the one wifi_okbtn passes.
ENG_DEFINE_COMPONENT(InternetCK_Handler, Component) {
  c.Method("On_NoWifiCanvas", &InternetCK_Handler::On_NoWifiCanvas);
  c.Method("wifi_okbtn", &InternetCK_Handler::wifi_okbtn);
  c.Routine("DelayCheckConectivity", &InternetCK_Handler::DelayCheckConectivity);
  c.Method("NoAd_Panel", &InternetCK_Handler::NoAd_Panel);
  c.Method("NoAd_okbtn", &InternetCK_Handler::NoAd_okbtn);
  c.Method("BlackScreenOn", &InternetCK_Handler::BlackScreenOn);
  c.Method("BlackScreenOff", &InternetCK_Handler::BlackScreenOff);
  c.Method("AdBreakOn", &InternetCK_Handler::AdBreakOn);
  c.Method("AdBreakOff", &InternetCK_Handler::AdBreakOff);
}

namespace {

constexpr double kRecheckSeconds = 5;

bool Portrait() {
  const ScreenOrientation o = App::services().orientation();
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

bool Landscape() {
  const ScreenOrientation o = App::services().orientation();
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

}  // namespace

void InternetCK_Handler::Visit(FieldVisitor& v) {
  v.Field("WifiCanvasportrait", WifiCanvasportrait);
  v.Field("WifiCanvasLandscape", WifiCanvasLandscape);
  v.Field("PanelNoWifiportrait", PanelNoWifiportrait);
  v.Field("PanelNoWifiLandscape", PanelNoWifiLandscape);
  v.Field("PanelAlertWifiportait", PanelAlertWifiportait);
  v.Field("PanelAlertWifiLandscape", PanelAlertWifiLandscape);
  v.Field("PanelNoAdPortrait", PanelNoAdPortrait);
  v.Field("PanelNoAdLandscape", PanelNoAdLandscape);
  v.Field("BlackFScreen", BlackFScreen);
  v.Field("AdBreak", AdBreak);
  v.Field("RateUsPanel", RateUsPanel);
}

// A reference that holds no object is passed over, so a panel may be left unset.
void InternetCK_Handler::Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

void InternetCK_Handler::Awake() {
  // One watch a run: a second copy (another persistent object carrying one) would hold its
  // own panels over the first one's. Only the component goes; its object may carry more.
  if (InternetCK_Handler* other = instance.get(); other && other != this) {
    Log::Warning("connectivity: a watch is running already; the second one is removed");
    // Tells OnDestroy that this copy was never installed, so its removal leaves the first watch in
    // place.
    duplicate_ = true;
    GameObject::Destroy(this);
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(&gameObject());
  ConnectivityWatch::Install(this);
}

void InternetCK_Handler::OnDestroy() {
  if (duplicate_) return;
  // Uninstalls only if this object is still the current watch; one installed since then stays.
  if (ConnectivityWatch::Current() == this) ConnectivityWatch::Install(nullptr);
}

bool InternetCK_Handler::isNetConnected() const {
  // The platform's flag only: a network without a way out still counts as online.
  return App::services().internetReachability() != NetworkReachability::NotReachable;
}

void InternetCK_Handler::On_NoWifiCanvas() {
  // Scaled time stops here. In this class Reconnected and wifi_okbtn start it again.
  Time::SetTimeScale(0);
  if (Portrait()) {
    Show(WifiCanvasportrait, true);
    // The alert may still be on from an earlier retry, so it goes off and the canvas opens on the
    // no-connection panel.
    Show(PanelAlertWifiportait, false);
    Show(PanelNoWifiportrait, true);
  } else if (Landscape()) {
    Show(WifiCanvasLandscape, true);
    Show(PanelAlertWifiLandscape, false);
    Show(PanelNoWifiLandscape, true);
  }
  Log::Info("no internet connection: the game waits until it is back");
}

// Resets both layouts without asking for the orientation, since the device may have been turned
// while the panel was up. The no-connection panels are left on under canvases that are off, which
// is the state the next outage starts from.
void InternetCK_Handler::Reconnected() {
  Time::SetTimeScale(1);
  Show(PanelAlertWifiportait, false);
  Show(PanelAlertWifiLandscape, false);
  Show(PanelNoWifiportrait, true);
  Show(PanelNoWifiLandscape, true);
  Show(WifiCanvasportrait, false);
  Show(WifiCanvasLandscape, false);
  Log::Info("internet connection is back: the game goes on");
}

void InternetCK_Handler::wifi_okbtn() {
  if (isNetConnected()) {
    Time::SetTimeScale(1);
    if (Portrait()) {
      Show(PanelAlertWifiportait, false);
      Show(PanelNoWifiportrait, true);
    } else if (Landscape()) {
      Show(PanelAlertWifiLandscape, false);
      Show(PanelNoWifiLandscape, true);
    }
    Show(WifiCanvasportrait, false);
    Show(WifiCanvasLandscape, false);
    Log::Info("internet connection is back: the game goes on");
    return;
  }
  // Both layouts swap to the alert while the canvases stay as they are, so the one already open
  // shows it. The time scale is not touched and the game stays paused.
  Show(PanelAlertWifiportait, true);
  Show(PanelAlertWifiLandscape, true);
  Show(PanelNoWifiportrait, false);
  Show(PanelNoWifiLandscape, false);
  // A second retry during the wait starts the wait over rather than running two.
  StopRoutine("DelayCheckConectivity");
  StartRoutine("DelayCheckConectivity");
}

Routine InternetCK_Handler::DelayCheckConectivity() {
  // Real seconds: the game's own clock stands still behind the panel.
  co_await WaitRealSeconds(kRecheckSeconds);
  if (isNetConnected()) {
    Reconnected();
    co_return;
  }
  // Still offline: the alert gives way to the no-connection panel and the game stays paused. The
  // orientation is read afresh, as it may have changed in the five seconds, and the other layout's
  // canvas goes off so that the two are not up together.
  Show(PanelAlertWifiportait, false);
  Show(PanelAlertWifiLandscape, false);
  if (Portrait()) {
    Show(PanelNoWifiportrait, true);
    Show(WifiCanvasportrait, true);
    Show(WifiCanvasLandscape, false);
  } else if (Landscape()) {
    Show(PanelNoWifiLandscape, true);
    Show(WifiCanvasLandscape, true);
    Show(WifiCanvasportrait, false);
  }
}

void InternetCK_Handler::NoAd_Panel() {
  if (Portrait()) Show(PanelNoAdPortrait, true);
  else if (Landscape()) Show(PanelNoAdLandscape, true);
  Log::Info("no video to show right now");
}

void InternetCK_Handler::NoAd_okbtn() {
  // Both layouts close, whichever one was opened, so turning the device in between leaves no
  // notice behind.
  Show(PanelNoAdPortrait, false);
  Show(PanelNoAdLandscape, false);
}

void InternetCK_Handler::BlackScreenOn() { Show(BlackFScreen, true); }
void InternetCK_Handler::BlackScreenOff() { Show(BlackFScreen, false); }
void InternetCK_Handler::AdBreakOn() { Show(AdBreak, true); }
void InternetCK_Handler::AdBreakOff() { Show(AdBreak, false); }
