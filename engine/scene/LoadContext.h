#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace eng {

class GameObject;

// What one file's loading needs to report a problem precisely and to resolve references
// once every object exists.
struct LoadContext {
  std::string file;  // for log lines
  struct PendingRef {
    std::string object, component, field;
    nlohmann::json target;  // id, path, or {"ext": n}
    RefSlot slot;
  };
  std::vector<PendingRef> refs;
  std::vector<GameObject*> external;  // objects outside the file that a clone refers to
  int problems = 0;

  void Problem(const std::string& object, const std::string& component, const std::string& field,
               const std::string& what);
};

}  // namespace eng
