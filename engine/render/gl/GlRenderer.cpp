#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShadowSchedule.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlSprites.h"
#include "engine/render/gl/GlTextCache.h"

namespace eng {

namespace {

// The one line a GLES 3 build changes.
#ifdef STRIKEHOUND_GLES
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

// Each vertex is lit here: the sun's and the sky's share of a matte surface change slowly
// across a shape (not at all across a flat face), so the pixels are left only the shadow
// and the fog. A software driver pays for every instruction of every pixel.
constexpr const char* kShapeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uFogDensity;
uniform float uGlow;
// The way from the eye in units of the fog's density: the fog is exp(-|vFog|^2).
out vec3 vFog;
// Where the point falls in the shadow map, pushed back by the slack it needs: the sun's
// projection is orthographic, so this is linear across a triangle.
out vec3 vLight;
out vec3 vShade;  // the colour as the sky alone lights it
out vec3 vSun;    // what the sun adds where it reaches
flat out float vAlpha;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The inverse transpose of rotation times scale, without an inverse per vertex.
  mat3 m = mat3(model);
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-8))));
  float sun = max(dot(n, -uLightDirection), 0.0);
  // A little light from the sky above keeps faces turned from the sun readable.
  float sky = 0.5 + 0.5 * n.y;
  if (uGlow > 0.5) {
    // Flashes, sparks and fire make their own light.
    vShade = aColor.rgb;
    vSun = vec3(0.0);
  } else {
    vShade = aColor.rgb * uAmbient * (0.6 + 0.4 * sky);
    vSun = aColor.rgb * uLightColor * sun;
  }
  vFog = (world.xyz - uEye) * uFogDensity;
  vec4 light = uLightViewProjection * world;
  vLight = light.xyz / light.w * 0.5 + 0.5;
  // Surfaces the sun grazes need more slack before they shade themselves.
  vLight.z -= 0.0004 + 0.002 * (1.0 - sun);
  vAlpha = aColor.a;
  gl_Position = uViewProjection * world;
}
)";

// Lit shapes, with the sun's shadow when SHADOWS is defined.
constexpr const char* kShapeFragment = R"(
in vec3 vFog;
in vec3 vLight;
in vec3 vShade;
in vec3 vSun;
flat in float vAlpha;
uniform vec3 uHorizon;
// The screen-wide fades and flashes over the view: rgb added, a the share kept.
uniform vec4 uVeil;
layout(location = 0) out vec4 outColor;

#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
// How much of the sun reaches this point: one filtered tap of the shadow map, which the
// comparison sampler turns into a weighted 2x2 test (percentage-closer filtering), so edges
// are smooth rather than stepped. More taps cost a software driver a frame's worth of time.
float SunReaches() {
  vec3 q = vLight;
  if (q.x <= 0.0 || q.x >= 1.0 || q.y <= 0.0 || q.y >= 1.0 || q.z >= 1.0) return 1.0;
  return texture(uShadowMap, q);
}
#else
float SunReaches() { return 1.0; }
#endif

void main() {
  float fog = exp(-dot(vFog, vFog));
  vec3 lit = vShade + vSun * SunReaches();
  outColor = vec4(mix(uHorizon, lit, fog) * uVeil.a + uVeil.rgb, vAlpha);
}
)";

// Glowing effects: unlit, only the haze dims them.
constexpr const char* kGlowFragment = R"(
in vec3 vFog;
in vec3 vShade;
flat in float vAlpha;
// Added to what is behind, which is veiled already: only the share kept applies.
uniform vec4 uVeil;
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(vShade * exp(-dot(vFog, vFog)) * uVeil.a, vAlpha); }
)";

// The shadow map's depth pass: the casters as the sun sees them, depth only.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

constexpr const char* kDepthFragment = R"(
void main() {}
)";

