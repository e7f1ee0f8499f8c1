#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Sizes the game's graphics to the device once a run: from the graphics processor's name and
// the installed memory it picks one of four tiers, applies the tier's quality level and frame
// rate cap and records in the saved state that the tier was used. It also carries the remotely
// configured device lists that switch a device to AdMob-only ads or close the game on it, and
// reports the tier and the lists to analytics.
class MobileQualityManager : public eng::Component {
  ENG_COMPONENT(MobileQualityManager)

 public:
  enum class Tier { Low, Medium, High, VeryHigh };

  static inline eng::Ref<MobileQualityManager> Instance;

  std::string deviceModel;
  std::string DeviceMFound;

  void Awake() override;
  void Start() override;

  void CheckStatus();
  void GetAndroidMemoryStats();
  void SetGraphicsQuality();
  void SetQuality();
  void ApplyLowSettings();
  void ApplyMediumSettings();
  void ApplyHighSettings();
  void ApplyVeryHighSettings();
  void add_adorderHandler(const std::string& list);
  void add_AdmobString(const std::string& list);
  void add_AdQuitString(const std::string& list);
  void checkstringadmob();
  void FirebaseCallBack();
  // Runs checkstringadmob once the analytics switch is on and the ad configuration has been
  // read, or after a while without them (a device on the quit list must close all the same).
  eng::Routine WaitForRemoteLists();

  // The tier rule: `gpu` is the graphics device name in lower case, `memoryMB` the memory.
  static Tier TierFor(const std::string& gpu, int memoryMB);
  // The first entry of a comma-separated list found inside `model` (case-sensitive); empty
  // when none is. Empty entries match nothing.
  static std::string MatchedEntry(const std::string& list, const std::string& model);
  // The model as analytics names carry it: " " removed, "-" as "_".
  static std::string EventSuffix(const std::string& model);

  static constexpr double kListWaitSeconds = 15;

 private:
  void Apply(Tier tier);
  int memoryMB_ = 0;
  std::string graphicsName_;
};
