/*
 * Writes compiled values into a live component while its Visit names the fields. Next hands out
 * the op at the cursor, and when it gives null the field stays as it was. Arrays and records run a
 * nested applier over the op's items, sharing one Context. The ops must be in Visit order, because
 * the cursor does not go back.
 */
#include "engine/scene/FieldApplier.h"

#include "engine/core/GameObject.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneTemplate.h"

namespace eng {

using Kind = FieldOp::Kind;

// A name that does not match consumes nothing: with ops a and c and a Visit of a, b, c, the call
// for b leaves the cursor on c. An op of the right name but another kind is consumed and gives
// null, so the ops after it still line up.
const FieldOp* FieldApplier::Next(std::string_view name, Kind kind) {
  if (cursor_ >= count_) return nullptr;
  const FieldOp& op = ops_[cursor_];
  if (!element_ && op.name != name) return nullptr;
  ++cursor_;
  return op.kind == kind ? &op : nullptr;
}

std::string FieldApplier::FieldName(std::string_view name) const {
  std::string full(name);
  for (const FieldApplier* a = this; a && a->outer_; a = a->outer_) full = std::string(a->name_) + "." + full;
  return full;
}

void FieldApplier::Field(std::string_view name, int& v) {
  if (const FieldOp* op = Next(name, Kind::Int)) v = static_cast<int>(op->number);
}

void FieldApplier::Field(std::string_view name, float& v) {
  if (const FieldOp* op = Next(name, Kind::Float)) v = op->f[0];
}

void FieldApplier::Field(std::string_view name, bool& v) {
  if (const FieldOp* op = Next(name, Kind::Bool)) v = op->number != 0;
}

void FieldApplier::Field(std::string_view name, std::string& v) {
  if (const FieldOp* op = Next(name, Kind::String)) v = op->text;
}

void FieldApplier::Field(std::string_view name, Vector2& v) {
  const FieldOp* op = Next(name, Kind::Vector2);
  if (!op) return;
  if (op->mask & 1) v.x = op->f[0];
  if (op->mask & 2) v.y = op->f[1];
}

void FieldApplier::Field(std::string_view name, Vector3& v) {
  const FieldOp* op = Next(name, Kind::Vector3);
  if (!op) return;
  // Bit i of the mask stands for component i: a mask of 5 sets x and z and leaves y alone.
  if (op->mask & 1) v.x = op->f[0];
  if (op->mask & 2) v.y = op->f[1];
  if (op->mask & 4) v.z = op->f[2];
}

void FieldApplier::Field(std::string_view name, Color& v) {
  const FieldOp* op = Next(name, Kind::Color);
  if (!op) return;
  if (op->mask & 1) v.r = op->f[0];
  if (op->mask & 2) v.g = op->f[1];
  if (op->mask & 4) v.b = op->f[2];
  if (op->mask & 8) v.a = op->f[3];
}

void FieldApplier::Enum(std::string_view name, int& index, const std::vector<std::string>& /*names*/) {
  if (const FieldOp* op = Next(name, Kind::Enum)) index = static_cast<int>(op->number);
}

void FieldApplier::Reference(std::string_view name, RefSlot slot) {
  const FieldOp* op = Next(name, Kind::Ref);
  if (!op || !slot.assign) return;
  switch (op->target) {
    case FieldOp::Target::None:
      slot.assign(nullptr);
      break;
    case FieldOp::Target::Outside:
      // A handle that yields no object leaves the slot as it is, unlike None, which clears it.
      if (GameObject* o = op->outside.get()) slot.assign(o);
      break;
    case FieldOp::Target::Object: {
      // The number must be a valid index into objects; a null entry there leaves the slot
      // untouched without a report.
      GameObject* o = ctx_.objects ? (*ctx_.objects)[static_cast<size_t>(op->number)] : nullptr;
      if (!o || slot.assign(o) || !ctx_.report) break;
      ctx_.report->Problem(ctx_.object, ctx_.component, FieldName(name),
                           "refers to '" +
                               LoadContext::QuoteTail(ctx_.tmpl->PathOf(static_cast<int>(op->number))) +
                               "', which has no " + slot.typeName + "; left empty");
      break;
    }
    default:
      break;  // resolved while compiling; nothing unresolved reaches a build
  }
}

void FieldApplier::Array(std::string_view name, ArraySlot& slot) {
  const FieldOp* op = Next(name, Kind::Array);
  if (!op) return;
  // Without this, elements that survive the resize keep old values in the fields their ops do not
  // set.
  if (ctx_.freshArrays) slot.resize(0);
  slot.resize(op->items.size());
  for (size_t i = 0; i < op->items.size(); ++i) {
    if (op->items[i].kind == Kind::Skip) continue;
    // Element mode takes the single op whatever name the slot passes, since elements are matched
    // by position.
    FieldApplier element(&op->items[i], 1, ctx_, this, name, true);
    slot.visitElement(element, i);
  }
}

void FieldApplier::Record(std::string_view name, const std::function<void(FieldVisitor&)>& visit) {
  const FieldOp* op = Next(name, Kind::Record);
  if (!op) return;
  FieldApplier inner(op->items.data(), op->items.size(), ctx_, this, name);
  visit(inner);
}

}  // namespace eng
