#include "engine/render/gl/GlSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kSize = 64;

// Four arms round an open centre, so the target under it stays in sight.
uint8_t Crosshair(float dx, float dy) {
  const float ax = std::abs(dx), ay = std::abs(dy);
  auto arm = [](float across, float along) {
    // A soft pixel at each edge keeps the thin lines even when the image is scaled.
    float side = std::clamp(2.5f - across, 0.0f, 1.0f);
    float ends = std::clamp(along - 9.0f, 0.0f, 1.0f) * std::clamp(30.5f - along, 0.0f, 1.0f);
    return side * ends;
  };
  return static_cast<uint8_t>(std::lround(255 * std::max(arm(ax, ay), arm(ay, ax))));
}

using Painter = uint8_t (*)(float dx, float dy);

const std::unordered_map<std::string, Painter>& Painters() {
  static const std::unordered_map<std::string, Painter> painters = {{"crosshair", &Crosshair}};
  return painters;
}

GLuint Make(Painter paint) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kSize * kSize * 4), 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      pixels[static_cast<size_t>((y * kSize + x) * 4 + 3)] =
          paint(static_cast<float>(x) + 0.5f - kSize * 0.5f, static_cast<float>(y) + 0.5f - kSize * 0.5f);
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return tex;
}

}  // namespace

struct GlSprites::State {
  std::unordered_map<std::string, GLuint> made;  // 0 for a name said to have no picture
};

GlSprites::GlSprites() : s_(std::make_unique<State>()) {}

GlSprites::~GlSprites() {
  for (auto& [name, tex] : s_->made)
    if (tex) glDeleteTextures(1, &tex);
}

unsigned GlSprites::Get(const std::string& name) {
  auto it = s_->made.find(name);
  if (it != s_->made.end()) return it->second;
  GLuint tex = 0;
  auto painter = Painters().find(name);
  if (painter != Painters().end()) tex = Make(painter->second);
  else
    Log::Line(LogLevel::Warning, "sprite '", name.substr(0, 40),
              "' has no picture; drawn as a box of its colour");
  s_->made.emplace(name, tex);
  return tex;
}

}  // namespace eng
