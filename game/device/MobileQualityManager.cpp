/*
 * Turns the graphics processor's name and the memory size into a tier and applies that tier's row
 * of kTiers, all inside Awake: CheckStatus reads the device, GetAndroidMemoryStats checks the
 * memory figure, SetGraphicsQuality picks the tier and Apply sets it. Start opens a second path, a
 * routine that waits for the remote device lists, matches the model against them and then sends
 * the analytics events. The second path relies on the first: it reads the model name and the saved
 * tier keys that Awake left.
 */
#include "game/device/MobileQualityManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "game/ads/AdIDs.h"
#include "game/ads/Adscaller.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/shared/SavedState.h"
#include "services/device/DeviceSettings.h"

using namespace eng;

ENG_DEFINE_COMPONENT(MobileQualityManager, Component) {
  c.Method("CheckStatus", &MobileQualityManager::CheckStatus);
  c.Method("GetAndroidMemoryStats", &MobileQualityManager::GetAndroidMemoryStats);
  c.Method("SetGraphicsQuality", &MobileQualityManager::SetGraphicsQuality);
  c.Method("SetQuality", &MobileQualityManager::SetQuality);
  c.Method("ApplyLowSettings", &MobileQualityManager::ApplyLowSettings);
  c.Method("ApplyMediumSettings", &MobileQualityManager::ApplyMediumSettings);
  c.Method("ApplyHighSettings", &MobileQualityManager::ApplyHighSettings);
  c.Method("ApplyVeryHighSettings", &MobileQualityManager::ApplyVeryHighSettings);
  c.Method("checkstringadmob", &MobileQualityManager::checkstringadmob);
  c.Method("FirebaseCallBack", &MobileQualityManager::FirebaseCallBack);
  c.Routine("WaitForRemoteLists", &MobileQualityManager::WaitForRemoteLists);
}

namespace {

// One row of the tier table. `preset` counts in the studio's list of quality presets, whose
// first entry (0, "very low") this engine does not draw: its levels start at the studio's 1.
struct TierRow {
  // Set to 1 in the saved state when the row is applied; SetQuality and FirebaseCallBack read it
  // back.
  const savekeys::IntKey* key;
  int preset;
  int frameRate;
  const char* applied;
  const char* event;
};
// Taken off a row's preset to get the engine's level: preset 1 becomes level 0 and preset 4
// becomes level 3.
constexpr int kFirstEnginePreset = 1;
// The rows stand in the order of Tier, because Apply uses the tier's number as the index. A new
// tier needs its row at the same place.
const std::array<TierRow, 4> kTiers = {{
    {&savekeys::QualityTierApplied[0], 1, 30, "Applied LOW settings.", "ZPW19_LOW"},
    {&savekeys::QualityTierApplied[1], 2, 30, "Applied MEDIUM settings.", "ZPW19_MEDIUM"},
    {&savekeys::QualityTierApplied[2], 3, 60, "Applied HIGH settings.", "ZPW19_high"},
    {&savekeys::QualityTierApplied[3], 4, 60, "Applied VERY HIGH settings.", "ZPW19_VeryHIGH"},
}};

// The built-in AdMob-only device list.
constexpr const char* kBuiltInAdmobOnly = "V2236";

void Verbose(const std::string& line) {
  if (AdIDs::DebugLogs) Log::Verbose(line);
}

// A device event: gated by the analytics switch, with its verbose line before it.
void SendDeviceEvent(const std::string& name) {
  if (!AdIDs::Check_Firebase) return;
  Verbose(name);
  AnalyticsEvents::SendAlways(name);
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

std::string Lower(std::string s) {
  // Where char is signed, bytes above 127 are negative, and std::tolower is undefined for such
  // values; the cast to unsigned char keeps them in range.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

std::string Trimmed(std::string_view s) {
  const char* space = " \t\r\n";
  const size_t first = s.find_first_not_of(space);
  // Text of nothing but blanks gives an empty string. Otherwise " ab " has its first character at
  // 1 and its last at 2, so 2 - 1 + 1 = 2 characters are kept.
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(space) - first + 1));
}

}  // namespace

void MobileQualityManager::Awake() {
  Instance = this;
  CheckStatus();
}

void MobileQualityManager::Start() { StartRoutine("WaitForRemoteLists"); }

