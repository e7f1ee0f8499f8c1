#pragma once
#include <memory>
#include <string>

namespace eng {

// Labels rendered once through SDL_ttf with the DejaVu font and kept as textures, white on
// clear so that one texture serves every colour. A string not drawn for a while is dropped,
// so a ticking clock does not pile up textures. Needs the GL context current.
class GlTextCache {
 public:
  GlTextCache();
  ~GlTextCache();
  GlTextCache(const GlTextCache&) = delete;
  GlTextCache& operator=(const GlTextCache&) = delete;

  struct Label {
    unsigned texture = 0;  // 0 when there is no font: draw a box of the size instead
    int width = 0, height = 0;
  };
  // The string at `pixels` high (a line's height on screen), broken into centred lines no
  // wider than `wrapWidth` pixels where it has spaces, and at its own line breaks.
  Label Get(const std::string& text, int pixels, int wrapWidth);
  // Once a frame, after drawing.
  void EndFrame();
  bool hasFont();
  size_t size() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace eng