// The sky at the far plane, drawn after the shapes so that only the pixels nothing covers
// pay for it; below the horizon the sky is the colour the picture was cleared to. The
// screen is a grid of kSkyGrid² cells made from the vertex number alone: the vertices
// work out how high their view ray points (normalising it per pixel was most of the sky's
// cost on a software driver), the pixels only ease it, and a cell wholly below the horizon
// folds to nothing. The horizon is a straight line on the screen, so a cell whose corners
// are all below it is below it throughout.
constexpr int kSkyGrid = 16;  // G in the shader
constexpr const char* kSkyVertex = R"(
uniform mat3 uClipToRay;
out float vHeight;
float Height(vec2 p) { return normalize(uClipToRay * vec3(p, 1.0)).y * 2.5; }
void main() {
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID - cell * 6;
  vec2 size = vec2(2.0 / float(G));
  vec2 low = vec2(-1.0) + vec2(float(cell - (cell / G) * G), float(cell / G)) * size;
  vec2 at = vec2(corner == 1 || corner == 2 || corner == 4 ? 1.0 : 0.0,
                 corner == 2 || corner == 4 || corner == 5 ? 1.0 : 0.0);
  vec2 p = low + at * size;
  float highest = max(max(Height(low), Height(low + vec2(size.x, 0.0))),
                      max(Height(low + size), Height(low + vec2(0.0, size.y))));
  vHeight = Height(p);
  gl_Position = vec4(highest > 0.0 ? p : low, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in float vHeight;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec4 uVeil;
layout(location = 0) out vec4 outColor;
void main() {
  float t = clamp(vHeight, 0.0, 1.0);
  outColor = vec4(mix(uHorizon, uTop, sqrt(t)) * uVeil.a + uVeil.rgb, 1.0);
}
)";

// The UI in window pixels, origin bottom-left as the UI lays it out; boxes sample a white
// texel so that boxes and labels share one program and one buffer.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

constexpr size_t kUiVertexFloats = 8;  // position, uv, colour

// How dim a placeholder box for a label is, against the label's own colour.
constexpr float kMissingFontBoxAlpha = 0.35f;

constexpr size_t kInstanceFloats = 20;  // a 4x4 matrix and a colour

// `defines` go between the version line and the body ("#define SHADOWS\n").
GLuint Compile(GLenum kind, const char* body, const char* defines, std::string& error) {
  GLuint shader = glCreateShader(kind);
  const char* parts[] = {kHeader, defines, body};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("a shader did not compile: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error, const char* defines = "") {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::array<char, 1024> log{};
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("a shader program did not link: ") + log.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void SetVec3(GLint at, const Vector3& v) { glUniform3f(at, v.x, v.y, v.z); }
void SetColor(GLint at, const Color& c) { glUniform3f(at, c.r, c.g, c.b); }

// One way of drawing shapes and where its settings live.
struct ShapeProgram {
  GLuint id = 0;
  GLint viewProjection = -1, lightViewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1,
        eye = -1, horizon = -1, fog = -1, glow = -1, shadowMap = -1, veil = -1;

  bool Link(const char* vertex, const char* fragment, const char* defines, std::string& error) {
    id = eng::Link(vertex, fragment, error, defines);
    if (!id) return false;
    viewProjection = glGetUniformLocation(id, "uViewProjection");
    lightViewProjection = glGetUniformLocation(id, "uLightViewProjection");
    lightDirection = glGetUniformLocation(id, "uLightDirection");
    lightColor = glGetUniformLocation(id, "uLightColor");
    ambient = glGetUniformLocation(id, "uAmbient");
    eye = glGetUniformLocation(id, "uEye");
    horizon = glGetUniformLocation(id, "uHorizon");
    fog = glGetUniformLocation(id, "uFogDensity");
    glow = glGetUniformLocation(id, "uGlow");
    shadowMap = glGetUniformLocation(id, "uShadowMap");
    veil = glGetUniformLocation(id, "uVeil");
    return true;
  }
};

}  // namespace

struct GlRenderer::State {
  // Lit shapes with and without the sun's shadow, and glowing effects.
  ShapeProgram shadowed, lit, glow;
  GLuint sky = 0, skyVao = 0, instances = 0;
  struct Mesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei count = 0;
  };
  std::array<Mesh, kShapeCount> meshes{}, coarse{};
  GLuint depth = 0, shadowTexture = 0, shadowFbo = 0;
  // When the shadow map is drawn again, and the sun's view it was drawn from, which the
  // shapes must look it up with until the next.
  ShadowSchedule shadowSchedule;
  glm::mat4 shadowLightViewProjection{1};
  // The scaled view: colour and depth of the smaller picture, blitted up to the window.
  float renderScale = 1;
  GLuint scaledFbo = 0, scaledColor = 0, scaledDepth = 0;
  int scaledWidth = 0, scaledHeight = 0;
  bool scaledRefused = false;
  GLuint targetFbo = 0;  // what the view is drawn into this frame
  GLint depthLightViewProjection = -1;
  bool shadows = false;
  GLint skyRay = -1, skyTop = -1, skyHorizon = -1, skyVeil = -1;
  std::vector<float> instanceData;

  GLuint ui = 0, uiVao = 0, uiVertices = 0, white = 0;
  GLint uiScreen = -1, uiTexture = -1;
  UiDrawList uiList;
  GlTextCache text;
  GlSprites sprites;
  struct UiRun {
    GLuint texture;
    GLsizei first, count;
  };
  std::vector<float> uiData;
  std::vector<UiRun> uiRuns;
  Vector2 uiSize{0, 0};

  // `clip`, when given, cuts the quad and its texture alike.
  void Quad(GLuint texture, const Rect& r, const Color& c, const Rect* clip = nullptr) {
    float x0 = r.min.x, y0 = r.min.y, x1 = r.min.x + r.size.x, y1 = r.min.y + r.size.y;
    // A label's first row is its top, so v runs downwards.
    float u0 = 0, u1 = 1, v0 = 1, v1 = 0;
    if (clip) {
      if (!(r.size.x > 0 && r.size.y > 0)) return;
      const float cx0 = std::max(x0, clip->min.x), cx1 = std::min(x1, clip->min.x + clip->size.x);
      const float cy0 = std::max(y0, clip->min.y), cy1 = std::min(y1, clip->min.y + clip->size.y);
      if (!(cx1 > cx0 && cy1 > cy0)) return;
      u0 = (cx0 - x0) / r.size.x, u1 = (cx1 - x0) / r.size.x;
      v0 = 1 - (cy0 - y0) / r.size.y, v1 = 1 - (cy1 - y0) / r.size.y;
      x0 = cx0, x1 = cx1, y0 = cy0, y1 = cy1;
    }
    // Wholly off the screen (a banner waiting above it to slide in): nothing to draw.
    if (x1 <= 0 || y1 <= 0 || x0 >= uiSize.x || y0 >= uiSize.y) return;
    const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                 {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    const GLsizei first = static_cast<GLsizei>(uiData.size() / kUiVertexFloats);
    for (const auto& v : corners) uiData.insert(uiData.end(), {v[0], v[1], v[2], v[3], c.r, c.g, c.b, c.a});
    if (!uiRuns.empty() && uiRuns.back().texture == texture)
      uiRuns.back().count += 6;
    else
      uiRuns.push_back({texture, first, 6});
  }
};

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() {
  for (auto* set : {&s_->meshes, &s_->coarse})
    for (auto& m : *set) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vertices);
      glDeleteBuffers(1, &m.indices);
    }
  glDeleteBuffers(1, &s_->instances);
  if (s_->scaledFbo) {
    glDeleteFramebuffers(1, &s_->scaledFbo);
    glDeleteRenderbuffers(1, &s_->scaledColor);
    glDeleteRenderbuffers(1, &s_->scaledDepth);
  }
  glDeleteVertexArrays(1, &s_->skyVao);
  glDeleteVertexArrays(1, &s_->uiVao);
  glDeleteBuffers(1, &s_->uiVertices);
  glDeleteTextures(1, &s_->white);
  glDeleteTextures(1, &s_->shadowTexture);
  glDeleteFramebuffers(1, &s_->shadowFbo);
  if (s_->depth) glDeleteProgram(s_->depth);
  if (s_->ui) glDeleteProgram(s_->ui);
  for (GLuint p : {s_->shadowed.id, s_->lit.id, s_->glow.id})
    if (p) glDeleteProgram(p);
  if (s_->sky) glDeleteProgram(s_->sky);
}

