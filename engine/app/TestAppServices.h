/*
 * Keeps all AppServices state in plain members: code under test reads it through the overridden
 * getters, while a test writes the device facts through setters that are not part of the
 * overrides. Links arrive through the protected hooks Open and Refused, which append to separate
 * lists in call order. Nothing here clears those lists or the quit count, so a test that wants a
 * fresh record makes a new object.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/app/AppServices.h"

namespace eng {

// The stand-in for tests: every device fact is whatever the test says, and every call is
// written down. Quit only counts; the run goes on, so a test can look at what followed.
// Links are checked as on a device: refused ones are recorded apart.
class TestAppServices final : public AppServices {
 public:
  // Refers to the live list: later links show up in it, and a push may move its elements, so copy
  // an entry to keep it.
  const std::vector<std::string>& openedLinks() const { return opened_; }
  const std::vector<std::string>& refusedLinks() const { return refused_; }
  int quitRequests() const { return quitRequests_; }

  void Quit() override { ++quitRequests_; }
  int targetFrameRate() const override { return targetFrameRate_; }
  // The current rate goes in beside the requested one, and whatever CheckedFrameRate returns is
  // stored.
  void SetTargetFrameRate(int fps) override { targetFrameRate_ = CheckedFrameRate(fps, targetFrameRate_); }
  SleepTimeout sleepTimeout() const override { return sleepTimeout_; }
  void SetSleepTimeout(SleepTimeout timeout) override { sleepTimeout_ = timeout; }
  ScreenOrientation orientation() const override { return orientation_; }
  void SetOrientation(ScreenOrientation orientation) override { orientation_ = orientation; }
  bool fullScreen() const override { return fullScreen_; }
  void SetFullScreen(bool on) override { fullScreen_ = on; }

  std::string deviceName() const override { return deviceName_; }
  std::string deviceModel() const override { return deviceModel_; }
  int systemMemorySize() const override { return systemMemorySize_; }
  std::string graphicsDeviceName() const override { return graphicsDeviceName_; }
  NetworkReachability internetReachability() const override {
    // An override wins over the test's own value; SetInternetReachability still stores its
    // argument, which shows once the override is empty.
    return reachabilityOverride().value_or(reachability_);
  }

  void SetDeviceName(std::string name) { deviceName_ = std::move(name); }
  void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }
  void SetSystemMemorySize(int megabytes) { systemMemorySize_ = megabytes; }
  void SetGraphicsDeviceName(std::string name) { graphicsDeviceName_ = std::move(name); }
  void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

 protected:
  void Open(const std::string& url) override { opened_.push_back(url); }
  void Refused(const std::string& url) override { refused_.push_back(url); }

 private:
  std::vector<std::string> opened_, refused_;
  int quitRequests_ = 0;
  // This and the three defaults below equal those of DesktopAppServices, so code that reads them
  // before setting them sees the same start.
  int targetFrameRate_ = -1;
  SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  bool fullScreen_ = false;
  std::string deviceName_ = "Test Phone";
  std::string deviceModel_ = "TestModel 1";
  int systemMemorySize_ = 4096;
  std::string graphicsDeviceName_ = "Test GPU";
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace eng
