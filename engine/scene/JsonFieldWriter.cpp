/*
 * Turns a component's fields into JSON by being visited: each visit ends in Put, and arrays and
 * records run a nested writer over a local value first.
 */
#include "engine/scene/JsonFieldWriter.h"

namespace eng {

using nlohmann::json;

void JsonFieldWriter::Put(std::string_view name, json value) {
  // Array elements have no keys, so the name is ignored and visiting order becomes the order in
  // the file.
  if (out_.is_array()) out_.push_back(std::move(value));
  else out_[std::string(name)] = std::move(value);
}

void JsonFieldWriter::Reference(std::string_view name, RefSlot slot) {
  GameObject* target = slot.current ? slot.current() : nullptr;
  Put(name, target ? refs_(target) : json(nullptr));
}

void JsonFieldWriter::Array(std::string_view name, ArraySlot& slot) {
  json items = json::array();
  JsonFieldWriter inner(items, refs_);
  for (size_t i = 0; i < slot.size; ++i) slot.visitElement(inner, i);
  Put(name, std::move(items));
}

void JsonFieldWriter::Record(std::string_view name, const std::function<void(FieldVisitor&)>& visit) {
  json record = json::object();
  JsonFieldWriter inner(record, refs_);
  visit(inner);
  Put(name, std::move(record));
}

void JsonFieldWriter::Enum(std::string_view name, int& index, const std::vector<std::string>& names) {
  // An index outside `names` is kept as a plain number.
  if (index >= 0 && index < static_cast<int>(names.size())) Put(name, names[static_cast<size_t>(index)]);
  else Put(name, index);
}

}  // namespace eng
