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

// The icons below are alpha masks on a 64-pixel square, centred; the image's colour tints
// them. Each edge is one soft pixel wide so they scale without stair steps.
float Soft(float inside) { return std::clamp(inside + 0.5f, 0.0f, 1.0f); }
uint8_t Alpha(float a) { return static_cast<uint8_t>(std::lround(255 * std::clamp(a, 0.0f, 1.0f))); }
float Disc(float dx, float dy, float r) { return Soft(r - std::hypot(dx, dy)); }
float Box(float dx, float dy, float hx, float hy) { return Soft(std::min(hx - std::abs(dx), hy - std::abs(dy))); }
// Distance from the point to the segment a-b, for strokes.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// The hit marker: four short diagonal strokes round the aim point.
uint8_t HitMarker(float dx, float dy) {
  const float ax = std::abs(dx), ay = std::abs(dy);
  return Alpha(Soft(2.2f - Segment(ax, ay, 8, 8, 22, 22)));
}
// A ring for countdowns: the fill amount cuts it.
uint8_t Ring(float dx, float dy) {
  const float r = std::hypot(dx, dy);
  return Alpha(Soft(30 - r) * Soft(r - 22));
}
// The first-aid kit: a cross on a rounded square.
uint8_t Kit(float dx, float dy) {
  const float plate = Box(dx, dy, 27, 21);
  const float cross = std::max(Box(dx, dy, 5, 14), Box(dx, dy, 14, 5));
  return Alpha(plate * (1 - cross) + cross * 0.0f);
}
// A grenade: a ball with a lever and a ring on top.
uint8_t Grenade(float dx, float dy) {
  const float body = Disc(dx, dy - 6, 20);
  const float lever = Box(dx - 6, dy + 17, 10, 3.5f);
  const float ring = Soft(2.5f - std::abs(std::hypot(dx + 10, dy + 20) - 6));
  return Alpha(std::max({body, lever, ring}));
}
// The jets: a swept-wing aircraft seen from above, nose up.
uint8_t Jets(float dx, float dy) {
  const float fuselage = Box(dx, dy, 4, 27);
  const float wing = Soft(3.0f - Segment(std::abs(dx), dy, 0, -2, 26, 14));
  const float tail = Soft(2.5f - Segment(std::abs(dx), dy, 0, 20, 11, 27));
  return Alpha(std::max({fuselage, wing, tail}));
}
// Watch a video: a play triangle in a rounded frame.
uint8_t Video(float dx, float dy) {
  const float frame = Box(dx, dy, 28, 20) * (1 - Box(dx, dy, 24, 16));
  const float play = Soft(std::min({dx + 8, 10 - dx - std::abs(dy) * 0.9f}));
  return Alpha(std::max(frame, play));
}
// Damage direction: an arc at the top of the ring; the image is turned toward the hit.
uint8_t DamageArc(float dx, float dy) {
  const float r = std::hypot(dx, dy);
  const float band = Soft(31 - r) * Soft(r - 25);
  const float cone = Soft((-dy) / std::max(r, 1.0f) * 30 - 20);
  return Alpha(band * cone);
}
// The kill counter's skull.
uint8_t Skull(float dx, float dy) {
  const float head = std::max(Disc(dx, dy + 4, 22), Box(dx, dy - 16, 12, 10));
  const float eyes = std::max(Disc(dx - 9, dy + 2, 6), Disc(dx + 9, dy + 2, 6));
  const float nose = Box(dx, dy - 9, 2.5f, 3.5f);
  return Alpha(head * (1 - std::max(eyes, nose)));
}
// Victory: a five-pointed star, its edge swinging between the points and the notches.
uint8_t Star(float dx, float dy) {
  const float period = 2 * static_cast<float>(M_PI) / 5;
  const float a = std::atan2(dx, -dy) + period * 10;  // 0 at the top point
  const float phase = std::fmod(a, period) / period;   // 0 at a point, 0.5 at a notch
  const float edge = 12 + 18 * std::abs(1 - 2 * phase);
  return Alpha(Soft(edge - std::hypot(dx, dy)));
}
// Defeat: a cross.
uint8_t Cross(float dx, float dy) {
  const float ax = std::abs(dx), ay = std::abs(dy);
  return Alpha(Soft(6 - Segment(ax, ay, 0, 0, 24, 24)));
}
// Coins: a disc with a rim.
uint8_t Coin(float dx, float dy) {
  const float r = std::hypot(dx, dy);
  return Alpha(Disc(dx, dy, 28) * (1 - 0.45f * Soft(2 - std::abs(r - 21))));
}
// A ribbon banner with notched ends, for the kill taunts and the pickup flashes.
uint8_t Ribbon(float dx, float dy) {
  const float body = Box(dx, dy, 30, 12);
  const float notch = Soft(std::abs(dy) * 0.6f + 24 - std::abs(dx));  // the cut into each end
  const float star = Soft(4.5f - std::hypot(std::abs(dx) - 18, dy));
  return Alpha(body * std::min(1.0f, notch + 0.0f) * (1 - 0.5f * star));
}
// The send-dog button: a dog's head with long drooping ears, its eyes and nose cut out.
uint8_t Dog(float dx, float dy) {
  const float head = std::max(Disc(dx, dy + 4, 14), Box(dx, dy - 9, 8, 9));
  const float ears = std::max(Soft(5.5f - Segment(dx, dy, -12, -16, -19, 4)), Soft(5.5f - Segment(dx, dy, 12, -16, 19, 4)));
  const float eyes = std::max(Disc(dx - 6, dy + 5, 2.5f), Disc(dx + 6, dy + 5, 2.5f));
  const float nose = Disc(dx, dy - 14, 4);
  return Alpha(std::max(head * (1 - std::max(eyes, nose)), ears));
}
// A check mark: a short stroke down to the left and a long one up to the right.
uint8_t Tick(float dx, float dy) {
  return Alpha(std::max(Soft(4.5f - Segment(dx, dy, -22, 0, -8, 16)), Soft(4.5f - Segment(dx, dy, -8, 16, 24, -18))));
}
// A pointing hand, the finger up: the palm, the finger and the thumb to the left.
uint8_t Hand(float dx, float dy) {
  const float palm = Box(dx, dy - 12, 13, 14);
  const float finger = Box(dx - 5, dy + 10, 5, 20);
  const float thumb = Soft(4.5f - Segment(dx, dy, -12, 6, -22, -4));
  return Alpha(std::max({palm, finger, thumb}));
}
// A plain panel for pictures that are only a coloured card (ad placeholder, logo card).
uint8_t Card(float dx, float dy) { return Alpha(Box(dx, dy, 30, 30)); }

using Painter = uint8_t (*)(float dx, float dy);

const std::unordered_map<std::string, Painter>& Painters() {
  static const std::unordered_map<std::string, Painter> painters = {
      {"crosshair", &Crosshair}, {"hitmarker", &HitMarker}, {"ring", &Ring},       {"kit", &Kit},
      {"grenade", &Grenade},     {"jets", &Jets},           {"video", &Video},     {"damage_arc", &DamageArc},
      {"skull", &Skull},         {"victory", &Star},        {"defeat", &Cross},    {"coins", &Coin},
      {"ad_placeholder", &Card}, {"company_logo", &Card}, {"dog", &Dog},
      {"banner_first", &Ribbon}, {"banner_second", &Ribbon}, {"banner_third", &Ribbon}, {"banner_a", &Ribbon},
      {"banner_b", &Ribbon},     {"banner_health", &Ribbon}, {"banner_gun", &Ribbon},
      {"tick", &Tick},           {"hand", &Hand}};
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
