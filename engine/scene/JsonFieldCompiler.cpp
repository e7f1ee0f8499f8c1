/*
 * Looks up each field that Visit names in the JSON values, checks it and appends a FieldOp to
 * out_; the field arguments themselves serve as declarations and are not read. The ops come out in
 * Visit order, whatever the order of the keys in the file, which is what FieldApplier relies on.
 * Arrays and records compile into the items of a local op through nested compilers linked by
 * outer_. ReportUnclaimed must run after the walk, when the claimed keys are known.
 */
#include "engine/scene/JsonFieldCompiler_internal.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/JsonResources.h"

namespace eng {

using nlohmann::json;
using Kind = FieldOp::Kind;
using Number = JsonResources::Number;

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ReadHexColour(const std::string& s, float* out) {
  // Seven characters run the loop for three pairs, nine for four. "#ff8000" gives 1, 128/255
  // (about 0.502), 0 and the alpha of 1 set beforehand. On false, out may be partly written, so
  // the caller must discard it.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  out[3] = 1;
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return true;
}

const char* RangeNote(Number n) {
  return n == Number::OutOfRange ? "out of range for a float" : "not a number";
}

}  // namespace

// Prepends the name of each enclosing compiler except the outermost, which has none. For speed in
// element 2 of the array points, the record's compiler adds "2." and the array's adds "points.",
// giving "points.2.speed".
std::string JsonFieldCompiler::FieldName(std::string_view name) const {
  std::string full(name);
  for (const JsonFieldCompiler* c = this; c && c->outer_; c = c->outer_)
    full = std::string(c->name_) + "." + full;
  return full;
}

void JsonFieldCompiler::Problem(std::string_view name, std::string_view what) {
  ctx_.Problem(object_, component_, FieldName(name), what);
}

void JsonFieldCompiler::Wrong(std::string_view name, std::string_view expected, const json& got) {
  Problem(name, std::string("should be ") + std::string(expected) + ", got " + JsonResources::KindOf(got) +
                    " " + JsonResources::Excerpt(got) + "; keeping the default");
}

// Null means there is nothing to compile, and callers then return without a problem line, so an
// absent field keeps its default. In element mode the name is the element's index in decimal;
// otherwise it is a key.
const json* JsonFieldCompiler::Find(std::string_view name) {
  if (element_) {
    size_t index = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name has to parse as a number: "2" finds element 2, while "2x" or an index past
    // the end finds nothing.
    if (ec != std::errc() || end != name.data() + name.size() || !values_.is_array() ||
        index >= values_.size())
      return nullptr;
    return &values_[index];
  }
  if (!values_.is_object()) return nullptr;
  auto it = values_.find(name);
  if (it == values_.end()) return nullptr;
  // Stores the address of the key inside the JSON object, not a copy. ReportUnclaimed compares
  // these addresses, so values_ must not change between the two.
  claimed_.push_back(&it.key());
  // Nested compilers leave this alone, so during the walk of an array or record it still names the
  // top-level field.
  if (!outer_) ctx_.atField = name;
  return &*it;
}

FieldOp& JsonFieldCompiler::Add(Kind kind, std::string_view name) {
  FieldOp& op = out_.emplace_back();
  op.kind = kind;
  if (!element_) op.name = name;  // elements are matched by position
  return op;
}

void JsonFieldCompiler::Field(std::string_view name, int& /*v*/) {
  const json* j = Find(name);
  if (!j) return;
  int value = 0;
  // An op is added just for Ok; the other outcomes log one line and leave a gap that the applier
  // passes over.
  switch (JsonResources::ReadInt(*j, value)) {
    case Number::Ok:
      Add(Kind::Int, name).number = value;
      break;
    case Number::OutOfRange:
      Problem(name, "is out of range for a whole number (-2147483648 to 2147483647): " +
                        JsonResources::Excerpt(*j) + "; keeping the default");
      break;
    case Number::WrongType:
      Wrong(name, "a whole number", *j);
      break;
  }
}

void JsonFieldCompiler::Field(std::string_view name, float& /*v*/) {
  const json* j = Find(name);
  if (!j) return;
  float value = 0;
  switch (JsonResources::ReadFloat(*j, value)) {
    case Number::Ok:
      Add(Kind::Float, name).f[0] = value;
      break;
    case Number::OutOfRange:
      Problem(name, "is out of range for a float (about -3.4e38 to 3.4e38): " + JsonResources::Excerpt(*j) +
                        "; keeping the default");
      break;
    case Number::WrongType:
      Wrong(name, "a number", *j);
      break;
  }
}

void JsonFieldCompiler::Field(std::string_view name, bool& /*v*/) {
  const json* j = Find(name);
  if (!j) return;
  if (j->is_boolean()) Add(Kind::Bool, name).number = j->get<bool>();
  else Wrong(name, "true or false", *j);
}

