/*
 * Turns a component's current values into FieldOps, appended to out_ in the order its Visit makes
 * the calls, which is the order FieldApplier needs to play them back. Arrays and records gather
 * their contents in a nested op's items through a further recorder that uses the same indexOf_.
 * Both out_ and indexOf_ are held by reference, so they must outlive the recorder.
 */
#include "engine/scene/FieldRecorder.h"

#include "engine/core/GameObject.h"

namespace eng {

using Kind = FieldOp::Kind;

// The returned reference holds until the next append to out_, so callers fill the op at once. The
// mask stays at its default 0xF, which makes the applier set all components of a vector or colour.
FieldOp& FieldRecorder::Add(Kind kind, std::string_view name) {
  FieldOp& op = out_.emplace_back();
  op.kind = kind;
  op.name = name;
  return op;
}

void FieldRecorder::Field(std::string_view name, int& v) { Add(Kind::Int, name).number = v; }
void FieldRecorder::Field(std::string_view name, float& v) { Add(Kind::Float, name).f[0] = v; }
void FieldRecorder::Field(std::string_view name, bool& v) { Add(Kind::Bool, name).number = v; }
void FieldRecorder::Field(std::string_view name, std::string& v) { Add(Kind::String, name).text = v; }

void FieldRecorder::Field(std::string_view name, Vector2& v) {
  FieldOp& op = Add(Kind::Vector2, name);
  op.f[0] = v.x;
  op.f[1] = v.y;
}

void FieldRecorder::Field(std::string_view name, Vector3& v) {
  FieldOp& op = Add(Kind::Vector3, name);
  op.f[0] = v.x;
  op.f[1] = v.y;
  op.f[2] = v.z;
}

void FieldRecorder::Field(std::string_view name, Color& v) {
  FieldOp& op = Add(Kind::Color, name);
  op.f[0] = v.r;
  op.f[1] = v.g;
  op.f[2] = v.b;
  op.f[3] = v.a;
}

void FieldRecorder::Enum(std::string_view name, int& index, const std::vector<std::string>& /*names*/) {
  Add(Kind::Enum, name).number = index;
}

void FieldRecorder::Reference(std::string_view name, RefSlot slot) {
  FieldOp& op = Add(Kind::Ref, name);
  GameObject* target = slot.current ? slot.current() : nullptr;
  if (!target) return;  // Target::None: the copy refers to nothing either
  int index = indexOf_(target);
  if (index >= 0) {
    op.target = FieldOp::Target::Object;
    op.number = index;
  } else {
    op.target = FieldOp::Target::Outside;
    op.outside = target;
  }
}

void FieldRecorder::Array(std::string_view name, ArraySlot& slot) {
  // The op is filled through a local: recording the elements appends to out_ of another
  // recorder, but a reference into out_ would not survive this recorder's own growth.
  FieldOp op;
  op.kind = Kind::Array;
  op.name = name;
  op.items.reserve(slot.size);
  for (size_t i = 0; i < slot.size; ++i) {
    FieldRecorder element(op.items, indexOf_);
    slot.visitElement(element, i);
    if (op.items.size() == i) op.items.emplace_back();  // an element that declared nothing
    // Keeps exactly one op per element, because FieldApplier pairs items[i] with element i;
    // further ops from the same element are cut off.
    op.items.resize(i + 1);
  }
  out_.push_back(std::move(op));
}

void FieldRecorder::Record(std::string_view name, const std::function<void(FieldVisitor&)>& visit) {
  FieldOp op;
  op.kind = Kind::Record;
  op.name = name;
  // The order inside the record matters as much as outside it, since the applier walks these items
  // with a cursor of its own.
  FieldRecorder inner(op.items, indexOf_);
  visit(inner);
  out_.push_back(std::move(op));
}

}  // namespace eng
