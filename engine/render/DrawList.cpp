#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeMesh.h"

namespace eng {

namespace {

// The key, high bits first: pass (1), shader (7), then mesh (8) and depth (24) for opaque
// draws, or depth and then mesh for see-through ones.
constexpr int kPassShift = 63;
constexpr int kShaderShift = 56;
constexpr uint64_t kDepthMax = (1u << 24) - 1;

template <class T>
const T* Find(const GameObject& o) {
  for (const auto& c : o.components())
    if (&c->classInfo() == &T::StaticClass() && c->enabled()) return static_cast<const T*>(c.get());
  return nullptr;
}

// Depth first over what is active; a switched-off object hides its whole subtree, which is
// never walked, so hidden levels cost nothing here.
template <class Fn>
void ForEachActive(const std::vector<const Scene*>& scenes, std::vector<const GameObject*>& stack, Fn&& fn) {
  stack.clear();
  for (const Scene* scene : scenes) {
    for (auto it = scene->rootObjects().rbegin(); it != scene->rootObjects().rend(); ++it)
      if (*it) stack.push_back(*it);
    while (!stack.empty()) {
      const GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy()) continue;
      fn(*o);
      const auto& children = o->transform().children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
  }
}

// Unity's cameras look along +Z; GL's look along -Z. The mirror turns one into the other.
glm::mat4 ViewOf(const Transform& t) {
  glm::mat4 pose = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

float MaxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// How an effect looks at an age from 0 (just started) to 1 (gone): its shape placed and
// scaled, its colour, whether it glows. False when there is nothing to draw.
bool EffectLook(const Effect& e, float age, Shape& shape, glm::mat4& model, Color& color, bool& glow) {
  const float size = std::isfinite(e.size) && e.size > 0 ? std::min(e.size, 50.0f) : 1.0f;
  const float fade = 1 - age;
  auto ball = [&](float diameter) {
    shape = Shape::Sphere;
    model = glm::scale(glm::translate(glm::mat4(1), e.from), glm::vec3(diameter));
  };
  glow = true;
  switch (e.kind) {
    case EffectKind::MuzzleFlash:
      ball(0.35f * size * (0.8f + 0.4f * age));
      color = {1.0f, 0.8f, 0.35f, fade};
      return true;
    case EffectKind::HitSpark:
      ball(0.14f * size * (1 - 0.5f * age));
      color = {1.0f, 0.95f, 0.7f, fade};
      return true;
    case EffectKind::Explosion:
      // A fireball that swells quickly, cools from yellow to red and fades.
      ball(2.0f * size * (0.3f + 0.7f * std::sqrt(age)));
      color = {1.0f, 0.85f - 0.55f * age, 0.4f - 0.35f * age, fade * fade};
      return true;
    case EffectKind::Blood:
      ball(0.25f * size * (0.6f + 0.6f * age));
      color = {0.5f, 0.02f, 0.02f, 0.85f * fade};
      glow = false;
      return true;
    case EffectKind::Tracer: {
      const glm::vec3 along = e.to - e.from;
      const float length = glm::length(along);
      if (!(length > 1e-3f) || !std::isfinite(length)) return false;
      const glm::vec3 z = along / length;
      const glm::vec3 up = std::fabs(z.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
      const glm::vec3 x = glm::normalize(glm::cross(up, z)), y = glm::cross(z, x);
      const float thick = 0.03f * size;
      shape = Shape::Box;
      model = glm::mat4(glm::vec4(x * thick, 0), glm::vec4(y * thick, 0), glm::vec4(z * length, 0),
                        glm::vec4((e.from + e.to) * 0.5f, 1));
      color = {1.0f, 0.9f, 0.6f, 0.9f * fade};
      return true;
    }
  }
  return false;
}

// The sun's view of a square of ground ahead of the eye, as an orthographic box deep enough
// for anything standing on it. Its centre moves in whole shadow-map texels, so the edges of
// shadows stay still while the player walks.
glm::mat4 SunBox(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& sunTravel) {
  constexpr float extent = DrawList::kShadowHalfExtent, depth = 150;
  glm::vec3 flat(forward.x, 0, forward.z);
  flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : glm::vec3(0, 0, 1);
  const glm::vec3 centre = eye + flat * DrawList::kShadowAhead;
  glm::vec3 dir = glm::length(sunTravel) > 1e-4f ? glm::normalize(sunTravel) : glm::vec3(0, -1, 0);
  const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::mat4 turn = glm::lookAt(glm::vec3(0), dir, up);
  glm::vec3 c(turn * glm::vec4(centre, 1));
  const float texel = 2 * extent / static_cast<float>(DrawList::kShadowMapSize);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const glm::vec3 snapped(glm::inverse(turn) * glm::vec4(c, 1));
  const glm::mat4 view = glm::lookAt(snapped - dir * (depth * 0.5f), snapped, up);
  return glm::ortho(-extent, extent, -extent, extent, 0.0f, depth) * view;
}

// FNV-1a over the bytes of what it is given.
struct Fingerprint {
  uint64_t value = 1469598103934665603ull;
  void Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
};

}  // namespace

glm::mat3 FrameView::ClipToRay() const {
  // The camera's right, up and forward scaled by the half extents of the view at unit
  // distance.
  const glm::mat4 toWorld = glm::inverse(view);
  const float tanY = 1.0f / projection[1][1], tanX = 1.0f / projection[0][0];
  const glm::vec3 right(toWorld[0]), up(toWorld[1]), back(toWorld[2]);
  return glm::mat3{right * tanX, up * tanY, -back};
}

int FrameView::SkyOutline(std::array<glm::vec2, 5>& corners) const {
  // A ray's height is linear across the screen: keep the side of the line where it is
  // above zero, cutting the screen's square (Sutherland and Hodgman, one edge).
  const glm::mat3 toRay = ClipToRay();
  auto height = [&](const glm::vec2& p) { return (toRay * glm::vec3(p, 1)).y; };
  const glm::vec2 square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = square[i], b = square[(i + 1) % 4];
    const float ha = height(a), hb = height(b);
    if (ha > 0) corners[static_cast<size_t>(n++)] = a;
    if ((ha > 0) != (hb > 0)) corners[static_cast<size_t>(n++)] = a + (b - a) * (ha / (ha - hb));
  }
  return n;
}

uint64_t DrawList::SortKey(bool transparent, Shape shape, float depth01, bool coarse) {
  auto depth = static_cast<uint64_t>(std::lround(std::clamp(depth01, 0.0f, 1.0f) * kDepthMax));
  // A shape's coarse mesh sorts right after its fine one, so the ground still comes last.
  const uint64_t mesh = (static_cast<uint64_t>(shape) << 1) | uint64_t{coarse};
  const uint64_t shader = 0;
  uint64_t key = (uint64_t{transparent} << kPassShift) | (shader << kShaderShift);
  if (transparent) return key | ((kDepthMax - depth) << 8) | mesh;
  return key | (mesh << 24) | depth;
}

void DrawList::Build(const World& world, float aspect) {
  // Kept between frames, like the draws: a frame allocates only when the world grew.
  scenes_.clear();
  for (const auto& s : world.scenes())
    if (s->isLoaded()) scenes_.push_back(s.get());
  Build(scenes_, aspect);
}

void DrawList::Build(const std::vector<const Scene*>& scenes, float aspect) {
  view_ = FrameView{};
  draws_.clear();
  batches_.clear();
  culled_ = 0;
  effects_.clear();
  effectBatches_.clear();
  culledEffects_ = 0;
  casters_.clear();
  casterBatches_.clear();
  casterFingerprint_ = 0;

  const Camera* camera = nullptr;
  const Light* light = nullptr;
  ForEachActive(scenes, stack_, [&](const GameObject& o) {
    // Strictly higher: among equals the first found keeps the view, as scenes were built to.
    for (const auto& c : o.components()) {
      if (&c->classInfo() != &Camera::StaticClass() || !c->enabled()) continue;
      const auto* candidate = static_cast<const Camera*>(c.get());
      if (!camera || candidate->depth > camera->depth) camera = candidate;
    }
    if (!light) light = Find<Light>(o);
  });
  if (light) {
    view_.lightDirection = glm::normalize(light->transform().forward());
    view_.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                        light->color.b * light->intensity, 1};
    view_.ambient = light->ambientColor;
  }
  if (!camera) return;

