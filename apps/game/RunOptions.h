#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for. Parsing never exits: problems come back as messages.
struct RunOptions {
  bool headless = false;
  bool help = false;
  std::string dataDir;
  std::string scene;
  std::optional<int> buildIndex;
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  double fixedDt = 1.0 / 60.0;
  uint64_t seed = 1;
  bool quiet = false;
  // A play mode and level, entered as the front end would before loading its scene.
  std::string mode;
  std::optional<int> level;
  std::string script;
  bool noAnalytics = false;

  std::vector<std::string> errors;

  static RunOptions Parse(int argc, char** argv);
  static const char* Usage();
};
