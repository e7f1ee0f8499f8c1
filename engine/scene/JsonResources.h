#pragma once
// For the few rooms that read JSON data files themselves. Everything else about content
// goes through Resources.h, SceneManager.h and Prefabs.h, which do not carry the JSON library.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Reading JSON from outside without trusting it: nesting is limited, every library exception
// becomes one short line, and bad values are quoted as short excerpts.
class JsonResources {
 public:
  static constexpr int kMaxDepth = 1024;  // arrays and objects inside each other
  // Values in one document: twenty times those of the largest scene shipped.
  static constexpr size_t kMaxValues = size_t{1} << 20;

  // Parses `text`; on failure `error` says why in one short line (syntax, a number no double
  // holds, nesting too deep).
  static bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
  // Reads and parses a file; false with one log line naming it.
  static bool ReadFile(const std::string& path, nlohmann::json& out, bool logMissing = true);
  // content/<kind>/<name>.json, parsed once per run and kept; null (said once in the log)
  // when the name is not a content name or the file is missing or not valid JSON.
  static const nlohmann::json* Load(std::string_view kind, std::string_view name);
  // At most about `limit` characters of a value, written without recursing into it.
  static std::string Excerpt(const nlohmann::json& value, size_t limit = 80);
  // Numbers are checked against the range of what they are read into before any cast.
  enum class Number { Ok, WrongType, OutOfRange };
  static Number ReadInt(const nlohmann::json& j, int& out);        // a whole number in int range
  static Number ReadInt64(const nlohmann::json& j, int64_t& out);  // a whole number in int64 range
  static Number ReadFloat(const nlohmann::json& j, float& out);    // any number in float range

  // "a number", "a string", ... for "should be X, got Y" lines.
  static const char* KindOf(const nlohmann::json& value);
  static void ClearCache();
};

}  // namespace eng
