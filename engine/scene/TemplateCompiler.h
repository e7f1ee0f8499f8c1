#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/TemplateLibrary.h"

namespace eng {

class SceneTemplate;

// Reads the text of a scene or prefab file into a SceneTemplate. Every problem is one log
// line naming the file, the object and the field, and keeps a default; what cannot be read
// at all (not JSON, no "objects", an exception from the JSON library) fails the whole file.
class TemplateCompiler {
 public:
  static constexpr int kMaxObjectDepth = 256;     // levels of children
  static constexpr size_t kMaxObjects = 1000000;  // in one file, prefabs expanded

  enum class Kind { Scene, Prefab };
  // Null when the file cannot be used, said in one log line. `file` names it in log lines.
  static std::shared_ptr<SceneTemplate> Compile(std::string_view text, const std::string& file, Kind kind);
  // The same inside a prefab chain, with why the file cannot be used put in `failure` (for
  // the caller's one line) rather than logged; `cycleStart` is set when the file is refused
  // for containing itself.
  static std::shared_ptr<SceneTemplate> Compile(std::string_view text, const std::string& file, Kind kind,
                                                TemplateLibrary::Chain& chain, int& cycleStart,
                                                std::string& failure);
};

}  // namespace eng
