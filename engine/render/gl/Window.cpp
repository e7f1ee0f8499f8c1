/*
 * Opens an SDL window with an OpenGL context, turns SDL's event queue into a few flags, presents
 * frames and saves them as PNG. Open asks for the context attributes, makes the window, then the
 * context, checks the version and settles pacing; a failed step returns null with the reason in
 * `error`. The pacing result is kept and decides whether Swap also waits for the GPU. The GL calls
 * here act on the current context, which is the one Open made unless the caller switches. SavePng
 * reads the back buffer, so it belongs after drawing and before Swap.
 */
#include "engine/render/gl/Window.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

namespace eng {

namespace {

// glGetString gives null when it fails, for instance with no current context, and a std::string
// can't be built from null.
std::string GlString(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "unknown";
}

// What a driver that refused 3.3 core does offer: a context made with no version asked.
std::string WhatTheDriverOffers(SDL_Window* window) {
  // Drops the version and profile Open asked for; with them still set, this context would be
  // refused the same way.
  SDL_GL_ResetAttributes();
  SDL_GLContext any = SDL_GL_CreateContext(window);
  if (!any) return std::string("no OpenGL context at all (") + SDL_GetError() + ")";
  std::string offer = "OpenGL " + GlString(GL_VERSION) + " on " + GlString(GL_RENDERER);
  SDL_GL_DeleteContext(any);
  return offer;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("the video device could not be opened: ") + SDL_GetError();
    return nullptr;
  }
#ifdef STRIKEHOUND_GLES
  // Phones: OpenGL ES 3.0, which the shaders' other header line is written for.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // SDL reads these when it creates the window and the context, so they must be set before both.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  std::unique_ptr<Window> w(new Window());
  SDL_Window* sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl) {
    error = std::string("the window could not be made: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->window_ = sdl;
  SDL_GLContext context = SDL_GL_CreateContext(sdl);
  if (!context) {
    // Copied first, because the SDL calls in WhatTheDriverOffers can overwrite the error text.
    std::string why = SDL_GetError();
    error = "the game needs OpenGL 3.3 core, which the driver refused (" + why + "); it offers " +
            WhatTheDriverOffers(sdl);
    return nullptr;
  }
  w->context_ = context;
#ifdef STRIKEHOUND_GLES
  constexpr int kLeastVersion = 30;  // ES 3.0
#else
  constexpr int kLeastVersion = 33;
#endif
  // epoxy packs the version as major * 10 + minor, so 3.3 gives 33 and 4.1 gives 41. It asks the
  // current context, which SDL_GL_CreateContext has just set.
  if (epoxy_gl_version() < kLeastVersion) {
    error = "the game needs OpenGL 3.3 core; the driver offers OpenGL " + GlString(GL_VERSION) + " on " +
            GlString(GL_RENDERER);
    return nullptr;
  }
  // The offscreen driver accepts a swap interval and then never waits: it is never paced.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen = driver && std::string_view(driver) == "offscreen";
  // The && order matters: the interval is requested only when vsync is wanted and the driver is
  // not offscreen, and 0 from SDL means it was accepted.
  w->paced_ = options.vsync && !offscreen && SDL_GL_SetSwapInterval(1) == 0;
  if (!w->paced_) SDL_GL_SetSwapInterval(0);
  return w;
}

// The context goes before the window it was made for. Either may still be null when Open gave up
// partway.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Empties the queue on each call, so several events fold into one set of flags: losing and
// regaining focus between two polls sets both, without their order.
WindowEvents Window::Poll() {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) out.quit = true;
    // Repeats are ignored, or holding F11 would flip fullscreen back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
    }
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.focusLost = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.focusGained = true;
    }
  }
  return out;
}

void Window::Swap() {
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
  // Unpaced (offscreen, or a picture wanted at once), a software driver would queue frames
  // without end, and the clock would run ahead of what is on screen: wait for each one.
  if (!paced_) glFinish();
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return h;
}

int Window::windowWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  return w;
}

int Window::windowHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  return h;
}

// Takes window units, not pixels, so width() and height() may report larger numbers on a
// high-density screen.
void Window::SetSize(int width, int height) { SDL_SetWindowSize(static_cast<SDL_Window*>(window_), width, height); }

// The flag changes only when SDL accepts the switch, so the F11 toggle works from the mode really
// in force.
void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
}

bool Window::SavePng(const std::string& path, std::string& error) const {
  const int w = width(), h = height();
  if (w <= 0 || h <= 0) {
    error = "the window has no pixels to save";
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // No padding between rows, to match the buffer's stride of w * 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom; a picture's start at the top.
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<unsigned char> flipped(pixels.size());
  // With h = 720, output row 0 comes from GL row 719 and output row 719 from GL row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h - 1 - y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  // Blending can leave any alpha in the back buffer; forcing 255 keeps the saved picture opaque,
  // as it looks on screen.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
    error = "the picture could not be written to '" + path + "'";
    return false;
  }
  return true;
}

std::string Window::rendererName() const { return GlString(GL_RENDERER); }

}  // namespace eng
