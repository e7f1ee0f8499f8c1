#pragma once
#include <string>
#include <string_view>

namespace eng {

// Data files found by name under the content folder: content/<kind>/<name>.json. A name
// never leaves its folder. JSON documents themselves are read through JsonResources.h.
class Resources {
 public:
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;
  static constexpr size_t kMaxNameBytes = 200;

  static std::string ContentPath(std::string_view kind, std::string_view name);
  // True when `name` stays inside content/<kind>/: relative, no "..", no backslash, colon
  // or control character, no empty folder; else false with `why` saying what is wrong.
  static bool IsContentName(std::string_view name, std::string& why);
  // Reads a whole file; false with `error` set (missing, a folder, too large, unreadable).
  static bool ReadText(const std::string& path, std::string& out, std::string& error);
  // Forgets parsed files and compiled scenes and prefabs (every run starts without them).
  static void ClearCache();
};

}  // namespace eng