  // Numbers a scene file could get wrong are brought into range rather than trusted.
  float fov = std::isfinite(camera->fieldOfView) ? std::clamp(camera->fieldOfView, 1.0f, 179.0f) : 60.0f;
  float nearClip = std::isfinite(camera->nearClipPlane) ? std::max(camera->nearClipPlane, 0.01f) : 0.3f;
  // A far plane at or before the near one would cull everything: the default instead.
  float farClip = std::isfinite(camera->farClipPlane) && camera->farClipPlane > nearClip ? camera->farClipPlane
                                                                                        : 1000.0f;
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 16.0f / 9.0f;

  view_.hasCamera = true;
  view_.view = ViewOf(camera->transform());
  view_.projection = glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
  view_.viewProjection = view_.projection * view_.view;
  view_.eye = camera->transform().position();
  view_.farClip = farClip;
  view_.skyTop = camera->backgroundColor;
  view_.horizon = camera->horizonColor;
  view_.fogDensity = std::isfinite(camera->fogDensity) ? std::max(camera->fogDensity, 0.0f) : 0.0f;

  const Frustum frustum(view_.viewProjection);
  const glm::vec3 forward = glm::normalize(camera->transform().forward());
  view_.lightViewProjection = SunBox(view_.eye, forward, view_.lightDirection);
  view_.hasShadow = true;
  const Frustum sunBox(view_.lightViewProjection);
  ForEachActive(scenes, stack_, [&](const GameObject& o) {
    for (const auto& c : o.components()) {
      if (&c->classInfo() != &ShapeRenderer::StaticClass() || !c->enabled()) continue;
      const auto& r = static_cast<const ShapeRenderer&>(*c);
      glm::mat4 model = glm::scale(glm::translate(o.transform().localToWorldMatrix(), r.center), r.size);
      glm::vec3 centre(model[3]);
      float radius = ShapeMesh::BoundingRadius(r.shape) * MaxScale(model);
      if (r.shape != Shape::Plane && !(r.color.a < 1) && radius >= kShadowTexel * 0.5f &&
          sunBox.Intersects(centre, radius)) {
        const bool coarse = r.shape != Shape::Box && radius <= kCoarseCasterRadius;
        casters_.push_back({(uint64_t{coarse} << 8) | static_cast<uint64_t>(r.shape), model, r.color});
      }
      if (!frustum.Intersects(centre, radius)) {
        ++culled_;
        continue;
      }
      const float ahead = glm::dot(centre - view_.eye, forward);
      // How far across the shape is on the screen, as a share of the view's height.
      const float onScreen = radius * view_.projection[1][1] / std::max(ahead, nearClip);
      const bool coarse = r.shape != Shape::Box && r.shape != Shape::Plane && onScreen < kCoarseViewShare;
      draws_.push_back({SortKey(r.color.a < 1, r.shape, ahead / farClip, coarse), model, r.color});
    }
  });