void MobileQualityManager::CheckStatus() {
  const svc::DeviceSettings settings = svc::DeviceSettings::Read();
  AppServices& device = App::services();
  // A value present in DeviceSettings wins over what the platform reports, here and for the two
  // values below. The model has to be known before the built-in list is matched against it.
  deviceModel = settings.deviceModel.value_or(device.deviceModel());
  graphicsName_ = settings.graphicsDeviceName.value_or(device.graphicsDeviceName());
  memoryMB_ = settings.memoryMB.value_or(device.systemMemorySize());
  Log::Info("Device: " + device.deviceName() + " (" + deviceModel + ")");
  add_adorderHandler(kBuiltInAdmobOnly);
  GetAndroidMemoryStats();
}

void MobileQualityManager::GetAndroidMemoryStats() {
  // The system's memory figure is the one query there is; a device that reports none has
  // failed it, and the tier falls to what the processor's name and that figure say.
  if (memoryMB_ > 0) {
    Verbose("memory: " + std::to_string(memoryMB_) + " MB in all");
    SavedState::Set(savekeys::CheckingStart, 1);
  } else {
    Verbose("Error retrieving memory info: the system reports no memory size");
    // A negative figure becomes 0 as well. TierFor puts 0 MB in the low tier whatever the
    // processor is called.
    memoryMB_ = 0;
  }
  SetGraphicsQuality();
}

// The rules run from the weakest tier up and the first that fits wins, so a listed processor
// outweighs plenty of memory: "adreno 618" with 8192 MB is Medium. Names are matched anywhere in
// `gpu`, which must already be in lower case.
MobileQualityManager::Tier MobileQualityManager::TierFor(const std::string& gpu, int memoryMB) {
  for (std::string_view weak : {"ge8320", "g52", "adreno 308", "adreno 330", "adreno 610", "adreno 505", "t830"})
    if (Contains(gpu, weak)) return Tier::Low;
  // The memory limits are inclusive: 3072 MB is still Low and 3073 goes on to the next rule. For
  // an unlisted processor 4096 is Medium, 6144 High and 6145 VeryHigh.
  if (memoryMB <= 3072 || Contains(gpu, "g72")) return Tier::Low;
  if (Contains(gpu, "adreno 618") || Contains(gpu, "t880") || memoryMB <= 4096 || Contains(gpu, "g57"))
    return Tier::Medium;
  if (memoryMB <= 6144) return Tier::High;
  return Tier::VeryHigh;
}

void MobileQualityManager::SetGraphicsQuality() {
  const Tier tier = TierFor(Lower(graphicsName_), memoryMB_);
  // This is only switched on; a better tier does not clear it.
  if (tier == Tier::Low) AdIDs::Check_TwogbRam = true;
  Apply(tier);
}

void MobileQualityManager::SetQuality() {
  // Goes from Low upwards and stops at the first key that is 1, so with several saved the lowest
  // tier is applied. With none saved nothing changes.
  for (size_t i = 0; i < kTiers.size(); ++i) {
    if (SavedState::Get(*kTiers[i].key) != 1) continue;
    if (i == 0) AdIDs::Check_TwogbRam = true;
    Apply(static_cast<Tier>(i));
    return;
  }
}

// Sets this tier's key and leaves the other three as they are, so more than one can be 1 after
// different tiers have been applied. The index is not checked, so `tier` must be one of the four.
void MobileQualityManager::Apply(Tier tier) {
  const TierRow& row = kTiers[static_cast<size_t>(tier)];
  QualitySettings::SetLevel(row.preset - kFirstEnginePreset);
  App::services().SetTargetFrameRate(row.frameRate);
  // The low tier's "unload what is unused" has no counterpart here: the resource cache holds
  // only what live prefabs and pools are built from, and dropping it while the persistent
  // object is being made from it would pull the template from under the copy.
  SavedState::Set(*row.key, 1);
  Verbose(row.applied);
}

void MobileQualityManager::ApplyLowSettings() { Apply(Tier::Low); }
void MobileQualityManager::ApplyMediumSettings() { Apply(Tier::Medium); }
void MobileQualityManager::ApplyHighSettings() { Apply(Tier::High); }
void MobileQualityManager::ApplyVeryHighSettings() { Apply(Tier::VeryHigh); }

