#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneTemplate;

// The compiled scenes and prefabs of this run, each compiled on first use and kept: a prefab
// spawned at fire rate or a scene loaded again builds from memory. A prefab that cannot be
// used is remembered as such (its problems are told once).
class TemplateLibrary {
 public:
  static constexpr int kMaxPrefabNesting = 16;

  // The prefabs being compiled, outermost first: a prefab met again in here contains itself.
  using Chain = std::vector<std::string>;
  struct Lookup {
    std::shared_ptr<const SceneTemplate> tmpl;  // null when the prefab cannot be used
    int cycleStart = -1;      // refused for containing itself: where in the chain the loop starts
    bool closesLoop = false;  // the name is in the chain: the loop closes at the asking file
    std::string why;          // why it cannot be used, when that was not told before
  };

  // content/prefabs/<name>.json.
  static Lookup Prefab(std::string_view name);
  // The same, from inside the compiling of the prefabs in `chain`.
  static Lookup PrefabFrom(std::string_view name, Chain& chain);
  // A scene file, compiled again only when the file changes; null when it cannot be used,
  // with why in `failure`.
  static std::shared_ptr<const SceneTemplate> SceneFile(const std::string& path, std::string& failure);
  static void Clear();
};

}  // namespace eng
