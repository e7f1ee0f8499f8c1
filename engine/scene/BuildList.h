#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The scenes of the build, in order: content/scenes/build.json, {"scenes": ["first", ...]}.
// An entry that is not a plain scene name is one log line and is left out.
class BuildList {
 public:
  // Missing file: an empty list, said in the log.
  static std::vector<std::string> Read(const std::string& path);
  // The same from the file's text; `file` names it in log lines.
  static std::vector<std::string> FromText(std::string_view text, const std::string& file);
};

}  // namespace eng
