#pragma once
#include <optional>
#include <string>

namespace svc {

// The "device" section of <data folder>/services.json:
//   {"device": {"memoryMB": 3072, "graphicsDeviceName": "Adreno 618", "deviceModel": "SM-A505F",
//               "review": {"requestError": "PlayStoreNotFound", "launchError": "ErrorLaunchingFlow",
//                          "latency": 0.5}}}
// Every entry is optional; what is absent comes from the machine. Read through ServiceSettings,
// looked at afresh on each call, so a test can change the file between steps.
struct DeviceSettings {
  std::optional<int> memoryMB;
  std::optional<std::string> graphicsDeviceName;
  std::optional<std::string> deviceModel;
  // The review flow's answers: an error code name, or empty for success.
  std::string reviewRequestError, reviewLaunchError;
  double reviewLatency = 0.25;  // real seconds each step takes to answer

  // From the running application's settings file (none running: nothing overridden).
  static DeviceSettings Read();
};

}  // namespace svc
