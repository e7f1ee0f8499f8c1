#include "apps/game/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/app/ApplicationPause.h"
#ifdef STRIKEHOUND_SDL_AUDIO
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#endif
#include "apps/game/Autopilot.h"
#include "apps/game/HeadlessRun.h"
#include "apps/game/LevelScript.h"
#include "apps/game/WindowPrefs.h"
#include "engine/app/App.h"
#include "engine/app/DesktopAppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Window.h"
#include "engine/ui/UI.h"
#include "engine/window/CursorCapture.h"
#include "engine/window/SdlInput.h"
#include "game/ads/AdControllerLoader.h"
#include "game/frontend/DesktopSettings.h"
#include "game/shared/SavedState.h"

using eng::Log;
using eng::LogLevel;

namespace {

// A frame longer than this (a stall, a breakpoint, a dragged window) is played as this
// long, so the simulation never leaps through walls to catch up.
constexpr double kMaxFrameDelta = 0.1;

// What the system says this process holds in memory now and at most, in MiB (Linux); 0 when
// it cannot tell.
void ResidentMemory(double& now, double& peak) {
  now = peak = 0;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    double* into = line.starts_with("VmRSS:") ? &now : line.starts_with("VmHWM:") ? &peak : nullptr;
    if (!into) continue;
    *into = std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // given in KiB
  }
}

// The heaps of a run: the navigation build and the GL driver start threads of their own,
// and glibc gives each thread a heap of its own that keeps what it freed. Two heaps serve
// this game's few busy threads as well.
void LimitHeaps() {
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 2);
#endif
}

// Loading a scene parses files and builds navigation and physics with much scratch memory;
// once it is freed, the pages go back to the system rather than wait for a next load.
void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Which scenes are loaded, to tell when a load has finished (a fingerprint, once a frame).
size_t LoadedScenes(eng::Application& app) {
  size_t n = app.world().scenes().size();
  for (const auto& scene : app.world().scenes())
    n = n * 31 + std::hash<std::string>{}(scene->name()) * 2 + (scene->isLoaded() ? 1 : 0);
  return n;
}

double Percentile(std::vector<float> values, double p) {
  if (values.empty()) return 0;
  const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

// The window fills the screen as the game asks (the settings panel); the window's own key
// (F11) is a choice too, kept as the panel's. A screen that refuses is said once, and the
// wish goes back to what the window is.
void FollowFullScreen(eng::Window& window, bool& shown) {
  eng::AppServices& services = eng::App::services();
  if (window.fullscreen() != shown) {
    shown = window.fullscreen();
    DesktopSettings::KeepFullScreen(shown);
  } else if (services.fullScreen() != shown) {
    window.SetFullscreen(services.fullScreen());
    if (window.fullscreen() != services.fullScreen()) {
      Log::Line(LogLevel::Warning, "the window could not ", services.fullScreen() ? "fill" : "leave", " the screen");
      DesktopSettings::KeepFullScreen(window.fullscreen());
    }
    shown = window.fullscreen();
  }
}

}  // namespace