bool GlRenderer::Init(std::string& error) {
  State& s = *s_;
  if (!s.shadowed.Link(kShapeVertex, kShapeFragment, "#define SHADOWS\n", error) ||
      !s.lit.Link(kShapeVertex, kShapeFragment, "", error) || !s.glow.Link(kShapeVertex, kGlowFragment, "", error))
    return false;
  const std::string skyGrid = "#define G " + std::to_string(kSkyGrid) + "\n";
  s.sky = Link(kSkyVertex, kSkyFragment, error, skyGrid.c_str());
  if (!s.sky) return false;
  s.ui = Link(kUiVertex, kUiFragment, error);
  if (!s.ui) return false;
  s.uiScreen = glGetUniformLocation(s.ui, "uScreen");
  s.uiTexture = glGetUniformLocation(s.ui, "uTexture");
  s.depth = Link(kDepthVertex, kDepthFragment, error);
  if (!s.depth) return false;
  s.depthLightViewProjection = glGetUniformLocation(s.depth, "uLightViewProjection");
  InitShadowMap();
  s.skyRay = glGetUniformLocation(s.sky, "uClipToRay");
  s.skyTop = glGetUniformLocation(s.sky, "uTop");
  s.skyHorizon = glGetUniformLocation(s.sky, "uHorizon");
  s.skyVeil = glGetUniformLocation(s.sky, "uVeil");

  glGenVertexArrays(1, &s.skyVao);
  glGenBuffers(1, &s.instances);
  for (int i = 0; i < 2 * kShapeCount; ++i) {
    const bool coarse = i >= kShapeCount;
    const auto shape = static_cast<Shape>(i % kShapeCount);
    ShapeMesh data = ShapeMesh::Build(shape, coarse);
    State::Mesh& m = (coarse ? s.coarse : s.meshes)[static_cast<size_t>(shape)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.count = static_cast<GLsizei>(data.indices.size());
    for (GLuint a = 2; a <= 6; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glGenVertexArrays(1, &s.uiVao);
  glBindVertexArray(s.uiVao);
  glGenBuffers(1, &s.uiVertices);
  glBindBuffer(GL_ARRAY_BUFFER, s.uiVertices);
  constexpr GLsizei uiStride = kUiVertexFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  const unsigned char whiteTexel[4] = {255, 255, 255, 255};
  glGenTextures(1, &s.white);
  glBindTexture(GL_TEXTURE_2D, s.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whiteTexel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void GlRenderer::InitShadowMap() {
  State& s = *s_;
  const GLsizei size = DrawList::kShadowMapSize;
  glGenTextures(1, &s.shadowTexture);
  glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
  // Sixteen bits step 2 mm through the sun's 150 m deep box, far finer than the slack a
  // surface is given before it shades itself, in half the memory of 24.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &s.shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTexture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  s.shadows = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!s.shadows) Log::Line(LogLevel::Warning, "the driver cannot draw into a depth texture: no shadows");
}

void GlRenderer::DrawShadowMap(const DrawList& list) {
  State& s = *s_;
  const double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (!s.shadowSchedule.Due(list.casterFingerprint(), now)) return;
  s.shadowLightViewProjection = list.view().lightViewProjection;
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
  glViewport(0, 0, DrawList::kShadowMapSize, DrawList::kShadowMapSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (!list.casters().empty()) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Only the faces turned to the sun, pushed back a little so that lit faces do not shade
    // themselves in stripes. Every caster is a closed shape (planes cast nothing), so its
    // sunward faces are the nearest to the sun anyway: the map is the same for half the
    // pixels filled, the larger part of this pass on a software driver. The sun's view is
    // not mirrored as the camera's is, so its front faces wind the GL way round.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(s.depth);
    glUniformMatrix4fv(s.depthLightViewProjection, 1, GL_FALSE,
                       glm::value_ptr(list.view().lightViewProjection));
    DrawBatches(list.casterBatches(), list.draws().size() + list.effects().size(),
                [](const Batch&) { return true; });
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  // Back to where the view is drawn: the window or the smaller target of a scaled view.
  glBindFramebuffer(GL_FRAMEBUFFER, s_->targetFbo);
}

void GlRenderer::SetRenderScale(float scale) { s_->renderScale = std::clamp(scale, 0.25f, 1.0f); }

bool GlRenderer::ScaledTarget(int width, int height) {
  State& s = *s_;
  if (s.scaledRefused) return false;
  if (s.scaledFbo && s.scaledWidth == width && s.scaledHeight == height) return true;
  if (!s.scaledFbo) {
    glGenFramebuffers(1, &s.scaledFbo);
    glGenRenderbuffers(1, &s.scaledColor);
    glGenRenderbuffers(1, &s.scaledDepth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, s.scaledColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, s.scaledDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, s.scaledFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.scaledColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.scaledDepth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Warning("the driver refuses a smaller target for the 3D view; it is drawn at full size");
    s.scaledRefused = true;
    return false;
  }
  s.scaledWidth = width;
  s.scaledHeight = height;
  return true;
}

void GlRenderer::Draw(const DrawList& list, int width, int height) {
  State& s = *s_;
  const int sw = std::max(1, static_cast<int>(static_cast<float>(width) * s.renderScale));
  const int sh = std::max(1, static_cast<int>(static_cast<float>(height) * s.renderScale));
  if (s.renderScale >= 1 || (sw == width && sh == height) || !ScaledTarget(sw, sh)) {
    DrawScene(list, width, height);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, s.scaledFbo);
  s.targetFbo = s.scaledFbo;
  DrawScene(list, sw, sh);
  s.targetFbo = 0;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.scaledFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

void GlRenderer::DrawScene(const DrawList& list, int width, int height) {
  const FrameView& v = list.view();
  const UiVeil& veil = s_->uiList.veil();
  if (veil.opaque()) {
    // A cover over the whole screen: nothing of the view can show.
    glViewport(0, 0, width, height);
    glClearColor(veil.add.x, veil.add.y, veil.add.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  const bool any = !list.draws().empty() || !list.effects().empty() || !list.casters().empty();
  if (v.hasCamera && any) UploadInstances(list);
  if (v.hasCamera && v.hasShadow && s_->shadows) DrawShadowMap(list);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  const Color clear = veil.Over(v.horizon);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!v.hasCamera) return;

  // Opaque shapes, the sky where they left the depth clear, then what is seen through, and
  // the effects last: they light up what is behind them.
  if (!list.draws().empty()) DrawShapes(list, false);
  DrawSky(v);
  if (!list.draws().empty()) DrawShapes(list, true);
  if (!list.effects().empty()) DrawEffects(list);
}

void GlRenderer::DrawSky(const FrameView& v) {
  State& s = *s_;
  std::array<glm::vec2, 5> corners;
  const int n = v.SkyOutline(corners);
  if (n < 3) return;
  // Where the depth buffer is still clear; it writes no depth and culls no face (its
  // outline winds the GL way round, the shapes the other).
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(s.sky);
  const glm::mat3 clipToRay = v.ClipToRay();
  glUniformMatrix3fv(s.skyRay, 1, GL_FALSE, glm::value_ptr(clipToRay));
  SetColor(s.skyTop, v.skyTop);
  SetColor(s.skyHorizon, v.horizon);
  const UiVeil& veil = s.uiList.veil();
  glUniform4f(s.skyVeil, veil.add.x, veil.add.y, veil.add.z, veil.keep);
  glBindVertexArray(s.skyVao);
  glDrawArrays(GL_TRIANGLES, 0, kSkyGrid * kSkyGrid * 6);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void GlRenderer::UploadInstances(const DrawList& list) {
  State& s = *s_;
  // The shapes' instances, then the effects' after them in the same buffer.
  const auto& draws = list.draws();
  const auto& effects = list.effects();
  const auto& casters = list.casters();
  s.instanceData.resize((draws.size() + effects.size() + casters.size()) * kInstanceFloats);
  auto put = [&](size_t at, const eng::Draw& d) {
    float* out = s.instanceData.data() + at * kInstanceFloats;
    std::copy_n(glm::value_ptr(d.model), 16, out);
    const Color& c = d.color;
    out[16] = c.r, out[17] = c.g, out[18] = c.b, out[19] = c.a;
  };
  for (size_t i = 0; i < draws.size(); ++i) put(i, draws[i]);
  for (size_t i = 0; i < effects.size(); ++i) put(draws.size() + i, effects[i]);
  for (size_t i = 0; i < casters.size(); ++i) put(draws.size() + effects.size() + i, casters[i]);
  glBindBuffer(GL_ARRAY_BUFFER, s.instances);
  // A fresh store each frame, so the driver never waits on last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceData.size() * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(s.instanceData.size() * sizeof(float)),
                  s.instanceData.data());
}

void GlRenderer::UseShapeProgram(const FrameView& v, bool glow) {
  State& s = *s_;
  const bool shadowed = s.shadows && v.hasShadow;
  const ShapeProgram& p = glow ? s.glow : shadowed ? s.shadowed : s.lit;
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
  SetVec3(p.lightDirection, v.lightDirection);
  SetColor(p.lightColor, v.lightColor);
  SetColor(p.ambient, v.ambient);
  SetVec3(p.eye, v.eye);
  SetColor(p.horizon, v.horizon);
  glUniform1f(p.fog, v.fogDensity);
  glUniform1f(p.glow, glow ? 1.0f : 0.0f);
  const UiVeil& veil = s.uiList.veil();
  glUniform4f(p.veil, veil.add.x, veil.add.y, veil.add.z, veil.keep);
  glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE,
                     glm::value_ptr(shadowed && !glow ? s.shadowLightViewProjection : v.lightViewProjection));
  if (!shadowed || glow) return;
  glUniform1i(p.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawBatches(const std::vector<Batch>& batches, size_t base,
                             const std::function<bool(const Batch&)>& pick) {
  State& s = *s_;
  glBindBuffer(GL_ARRAY_BUFFER, s.instances);
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  for (const Batch& b : batches) {
    if (!pick(b)) continue;
    const State::Mesh& m = (b.coarse ? s.coarse : s.meshes)[static_cast<size_t>(b.shape)];
    glBindVertexArray(m.vao);
    const size_t first = (base + b.first) * stride;
    for (GLuint a = 0; a < 5; ++a)
      glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(first + a * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(b.count));
  }
  glBindVertexArray(0);
}

void GlRenderer::DrawEffects(const DrawList& list) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);  // hidden by walls, hiding nothing
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glEnable(GL_BLEND);
  UseShapeProgram(list.view(), false);
  const size_t base = list.draws().size();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawBatches(list.effectBatches(), base, [](const Batch& b) { return !b.glow; });
  UseShapeProgram(list.view(), true);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  DrawBatches(list.effectBatches(), base, [](const Batch& b) { return b.glow; });
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawShapes(const DrawList& list, bool transparent) {
  const FrameView& v = list.view();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  // The view mirrors Z (the game's data is left-handed), which turns windings round.
  glFrontFace(GL_CW);
  UseShapeProgram(v, false);
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  DrawBatches(list.batches(), 0, [transparent](const Batch& b) { return b.transparent == transparent; });
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawFrame(const DrawList& list, int width, int height) {
  LayOutUi(width, height);
  Draw(list, width, height);
  DrawUi(width, height);
}

void GlRenderer::LayOutUi(int width, int height) {
  State& s = *s_;
  if (width <= 0 || height <= 0) {
    s.uiList = UiDrawList{};
    return;
  }
  s.uiList.Build({static_cast<float>(width), static_cast<float>(height)});
  s.uiList.FoldVeils();
}

void GlRenderer::DrawUi(int width, int height) {
  State& s = *s_;
  if (width <= 0 || height <= 0) return;
  s.uiSize = {static_cast<float>(width), static_cast<float>(height)};
  s.uiData.clear();
  s.uiRuns.clear();
  for (const UiQuad& q : s.uiList.quads()) {
    if (q.kind == UiQuad::Kind::Box) {
      GLuint picture = q.sprite ? s.sprites.Get(*q.sprite) : 0;
      s.Quad(picture ? picture : s.white, q.screen, q.color);
      continue;
    }
    // Lines wrap at the rect's width, as labels do by default.
    const int wrap = static_cast<int>(std::lround(q.screen.size.x));
    GlTextCache::Label label = s.text.Get(*q.text, q.fontPixels, wrap);
    // Centred in its rect, on whole pixels so that the glyphs stay sharp.
    const Vector2 centre = q.screen.center();
    Rect at{{std::round(centre.x - static_cast<float>(label.width) * 0.5f),
             std::round(centre.y - static_cast<float>(label.height) * 0.5f)},
            {static_cast<float>(label.width), static_cast<float>(label.height)}};
    const Rect* clip = q.clipped ? &q.clip : nullptr;
    if (label.texture) {
      s.Quad(label.texture, at, q.color, clip);
    } else {
      Color dim = q.color;
      dim.a *= kMissingFontBoxAlpha;
      s.Quad(s.white, at, dim, clip);
    }
  }
  s.text.EndFrame();
  if (s.uiRuns.empty()) return;

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(s.ui);
  glUniform2f(s.uiScreen, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(s.uiTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(s.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.uiVertices);
  const auto bytes = static_cast<GLsizeiptr>(s.uiData.size() * sizeof(float));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, s.uiData.data());
  for (const State::UiRun& run : s.uiRuns) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace eng
