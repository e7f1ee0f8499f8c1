/*
 * Turns the command line into a RunOptions value, builds the usage text and works out how many
 * simulated frames a run takes. Parse walks the words once from left to right and stores a value
 * only after its check has passed, so a refused one leaves the field as it was. Problems pile up
 * in `errors` while parsing carries on, which lets one run report several mistakes. Checks between
 * options wait until the walk is over. FramesToRun divides without checks of its own and relies on
 * the ranges Parse enforces.
 */
#include "apps/game/RunOptions.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "apps/game/InputText.h"

namespace {

// A limit as a person would type it: 604800, 0.0001.
std::string Number(double v) {
  char buf[32];
  // %g drops trailing zeros and turns to exponents only below 0.0001, so a smaller limit such as
  // 0.00001 would read 1e-05.
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string Quoted(std::string_view text) { return "'" + InputText::Excerpt(text) + "'"; }

// These texts are built during static initialisation, before main, so Parse must not be called
// from another file's static initialiser.
const std::string kSecondsRange = "a number of seconds from 0 to " + Number(RunOptions::kMaxSeconds);
const std::string kModes = std::string(PlayModes::Name(PlayMode::Campaign)) + ", " +
                           PlayModes::Name(PlayMode::Survival) + " or " + PlayModes::Name(PlayMode::Arcade);
const std::string kFixedDtRange = "a frame length in seconds from " + Number(RunOptions::kMinFixedDt) + " to " +
                                  Number(RunOptions::kMaxFixedDt);

}  // namespace

const char* RunOptions::Usage() {
  // Built on the first call and kept for the rest of the program, so the returned pointer stays
  // valid. Limits joined in with + follow their constants; the render scale's 0.25 is plain text
  // here and in Parse, and has to change along with kMinRenderScale.
  static const std::string text =
      "usage: game [--headless] [--data-dir DIR] [--scene NAME | --build-index N]\n"
      "            [--mode campaign|survival|arcade [--level N]] [--script FILE]\n"
      "            [--autoplay [expert|person]] [--route campaign|arcade]\n"
      "            [--seconds S | --frames N] [--fixed-dt DT] [--seed N] [--no-analytics] [--quiet]\n"
      "            [--set NAME=VALUE]...\n"
      "            [--screenshot FILE] [--render-scale F]\n"
      "  --headless     run on the simulated clock without a window and print the log\n"
      "  --data-dir     where the store, the log and analytics live\n"
      "                 (default $XDG_DATA_HOME/strikehound or ~/.local/share/strikehound)\n"
      "  --scene        scene to start in, by name, or a scene file ending in .json (default: build index 0)\n"
      "  --build-index  scene to start in, by build index\n"
      "  --mode         play mode to enter, with --level N (0 to " + std::to_string(kMaxLevel) +
      ", default 0),\n"
      "                 loading the scene the level screens would load for it\n"
      "  --script       play a level from a file: one action per line, '<seconds> <action> [arg]',\n"
      "                 seconds of real time since start; actions: kill, press <object name>,\n"
      "                 hold <button> <s>, axis <name> <value> <s>, look <yaw> <pitch>, fire <s>, quit\n"
      "  --autoplay     the autopilot plays: it aims, fires, reloads, throws, heals and walks\n"
      "                 through the same named inputs as a person (with --script, both play);\n"
      "                 expert (the default) reacts at once, person takes a quarter second to\n"
      "                 react, wobbles onto its aim and turns no faster than a thumb\n"
      "  --route        with --autoplay, no --mode and no --script: from the start-up screens it taps through\n"
      "                 the menus into the highest open level of the campaign (the default) or\n"
      "                 the arcade, and goes on from every won level\n"
      "  --no-analytics start the analytics service with its dependency check failed\n"
      "  --set          a setting of the services, NAME=VALUE, as many as wanted (the menus'\n"
      "                 links.appId, links.publisher and links.privacyPolicy)\n"
      "  --seconds      simulated seconds to run, 0 to " + Number(kMaxSeconds) + " (a week; default " +
      Number(kDefaultSeconds) + ")\n"
      "  --frames       frames to run instead of seconds, 0 to " + std::to_string(kMaxFrames) + "\n"
      "  --fixed-dt     length of one simulated frame in seconds, " + Number(kMinFixedDt) + " to " +
      Number(kMaxFixedDt) + " (default 1/60)\n"
      "  --seed         seed of the game's random generator, 0 to 2^64-1 (default 1)\n"
      "  --quiet        print warnings and errors only\n"
      "  --screenshot   write the window's picture to FILE (PNG) after --seconds of play (default " +
      Number(kDefaultScreenshotSeconds) + ")\n"
      "  --render-scale draw the 3D view at this fraction of the window (0.25 to 1, default 1) and scale\n"
      "                 it up; the HUD stays at full size (for slow GPUs)\n"
      "  In the window, --seconds and --frames end the run; without them it runs until its window is closed.\n";
  return text.c_str();
}

RunOptions RunOptions::Parse(int argc, char** argv) {
  RunOptions o;
  // Takes the word after the option and moves the caller's index onto it, so the loop doesn't read
  // it again as an option. A leading dash doesn't matter: in "--level -1" the -1 reaches the range
  // check. With no word left it records the error and returns null, and the callers then skip the
  // option.
  auto value = [&](int& i, std::string_view flag) -> const char* {
    if (i + 1 >= argc) {
      o.errors.push_back(std::string(flag) + " needs a value");
      return nullptr;
    }
    return argv[++i];
  };
  auto refuse = [&](std::string_view flag, std::string_view text, std::string_view accepted) {
    o.errors.push_back(std::string(flag) + " takes " + std::string(accepted) + ", not " + Quoted(text));
  };
  // A whole number into `out`, or a message saying what the option takes.
  auto whole = [&](std::string_view flag, const char* text, auto low, auto high, auto& out) {
    // The type of `low` decides the type parsed, which is why callers pass int64_t{0} or
    // uint64_t{0}: kMaxFrames is about 6 billion, too big for a 32-bit int. `out` may be a plain
    // number or an optional.
    decltype(low) v{};
    if (InputText::Whole(text, low, high, v)) out = v;
    else refuse(flag, text, "a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  };
  auto real = [&](std::string_view flag, const char* text, double low, double high, std::string_view range,
                  auto& out) {
    // `range` is only the wording for the message, so it must be kept in step with `low` and
    // `high`.
    double v = 0;
    if (InputText::Real(text, low, high, v)) out = v;
    else refuse(flag, text, range);
  };
  // A name that must not be empty (an empty data folder would mean the player's own one).
  auto name = [&](std::string_view flag, const char* text, std::string_view what, std::string& out) {
    // Refusing an empty name also lets the checks after the loop read an empty `scene` or
    // `screenshot` as "not given".
    if (*text) out = text;
    else o.errors.push_back(std::string(flag) + " needs " + std::string(what) + ", not an empty name");
  };
  // Starts past the program's own name. When an option is repeated, the last accepted value
  // stands.
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Doesn't end the parsing, so `help` can be set together with errors from other options.
      o.help = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--no-analytics") {
      o.noAnalytics = true;
    } else if (a == "--set") {
      if (const char* v = value(i, a)) {
        std::string_view kv = v;
        const size_t eq = kv.find('=');
        // Splits at the first '=', so "a=b=c" stores "b=c" under "a" and "a=" stores an empty
        // value, while "a" and "=b" are refused. A repeated name replaces the earlier value.
        if (eq == std::string_view::npos || eq == 0) refuse(a, kv, "a setting as NAME=VALUE");
        else o.settings[std::string(kv.substr(0, eq))] = std::string(kv.substr(eq + 1));
      }
    } else if (a == "--autoplay") {
      o.autoplay = true;
      // The style is optional: a word after the flag that is not another option names it.
      if (i + 1 < argc && argv[i + 1][0] != '-') {
        // The word is consumed even when it names no style, so it gives one message and isn't
        // reported again as an unknown option.
        std::string_view style = argv[++i];
        if (!AutopilotPerson::ParseStyle(style, o.autoplayStyle)) refuse(a, style, "expert or person");
      }
    } else if (a == "--route") {
      if (const char* v = value(i, a)) {
        // Has no starting value; it is read only after ParseRoute has accepted the text.
        AutopilotMenus::Route r;
        if (AutopilotMenus::ParseRoute(v, r)) o.route = r;
        else refuse(a, v, "campaign or arcade");
      }
    } else if (a == "--mode") {
      if (const char* v = value(i, a)) {
        PlayMode m;
        if (PlayModes::Parse(v, m)) o.mode = m;
        else refuse(a, v, kModes);
      }
    } else if (a == "--level") {
      if (const char* v = value(i, a)) whole(a, v, 0, kMaxLevel, o.level);
    } else if (a == "--screenshot") {
      if (const char* v = value(i, a)) name(a, v, "a picture file", o.screenshot);
    } else if (a == "--script") {
      if (const char* v = value(i, a)) name(a, v, "a script file", o.script);
    } else if (a == "--data-dir") {
      if (const char* v = value(i, a)) name(a, v, "a folder", o.dataDir);
    } else if (a == "--scene") {
      if (const char* v = value(i, a)) name(a, v, "a scene name", o.scene);
    } else if (a == "--build-index") {
      if (const char* v = value(i, a)) whole(a, v, 0, std::numeric_limits<int>::max(), o.buildIndex);
    } else if (a == "--seconds") {
      if (const char* v = value(i, a)) real(a, v, 0, kMaxSeconds, kSecondsRange, o.seconds);
    } else if (a == "--frames") {
      if (const char* v = value(i, a)) whole(a, v, int64_t{0}, kMaxFrames, o.frames);
    } else if (a == "--fixed-dt") {
      if (const char* v = value(i, a)) real(a, v, kMinFixedDt, kMaxFixedDt, kFixedDtRange, o.fixedDt);
    } else if (a == "--render-scale") {
      if (const char* v = value(i, a)) real(a, v, kMinRenderScale, 1, "a fraction of the window from 0.25 to 1", o.renderScale);
    } else if (a == "--seed") {
      if (const char* v = value(i, a)) whole(a, v, uint64_t{0}, std::numeric_limits<uint64_t>::max(), o.seed);
    } else {
      o.errors.push_back("unknown option " + Quoted(a));
    }
  }
  // From here on the order of the options no longer matters. The checks see only accepted values,
  // so a refused --mode followed by a good --level also brings the "--level needs --mode" message.
  if (!o.scene.empty() && o.buildIndex) o.errors.push_back("give --scene or --build-index, not both");
  if (o.mode && (!o.scene.empty() || o.buildIndex))
    o.errors.push_back("--mode picks its own scene; leave out --scene and --build-index");
  if (o.level && !o.mode) o.errors.push_back("--level needs --mode");
  if (o.seconds && o.frames) o.errors.push_back("give --seconds or --frames, not both");
  if (o.headless && !o.screenshot.empty()) o.errors.push_back("--screenshot needs the window; leave out --headless");
  return o;
}

int64_t RunOptions::FramesToRun() const {
  // Tests whether a count was given, not whether it is non-zero: --frames 0 returns 0 and doesn't
  // fall back to the default seconds.
  if (frames) return *frames;
  // Both factors are range-checked, so the quotient is at most kMaxFrames.
  return std::llround(seconds.value_or(kDefaultSeconds) / fixedDt);
}
