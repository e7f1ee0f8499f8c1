#pragma once
#include <functional>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/scene/FieldOp.h"

namespace eng {

// Records every declared field of a live component as compiled values, for copies of live
// objects and for the class defaults a pooled instance is reset to.
class FieldRecorder final : public FieldVisitor {
 public:
  // `indexOf` gives a referenced object's index in the copy, -1 when it is outside it.
  using IndexOf = std::function<int(GameObject*)>;
  FieldRecorder(std::vector<FieldOp>& out, const IndexOf& indexOf) : out_(out), indexOf_(indexOf) {}

  void Field(std::string_view name, int& v) override;
  void Field(std::string_view name, float& v) override;
  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, Vector2& v) override;
  void Field(std::string_view name, Vector3& v) override;
  void Field(std::string_view name, Color& v) override;
  void Reference(std::string_view name, RefSlot slot) override;
  void Array(std::string_view name, ArraySlot& slot) override;
  void Record(std::string_view name, const std::function<void(FieldVisitor&)>& visit) override;
  void Enum(std::string_view name, int& index, const std::vector<std::string>& names) override;
  using FieldVisitor::Field;

 private:
  FieldOp& Add(FieldOp::Kind kind, std::string_view name);
  std::vector<FieldOp>& out_;
  const IndexOf& indexOf_;
};

}  // namespace eng
