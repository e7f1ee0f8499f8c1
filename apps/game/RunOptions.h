#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/game/AutopilotMenus.h"
#include "apps/game/AutopilotPerson.h"
#include "game/shared/PlayModes.h"

// What the command line asked for. Parsing never exits: problems come back as messages, one
// line each, naming the option and what it accepts. Every number is range-checked here, so
// the runner can use what it finds without checking again.
struct RunOptions {
  // A week of simulated time: far past any level or soak run, and small enough that
  // seconds / frame length always fits a frame count.
  static constexpr double kMaxSeconds = 7 * 24 * 3600.0;
  static constexpr double kMinFixedDt = 1e-4;
  static constexpr double kMaxFixedDt = 1.0;
  static constexpr int64_t kMaxFrames = static_cast<int64_t>(kMaxSeconds / kMinFixedDt);
  // Far beyond any level the level screens can start, and far from where level arithmetic
  // (the next level, the map of a level) could overflow.
  static constexpr int kMaxLevel = 9999;
  static constexpr double kDefaultSeconds = 30.0;
  // How long the window plays before a --screenshot given without --seconds or --frames.
  static constexpr double kDefaultScreenshotSeconds = 1.0;

  bool headless = false;
  bool help = false;
  std::string dataDir;  // empty: the player's own data folder
  std::string scene;
  std::optional<int> buildIndex;
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  double fixedDt = 1.0 / 60.0;
  uint64_t seed = 1;
  bool quiet = false;
  // A play mode and level, entered as the front end would before loading its scene.
  std::optional<PlayMode> mode;
  std::optional<int> level;
  std::string script;
  // The autopilot plays, through the same named inputs as a person (with --script too).
  bool autoplay = false;
  // How it plays: the expert turns at once and never misses a beat; the person takes a
  // moment to react, wobbles onto the aim and turns no faster than a thumb.
  AutopilotStyle autoplayStyle = AutopilotStyle::Expert;
  // Where the autopilot heads from the start-up screens when no --mode enters a level.
  std::optional<AutopilotMenus::Route> route;
  // The menus' route the autopilot takes: none when a level is entered directly, or when a
  // script's hands share the controls (the script decides when to go on).
  std::optional<AutopilotMenus::Route> MenuRoute() const {
    if (!autoplay || mode || !script.empty()) return std::nullopt;
    return route.value_or(AutopilotMenus::Route::Campaign);
  }
  bool noAnalytics = false;
  // Settings of the services by name (--set NAME=VALUE): addresses, switches.
  std::map<std::string, std::string> settings;
  // The window's picture as a PNG file, written at the end of the run.
  std::string screenshot;
  // The window draws the 3D view at this fraction of its size and scales it up (the HUD
  // stays sharp): a slow GPU's frame rate for a softer picture. 1 draws at full size.
  double renderScale = 1;
  static constexpr double kMinRenderScale = 0.25;

  std::vector<std::string> errors;

  static RunOptions Parse(int argc, char** argv);
  static const char* Usage();

  // The frames to run: --frames, or --seconds (default kDefaultSeconds) over --fixed-dt.
  int64_t FramesToRun() const;
  // The window's run: until it is closed, or for --seconds or --frames when given (or
  // kDefaultScreenshotSeconds before a screenshot).
  bool WindowRunsUntilClosed() const { return !seconds && !frames && screenshot.empty(); }
  double WindowSeconds() const { return seconds.value_or(kDefaultScreenshotSeconds); }
};
