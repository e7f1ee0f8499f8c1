#pragma once
#include <memory>
#include <string>

namespace eng {

struct WindowOptions {
  std::string title = "Strikehound";
  int width = 1280, height = 720;
  bool vsync = true;
};

// What the person at the window did since the last poll.
struct WindowEvents {
  // Only the window's close button (or the system asking) quits: Esc is the phone's back key,
  // and reaches the game as its "Escape" and "Pause" inputs.
  bool quit = false;
  bool focusLost = false, focusGained = false;
};

// The SDL window and its OpenGL 3.3 core context. Opening it touches the video device
// only; sound is the audio room's business.
class Window {
 public:
  // Null, with `error` saying why (and what the driver offers when it is the context that
  // failed), when no window or no 3.3 context can be had.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The graphics device's name as the driver gives it (GL_RENDERER).
  std::string rendererName() const;
  WindowEvents Poll();
  void Swap();
  // The drawable size in pixels, which differs from the window's on high-density screens.
  int width() const;
  int height() const;
  // The window's own size (not the drawable's), as a person sized it.
  int windowWidth() const;
  int windowHeight() const;
  void SetSize(int width, int height);
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The picture drawn so far this frame (the back buffer), as a PNG file.
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  Window() = default;
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  bool paced_ = false;  // swaps wait for the screen
};

}  // namespace eng
