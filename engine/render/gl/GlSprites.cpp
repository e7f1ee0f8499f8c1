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
// --- the menus' icons ---------------------------------------------------------------------

// A padlock: the shackle's arch over a body with its keyhole cut out.
uint8_t Lock(float dx, float dy) {
  const float arch = Soft(3.5f - std::abs(std::hypot(dx, dy + 6) - 11)) * Soft(-dy - 4);
  const float body = Box(dx, dy - 9, 17, 13);
  const float hole = std::max(Disc(dx, dy - 6, 4), Box(dx, dy - 12, 1.8f, 5));
  return Alpha(std::max(arch, body * (1 - hole)));
}
// Settings: a cog of eight teeth round a hole.
uint8_t Gear(float dx, float dy) {
  const float r = std::hypot(dx, dy);
  const float tooth = std::clamp((std::cos(8 * std::atan2(dy, dx)) - 0.1f) * 3, 0.0f, 1.0f);
  return Alpha(Soft(20 + 8 * tooth - r) * Soft(r - 8));
}
// Play: a triangle pointing right.
uint8_t Play(float dx, float dy) {
  return Alpha(Soft(std::min(dx + 15, ((23 - dx) * 0.55f - std::abs(dy)) * 0.88f)));
}
// The campaign: a flag waving from its pole.
uint8_t Flag(float dx, float dy) {
  const float pole = Box(dx + 21, dy, 2.5f, 28);
  const float cloth = Box(dx - 2, dy + 14 - 3 * std::sin(dx * 0.22f), 20, 10);
  return Alpha(std::max(pole, cloth));
}
// Survival: a shield, flat along the top and coming to a point below, with a ridge down it.
uint8_t Shield(float dx, float dy) {
  const float half = dy < 2 ? 23 : 23 * (1 - (dy - 2) / 27);
  const float shape = Soft(std::min({dy + 26, half - std::abs(dx), 29 - dy}));
  const float ridge = Soft(2 - std::abs(dx)) * Soft(std::min(dy + 20, 20 - dy));
  return Alpha(shape * (1 - ridge));
}
// The arcade maps: a map pin, a round head with a hole, coming to its point below.
uint8_t Pin(float dx, float dy) {
  const float head = Disc(dx, dy + 8, 17);
  const float point = Soft(std::min(dy + 8, (28 - dy) * 0.55f - std::abs(dx)));
  return Alpha(std::max(head, point) * (1 - Disc(dx, dy + 8, 6.5f)));
}
// The sniper mode: a scope's reticle, a ring with four ticks in to the centre and a dot.
uint8_t Scope(float dx, float dy) {
  const float r = std::hypot(dx, dy);
  const float ring = Soft(3 - std::abs(r - 24));
  const float ax = std::abs(dx), ay = std::abs(dy);
  const float ticks = std::max(Soft(2 - ax) * Soft(std::min(ay - 7, 29 - ay)), Soft(2 - ay) * Soft(std::min(ax - 7, 29 - ax)));
  return Alpha(std::max({ring, ticks, Disc(dx, dy, 3)}));
}
// The bomb mode: a round bomb, its cap and fuse up to the right and the spark on it.
uint8_t Bomb(float dx, float dy) {
  const float body = Disc(dx + 4, dy - 5, 20);
  const float cap = Box(dx - 11, dy + 12, 5, 5);
  const float fuse = Soft(2 - Segment(dx, dy, 12, -16, 20, -24));
  const float spark = Disc(dx - 23, dy + 26, 4.5f);
  return Alpha(std::max({body, cap, fuse, spark}));
}
// The squad mode: three heads and shoulders, the one in front larger.
uint8_t Squad(float dx, float dy) {
  auto person = [&](float cx, float cy, float scale) {
    const float head = Disc(dx - cx, dy - cy, 7 * scale);
    const float body = Disc(dx - cx, dy - cy - 20 * scale, 13 * scale) * Soft(cy + 26 * scale - dy);
    return std::max(head, body);
  };
  const float front = person(0, -10, 1);
  const float sides = std::max(person(-18, -14, 0.8f), person(18, -14, 0.8f));
  // The one in front stands out of the two behind by a thin gap.
  const float gap = std::max(Disc(dx, dy + 10, 9), Disc(dx, dy - 10, 15) * Soft(18 - dy));
  return Alpha(std::max(front, sides * (1 - gap)));
}
// The shop: a rifle seen from the side, muzzle to the left.
uint8_t Gun(float dx, float dy) {
  const float barrel = Box(dx + 16, dy + 3, 14, 2.2f);
  const float body = Box(dx - 3, dy + 1, 12, 5);
  const float stock = Soft(4.5f - Segment(dx, dy, 8, 0, 28, 6));
  const float grip = Soft(3.5f - Segment(dx, dy, 3, 5, 7, 16));
  const float magazine = Soft(3.5f - Segment(dx, dy, -9, 5, -12, 16));
  return Alpha(std::max({barrel, body, stock, grip, magazine}));
}
// The garage: a jeep from the side, its windscreen up and two wheels.
uint8_t Jeep(float dx, float dy) {
  const float body = Box(dx, dy - 2, 27, 8);
  const float screen = Soft(2.5f - Segment(dx, dy, 4, -10, 10, -22));
  const float wheels = std::max(Disc(dx + 16, dy - 12, 8), Disc(dx - 16, dy - 12, 8));
  const float hubs = std::max(Disc(dx + 16, dy - 12, 3), Disc(dx - 16, dy - 12, 3));
  return Alpha(std::max({body * (1 - std::max(Disc(dx + 16, dy - 12, 10), Disc(dx - 16, dy - 12, 10))), screen,
                         wheels * (1 - hubs)}));
}
// An arrow to the right: a shaft and a head.
float Arrow(float dx, float dy) {
  const float shaft = Box(dx + 8, dy, 16, 4);
  const float head = Soft(std::min(dx - 4, ((26 - dx) * 0.75f - std::abs(dy)) * 0.8f));
  return std::max(shaft, head);
}
uint8_t ArrowRight(float dx, float dy) { return Alpha(Arrow(dx, dy)); }
uint8_t ArrowLeft(float dx, float dy) { return Alpha(Arrow(-dx, dy)); }
// Back: the arrow that turns round, from the lower line over the bend to the head at the left.
uint8_t Back(float dx, float dy) {
  const float upper = Soft(2.5f - Segment(dx, dy, -12, -8, 8, -8));
  const float bend = Soft(2.5f - std::abs(std::hypot(dx - 8, dy - 3) - 11)) * Soft(dx - 8);
  const float lower = Soft(2.5f - Segment(dx, dy, -6, 14, 8, 14));
  // The head's tip at the left, its base upright at x = -12.
  const float head = Soft(std::min(-11 - dx, ((dx + 26) * 0.75f - std::abs(dy + 8)) * 0.8f));
  return Alpha(std::max({upper, bend, lower, head}));
}
// Exit: a doorway and an arrow leaving by it to the right.
uint8_t Exit(float dx, float dy) {
  const float frame = Box(dx + 12, dy, 13, 27) * (1 - Box(dx + 12, dy, 9, 23));
  const float shaft = Soft(2.5f - Segment(dx, dy, -4, 0, 20, 0));
  const float head = Soft(std::min(dx - 14, ((28 - dx) * 0.85f - std::abs(dy)) * 0.75f));
  return Alpha(std::max({frame, shaft, head}));
}
// Information: an "i" in a ring.
uint8_t Info(float dx, float dy) {
  const float ring = Soft(2.5f - std::abs(std::hypot(dx, dy) - 26));
  return Alpha(std::max({ring, Disc(dx, dy + 12, 4), Box(dx, dy - 6, 3.5f, 10)}));
}
// More apps: nine tiles in a square.
uint8_t Grid(float dx, float dy) {
  float a = 0;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) a = std::max(a, Box(dx - 19.0f * i, dy - 19.0f * j, 7, 7));
  return Alpha(a);
}
// The key bindings: a keyboard, its outline round two rows of keys and the space bar.
uint8_t Keyboard(float dx, float dy) {
  const float outline = Box(dx, dy, 29, 19) * (1 - Box(dx, dy, 25.5f, 15.5f));
  float keys = Box(dx, dy - 8, 12, 2.5f);
  for (int i = 0; i < 6; ++i) {
    const float x = -20.0f + 8.0f * static_cast<float>(i);
    keys = std::max({keys, Box(dx - x, dy + 8, 2.6f, 2.6f), Box(dx - x, dy, 2.6f, 2.6f)});
  }
  return Alpha(std::max(outline, keys));
}
// Headphones: the band arched over the top, down each side to a rounded cup.
uint8_t Headphones(float dx, float dy) {
  const float ax = std::abs(dx);
  const float band = Soft(3.5f - std::abs(std::hypot(dx, dy - 4) - 21)) * Soft(4 - dy);
  const float sides = Soft(3.5f - std::abs(ax - 21)) * Soft(std::min(dy - 2, 10 - dy));
  const float cups = Soft(7.5f - Segment(ax, dy, 20, 9, 20, 20));
  return Alpha(std::max({band, sides, cups}));
}
// Movement: four arrows out from the middle, one for each way.
uint8_t Arrows(float dx, float dy) {
  const float ax = std::abs(dx), ay = std::abs(dy);
  const float shafts = std::max(Box(dx, dy, 17, 3), Box(dx, dy, 3, 17));
  auto head = [](float along, float across) {
    return Soft(std::min(along - 15, ((29 - along) * 0.9f - across) * 0.75f));
  };
  return Alpha(std::max({shafts, head(ax, ay), head(ay, ax)}));
}
// Reset: an arrow going round to where it started, its head at the top pointing on.
uint8_t Reset(float dx, float dy) {
  const float r = std::hypot(dx, dy);
  const float angle = std::atan2(dy, dx) * 180 / static_cast<float>(M_PI);  // -90 at the top
  const float gap = Soft(std::min(angle + 90, -30 - angle) * 0.5f);
  const float ring = Soft(3.5f - std::abs(r - 19)) * (1 - gap);
  const float head = Soft(std::min(dx + 2, ((12 - dx) * 0.9f - std::abs(dy + 19)) * 0.75f));
  return Alpha(std::max(ring, head));
}
// The studio's mark: a rounded plate with the hound's head cut out of it.
uint8_t StudioLogo(float dx, float dy) {
  // Rounded by the distance to a smaller square: corners of radius 7.
  const float corner = std::hypot(std::max(std::abs(dx) - 22, 0.0f), std::max(std::abs(dy) - 22, 0.0f));
  const float plate = Soft(7 - corner);
  const float hound = Dog(dx * 1.1f, dy * 1.1f + 2) / 255.0f;
  return Alpha(plate * (1 - hound));
}
// A plain panel for pictures that are only a coloured card (ad placeholder, logo card).
uint8_t Card(float dx, float dy) { return Alpha(Box(dx, dy, 30, 30)); }

