#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class GameObject;

// One field value of a compiled scene or prefab, ready to be set without reading the file
// again: the field's name as its component's Visit gives it, and the value. Arrays and
// records hold their elements and fields in `items`.
struct FieldOp {
  enum class Kind : uint8_t {
    Skip,
    Int,
    Float,
    Bool,
    String,
    Vector2,
    Vector3,
    Color,
    Enum,
    Ref,
    Array,
    Record
  };
  // What a reference points at.
  enum class Target : uint8_t { None, Object, Outside, Id, Path };

  Kind kind = Kind::Skip;
  Target target = Target::None;
  uint8_t mask = 0xF;  // vectors and colours: which of x, y, z, w (r, g, b, a) it sets
  std::string name;
  int64_t number = 0;          // Int, Bool, Enum; an array's length; Ref: object index or file id
  float f[4] = {0, 0, 0, 0};   // Float, vectors, colours
  std::string text;            // String; Ref: a path while compiling
  Ref<GameObject> outside;     // a copy's reference to an object outside the copied subtree
  std::vector<FieldOp> items;  // Array: one per element (Skip leaves it as made); Record: its fields
};

}  // namespace eng
