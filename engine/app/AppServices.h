#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class SleepTimeout { NeverSleep, SystemSetting };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the game asks of the device it runs on. One implementation per platform, and a
// test double; App holds the one in use.
class AppServices {
 public:
  virtual ~AppServices() = default;

  // Opens a web or store link (http, https, market, itms-apps, itms-appss). Anything else
  // — file:, javascript:, a bare path, an empty string, a link with spaces or control
  // characters — is refused with a log line. True when the link was handed on.
  bool OpenURL(std::string_view url);
  // The check OpenURL makes; `why` says what is wrong with a refused link.
  static bool IsOpenableUrl(std::string_view url, std::string* why = nullptr);

  // Asks the running application to stop after this frame.
  virtual void Quit() = 0;

  // Frames per second the window aims for; -1 is the platform's own rate.
  virtual int targetFrameRate() const = 0;
  virtual void SetTargetFrameRate(int fps) = 0;
  virtual SleepTimeout sleepTimeout() const = 0;
  virtual void SetSleepTimeout(SleepTimeout timeout) = 0;
  virtual ScreenOrientation orientation() const = 0;
  virtual void SetOrientation(ScreenOrientation orientation) = 0;
  // Whether the game asks to fill the screen; a window front end follows it, a phone always
  // fills it and a headless run has no screen.
  virtual bool fullScreen() const = 0;
  virtual void SetFullScreen(bool on) = 0;

  virtual std::string deviceName() const = 0;
  virtual std::string deviceModel() const = 0;
  virtual int systemMemorySize() const = 0;  // MB
  virtual std::string graphicsDeviceName() const = 0;
  virtual NetworkReachability internetReachability() const = 0;
  // What reachability reads, whatever the device says, until cleared with nullopt: the
  // simulated networks set it when their settings take the device offline, so every
  // service and script agrees on "no connection".
  void SetReachabilityOverride(std::optional<NetworkReachability> reachability) { override_ = reachability; }
  std::optional<NetworkReachability> reachabilityOverride() const { return override_; }

 protected:
  // Only links that passed the check arrive here.
  virtual void Open(const std::string& url) = 0;
  // A refused link, after it has been logged.
  virtual void Refused(const std::string& /*url*/) {}
  // Shared by the implementations: -1 and any positive rate; anything else is logged.
  static int CheckedFrameRate(int fps, int current);

 private:
  std::optional<NetworkReachability> override_;
};

}  // namespace eng
