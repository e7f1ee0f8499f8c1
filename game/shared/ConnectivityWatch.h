#pragma once

// The connectivity watch as the start-up screen and the ad code reach it: whether the
// device is online, the no-connection panel that stops the game until it is, the no-video
// panel and the black cover behind app-open ads. The watch installs itself when it is
// created; until then (and in a program without it) there is none, and callers go on as if
// online. The ad code reaches it here rather than in game/device, which builds on the ad
// code.
class ConnectivityWatch {
 public:
  virtual ~ConnectivityWatch() = default;
  virtual bool isNetConnected() const = 0;
  virtual void On_NoWifiCanvas() = 0;
  // A watch without these panels shows nothing for them.
  virtual void NoAd_Panel() {}
  virtual void BlackScreenOn() {}
  virtual void BlackScreenOff() {}

  static ConnectivityWatch* Current() { return installed_; }
  // Null takes the installed watch away.
  static void Install(ConnectivityWatch* watch) { installed_ = watch; }

  // Opens the no-connection panel when a watch is there and reports no connection. True
  // when it did.
  static bool ShowPanelIfOffline() {
    if (!installed_ || installed_->isNetConnected()) return false;
    installed_->On_NoWifiCanvas();
    return true;
  }

 private:
  static inline ConnectivityWatch* installed_ = nullptr;
};
