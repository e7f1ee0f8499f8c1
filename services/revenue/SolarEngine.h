#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Module.h"

namespace eng {
class Application;
}

namespace svc {

// One paid ad impression as SolarEngine takes it. adType is SolarEngine's ad type number
// (1 rewarded video, 3 interstitial, 5 banner, 6 medium rectangle, 7 app-open, 8 unknown);
// ecpm is the revenue per thousand impressions in `currency`.
struct ImpressionAttributes {
  std::string ad_platform;
  std::string mediation_platform;
  std::string ad_appid;
  std::string ad_id;
  int ad_type = 0;
  double ecpm = 0;
  std::string currency_type;
  bool is_rendered = false;
};

// Options of InitSeSDK; the rest of the SDK's options keep their defaults.
struct SEConfig {
  bool logEnabled = false;
  bool remoteConfigEnabled = false;
};

// The SolarEngine SDK on this machine: each report is one JSON line in
// <data folder>/revenue.jsonl, {"time", "report": "ad_impression" | "app_impress", and the
// record's fields}. Reports made before the SDK is initialised are held and written once it
// is; a key that is not 16 lowercase hexadecimal characters fails the initialisation, and
// every report of that run is then refused with a log line instead of being written.
class SolarEngine final : public eng::Module {
 public:
  // Result codes of the initialisation callback.
  static constexpr int kInitialised = 0;
  static constexpr int kNotPreInitialised = 1;
  static constexpr int kBadAppKey = 2;

  explicit SolarEngine(eng::Application& app);
  ~SolarEngine() override;

  static void PreInitSeSDK(const std::string& appKey);
  // done(result code) arrives later on the main thread.
  static void InitSeSDK(const std::string& appKey, const SEConfig& config, std::function<void(int code)> done = {});
  // An ad impression (the mediation's revenue report).
  static void TrackAdImpression(const ImpressionAttributes& attributes);
  // An in-app ad impression (the same record, reported as the game's own ad revenue).
  static void TrackAppImpress(const ImpressionAttributes& attributes);

  static SolarEngine* Current();
  const std::string& path() const { return path_; }
  bool initialised() const { return state_ == State::Initialised; }

 private:
  enum class State { Idle, PreInitialised, Initialised, Failed };
  struct Report {
    std::string kind;
    ImpressionAttributes attributes;
    std::string time;
  };

  eng::Application& app_;
  std::string path_;
  State state_ = State::Idle;
  bool logEnabled_ = false;
  std::vector<Report> held_;

  void Track(const char* kind, const ImpressionAttributes& attributes);
  void Write(const Report& report);
};

}  // namespace svc
