#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Math.h"
#include "engine/render/Effects.h"
#include "engine/render/ShapeRenderer.h"

namespace eng {

class Frustum;
class GameObject;
class Scene;
class World;

// What one frame looks like from the camera: its matrices, sky, fog and sun.
struct FrameView {
  bool hasCamera = false;
  glm::mat4 view{1}, projection{1}, viewProjection{1};
  Vector3 eye{0, 0, 0};
  float farClip = 1000;
  Color skyTop{0.19f, 0.3f, 0.47f, 1}, horizon{0.72f, 0.78f, 0.84f, 1};
  float fogDensity = 0;
  Vector3 lightDirection{0.3f, -0.8f, 0.5f};  // the way the light travels, unit length
  Color lightColor = Color::White(), ambient{0.35f, 0.38f, 0.42f, 1};
  // The sun's shadow map covers a square around the ground ahead of the eye; world points
  // go through this to the map's clip space.
  bool hasShadow = false;
  glm::mat4 lightViewProjection{1};

  // The world direction through a point of the screen in clip space (x and y -1..1), not
  // of unit length.
  glm::mat3 ClipToRay() const;
  // Where the sky rises above the horizon colour: the part of the screen, in clip space,
  // whose view rays point above the horizontal, as a convex polygon of up to 5 corners
  // (none when the view looks down on the ground alone). Below it the sky is the horizon
  // colour the picture starts from.
  int SkyOutline(std::array<glm::vec2, 5>& corners) const;
};

struct Draw {
  uint64_t key = 0;
  glm::mat4 model{1};
  Color color;
};

// Neighbouring draws of one mesh in one pass: a single instanced call.
struct Batch {
  Shape shape = Shape::Box;
  bool transparent = false;
  bool glow = false;  // effects only: unlit, adding its light to what is behind
  bool coarse = false;  // the shape's coarse mesh (ShapeMesh::Build)
  uint32_t first = 0, count = 0;
};

// The frame's draws: every shape renderer that is on and in front of the camera, with one
// integer sort key each (pass, shader, mesh, depth), sorted once, and cut into batches.
// Opaque draws go front to back within a mesh, so the depth test spares the pixels behind;
// see-through ones go back to front after them, as blending needs.
class DrawList {
 public:
  // From every loaded scene of the world, seen by the first camera that is on. `aspect`
  // is the window's width over its height.
  void Build(const World& world, float aspect);
  void Build(const std::vector<const Scene*>& scenes, float aspect);

  const FrameView& view() const { return view_; }
  const std::vector<Draw>& draws() const { return draws_; }
  const std::vector<Batch>& batches() const { return batches_; }
  // Renderers that were on but outside the view, in the last build.
  size_t culled() const { return culled_; }
  // The live effects (Effects::Live) in view, as shapes sized and coloured by their age:
  // muzzle flashes, sparks and explosions as glowing balls, tracers as thin boxes from the
  // muzzle to the hit, blood as dark puffs. Blended ones come first, then the glowing ones.
  const std::vector<Draw>& effects() const { return effects_; }
  const std::vector<Batch>& effectBatches() const { return effectBatches_; }
  size_t culledEffects() const { return culledEffects_; }
  // What casts into the shadow map: opaque shapes inside the sun's box, seen or not (a wall
  // behind the eye still shades the ground ahead), one batch per mesh. Planes (the ground)
  // cast nothing, nor does what is smaller than a texel. Round casters up to
  // kCoarseCasterRadius across use the coarse mesh: a soldier's shadow is a few texels
  // wide, and the finer outline only costs the map's pass triangles.
  const std::vector<Draw>& casters() const { return casters_; }
  const std::vector<Batch>& casterBatches() const { return casterBatches_; }
  // Tells shadow maps apart: the same number when the sun's box and every caster in it are
  // where they were (and drawn from the same meshes), so a map drawn for one still holds.
  uint64_t casterFingerprint() const { return casterFingerprint_; }

  static constexpr int kShadowMapSize = 1024;     // 6 cm a texel; 2 MB of 16-bit depth
  static constexpr float kShadowHalfExtent = 30;  // metres each way from the square's centre
  static constexpr float kShadowAhead = 20;       // how far ahead of the eye its centre is
  static constexpr float kShadowTexel = 2 * kShadowHalfExtent / kShadowMapSize;
  static constexpr float kCoarseCasterRadius = 1;  // metres; 16 texels
  // Round shapes less than this share of the view's height across (22 pixels at 720p) are
  // drawn from the coarse mesh: their outline moves by under half a pixel.
  static constexpr float kCoarseViewShare = 0.03f;

  // `coarse` picks the shape's coarse mesh, a mesh of its own in the key.
  static uint64_t SortKey(bool transparent, Shape shape, float depth01, bool coarse = false);
  static bool IsTransparent(uint64_t key) { return (key >> 63) != 0; }

 private:
  FrameView view_;
  std::vector<Draw> draws_;
  std::vector<Batch> batches_;
  size_t culled_ = 0;
  void BuildEffects(const Frustum& frustum);
  std::vector<Draw> effects_;
  std::vector<Batch> effectBatches_;
  std::vector<Effect> live_;
  std::vector<Draw> casters_;
  std::vector<Batch> casterBatches_;
  uint64_t casterFingerprint_ = 0;
  size_t culledEffects_ = 0;
  std::vector<const Scene*> scenes_;
  std::vector<const GameObject*> stack_;
};

}  // namespace eng
