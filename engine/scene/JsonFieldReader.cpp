/*
 * Reads a component's JSON values straight into its live fields as Visit names them, without
 * compiled ops in between. Find supplies the value, and a missing or refused one leaves the field
 * as it is. References other than null are queued in ctx_.refs instead of being set during the
 * walk. Nested readers for arrays and records share the LoadContext and carry the path so far in
 * prefix_, and ReportUnclaimed belongs after the walk.
 */
#include "engine/scene/JsonFieldReader.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace eng {

using nlohmann::json;

// Counts the problem and logs one line, leaving out the parts that are empty. With all of them
// present it reads: file: object 'Door' (Mover): field 'speed': what.
void LoadContext::Problem(const std::string& object, const std::string& component,
                          const std::string& field, const std::string& what) {
  ++problems;
  std::string where = file + ": object '" + object + "'";
  if (!component.empty()) where += " (" + component + ")";
  if (!field.empty()) where += ": field '" + field + "'";
  Log::Warning(where + ": " + what);
}

JsonFieldReader::JsonFieldReader(const json& values, LoadContext& ctx, std::string object,
                                 std::string component, std::string prefix)
    : values_(values), ctx_(ctx), object_(std::move(object)), component_(std::move(component)),
      prefix_(std::move(prefix)) {}

// The prefix is already a full path, so one join is enough: prefix "points.2" and name "speed"
// give "points.2.speed".
std::string JsonFieldReader::FieldName(std::string_view name) const {
  return prefix_.empty() ? std::string(name) : prefix_ + "." + std::string(name);
}

const json* JsonFieldReader::Find(std::string_view name) {
  if (values_.is_object()) {
    auto it = values_.find(name);
    if (it == values_.end()) return nullptr;
    // Claimed even if the value is refused later, so a wrong type gives one problem line and not a
    // second one about an unknown field.
    claimed_.insert(std::string(name));
    return &*it;
  }
  if (values_.is_array()) {
    // Array readers are asked for elements by their index in decimal; an index past the end finds
    // nothing.
    size_t index = std::strtoul(std::string(name).c_str(), nullptr, 10);
    return index < values_.size() ? &values_[index] : nullptr;
  }
  return nullptr;
}

static const char* KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "something else";
  }
}

void JsonFieldReader::Wrong(std::string_view name, const char* expected, const json& got) {
  ctx_.Problem(object_, component_, FieldName(name),
               std::string("should be ") + expected + ", got " + KindOf(got) + " " + got.dump() +
                   "; keeping the default");
}

void JsonFieldReader::Field(std::string_view name, int& v) {
  const json* j = Find(name);
  if (!j) return;
  if (j->is_number_integer() || j->is_number_unsigned()) {
    v = j->get<int>();
  } else if (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>()) {
    v = static_cast<int>(j->get<double>());
  } else {
    Wrong(name, "a whole number", *j);
  }
}

void JsonFieldReader::Field(std::string_view name, float& v) {
  const json* j = Find(name);
  if (!j) return;
  if (j->is_number()) v = j->get<float>();
  else Wrong(name, "a number", *j);
}

void JsonFieldReader::Field(std::string_view name, bool& v) {
  const json* j = Find(name);
  if (!j) return;
  if (j->is_boolean()) v = j->get<bool>();
  else Wrong(name, "true or false", *j);
}

void JsonFieldReader::Field(std::string_view name, std::string& v) {
  const json* j = Find(name);
  if (!j) return;
  if (j->is_string()) v = j->get<std::string>();
  else Wrong(name, "a string", *j);
}

// An array must have exactly n numbers, while an object may give some of the keys and leaves the
// other entries of out as they were. On false, out may be partly overwritten, so callers pass a
// local copy and not the field.
static bool ReadFloats(const json& j, float* out, size_t n, const char* const* keys) {
  if (j.is_array() && j.size() == n) {
    for (size_t i = 0; i < n; ++i) {
      if (!j[i].is_number()) return false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    for (size_t i = 0; i < n; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end()) continue;
      if (!it->is_number()) return false;
      out[i] = it->get<float>();
    }
    return true;
  }
  return false;
}

void JsonFieldReader::Field(std::string_view name, Vector2& v) {
  const json* j = Find(name);
  if (!j) return;
  static const char* keys[] = {"x", "y"};
  // Seeded with the current values, so {"y": 2} changes y and keeps x.
  float f[2] = {v.x, v.y};
  if (ReadFloats(*j, f, 2, keys)) v = {f[0], f[1]};
  else Wrong(name, "[x, y]", *j);
}

