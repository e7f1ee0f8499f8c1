#pragma once
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"

// An ease curve as a scene field, written as its name ("InOutBack") or its index.
class EaseField {
 public:
  static void Visit(eng::FieldVisitor& v, std::string_view name, eng::Ease& ease);
};
