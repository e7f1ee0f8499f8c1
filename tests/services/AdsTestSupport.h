#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "services/common/ServiceSettings.h"
#include "tests/support/TestApp.h"

namespace ads_test {

// Writes <data folder>/services.json as a script would, and has it read at once.
inline void WriteSettings(const testing_support::TestApp& test, const std::string& json) {
  std::ofstream(std::filesystem::path(test.dataDir()) / svc::ServiceSettings::kFileName, std::ios::trunc) << json;
  svc::ServiceSettings::Refresh();
}

// Runs frames until `done` holds, at most `seconds` of simulated time; true when it held.
template <class Done>
bool RunUntil(testing_support::TestApp& test, Done done, double seconds = 30) {
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames && !done(); ++i) test.Frames(1);
  return done();
}

inline eng::GameObject* CloseButton() { return eng::GameObject::Find("CloseAd"); }
inline bool CloseButtonUp() {
  eng::GameObject* close = CloseButton();
  return close && close->activeInHierarchy();
}
inline std::string Countdown() {
  eng::GameObject* o = eng::GameObject::Find("Countdown");
  auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
  return t ? t->text() : std::string();
}
// The player taps CLOSE AD.
inline bool TapClose() {
  eng::GameObject* close = CloseButton();
  return close && static_cast<bool>(eng::UI::ClickObject(*close));
}

}  // namespace ads_test
