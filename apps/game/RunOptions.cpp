#include "apps/game/RunOptions.h"

#include <cstdlib>
#include <string_view>

const char* RunOptions::Usage() {
  return "usage: game [--headless] [--data-dir DIR] [--scene NAME | --build-index N]\n"
         "            [--mode campaign|survival|arcade [--level N]] [--script FILE]\n"
         "            [--seconds S | --frames N] [--fixed-dt DT] [--seed N] [--no-analytics] [--quiet]\n"
         "  --headless     run on the simulated clock without a window and print the log\n"
         "  --data-dir     where the store, the log and analytics live\n"
         "                 (default $XDG_DATA_HOME/strikehound or ~/.local/share/strikehound)\n"
         "  --scene        scene to start in, by name (default: build index 0)\n"
         "  --build-index  scene to start in, by build index\n"
         "  --mode         play mode to enter, with --level N (default 0), loading the scene the\n"
         "                 level screens would load for it\n"
         "  --script       play a level from a file: one action per line, '<seconds> <action> [arg]',\n"
         "                 seconds of real time since start; actions: kill, press <object name>, quit\n"
         "  --no-analytics start the analytics service with its dependency check failed\n"
         "  --seconds      simulated seconds to run (default 30)\n"
         "  --frames       frames to run instead of seconds\n"
         "  --fixed-dt     length of one simulated frame in seconds (default 1/60)\n"
         "  --seed         seed of the game's random generator (default 1)\n"
         "  --quiet        print warnings and errors only\n";
}

RunOptions RunOptions::Parse(int argc, char** argv) {
  RunOptions o;
  auto value = [&](int& i, std::string_view flag) -> const char* {
    if (i + 1 >= argc) {
      o.errors.push_back(std::string(flag) + " needs a value");
      return nullptr;
    }
    return argv[++i];
  };
  auto number = [&](const char* text, std::string_view flag, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    if (!end || *end != '\0' || end == text) {
      o.errors.push_back(std::string(flag) + ": '" + text + "' is not a number");
      return false;
    }
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    double n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--no-analytics") {
      o.noAnalytics = true;
    } else if (a == "--mode") {
      if (const char* v = value(i, a)) o.mode = v;
    } else if (a == "--level") {
      if (const char* v = value(i, a); v && number(v, a, n)) {
        if (n < 0 || n != static_cast<int>(n)) o.errors.push_back("--level must be a whole number from 0");
        else o.level = static_cast<int>(n);
      }
    } else if (a == "--script") {
      if (const char* v = value(i, a)) o.script = v;
    } else if (a == "--data-dir") {
      if (const char* v = value(i, a)) o.dataDir = v;
    } else if (a == "--scene") {
      if (const char* v = value(i, a)) o.scene = v;
    } else if (a == "--build-index") {
      if (const char* v = value(i, a); v && number(v, a, n)) o.buildIndex = static_cast<int>(n);
    } else if (a == "--seconds") {
      if (const char* v = value(i, a); v && number(v, a, n)) {
        if (n < 0) o.errors.push_back("--seconds must not be negative");
        else o.seconds = n;
      }
    } else if (a == "--frames") {
      if (const char* v = value(i, a); v && number(v, a, n)) {
        if (n < 0) o.errors.push_back("--frames must not be negative");
        else o.frames = static_cast<int64_t>(n);
      }
    } else if (a == "--fixed-dt") {
      if (const char* v = value(i, a); v && number(v, a, n)) {
        if (!(n > 0 && n <= 1)) o.errors.push_back("--fixed-dt must be above 0 and at most 1");
        else o.fixedDt = n;
      }
    } else if (a == "--seed") {
      if (const char* v = value(i, a); v && number(v, a, n)) o.seed = static_cast<uint64_t>(n);
    } else {
      o.errors.push_back("unknown option '" + std::string(a) + "'");
    }
  }
  if (!o.scene.empty() && o.buildIndex) o.errors.push_back("give --scene or --build-index, not both");
  if (!o.mode.empty() && (!o.scene.empty() || o.buildIndex))
    o.errors.push_back("--mode picks its own scene; leave out --scene and --build-index");
  if (!o.mode.empty() && o.mode != "campaign" && o.mode != "survival" && o.mode != "arcade")
    o.errors.push_back("--mode must be campaign, survival or arcade, not '" + o.mode + "'");
  if (o.level && o.mode.empty()) o.errors.push_back("--level needs --mode");
  if (o.seconds && o.frames) o.errors.push_back("give --seconds or --frames, not both");
  return o;
}