using Painter = uint8_t (*)(float dx, float dy);

const std::unordered_map<std::string, Painter>& Painters() {
  static const std::unordered_map<std::string, Painter> painters = {
      {"crosshair", &Crosshair}, {"hitmarker", &HitMarker}, {"ring", &Ring},       {"kit", &Kit},
      {"grenade", &Grenade},     {"jets", &Jets},           {"video", &Video},     {"damage_arc", &DamageArc},
      {"skull", &Skull},         {"victory", &Star},        {"defeat", &Cross},    {"coins", &Coin},
      {"ad_placeholder", &Card}, {"company_logo", &StudioLogo}, {"dog", &Dog},
      {"banner_first", &Ribbon}, {"banner_second", &Ribbon}, {"banner_third", &Ribbon}, {"banner_a", &Ribbon},
      {"banner_b", &Ribbon},     {"banner_health", &Ribbon}, {"banner_gun", &Ribbon},
      {"tick", &Tick},           {"hand", &Hand},
      {"lock", &Lock},           {"gear", &Gear},           {"play", &Play},       {"flag", &Flag},
      {"shield", &Shield},       {"pin", &Pin},             {"scope", &Scope},     {"bomb", &Bomb},
      {"squad", &Squad},         {"gun", &Gun},             {"jeep", &Jeep},       {"arrow_left", &ArrowLeft},
      {"arrow_right", &ArrowRight}, {"back", &Back},        {"exit", &Exit},       {"star", &Star},
      {"info", &Info},           {"grid", &Grid},           {"keyboard", &Keyboard}, {"headphones", &Headphones},
      {"arrows", &Arrows},       {"reset", &Reset}};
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

bool GlSprites::HasPicture(const std::string& name) { return Painters().count(name) > 0; }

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