void JsonFieldCompiler::Field(std::string_view name, std::string& /*v*/) {
  const json* j = Find(name);
  if (!j) return;
  if (j->is_string()) Add(Kind::String, name).text = j->get_ref<const std::string&>();
  else Wrong(name, "a string", *j);
}

// [x, y(, z)] or {"x": .., "y": ..}; `n` floats. A problem line for anything else.
bool JsonFieldCompiler::ReadVector(std::string_view name, const json& j, FieldOp& op, int n,
                                   const char* what) {
  static const char* keys[] = {"x", "y", "z", "w"};
  // Starts empty and gains a bit per value given, so {"x": 1, "z": 3} ends as 1 + 4 = 5 and y
  // keeps its default. An empty object succeeds with mask 0 and sets nothing.
  op.mask = 0;
  Number worst = Number::Ok;
  // A three-component field also takes two values: [4, 5] gives mask 3 and leaves z alone.
  if (j.is_array() && (j.size() == static_cast<size_t>(n) || (n == 3 && j.size() == 2))) {
    for (size_t i = 0; i < j.size(); ++i) {
      Number r = JsonResources::ReadFloat(j[i], op.f[i]);
      // The last failure is the one kept; it picks the wording of the single problem line for the
      // whole vector.
      if (r != Number::Ok) worst = r;
      op.mask |= static_cast<uint8_t>(1u << i);
    }
  } else if (j.is_object()) {
    for (int i = 0; i < n; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end()) continue;
      Number r = JsonResources::ReadFloat(*it, op.f[i]);
      if (r != Number::Ok) worst = r;
      op.mask |= static_cast<uint8_t>(1u << i);
    }
  } else {
    worst = Number::WrongType;
  }
  if (worst == Number::Ok) return true;
  if (worst == Number::OutOfRange)
    Problem(name, std::string("should be ") + what + ", got " + JsonResources::Excerpt(j) + " (" +
                      RangeNote(worst) + "); keeping the default");
  else Wrong(name, what, j);
  return false;
}

void JsonFieldCompiler::Field(std::string_view name, Vector2& /*v*/) {
  const json* j = Find(name);
  if (!j) return;
  // Read into a scratch op first, because ReadVector may have written some components before it
  // fails, and nothing may reach out_ in that case.
  FieldOp op;
  if (!ReadVector(name, *j, op, 2, "[x, y]")) return;
  FieldOp& added = Add(Kind::Vector2, name);
  added.mask = op.mask;
  std::copy(op.f, op.f + 4, added.f);
}

void JsonFieldCompiler::Field(std::string_view name, Vector3& /*v*/) {
  const json* j = Find(name);
  if (!j) return;
  FieldOp op;
  if (!ReadVector(name, *j, op, 3, "[x, y, z]")) return;
  FieldOp& added = Add(Kind::Vector3, name);
  added.mask = op.mask;
  std::copy(op.f, op.f + 4, added.f);
}

void JsonFieldCompiler::Field(std::string_view name, Color& /*v*/) {
  const json* j = Find(name);
  if (!j) return;
  static const char* expected = "a colour ([r, g, b, a] or \"#rrggbb\")";
  float f[4] = {0, 0, 0, 1};
  uint8_t mask = 0;
  bool ok = false;
  bool range = false;
  if (j->is_string()) {
    ok = ReadHexColour(j->get_ref<const std::string&>(), f);
    mask = 0xF;
  } else if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
    ok = true;
    for (size_t i = 0; i < j->size(); ++i) {
      Number r = JsonResources::ReadFloat((*j)[i], f[i]);
      ok = ok && r == Number::Ok;
      range = range || r == Number::OutOfRange;
    }
    mask = 0xF;  // three values: alpha 1
  } else if (j->is_object()) {
    static const char* keys[] = {"r", "g", "b", "a"};
    ok = true;
    // {"r": 0.5} ends with mask 8 + 1 = 9: red and alpha are set, green and blue keep their
    // defaults.
    mask = 8;  // alpha 1 unless given
    for (int i = 0; i < 4; ++i) {
      auto it = j->find(keys[i]);
      if (it == j->end()) continue;
      Number r = JsonResources::ReadFloat(*it, f[i]);
      ok = ok && r == Number::Ok;
      range = range || r == Number::OutOfRange;
      mask |= static_cast<uint8_t>(1u << i);
    }
  }
  if (!ok) {
    // One number out of range is enough for this wording, even if another component has the wrong
    // type.
    if (range)
      Problem(name, std::string("should be ") + expected + ", got " + JsonResources::Excerpt(*j) +
                        " (out of range for a float); keeping the default");
    else Wrong(name, expected, *j);
    return;
  }
  FieldOp& op = Add(Kind::Color, name);
  op.mask = mask;
  std::copy(f, f + 4, op.f);
}