// Walks the list comma by comma. With "A1, V22," and the model "V2236", "A1" is not found, `from`
// moves to 3, and " V22" is trimmed to "V22", which lies inside the model and is returned. A short
// entry therefore covers each model that contains it.
std::string MobileQualityManager::MatchedEntry(const std::string& list, const std::string& model) {
  size_t from = 0;
  for (;;) {
    const size_t comma = list.find(',', from);
    // The last entry has no comma after it, so the length npos takes the rest of the list.
    const std::string entry = Trimmed(std::string_view(list).substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    // An empty entry (a trailing comma, two commas together) is in every model name; taken at
    // its word it would put every device on the list.
    if (!entry.empty() && Contains(model, entry)) return entry;
    if (comma == std::string::npos) return {};
    // After a trailing comma `from` equals the list's length, which substr accepts, giving an
    // empty entry.
    from = comma + 1;
  }
}

// Example: "AB-12 C" becomes "AB_12C".
std::string MobileQualityManager::EventSuffix(const std::string& model) {
  std::string out;
  for (char ch : model) {
    if (ch == ' ') continue;
    out += ch == '-' ? '_' : ch;
  }
  return out;
}

void MobileQualityManager::add_adorderHandler(const std::string& list) {
  const std::string entry = MatchedEntry(list, deviceModel);
  if (entry.empty()) return;
  Verbose("Match found: " + entry);
  AdIDs::AdmbOnly = true;
}

void MobileQualityManager::add_AdmobString(const std::string& list) {
  const std::string entry = MatchedEntry(list, deviceModel);
  if (entry.empty()) return;
  Verbose("Match found: " + entry);
  DeviceMFound = deviceModel;
  // The remote list is read some time after start-up, when the MAX controller may already exist,
  // so its ads are taken down too. The switch is set first and already holds while destroyMaxAds
  // runs.
  AdIDs::AdmbOnly = true;
  if (Adscaller* max = Adscaller::instance.get()) max->destroyMaxAds();
}

void MobileQualityManager::add_AdQuitString(const std::string& list) {
  const std::string entry = MatchedEntry(list, deviceModel);
  if (entry.empty()) return;
  Verbose("Match found: " + entry);
  DeviceMFound = deviceModel;
  // The events are handed over before Quit. SendAlways is called directly below, so the analytics
  // switch has to be tested here; SendDeviceEvent tests it for itself.
  if (AdIDs::Check_Firebase) {
    if (AdIDs::AdbDvLogs) SendDeviceEvent("ZPW19_AdQtDv_NM_" + EventSuffix(deviceModel));
    Verbose("ZPW19_AdQtDv_NM");
    AnalyticsEvents::SendAlways("ZPW19_AdQtDv_NM");
    AnalyticsEvents::SendAlways("ZPW19_DMF");
  }
  Log::Info("this device is not supported; the game closes");
  App::services().Quit();
}

// The lists are handled before the report, because FirebaseCallBack sends what they set in
// AdmbOnly and DeviceMFound. A list that is absent or empty is skipped.
void MobileQualityManager::checkstringadmob() {
  if (AdIDs::AdbDv && !AdIDs::AdbDv->empty()) add_AdmobString(*AdIDs::AdbDv);
  if (AdIDs::AdQtDv && !AdIDs::AdQtDv->empty()) add_AdQuitString(*AdIDs::AdQtDv);
  FirebaseCallBack();
}

void MobileQualityManager::FirebaseCallBack() {
  // Each tier key that stands at 1 sends its event, so two saved tiers are both reported.
  for (const TierRow& row : kTiers)
    if (SavedState::Get(*row.key) == 1) SendDeviceEvent(row.event);
  if (SavedState::Get(savekeys::CheckingStart) >= 1) SendDeviceEvent("ZPW19_CheckRAMd");
  if (AdIDs::AdmbOnly && AdIDs::Check_Firebase) {
    if (AdIDs::AdbDvLogs) SendDeviceEvent("ZPW19_DMFAdb_" + EventSuffix(DeviceMFound));
    Verbose("ZPW19_DMFAdb");
    AnalyticsEvents::SendAlways("ZPW19_DMFAdb");
    AnalyticsEvents::SendAlways("ZPW19_DMF");
  }
}

Routine MobileQualityManager::WaitForRemoteLists() {
  // Unscaled time keeps running while the game is paused, so the wait still ends. Begun at 3
  // seconds, it gives up at 18.
  const double giveUpAt = Time::unscaledTime() + kListWaitSeconds;
  const std::function<bool()> ready = [giveUpAt] {
    // One list being present is enough to count the configuration as read; the other may be
    // missing.
    const bool configured = AdIDs::AdbDv.has_value() || AdIDs::AdQtDv.has_value();
    return (AdIDs::Check_Firebase && configured) || Time::unscaledTime() >= giveUpAt;
  };
  co_await WaitUntil(ready);
  checkstringadmob();
}
