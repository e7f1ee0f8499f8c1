/*
 * Passes an ease through the visitor as an index into kAllEases, with names built once in that
 * same order.
 */
#include "game/presentation/EaseField.h"

#include <string>
#include <vector>

void EaseField::Visit(eng::FieldVisitor& v, std::string_view name, eng::Ease& ease) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (eng::Ease e : eng::kAllEases) out.emplace_back(eng::EaseName(e));
    return out;
  }();
  int index = 0;
  for (size_t i = 0; i < std::size(eng::kAllEases); ++i)
    if (eng::kAllEases[i] == ease) index = static_cast<int>(i);
  v.Enum(name, index, names);
  // An index out of range leaves the ease as it was.
  if (index >= 0 && static_cast<size_t>(index) < std::size(eng::kAllEases)) ease = eng::kAllEases[size_t(index)];
}
