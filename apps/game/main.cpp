// The game's entry point: the window front end, or the headless runner on the simulated
// clock that tests, benchmarks and the autopilot drive.
#include <cstdio>
#include <cstdlib>

#include "apps/game/HeadlessRun.h"
#include "apps/game/RunOptions.h"
#ifdef STRIKEHOUND_WINDOW
#include "apps/game/WindowRun.h"
#endif

namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// A display server, or a video driver chosen by hand (SDL's offscreen driver draws with
// no display at all).
bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

}  // namespace

int main(int argc, char** argv) {
  RunOptions opt = RunOptions::Parse(argc, argv);
  if (opt.help) {
    std::fputs(RunOptions::Usage(), stdout);
    return 0;
  }
  if (!opt.errors.empty()) {
    for (auto& e : opt.errors) std::fprintf(stderr, "game: %s\n", e.c_str());
    std::fputs("game: 'game --help' lists every option\n", stderr);
    return 2;
  }
  if (opt.headless) return RunHeadless(opt);
  if (!HasDisplay()) {
    std::fputs("game: there is no display to open a window on.\n"
               "Run it headless on the simulated clock instead, for example:\n"
               "  scripts/play --headless --scene Demo --seconds 5\n",
               stderr);
    return 2;
  }
#ifdef STRIKEHOUND_WINDOW
  return RunWindow(opt);
#else
  std::fputs("game: this build has no window front end (STRIKEHOUND_WINDOW is off); run it with --headless.\n",
             stderr);
  return 2;
#endif
}
