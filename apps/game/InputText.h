#pragma once
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

// Strict readers for numbers typed by a person (command lines, script files): the whole
// text must be the number, in range, or the read fails and nothing is cast. Messages about
// bad input quote it through Excerpt so that a megabyte of junk stays a short line.
class InputText {
 public:
  static constexpr size_t kExcerptLength = 40;

  // A whole decimal number from `low` to `high`: no sign for unsigned types (so "-1" can
  // never wrap), no fraction, exponent, spaces or trailing text.
  template <class Int>
  static bool Whole(std::string_view text, Int low, Int high, Int& out) {
    Int v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
  }

  // A finite decimal number from `low` to `high` ("inf", "nan" and overflow refused).
  static bool Real(std::string_view text, double low, double high, double& out);

  // At most kExcerptLength bytes of `text`, control characters shown as '?', with "..."
  // when it was cut.
  static std::string Excerpt(std::string_view text);
  // A file path for a message: whole up to kPathLength bytes, else "..." and its end, where
  // the file's own name is.
  static constexpr size_t kPathLength = 240;
  static std::string Path(std::string_view path);
};