void JsonFieldReader::Field(std::string_view name, Vector3& v) {
  const json* j = Find(name);
  if (!j) return;
  static const char* keys[] = {"x", "y", "z"};
  float f[3] = {v.x, v.y, v.z};
  // The first call refuses a two-element array before writing anything; the second then fills x
  // and y, and f[2] still holds the old z.
  if (ReadFloats(*j, f, 3, keys) || (j->is_array() && j->size() == 2 && ReadFloats(*j, f, 2, keys)))
    v = {f[0], f[1], f[2]};
  else Wrong(name, "[x, y, z]", *j);
}

void JsonFieldReader::Field(std::string_view name, Color& v) {
  const json* j = Find(name);
  if (!j) return;
  if (j->is_string()) {
    std::string s = j->get<std::string>();
    unsigned r, g, b, a = 255;
    // The length is tested first because sscanf ignores what follows its last conversion:
    // "#ff800080" would otherwise match here and lose its alpha. "#ff8000" gives 1, 128/255 and 0.
    if (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) {
      v = {r / 255.0f, g / 255.0f, b / 255.0f, 1};
      return;
    }
    if (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
      v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
      return;
    }
  } else {
    static const char* keys[] = {"r", "g", "b", "a"};
    // Alpha starts at 1 and not at the current value, so three numbers, or an object without "a",
    // make the colour opaque; missing r, g or b keep theirs.
    float f[4] = {v.r, v.g, v.b, 1};
    if ((j->is_array() && j->size() == 3 && ReadFloats(*j, f, 3, keys)) || ReadFloats(*j, f, 4, keys)) {
      v = {f[0], f[1], f[2], f[3]};
      return;
    }
  }
  // Strings that match neither form end here too, with the field untouched.
  Wrong(name, "a colour ([r, g, b, a] or \"#rrggbb\")", *j);
}

void JsonFieldReader::Reference(std::string_view name, RefSlot slot) {
  const json* j = Find(name);
  if (!j) return;
  // Null needs no lookup, so the slot is cleared at once.
  if (j->is_null()) {
    slot.assign(nullptr);
    return;
  }
  // Checks the shape alone; whether the object exists is not decided here.
  bool shaped = j->is_number_integer() || j->is_number_unsigned() || j->is_string() ||
                (j->is_object() && (j->contains("id") || j->contains("path") || j->contains("ext")));
  if (!shaped) {
    Wrong(name, "an object id, a path or null", *j);
    return;
  }
  // The entry carries the full field name along with the slot, so a later problem line can still
  // say where the reference stood.
  ctx_.refs.push_back({object_, component_, FieldName(name), *j, std::move(slot)});
}

void JsonFieldReader::Array(std::string_view name, ArraySlot& slot) {
  const json* j = Find(name);
  if (!j) return;
  if (!j->is_array()) {
    Wrong(name, "an array", *j);
    return;
  }
  // Resized before the walk so that element i exists when it is visited. An element whose value is
  // refused stays as the resize left it.
  slot.resize(j->size());
  JsonFieldReader elements(*j, ctx_, object_, component_, FieldName(name));
  for (size_t i = 0; i < j->size(); ++i) slot.visitElement(elements, i);
}

void JsonFieldReader::Record(std::string_view name, const std::function<void(FieldVisitor&)>& visit) {
  const json* j = Find(name);
  if (!j) return;
  if (!j->is_object()) {
    Wrong(name, "an object", *j);
    return;
  }
  JsonFieldReader inner(*j, ctx_, object_, component_, FieldName(name));
  visit(inner);
  // Reported per record, since the outer reader has claimed just the record's own key.
  inner.ReportUnclaimed({});
}

void JsonFieldReader::Enum(std::string_view name, int& index, const std::vector<std::string>& names) {
  const json* j = Find(name);
  if (!j) return;
  // Valid indices run from 0 to names.size() - 1; others fall through to the problem line.
  if (j->is_number_integer() && j->get<int>() >= 0 && j->get<int>() < static_cast<int>(names.size())) {
    index = j->get<int>();
    return;
  }
  if (j->is_string()) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == j->get<std::string>()) {
        // The first match wins and gives its position, so "b" among "a", "b" sets 1.
        index = static_cast<int>(i);
        return;
      }
  }
  std::string expected = "one of";
  for (auto& n : names) expected += " " + n;
  Wrong(name, expected.c_str(), *j);
}

void JsonFieldReader::ReportUnclaimed(const std::unordered_set<std::string>& ignore) {
  if (!values_.is_object()) return;
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    // Both sets hold keys of this level without the prefix, so the bare key is looked up and the
    // full path is built just for the message.
    if (claimed_.count(it.key()) || ignore.count(it.key())) continue;
    ctx_.Problem(object_, component_, FieldName(it.key()), "no such field; ignored");
  }
}

}  // namespace eng