int RunWindow(const RunOptions& opt) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  LimitHeaps();
  LevelScript script;
  if (!opt.script.empty()) {
    std::string error;
    if (!LevelScript::Load(opt.script, script, error)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return 2;
    }
  }
  eng::WindowOptions wo;
  // A picture is wanted as soon as it is drawn, not at the screen's pace.
  wo.vsync = opt.screenshot.empty();
  std::string error;
  std::unique_ptr<eng::Window> window = eng::Window::Open(wo, error);
  if (!window) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 2;
  }
  eng::GlRenderer renderer;
  if (!renderer.Init(error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 2;
  }
  renderer.SetRenderScale(static_cast<float>(opt.renderScale));

  if (opt.quiet) Log::SetMinimumConsoleLevel(LogLevel::Warning);
  eng::ApplicationOptions options = ApplicationOptionsFor(opt);
  options.headless = false;
  eng::Application application(options);
  Log::Line(LogLevel::Info, "window run, data folder ", application.dataDir());
  // The device tiers read the graphics device's name; on the desktop it is the driver's.
  if (auto* desktop = dynamic_cast<eng::DesktopAppServices*>(&eng::App::services()))
    desktop->SetGraphicsDeviceName(window->rendererName());
  if (!DataFolderIsOurs(application)) return 2;
#ifdef STRIKEHOUND_SDL_AUDIO
  // Sound through the mixer when a device opens; otherwise the game runs silent, saying so.
  eng::SdlMixerBackend* mixer = nullptr;
  if (eng::AudioSystem* audio = eng::AudioSystem::Current())
    mixer = eng::UseSdlMixerAudio(*audio, application.contentDir());
#endif
  // Keyboard, mouse and game-pads feed the named inputs the scripts read, and click the UI.
  eng::SdlInput* devices = eng::SdlInput::Plug(application.dataDir() + "/keys.json");
  // After the devices: the look settings go on the key map they read.
  ApplyPlayerSettings();
  if (!StartFirstScene(opt)) return 2;
  if (opt.mode) AdControllerLoader::CreateOnce();  // as on the way through the start screens
  std::unique_ptr<Autopilot> autopilot;
  if (opt.autoplay) autopilot = std::make_unique<Autopilot>(opt.autoplayStyle, opt.seed);
  if (autopilot && opt.MenuRoute()) autopilot->SetRoute(*opt.MenuRoute());
  // Read once the data folder is known and ours; a screenshot keeps its fixed size so that
  // pictures compare across machines and runs.
  const std::string prefsPath = application.dataDir() + "/window.json";
  const bool keepsSize = opt.screenshot.empty();
  if (keepsSize) {
    WindowPrefs prefs = WindowPrefs::Load(prefsPath);
    if (prefs.width != wo.width || prefs.height != wo.height) window->SetSize(prefs.width, prefs.height);
    // Once the settings panel (or the window's own key) has chosen, the choice wins over how
    // the window was last left.
    if (!SavedState::Has(savekeys::FullScreen)) eng::App::services().SetFullScreen(prefs.fullscreen);
    if (eng::App::services().fullScreen()) window->SetFullscreen(true);
  }
  bool shownFullScreen = window->fullscreen();

  const bool untilClosed = opt.WindowRunsUntilClosed();
  const double seconds = opt.WindowSeconds();
  eng::DrawList list;
  int64_t frames = 0;
  double drawing = 0;  // seconds spent building and drawing, for the closing line
  // Each frame's cost, from its start to its swap (the frame-rate cap's wait left out), and
  // how long the first one took to reach the screen from the start of the run.
  std::vector<float> frameMs;
  frameMs.reserve(opt.frames ? static_cast<size_t>(std::min<int64_t>(*opt.frames, 1 << 20)) : 4096);
  double firstFrameMs = 0;
  const auto first = Clock::now();
  auto last = first;
  bool closed = false;
  bool inBackground = false;
  size_t scenesBefore = 0;
  bool loading = true;
  // When a new scene reaches the screen: after the start, and after the last press (a click,
  // a tap or the confirm key) that may have asked for it.
  std::string shownScene;
  std::optional<Clock::time_point> pressedAt;
  const eng::InputButton submit = eng::Input::ButtonId("Submit");
  while (!application.quitRequested()) {
    eng::WindowEvents events = window->Poll();
    if (events.quit) {
      closed = true;
      break;
    }
    if (keepsSize) FollowFullScreen(*window, shownFullScreen);
    // Only changes are told: a window manager may say "focused" more than once.
    if ((events.focusLost && !inBackground) || (events.focusGained && inBackground)) {
      inBackground = !inBackground;
      eng::SendApplicationPause(application, inBackground);
    }
    auto now = Clock::now();
    double delta = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameDelta);
    last = now;
    // The pointer comes in the drawable's pixels; the UI hit-tests it on a screen that size.
    if (const int pw = window->width(), ph = window->height(); pw > 0 && ph > 0)
      eng::UI::SetScreenSize(eng::Vector2(static_cast<float>(pw), static_cast<float>(ph)));
    application.Frame(delta);
    if (eng::Input::GetPointerUp() || eng::Input::GetButtonDown(submit)) pressedAt = now;
    script.RunDue(application.clock().unscaledTime());
    if (autopilot) autopilot->Tick(application.clock().unscaledTime());
    // Held in play, free on pause and over panels; a window in the background holds nothing.
    // The draw list is last frame's: whether a camera showed the world then.
    if (devices)
      devices->SetCursorCaptured(!inBackground && eng::CursorCapture::Wanted(list.view().hasCamera));

    auto drawStart = Clock::now();
    const int w = window->width(), h = window->height();
    list.Build(application.world(), h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f);
#ifdef STRIKEHOUND_SDL_AUDIO
    // Sounds played at a point fall off with their distance from the eye.
    if (mixer && list.view().hasCamera) mixer->SetListenerPosition(list.view().eye);
#endif
    renderer.DrawFrame(list, w, h);
    drawing += std::chrono::duration<double>(Clock::now() - drawStart).count();
    ++frames;

    bool done = !untilClosed && (opt.frames ? frames >= *opt.frames : application.clock().unscaledTime() >= seconds);
    if (done && !opt.screenshot.empty()) {
      if (!window->SavePng(opt.screenshot, error)) {
        Log::Error(error);
        return 2;
      }
      Log::Line(LogLevel::Info, "wrote ", opt.screenshot, " (", w, "x", h, ", ", list.draws().size(), " draws in ",
                list.batches().size(), " batches, ", list.culled(), " culled)");
    }
    window->Swap();
    const auto swapped = Clock::now();
    frameMs.push_back(static_cast<float>(std::chrono::duration<double, std::milli>(swapped - now).count()));
    if (frames == 1) firstFrameMs = std::chrono::duration<double, std::milli>(swapped - started).count();
    if (const eng::Scene* active = application.activeScene(); active && active->name() != shownScene) {
      shownScene = active->name();
      auto ms = [&](Clock::time_point from) { return std::chrono::duration<double, std::milli>(swapped - from).count(); };
      if (pressedAt)
        Log::Line(LogLevel::Info, "scene '", shownScene, "' on screen ", ms(started), " ms after the start, ",
                  ms(*pressedAt), " ms after the last press");
      else
        Log::Line(LogLevel::Info, "scene '", shownScene, "' on screen ", ms(started), " ms after the start");
    }
    // A frame after the loaded scenes last changed, the loading is over.
    if (const size_t scenes = LoadedScenes(application); scenes != scenesBefore) {
      scenesBefore = scenes;
      loading = true;
    } else if (loading) {
      loading = false;
      ReturnFreedMemory();
    }
    if (done) break;
    // The game's own frame rate cap, on top of the screen's pace (a phone saving battery).
    if (int fps = eng::App::services().targetFrameRate(); fps > 0)
      std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
  }
  if (keepsSize && !window->fullscreen()) {
    WindowPrefs kept;
    kept.width = std::clamp(window->windowWidth(), WindowPrefs::kMinSize, WindowPrefs::kMaxSize);
    kept.height = std::clamp(window->windowHeight(), WindowPrefs::kMinSize, WindowPrefs::kMaxSize);
    kept.Save(prefsPath);
  } else if (keepsSize) {
    // Full screen: the size to come back to is the one it had before, already kept.
    WindowPrefs kept = WindowPrefs::Load(prefsPath);
    kept.fullscreen = true;
    kept.Save(prefsPath);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - first).count();
  Log::Line(LogLevel::Info, "drew ", frames, " frames in ", application.clock().unscaledTime(), " s of play (", wall,
            " s on the wall clock, ", frames ? wall * 1000 / static_cast<double>(frames) : 0.0, " ms a frame; ",
            frames ? drawing * 1000 / static_cast<double>(frames) : 0.0, " ms of it building and drawing)",
            closed ? " (the window was closed)" : "");
  double rss = 0, peak = 0;
  ResidentMemory(rss, peak);
  Log::Line(LogLevel::Info, "frame cost: median ", Percentile(frameMs, 0.5), " ms, 95th percentile ",
            Percentile(frameMs, 0.95), " ms over ", frameMs.size(), " frames at ", window->width(), "x",
            window->height(), "; first frame on screen ", firstFrameMs,
            " ms after the start; resident memory ", rss, " MiB (peak ", peak, ")");
  return 0;
}
