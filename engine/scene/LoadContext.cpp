/*
 * Builds the warning lines for problems found while reading a file and keeps count of them. The
 * Problem overload taking an index turns it into a path and passes it to the other, which writes
 * the line; Finish reports the surplus and belongs after the last Problem.
 */
#include "engine/scene/LoadContext.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
// Moves `at` back to the start of the UTF-8 character it falls in.
size_t CharStart(std::string_view text, size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// Control characters (a NUL in a name, a newline) would break the line: shown as '?'.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

}  // namespace

std::string LoadContext::Quote(std::string_view text, size_t limit) {
  if (text.size() <= limit) return Printable(text);
  // The cut only moves backwards, so the excerpt may be a few bytes under `limit`; the size given
  // is that of the whole text.
  return Printable(text.substr(0, CharStart(text, limit))) + "... (" + std::to_string(text.size()) +
         " bytes)";
}

std::string LoadContext::QuoteTail(std::string_view text, size_t limit) {
  if (text.size() <= limit) return Printable(text);
  size_t from = text.size() - limit;
  while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
  return "..." + Printable(text.substr(from));
}

void LoadContext::Problem(int object, std::string_view component, std::string_view field,
                          std::string_view what) {
  // Past the cap the problem is counted but objectPath is not called, which saves building a path
  // nobody will see.
  if (problems >= kMaxLines) {
    ++problems;
    return;
  }
  Problem(object >= 0 && objectPath ? objectPath(object) : std::string("(file)"), component, field, what);
}

void LoadContext::Problem(std::string_view object, std::string_view component, std::string_view field,
                          std::string_view what) {
  if (++problems > kMaxLines) return;
  std::string line = file + ": object '" + QuoteTail(object) + "'";
  if (!component.empty()) line += " (" + Quote(component) + ")";
  if (!field.empty()) line += ": field '" + Quote(field) + "'";
  line += ": ";
  line += what;
  Log::Warning(line);
}

void LoadContext::Finish() {
  // With 103 problems, 100 were written and this says 3.
  if (problems > kMaxLines)
    Log::Line(LogLevel::Warning, file, ": ", problems - kMaxLines, " more problem(s) not shown");
}

}  // namespace eng
