#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/shared/ConnectivityWatch.h"

// The connectivity watch on the persistent object: whether the device is online, and the
// full-screen overlays the ad code raises — the no-connection panel that holds the game still
// until the player retries online, the no-video notice, the black cover behind app-open ads
// and the ad-break notice. Each panel is laid out twice, for portrait and landscape, and the
// screen's orientation picks one.
class InternetCK_Handler : public eng::Component, public ConnectivityWatch {
  ENG_COMPONENT(InternetCK_Handler)

 public:
  static inline eng::Ref<InternetCK_Handler> instance;

  eng::Ref<eng::GameObject> WifiCanvasportrait, WifiCanvasLandscape;
  eng::Ref<eng::GameObject> PanelNoWifiportrait, PanelNoWifiLandscape;
  eng::Ref<eng::GameObject> PanelAlertWifiportait, PanelAlertWifiLandscape;
  eng::Ref<eng::GameObject> PanelNoAdPortrait, PanelNoAdLandscape;
  eng::Ref<eng::GameObject> BlackFScreen, AdBreak, RateUsPanel;

  void Awake() override;
  void OnDestroy() override;
  void Visit(eng::FieldVisitor& v) override;

  bool isNetConnected() const override;
  void On_NoWifiCanvas() override;
  void wifi_okbtn();
  eng::Routine DelayCheckConectivity();
  void NoAd_Panel() override;
  void NoAd_okbtn();
  void BlackScreenOn() override;
  void BlackScreenOff() override;
  void AdBreakOn();
  void AdBreakOff();

 private:
  static void Show(const eng::Ref<eng::GameObject>& o, bool on);
  // Online again: the game runs, the alerts go, the panels wait for next time, both canvases off.
  void Reconnected();
  bool duplicate_ = false;
};
