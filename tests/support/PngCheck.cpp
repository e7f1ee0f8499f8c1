// Checks a picture the game wrote: that it opens, is not blank, and has the colours
// expected at given places (as fractions of its width and height, so any window size does).
//
//   png_check FILE [X Y R G B TOLERANCE]... [--region X0 Y0 X1 Y1 R G B TOLERANCE MIN]...
//
// A region check wants at least MIN pixels of the colour in the box from (X0, Y0) to
// (X1, Y1): text is thin strokes, so a single point on it would hang on the font's shapes.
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
  // Region checks come last, each after its own flag.
  int points = argc;
  for (int a = 2; a < argc; ++a)
    if (std::string(argv[a]) == "--region") {
      points = a;
      break;
    }
  bool regionsWellFormed = true;
  for (int a = points; a < argc; a += 10) regionsWellFormed = regionsWellFormed && a + 9 < argc &&
                                                              std::string(argv[a]) == "--region";
  if (argc < 2 || (points - 2) % 6 != 0 || !regionsWellFormed) {
    std::fputs("usage: png_check FILE [X Y R G B TOLERANCE]... "
               "[--region X0 Y0 X1 Y1 R G B TOLERANCE MIN]...\n",
               stderr);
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
  for (int a = 2; a + 5 < points; a += 6) {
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
  for (int a = points + 1; a + 8 < argc; a += 10) {
    double x0, y0, x1, y1, r, g, b, tolerance, least;
    if (!Number(argv[a], 0, 1, x0) || !Number(argv[a + 1], 0, 1, y0) || !Number(argv[a + 2], 0, 1, x1) ||
        !Number(argv[a + 3], 0, 1, y1) || !Number(argv[a + 4], 0, 255, r) ||
        !Number(argv[a + 5], 0, 255, g) || !Number(argv[a + 6], 0, 255, b) ||
        !Number(argv[a + 7], 0, 255, tolerance) || !Number(argv[a + 8], 1, 1e9, least) || x1 < x0 ||
        y1 < y0) {
      std::fprintf(stderr, "png_check: region %d: corners are fractions 0..1 in order, colours and tolerance "
                   "0..255, MIN at least 1\n", (a - points) / 10 + 1);
      ++failures;
      continue;
    }
    const double want[3] = {r, g, b};
    long found = 0;
    for (int y = static_cast<int>(y0 * (h - 1)); y <= static_cast<int>(y1 * (h - 1)); ++y)
      for (int x = static_cast<int>(x0 * (w - 1)); x <= static_cast<int>(x1 * (w - 1)); ++x) {
        const unsigned char* p = pixels + (static_cast<long>(y) * w + x) * 3;
        bool near = true;
        for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - want[c]) <= tolerance;
        found += near;
      }
    if (found < least) {
      std::fprintf(stderr,
                   "png_check: %s has %ld pixels near (%g, %g, %g) within %g in (%g, %g)..(%g, %g), not %g\n",
                   argv[1], found, r, g, b, tolerance, x0, y0, x1, y1, least);
      ++failures;
    }
  }
  stbi_image_free(pixels);
  return failures ? 1 : 0;
}
