/*
 * Checks typed numbers and shortens typed text for one-line messages. Both shorteners pick a cut
 * that does not split a UTF-8 character, then replace control characters.
 */
#include "apps/game/InputText.h"

#include <cmath>

namespace {

std::string Printable(std::string_view text) {
  std::string out;
  // The three spare bytes leave room for the "..." a caller may add.
  out.reserve(text.size() + 3);
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    out += c < 0x20 || c == 0x7F ? '?' : ch;
  }
  return out;
}

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool InputText::Real(std::string_view text, double low, double high, double& out) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also reads "inf" and "nan", and a NaN would slip past both range comparisons, so
  // isfinite has to refuse it.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < low || v > high)
    return false;
  out = v;
  return true;
}

std::string InputText::Excerpt(std::string_view text) {
  if (text.size() <= kExcerptLength) return Printable(text);
  // Never end inside a UTF-8 sequence: back up over continuation bytes.
  size_t n = kExcerptLength;
  while (n > 0 && Continuation(text[n])) --n;
  return Printable(text.substr(0, n)) + "...";
}

std::string InputText::Path(std::string_view path) {
  if (path.size() <= kPathLength) return Printable(path);
  // Moving forward keeps the tail within the limit: a 300-byte path starts at byte 60, or slightly
  // later.
  size_t from = path.size() - kPathLength;
  while (from < path.size() && Continuation(path[from])) ++from;
  return "..." + Printable(path.substr(from));
}
