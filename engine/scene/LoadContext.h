#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// What reading one file needs to report a problem precisely: the file, and how to name an
// object of it (built only when a line is written, never per object). Lines are capped per
// file, and everything a file supplies is quoted as a short excerpt.
struct LoadContext {
  static constexpr int kMaxLines = 100;
  static constexpr size_t kExcerpt = 80;

  std::string file;
  // Names object `index` of the file for a problem line, e.g. "Level/Door/Hinge".
  std::function<std::string(int)> objectPath;
  int problems = 0;
  // What is being read, for the line that says why a file could not be read at all.
  int atObject = -1;
  std::string atComponent, atField;

  void Problem(int object, std::string_view component, std::string_view field, std::string_view what);
  void Problem(std::string_view object, std::string_view component, std::string_view field,
               std::string_view what);
  // Says how many lines the cap held back, once the file is done.
  void Finish();

  // At most `limit` bytes of `text`, cut on a character boundary, with the length said when cut.
  static std::string Quote(std::string_view text, size_t limit = kExcerpt);
  // The same for a path, keeping its end (the object itself) rather than its start.
  static std::string QuoteTail(std::string_view text, size_t limit = kExcerpt);
};

}  // namespace eng
