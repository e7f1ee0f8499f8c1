#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Batch;
class DrawList;
struct FrameView;

// Draws a frame into the current GL context: the sky gradient, then each batch of the draw
// list as one instanced call, lit by the sun, faded into the horizon by fog and shaded by
// the sun's shadow map, the live effects over them, and the UI last.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and uploads the shape meshes; false with `error` when the driver
  // refuses one.
  bool Init(std::string& error);
  // The 3D view of the draw list and every canvas over it, laid out for a window of this
  // size (the UI's screen size follows it, so clicks land where things are drawn). Fades
  // and flashes that cover the whole screen are folded into the colours of what is under
  // them rather than blended over it.
  void DrawFrame(const DrawList& list, int width, int height);
  // The 3D view is drawn at this fraction of the window and scaled up to it (clamped to
  // 0.25..1); 1 draws straight into the window.
  void SetRenderScale(float scale);

 private:
  void LayOutUi(int width, int height);
  void Draw(const DrawList& list, int width, int height);
  void DrawUi(int width, int height);
  void InitShadowMap();
  void DrawShadowMap(const DrawList& list);
  void UploadInstances(const DrawList& list);
  // The lit program (shadowed when the frame has a shadow map), or the glowing one.
  void UseShapeProgram(const FrameView& view, bool glow);
  // Each picked batch as one instanced call; `base` is where its list's instances start.
  void DrawBatches(const std::vector<Batch>& batches, size_t base,
                   const std::function<bool(const Batch&)>& pick);
  void DrawShapes(const DrawList& list, bool transparent);
  void DrawEffects(const DrawList& list);
  void DrawSky(const FrameView& view);
  void DrawScene(const DrawList& list, int width, int height);
  // The offscreen target of a scaled view, made or resized to this size; false if GL refuses.
  bool ScaledTarget(int width, int height);
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace eng
