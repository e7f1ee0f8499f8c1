#pragma once
#include <memory>
#include <string>

namespace eng {

// The pictures images name, made at load as white-on-clear textures that the image's
// colour tints. A name with no picture yet is said once and drawn as a box of its colour.
// Needs the GL context current.
class GlSprites {
 public:
  GlSprites();
  ~GlSprites();
  GlSprites(const GlSprites&) = delete;
  GlSprites& operator=(const GlSprites&) = delete;

  // The texture for the sprite, or 0 for a plain box.
  unsigned Get(const std::string& name);
  // Whether a picture is painted for the name (no GL needed).
  static bool HasPicture(const std::string& name);

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace eng
