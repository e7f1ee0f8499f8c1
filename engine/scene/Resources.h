#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Data files found by name under the content folder: content/<kind>/<name>.json.
// Parsed once per application run and kept.
class Resources {
 public:
  static std::string ContentPath(std::string_view kind, std::string_view name);
  // Null when the file is missing or not valid JSON (said once in the log).
  static const nlohmann::json* LoadJson(std::string_view kind, std::string_view name);
  // Reads and parses any JSON file; null on failure, with a log line naming the file.
  static bool ReadJsonFile(const std::string& path, nlohmann::json& out, bool logMissing = true);
  static void ClearCache();
};

}  // namespace eng