  std::sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) { return a.key < b.key; });
  for (uint32_t i = 0; i < draws_.size(); ++i) {
    bool transparent = IsTransparent(draws_[i].key);
    const uint64_t mesh = transparent ? (draws_[i].key & 0xff) : ((draws_[i].key >> 24) & 0xff);
    const auto shape = static_cast<Shape>(mesh >> 1);
    const bool coarse = (mesh & 1) != 0;
    if (!batches_.empty()) {
      Batch& last = batches_.back();
      if (last.shape == shape && last.transparent == transparent && last.coarse == coarse) {
        ++last.count;
        continue;
      }
    }
    batches_.push_back({shape, transparent, false, coarse, i, 1});
  }
  std::stable_sort(casters_.begin(), casters_.end(),
                   [](const Draw& a, const Draw& b) { return a.key < b.key; });
  for (uint32_t i = 0; i < casters_.size(); ++i) {
    const auto shape = static_cast<Shape>(casters_[i].key & 0xff);
    const bool coarse = (casters_[i].key >> 8) != 0;
    if (!casterBatches_.empty() && casterBatches_.back().shape == shape && casterBatches_.back().coarse == coarse) {
      ++casterBatches_.back().count;
      continue;
    }
    casterBatches_.push_back({shape, false, false, coarse, i, 1});
  }
  Fingerprint print;
  print.Add(glm::value_ptr(view_.lightViewProjection), sizeof(float) * 16);
  for (const Draw& c : casters_) {
    print.Add(&c.key, sizeof c.key);
    print.Add(glm::value_ptr(c.model), sizeof(float) * 16);
  }
  casterFingerprint_ = print.value;
  BuildEffects(frustum);
}

void DrawList::BuildEffects(const Frustum& frustum) {
  Effects::Live(live_);
  if (live_.empty()) return;
  const double now = Time::time();
  for (const Effect& e : live_) {
    const float age = e.life > 0 ? std::clamp(static_cast<float>((now - e.born) / e.life), 0.0f, 1.0f) : 1.0f;
    Shape shape = Shape::Sphere;
    glm::mat4 model(1);
    Color color;
    bool glow = true;
    if (!EffectLook(e, age, shape, model, color, glow)) continue;
    if (!frustum.Intersects(glm::vec3(model[3]), ShapeMesh::BoundingRadius(shape) * MaxScale(model))) {
      ++culledEffects_;
      continue;
    }
    // Blended first, then glowing; one batch per mesh within each.
    effects_.push_back({(uint64_t{glow} << 8) | static_cast<uint64_t>(shape), model, color});
  }
  std::stable_sort(effects_.begin(), effects_.end(),
                   [](const Draw& a, const Draw& b) { return a.key < b.key; });
  for (uint32_t i = 0; i < effects_.size(); ++i) {
    const bool glow = (effects_[i].key >> 8) != 0;
    const auto shape = static_cast<Shape>(effects_[i].key & 0xff);
    if (!effectBatches_.empty() && effectBatches_.back().shape == shape &&
        effectBatches_.back().glow == glow) {
      ++effectBatches_.back().count;
      continue;
    }
    effectBatches_.push_back({shape, true, glow, false, i, 1});
  }
}

}  // namespace eng