void JsonFieldCompiler::Enum(std::string_view name, int& /*index*/, const std::vector<std::string>& names) {
  const json* j = Find(name);
  if (!j) return;
  int64_t index = -1;
  // An index outside the list is not clamped; it falls through to the problem line that lists the
  // names.
  if (j->is_number() && JsonResources::ReadInt64(*j, index) == Number::Ok && index >= 0 &&
      index < static_cast<int64_t>(names.size())) {
    Add(Kind::Enum, name).number = index;
    return;
  }
  if (j->is_string()) {
    auto it = std::find(names.begin(), names.end(), j->get_ref<const std::string&>());
    if (it != names.end()) {
      // Stored as a position: "b" among "a", "b", "c" becomes 1. The number therefore holds for
      // this order of names.
      Add(Kind::Enum, name).number = it - names.begin();
      return;
    }
  }
  std::string expected = "one of";
  for (auto& n : names) expected += " " + n;
  Wrong(name, expected, *j);
}

void JsonFieldCompiler::Reference(std::string_view name, RefSlot /*slot*/) {
  const json* j = Find(name);
  if (!j) return;
  const json* target = j;
  if (j->is_object()) {
    auto id = j->find("id");
    auto path = j->find("path");
    // With both keys present, id wins over path. With neither, target is null and the value ends
    // at the problem line.
    target = id != j->end() ? &*id : path != j->end() ? &*path : nullptr;
  }
  // An explicit null is compiled to an op that clears the reference, whereas a missing key makes
  // no op and keeps the default.
  if (j->is_null()) {
    Add(Kind::Ref, name).target = FieldOp::Target::None;
    return;
  }
  int64_t id = 0;
  // From here the type of the value decides: a number is kept as an id, a string as a path.
  if (target && target->is_number() && JsonResources::ReadInt64(*target, id) == Number::Ok) {
    FieldOp& op = Add(Kind::Ref, name);
    op.target = FieldOp::Target::Id;
    op.number = id;
    return;
  }
  if (target && target->is_string()) {
    FieldOp& op = Add(Kind::Ref, name);
    op.target = FieldOp::Target::Path;
    op.text = target->get_ref<const std::string&>();
    return;
  }
  Wrong(name, "an object id, a path or null", *j);
}

void JsonFieldCompiler::Array(std::string_view name, ArraySlot& slot) {
  const json* j = Find(name);
  if (!j) return;
  if (!j->is_array()) {
    Wrong(name, "an array", *j);
    return;
  }
  // Built locally and pushed at the end, so the nested compiler can hold a reference to op.items
  // while it works. An empty JSON array still yields an op, which makes the applier resize the
  // field to 0.
  FieldOp op;
  op.kind = Kind::Array;
  if (!element_) op.name = name;
  op.items.reserve(j->size());
  // The prototype holds the elements while their declarations are walked.
  slot.resize(j->size());
  // One compiler serves the whole array, because Find picks the value by the index passed as the
  // name.
  JsonFieldCompiler elements(*j, ctx_, object_, component_, op.items, this, name, true);
  for (size_t i = 0; i < j->size(); ++i) {
    slot.visitElement(elements, i);
    // Keeps items[i] paired with element i: [1, "x", 3] for whole numbers becomes Int, Skip, Int.
    // Without the padding, 3 would land in element 1.
    op.items.resize(i + 1);  // an element left out or refused stays Skip
  }
  // The elements were needed just for the walk; the prototype's array is left empty.
  slot.resize(0);
  out_.push_back(std::move(op));
}

void JsonFieldCompiler::Record(std::string_view name, const std::function<void(FieldVisitor&)>& visit) {
  const json* j = Find(name);
  if (!j) return;
  if (!j->is_object()) {
    Wrong(name, "an object", *j);
    return;
  }
  FieldOp op;
  op.kind = Kind::Record;
  if (!element_) op.name = name;
  JsonFieldCompiler inner(*j, ctx_, object_, component_, op.items, this, name, false);
  visit(inner);
  // The inner compiler claims keys of its own object, so leftovers have to be reported here,
  // before it goes out of scope.
  inner.ReportUnclaimed({});
  out_.push_back(std::move(op));
}

// Keys in ignore are ones the caller accepts although no field claims them. Values that are not an
// object have no keys to report.
void JsonFieldCompiler::ReportUnclaimed(std::initializer_list<std::string_view> ignore) {
  if (!values_.is_object()) return;
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(claimed_.begin(), claimed_.end(), &key) != claimed_.end()) continue;
    if (std::find(ignore.begin(), ignore.end(), std::string_view(key)) != ignore.end()) continue;
    Problem(key, "no such field; ignored");
  }
}

}  // namespace eng
