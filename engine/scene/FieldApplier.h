#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/scene/FieldOp.h"

namespace eng {

class SceneTemplate;
struct LoadContext;

// Sets a component's fields from compiled values while its Visit walks them. The values are
// in the order Visit names the fields, so each call costs one name comparison.
class FieldApplier final : public FieldVisitor {
 public:
  struct Context {
    const std::vector<GameObject*>* objects = nullptr;  // the instance, by template index
    bool freshArrays = false;                           // empty every array before refilling it (a reset)
    LoadContext* report = nullptr;                      // told when a referenced object lacks the component
    const SceneTemplate* tmpl = nullptr;
    int object = -1;
    std::string_view component;
  };
  FieldApplier(const std::vector<FieldOp>& ops, Context& ctx) : FieldApplier(ops.data(), ops.size(), ctx) {}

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

  // Values the walk did not reach (a Visit that names its fields differently each time).
  size_t missed() const { return count_ - cursor_; }

 private:
  FieldApplier(const FieldOp* ops, size_t count, Context& ctx, const FieldApplier* outer = nullptr,
               std::string_view name = {}, bool element = false)
      : ops_(ops), count_(count), ctx_(ctx), outer_(outer), name_(name), element_(element) {}
  const FieldOp* Next(std::string_view name, FieldOp::Kind kind);
  std::string FieldName(std::string_view name) const;

  const FieldOp* ops_;
  size_t count_;
  size_t cursor_ = 0;
  Context& ctx_;
  const FieldApplier* outer_;
  std::string_view name_;
  bool element_;
};

}  // namespace eng
