// Checks a picture the game wrote: that it opens, is not blank, and has the colours
// expected at given places (as fractions of its width and height, so any window size does).
//
//   png_check FILE [X Y R G B TOLERANCE]...
//
// Exit 0 when every check holds, 1 with a line per failed one.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <stb/stb_image.h>

namespace {

bool Number(const char* text, double low, double high, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == 0 && out >= low && out <= high;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argc - 2) % 6 != 0) {
    std::fputs("usage: png_check FILE [X Y R G B TOLERANCE]...\n", stderr);
    return 2;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "png_check: %s does not open as a picture (%s)\n", argv[1], stbi_failure_reason());
    return 1;
  }
  int failures = 0;
  // A blank picture (a cleared window, a black read-back) has one colour or a handful.
  std::set<unsigned> colours;
  for (long i = 0; i < static_cast<long>(w) * h && colours.size() < 64; i += 97)
    colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
  if (colours.size() < 16) {
    std::fprintf(stderr, "png_check: %s looks blank (%zu colours)\n", argv[1], colours.size());
    ++failures;
  }
  for (int a = 2; a + 5 < argc; a += 6) {
    double fx, fy, r, g, b, tolerance;
    if (!Number(argv[a], 0, 1, fx) || !Number(argv[a + 1], 0, 1, fy) || !Number(argv[a + 2], 0, 255, r) ||
        !Number(argv[a + 3], 0, 255, g) || !Number(argv[a + 4], 0, 255, b) || !Number(argv[a + 5], 0, 255, tolerance)) {
      std::fprintf(stderr, "png_check: check %d: X and Y are fractions 0..1, colours and tolerance 0..255\n",
                   (a - 2) / 6 + 1);
      ++failures;
      continue;
    }
    int x = static_cast<int>(fx * (w - 1)), y = static_cast<int>(fy * (h - 1));
    const unsigned char* p = pixels + (static_cast<long>(y) * w + x) * 3;
    double want[3] = {r, g, b};
    bool near = true;
    for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - want[c]) <= tolerance;
    if (!near) {
      std::fprintf(stderr, "png_check: %s at (%d, %d) is (%d, %d, %d), not (%g, %g, %g) within %g\n", argv[1], x, y,
                   p[0], p[1], p[2], r, g, b, tolerance);
      ++failures;
    }
  }
  stbi_image_free(pixels);
  return failures ? 1 : 0;
}
