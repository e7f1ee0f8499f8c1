#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/app/AppServices.h"

namespace eng {

// The Linux desktop (and headless) implementation. Links go to `xdg-open`, spawned
// directly with the link as its one argument — no shell, so nothing in a link can become
// a command — and only when there is a display to open them on; without one the link is
// logged instead. Device facts come from the host: its name, the DMI product name, the
// memory the kernel reports, and whether any network interface besides loopback is up.
class DesktopAppServices final : public AppServices {
 public:
  struct Options {
    std::string launcher = "xdg-open";
    // Whether links can be shown; unset: a display is named by DISPLAY or WAYLAND_DISPLAY.
    std::optional<bool> display;
    std::string productNameFile = "/sys/devices/virtual/dmi/id/product_name";
    std::string meminfoFile = "/proc/meminfo";
  };

  DesktopAppServices() : DesktopAppServices(Options{}) {}
  explicit DesktopAppServices(Options options);
  ~DesktopAppServices() override;

  void Quit() override;
  int targetFrameRate() const override { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) override { targetFrameRate_ = CheckedFrameRate(fps, targetFrameRate_); }
  SleepTimeout sleepTimeout() const override { return sleepTimeout_; }
  void SetSleepTimeout(SleepTimeout timeout) override { sleepTimeout_ = timeout; }
  ScreenOrientation orientation() const override { return orientation_; }
  void SetOrientation(ScreenOrientation orientation) override { orientation_ = orientation; }
  bool fullScreen() const override { return fullScreen_; }
  void SetFullScreen(bool on) override { fullScreen_ = on; }

  std::string deviceName() const override;
  std::string deviceModel() const override;
  int systemMemorySize() const override;
  std::string graphicsDeviceName() const override { return graphicsDeviceName_; }
  // The window build names its renderer here once it has one.
  void SetGraphicsDeviceName(std::string name) { graphicsDeviceName_ = std::move(name); }
  NetworkReachability internetReachability() const override;

  bool hasDisplay() const;
  // Collects launchers that have exited (with `wait`, waits for all); returns how many
  // are still running.
  size_t ReapLaunchers(bool wait);

 protected:
  void Open(const std::string& url) override;

 private:
  Options options_;
  int targetFrameRate_ = -1;
  SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  bool fullScreen_ = false;
  std::string graphicsDeviceName_ = "headless";
  std::vector<pid_t> launchers_;
  // Scripts poll reachability every frame; asking the kernel that often is waste.
  mutable std::optional<NetworkReachability> reachability_;
  mutable std::chrono::steady_clock::time_point reachabilityAt_{};
};

}  // namespace eng
