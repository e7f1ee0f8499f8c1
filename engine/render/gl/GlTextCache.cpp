/*
 * Turns strings into GL textures and hands the same texture back on later frames. Get looks a
 * label up by size, wrap width and text, and on a miss has State::Render draw it, opening the font
 * at that size on first need. Get stamps the entry with the frame counter that EndFrame advances,
 * and EndFrame deletes textures whose stamp is old, so callers should fetch a Label anew each
 * frame rather than keep it.
 */
#include "engine/render/gl/GlTextCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Debian's fonts-dejavu-core, then where other systems put it.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

// A label unused for this many frames gives its texture back; the sweep runs now and then.
constexpr uint64_t kKeepFrames = 120;
// A label last drawn at frame 10 outlives the sweeps at 60 and 120, being 50 and 110 frames old,
// and goes at 180.
constexpr uint64_t kSweepEvery = 60;

// Code points, for a placeholder box about as wide as the text would be.
int Characters(const std::string& s) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte letter counts once.
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

struct GlTextCache::State {
  bool tried = false, ttfUp = false;
  std::string fontPath;
  // By pixel size; a size that failed to open stays as null, so it is tried and logged once.
  std::unordered_map<int, TTF_Font*> fonts;
  struct Entry {
    Label label;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, Entry> entries;
  std::string key;  // reused, so a lookup of a known label allocates nothing
  uint64_t frame = 0;

  // Searches on the first call only. Afterwards an empty fontPath stands for failure, which is why
  // a failed TTF_Init clears it.
  bool Open() {
    if (tried) return !fontPath.empty();
    tried = true;
    // STRIKEHOUND_FONT names the one font file to use instead (a build that ships its own).
    const char* chosen = std::getenv("STRIKEHOUND_FONT");
    std::error_code ec;
    // A chosen path that is no file does not fall back to the list above.
    if (chosen && *chosen) {
      if (std::filesystem::is_regular_file(chosen, ec)) fontPath = chosen;
    } else {
      for (const char* p : kFontPaths)
        if (std::filesystem::is_regular_file(p, ec)) {
          fontPath = p;
          break;
        }
    }
    if (fontPath.empty()) {
      Log::Line(LogLevel::Warning, "no font found at ",
                chosen && *chosen ? std::string(chosen) + " (STRIKEHOUND_FONT)"
                                  : std::string(kFontPaths[0]) + " (Debian's fonts-dejavu-core)",
                "; labels are drawn as boxes");
      return false;
    }
    if (TTF_Init() != 0) {
      Log::Line(LogLevel::Warning, "SDL_ttf did not start (", TTF_GetError(), "); labels are drawn as boxes");
      fontPath.clear();
      return false;
    }
    ttfUp = true;
    return true;
  }

  TTF_Font* Font(int pixels) {
    auto it = fonts.find(pixels);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath.c_str(), pixels);
    if (f) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    if (!f)
      Log::Line(LogLevel::Warning, "font ", fontPath, " at ", pixels, " px did not open: ", TTF_GetError());
    fonts.emplace(pixels, f);
    return f;
  }

  Label Render(const std::string& text, int pixels, int wrapWidth) {
    // The box is 11/20 of the height per character: 4 characters at 20 px make 4 * 20 * 11 / 20 =
    // 44 wide. An empty string still gets 1.
    Label box{0, std::max(1, Characters(text) * pixels * 11 / 20), pixels};
    TTF_Font* font = Open() ? Font(pixels) : nullptr;
    if (!font) return box;
    // The font has no glyph for a tab, which the mission texts use between a heading and
    // its line: it is drawn as the gap of four spaces.
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
      if (c == '\t') shown += "    ";
      else shown += c;
    }
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
    if (!drawn) {
      Log::Line(LogLevel::Warning, "label '", std::string_view(text).substr(0, 40),
                "' did not render: ", TTF_GetError());
      return box;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return box;
    Label label{0, rgba->w, rgba->h};
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows, and pitch counts bytes, so a row is pitch / 4 pixels long. GL keeps
    // this setting for later uploads, hence the reset to 0 below.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    label.texture = tex;
    return label;
  }
};

GlTextCache::GlTextCache() : s_(std::make_unique<State>()) {}

GlTextCache::~GlTextCache() {
  for (auto& [key, e] : s_->entries)
    if (e.label.texture) glDeleteTextures(1, &e.label.texture);
  // Fonts have to be closed while SDL_ttf is still up.
  for (auto& [pixels, f] : s_->fonts)
    if (f) TTF_CloseFont(f);
  if (s_->ttfUp) TTF_Quit();
}

bool GlTextCache::hasFont() { return s_->Open(); }

size_t GlTextCache::size() const { return s_->entries.size(); }

GlTextCache::Label GlTextCache::Get(const std::string& text, int pixels, int wrapWidth) {
  State& s = *s_;
  // Clamped before the key is built, so 0 and -5 share one entry; SDL_ttf would take 0 as no width
  // limit.
  wrapWidth = std::max(wrapWidth, 1);
  s.key.clear();
  // Both numbers come first at a fixed length, so no text can make two different requests share a
  // key.
  s.key.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
  s.key.append(reinterpret_cast<const char*>(&wrapWidth), sizeof wrapWidth);
  s.key.append(text);
  auto it = s.entries.find(s.key);
  // A failed render is stored as well, so a label in steady use does not retry and log every
  // frame.
  if (it == s.entries.end())
    it = s.entries.emplace(s.key, State::Entry{s.Render(text, pixels, wrapWidth), 0}).first;
  it->second.lastUsed = s.frame;
  return it->second.label;
}

void GlTextCache::EndFrame() {
  State& s = *s_;
  ++s.frame;
  if (s.frame % kSweepEvery != 0) return;
  for (auto it = s.entries.begin(); it != s.entries.end();) {
    if (s.frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.label.texture) glDeleteTextures(1, &it->second.label.texture);
      it = s.entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
